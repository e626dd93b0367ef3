// The word-cloud record on a page item or on the word-cloud command, saved
// with the object that carries it.

#include "graphics/GraphicsServices.h"
#include "graphics/wordcloud/WordCloudRecord.h"
#include "host/object/IPMStream.h"
#include "plugin/ImplementationList.h"

namespace {

class MYWordCloudData : public CPMUnknown<IWordCloudData> {
public:
    void SetData(const WordCloudRecord& record) override {
        PreDirty();
        record_ = record;
    }
    const WordCloudRecord* GetData() const override { return &record_; }

    void ReadWrite(IPMStream* s, ImplementationID) override {
        // The colours are swatches of the document that holds the record.
        if (s && s->IsReading())
            if (IDataBase* own = ::GetDataBase(this)) record_.Colorlist = UIDList(own);
        ReadWriteWordCloudRecord(s, record_);
    }

private:
    WordCloudRecord record_;
};

} // namespace

CREATE_PERSIST_PMINTERFACE(MYWordCloudData, kMYWordCloudDataImpl);

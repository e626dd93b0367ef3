// Paragraph queries and attribute lookups over a story's text.

#include "host/object/ImplementationRegistry.h"
#include "host/object/InterfacePtr.h"
#include "host/text/story/IAttributeStrand.h"
#include "host/text/story/IComposeScanner.h"
#include "host/text/story/TextInternal.h"

namespace {

// Answers queries from the text model found on the same object, and keeps no state of its own, so
// each answer reflects the text and strands as they stand at the call.
class ComposeScanner : public IComposeScanner {
public:
    int32 FindParagraphStart(int32 index, int32* length) const override {
        InterfacePtr<ITextModel> model(this, IID_ITEXTMODEL);
        if (!model || index < 0 || index >= model->TotalLength()) {
            if (length) *length = 0;
            return -1;
        }
        const TextRange thread = model->GetThreadRange(index);
        const auto& units = model->GetText().Units();
        int32 start = index;
        // Looks at the unit before start, so a paragraph end belongs to the paragraph it closes.
        // In a thread "ab\rcd\r" from 0, index 2 gives start 0 and index 4 gives start 3, both
        // with length 3.
        while (start > thread.start && units[static_cast<size_t>(start - 1)] != u'\r')
            --start;
        if (length) {
            int32 end = index;
            // Stops at the thread's last unit even if that is no paragraph end, so the length
            // never reaches into the next thread.
            while (end < thread.end - 1 && units[static_cast<size_t>(end)] != u'\r')
                ++end;
            *length = end + 1 - start;
        }
        return start;
    }

    std::optional<AttrValue> QueryAttributeAt(int32 index, ClassID attr) const override {
        InterfacePtr<ITextModel> model(this, IID_ITEXTMODEL);
        if (!model) return std::nullopt;
        IDataBase* db = ::GetDataBase(this);
        // The character strand is asked first, and within each strand a local value wins over the
        // style's. Ruby comes last, with local values only.
        for (ClassID strandClass : {kCharAttrStrandBoss, kParaAttrStrandBoss}) {
            InterfacePtr<IAttributeStrand> strand(static_cast<IAttributeStrand*>(
                model->QueryStrand(strandClass, IID_IATTRIBUTESTRAND)));
            if (!strand) continue;
            if (const AttrValue* local = strand->GetLocalValue(index, attr)) return *local;
            if (auto v = qhost::text::StyleValue(db, strand->GetStyleUID(index), attr)) return v;
        }
        InterfacePtr<IAttributeStrand> ruby(static_cast<IAttributeStrand*>(
            model->QueryStrand(kRubyStrandBoss, IID_IATTRIBUTESTRAND)));
        if (ruby)
            if (const AttrValue* local = ruby->GetLocalValue(index, attr)) return *local;
        return std::nullopt;
    }
};

} // namespace

HOST_IMPLEMENTATION(ComposeScanner, kComposeScannerImpl);

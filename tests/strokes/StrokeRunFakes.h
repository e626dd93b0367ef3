#pragma once
// A composed run over a real story, as the host hands one to an adornment:
// the story's text model, drawing styles and orientation are real; where the
// run starts, how long it is and where it stands are the test's.

#include "host/compose/IComposedRun.h"
#include "host/object/InterfacePtr.h"
#include "host/text/story/ITextModel.h"

namespace qtest {

class StoryLine : public IComposedLine {
public:
    explicit StoryLine(const UIDRef& story) : story_(story) {}
    ITextModel* QueryTextModel() const override {
        return InterfacePtr<ITextModel>(story_, IID_ITEXTMODEL).forget();
    }
    bool16 IsVertical() const override { return kFalse; }

private:
    UIDRef story_;
};

class StoryRun : public IComposedRun {
public:
    StoryRun(const IComposedLine* line, int32 start, int32 count, PMPoint origin)
        : line_(line), start_(start), count_(count), origin_(origin) {}
    const IComposedLine* GetLine() const override { return line_; }
    IDataBase* GetDataBase() const override { return nullptr; }
    int32 GetTextIndex() const override { return start_; }
    int32 GetCharCount() const override { return count_; }
    PMPoint GetOrigin() const override { return origin_; }
    void AttachAdornment(ClassID, ClassID, ITextAdornmentData*) override {}
    void LookupAdornment(ClassID, ClassID* a, ITextAdornmentData** d) const override {
        *a = kInvalidClass;
        *d = nullptr;
    }

private:
    const IComposedLine* line_;
    int32 start_, count_;
    PMPoint origin_;
};

} // namespace qtest

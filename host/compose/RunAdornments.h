#pragma once
// Attribute reports and adornments of composed runs. After a line is set, the
// reports of every run's plug-in attributes are called on a view of the run,
// in the order of the attributes' classes; a report that looked for an
// adornment no report had put on the run yet is called once more after the
// others, so that an adornment's switch acts before its values however the
// plug-in numbers its classes. Every composition of a run starts it without
// adornments, so each run gets data objects of its own.

#include "host/base/PMRect.h"
#include "host/compose/IComposedRun.h"
#include "host/compose/RunAdornment.h"
#include "host/text/story/IComposedLineStrand.h"

#include <vector>

class IDataBase;
class ITextModel;

namespace qhost::compose {

void ApplyAttributeReports(IDataBase* db, const ITextModel& model, ComposedLine& line);

// Where the run starts in its frame's inner coordinates (see IComposedRun::GetOrigin).
PMPoint RunOrigin(const ComposedLine& line, const ComposedRun& run);

// A view of one run of a line, valid while the run and the line are.
class ComposedRunView : public IComposedRun, public IComposedLine {
public:
    ComposedRunView(IDataBase* db, const ITextModel& model, const ComposedLine& line,
                    ComposedRun& run)
        : db_(db), model_(model), line_(line), run_(run) {}

    const IComposedLine* GetLine() const override { return this; }
    IDataBase* GetDataBase() const override { return db_; }
    int32 GetTextIndex() const override { return run_.start; }
    int32 GetCharCount() const override { return run_.span; }
    PMPoint GetOrigin() const override { return RunOrigin(line_, run_); }
    void AttachAdornment(ClassID key, ClassID adornment, ITextAdornmentData* data) override;
    void LookupAdornment(ClassID key, ClassID* adornment, ITextAdornmentData** data) const override;

    ITextModel* QueryTextModel() const override;
    bool16 IsVertical() const override { return line_.vertical; }

    // Keys looked up while nothing was attached under them, since the last call.
    std::vector<ClassID> TakeMissedKeys() { return std::move(missed_); }

private:
    IDataBase* db_;
    const ITextModel& model_;
    const ComposedLine& line_;
    ComposedRun& run_;
    mutable std::vector<ClassID> missed_;
};

} // namespace qhost::compose

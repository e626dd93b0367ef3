/*
 * Calls the attribute reports of each run in a line and keeps the adornments they attach. A report
 * works through a ComposedRunView, which writes to the run itself and notes the keys looked up in
 * vain; those notes decide which reports get a second call. Runs need their attributes before this
 * step, and a run without them is left as it is.
 */
#include "host/compose/RunAdornments.h"

#include "host/text/story/ITextModel.h"

#include <algorithm>

namespace qhost::compose {
namespace {

bool Holds(const ComposedRun& run, ClassID key) {
    const auto& list = AdornmentsOf(run);
    return std::any_of(list.begin(), list.end(),
                       [key](const RunAdornment& a) { return a.key == key; });
}

void ApplyRunReports(IDataBase* db, const ITextModel& model, const ComposedLine& line,
                     ComposedRun& run) {
    // Adornments from an earlier composition must not survive. Only this run lets go of the list;
    // copies of the run keep theirs.
    run.adornments.reset();
    ComposedRunView view(db, model, line, run);
    auto* composer = const_cast<ITextModel*>(&model);
    struct Deferred {
        IAttrReport* report;
        std::vector<ClassID> keys;
    };
    std::vector<Deferred> deferred;
    for (const RunAttribute& attribute : run.attributes->attributes) {
        if (!attribute.report) continue;
        attribute.report->ApplyToRun(composer, &view, run.start);
        // Taking the keys after each call empties the view's record, so a miss is charged to the
        // report that caused it.
        if (auto missed = view.TakeMissedKeys(); !missed.empty())
            deferred.push_back({attribute.report.get(), std::move(missed)});
    }
    for (const Deferred& d : deferred) {
        // If class 10 looks for key 20 before class 20 attaches it, class 10 is called again here;
        // if nobody attached key 20, it is not.
        if (std::none_of(d.keys.begin(), d.keys.end(),
                         [&run](ClassID key) { return Holds(run, key); }))
            continue;
        d.report->ApplyToRun(composer, &view, run.start);
        // Misses of the second call are dropped, so there is no third round.
        view.TakeMissedKeys();
    }
}

} // namespace

void ApplyAttributeReports(IDataBase* db, const ITextModel& model, ComposedLine& line) {
    for (ComposedRun& run : line.runs)
        if (run.attributes) ApplyRunReports(db, model, line, run);
}

// The offset runs along the line: left 100, offset 30 and baseline 250 give (130, 250); in a
// vertical line with top 50 they give (250, 80).
PMPoint RunOrigin(const ComposedLine& line, const ComposedRun& run) {
    return line.vertical ? PMPoint(line.baseline, line.bounds.Top() + run.offset)
                         : PMPoint(line.bounds.Left() + run.offset, line.baseline);
}

void ComposedRunView::AttachAdornment(ClassID key, ClassID adornment, ITextAdornmentData* data) {
    // A copy of the run (a line kept for undoing a break) may share the list.
    auto list = !run_.adornments ? std::make_shared<RunAdornmentList>()
                : run_.adornments.use_count() == 1
                    ? run_.adornments
                    : std::make_shared<RunAdornmentList>(*run_.adornments);
    // A copied list has entries of its own, but they still point at the same data objects.
    auto& items = list->items;
    const auto it = std::find_if(items.begin(), items.end(),
                                 [key](const RunAdornment& a) { return a.key == key; });
    // An invalid class or null data detaches the key; if nothing stood under it, the run keeps its
    // present list.
    if (adornment == kInvalidClass || !data) {
        if (it == items.end()) return;
        items.erase(it);
    } else {
        data->AddRef();
        InterfacePtr<ITextAdornmentData> held(data);
        if (it != items.end()) {
            it->adornment = adornment;
            it->data = std::move(held);
        } else {
            items.push_back({key, adornment, std::move(held)});
        }
    }
    // An emptied list is dropped, so a run without adornments holds a null pointer again.
    if (items.empty())
        run_.adornments.reset();
    else
        run_.adornments = std::move(list);
}

void ComposedRunView::LookupAdornment(ClassID key, ClassID* adornment,
                                      ITextAdornmentData** data) const {
    for (const RunAdornment& a : AdornmentsOf(run_)) {
        if (a.key != key) continue;
        if (adornment) *adornment = a.adornment;
        // The pointer is lent without a new reference, so it lasts only while something else, such
        // as the run's list, holds the data.
        if (data) *data = a.data.get();
        return;
    }
    if (adornment) *adornment = kInvalidClass;
    if (data) *data = nullptr;
    missed_.push_back(key);
}

ITextModel* ComposedRunView::QueryTextModel() const {
    // The reference added here belongs to the caller, who must release it.
    model_.AddRef();
    return const_cast<ITextModel*>(&model_);
}

} // namespace qhost::compose

// The batch find/change dialog: every pair of a list changed everywhere in the
// chosen scope, as one undoable step "findchange".

#include "plugin/ImplementationList.h"
#include "styles/FindChangeListDialogObserver.h"
#include "styles/FindChangeRuns.h"
#include "styles/StylesIDs.h"

class FindChangeDialogObserver : public FindChangeListDialogObserver {
protected:
    WideString OpeningListText() const override { return {}; }
    int32 Run(const K2Vector<FindChangePair>& pairs,
              const FindChangeRunSettings& settings) override {
        return RunBatchFindChange(pairs, settings);
    }
};

CREATE_PMINTERFACE(FindChangeDialogObserver, kFindChangeDialogObserverImpl);

#pragma once
// The observer both find/change list dialogs share: it sets the widgets up
// when the dialog opens, keeps them in step, loads list files and, on OK, runs
// the pairs inside the abortable sequence "findchange". The dialogs differ in
// the help text their list field opens with and in how they run the pairs.

#include "host/ui/Dialogs.h"
#include "styles/FindChangeDialogSupport.h"

class FindChangeListDialogObserver : public CDialogObserver {
public:
    void Update(const ClassID& change, ISubject* subject, const PMIID& protocol,
                void* changedBy) override;
    void AutoAttach() override;
    void AutoDetach() override;

protected:
    virtual WideString OpeningListText() const = 0;
    virtual int32 Run(const K2Vector<FindChangePair>& pairs,
                      const FindChangeRunSettings& settings) = 0;

private:
    void Attach(IPanelControlData* panel, bool attach);

    K2Vector<WideString> lines_;
    K2Vector<FindChangePair> pairs_;
};

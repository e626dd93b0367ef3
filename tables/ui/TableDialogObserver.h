#pragma once
// The table toolbox's observer: the only part of the dialog that acts. It
// keeps the option widgets of panels 1 to 13 consistent while the user works
// and runs a table operation when its button is pressed, each in a named,
// undoable command sequence that a failure rolls back.

#include "frame/ui/SelectableDialogFamily.h"
#include "tables/workbook/WorkbookImport.h"

#include <functional>

class TableDialogObserver : public WatchingDialogObserver {
public:
    TableDialogObserver() = default;
    // The operations hold on to this observer's workbook state.
    TableDialogObserver(const TableDialogObserver&) = delete;
    TableDialogObserver& operator=(const TableDialogObserver&) = delete;

    // An operation of the dialog: the widget that starts it, whether any
    // message starts it (else only an "on" message), the undo step it makes
    // (none: no sequence is opened), whether the layout is refreshed before
    // the step ends, and the work itself.
    struct Operation {
        WidgetID widget;
        PMIID protocol;
        bool anyMessage;
        const char* sequence;
        bool refresh;
        std::function<ErrorCode(IPanelControlData*)> run;
    };

    // The workbook import's choices live as long as one opening of the dialog.
    ExcelImportState& WorkbookImport() { return excel_; }

protected:
    std::vector<WatchedWidget> WatchedWidgets() const override;
    void SetUpWidgets(IPanelControlData* panel) override;
    void WidgetChanged(IPanelControlData* panel, WidgetID id, const ClassID& change) override;

private:
    std::vector<Operation> MakeOperations();
    void RunOperation(const Operation& operation, IPanelControlData* panel);

    ExcelImportState excel_;
    std::vector<Operation> operations_ = MakeOperations();
};

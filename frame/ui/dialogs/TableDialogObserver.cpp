#include "frame/CommandSequenceRunner.h"
#include "frame/FrameIDs.h"
#include "frame/ui/SelectableDialogFamily.h"
#include "plugin/ImplementationList.h"
#include "tables/workbook/WorkbookIDs.h"
#include "tables/workbook/WorkbookServices.h"

// The table toolbox's observer. The panels' other table operations are added
// with their features; the workbook import's three buttons are handled here,
// and the import's state lives as long as the dialog.
class TableDialogObserver : public WatchingDialogObserver {
protected:
    std::vector<WatchedWidget> WatchedWidgets() const override {
        return {{kChooseExcelFilesButtonWidgetID, IID_IBOOLEANCONTROLDATA},
                {kListExcelSheetsButtonWidgetID, IID_IBOOLEANCONTROLDATA},
                {kImportExcelSheetsButtonWidgetID, IID_IBOOLEANCONTROLDATA}};
    }
    void SetUpWidgets(IPanelControlData* panel) override { ResetExcelImport(panel, excel_); }
    void WidgetChanged(IPanelControlData* panel, WidgetID id, const ClassID& change) override {
        if (change != kTrueStateMessage) return;
        if (id == kChooseExcelFilesButtonWidgetID) {
            ChooseExcelFiles(panel, excel_);
        } else if (id == kListExcelSheetsButtonWidgetID) {
            ListExcelSheets(panel, excel_);
        } else if (id == kImportExcelSheetsButtonWidgetID) {
            RunInAbortableSequence([this] { return ImportExcelSheets(excel_); },
                                   PMString("Table", PMString::kDontTranslateDuringCall));
        }
    }

private:
    ExcelImportState excel_;
};

CREATE_PMINTERFACE(TableDialogObserver, kTableDialogObserverImpl);

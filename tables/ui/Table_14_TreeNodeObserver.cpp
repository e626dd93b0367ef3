// A row of the column-width list: a width typed into its box replaces the
// width of the row's column in the list.

#include "frame/document/FrontDocumentUtils.h"
#include "frame/ui/WidgetUtils.h"
#include "host/object/InterfacePtr.h"
#include "plugin/ImplementationList.h"
#include "tables/ui/ColumnWidthList.h"
#include "tables/ui/TableColWidthNodeID.h"

namespace {

// Widths are typed to the hundredth of a point.
constexpr int32 kWidthDigits = 2;

} // namespace

class Table_14_TreeNodeObserver : public CObserver {
public:
    void AutoAttach() override {
        InterfacePtr<IPanelControlData> row(this, IID_IPANELCONTROLDATA);
        if (!row) return;
        SetWidgetRange(row, kColumnWidthBoxWidgetID, kMinListedColumnWidth, kMaxListedColumnWidth);
        InterfacePtr<INumericRange> range(row->FindWidget(kColumnWidthBoxWidgetID, 1),
                                          IID_INUMERICRANGE);
        if (range) range->SetPrecision(kWidthDigits);
        AttachWidgetObserver(row, this, kColumnWidthBoxWidgetID, IID_ITEXTCONTROLDATA);
    }
    void AutoDetach() override {
        InterfacePtr<IPanelControlData> row(this, IID_IPANELCONTROLDATA);
        if (row) DetachWidgetObserver(row, this, kColumnWidthBoxWidgetID, IID_ITEXTCONTROLDATA);
    }
    void Update(const ClassID&, ISubject* subject, const PMIID&, void*) override {
        InterfacePtr<IPanelControlData> row(this, IID_IPANELCONTROLDATA);
        if (!row) {
            ShowInfoAlert(PMString("???", PMString::kDontTranslateDuringCall));
            return;
        }
        InterfacePtr<ITreeNodeIDData> data(this, IID_ITREENODEIDDATA);
        const auto* node = data ? NodeCast<TableColWidthNodeID>(data->Get()) : nullptr;
        if (!node || !subject || WidgetIDOf(subject) != kColumnWidthBoxWidgetID) return;
        ColumnWidthLists lists(this);
        if (!lists.IsComplete()) return;
        // A row made before the list last changed may stand for a column the
        // list no longer has: it writes nothing.
        const int32 column = node->GetIndex();
        if (!lists.widths->Holds(column) || column >= lists.indices->Length()) return;
        lists.tree->Refresh(kTrue);
        lists.widths->Replace(column, GetWidgetValue(row, kColumnWidthBoxWidgetID));
    }
};

CREATE_PMINTERFACE(Table_14_TreeNodeObserver, kTable_14_TreeNodeObserverImpl);

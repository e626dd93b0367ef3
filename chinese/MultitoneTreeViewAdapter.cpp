// The reading list's adapter: one row per entry of the list widget's lists.

#include "chinese/PolyphonicRuby.h"
#include "frame/ui/PluginListTreeViewAdapter.h"
#include "frame/ui/nodes/MultitoneNode.h"
#include "host/object/InterfacePtr.h"
#include "host/ui/Widgets.h"
#include "plugin/ImplementationList.h"

class MultitoneTreeViewAdapter : public PluginListTreeViewAdapter {
public:
    NodeID_rv GetRootNode() const override {
        // The index -1 lies outside the row numbers, which RefreshReadings counts from 0.
        return MultitoneNode::Create(PMString("ROOT", PMString::kDontTranslateDuringCall), -1);
    }
    // The index list alone decides the number of rows. RefreshReadings keeps the string list at
    // the same length; a missing list means no rows.
    int32 GetNumListItems() const override {
        InterfacePtr<IIntListData> indices(this, IID_IINTLISTDATA);
        return indices ? indices->Length() : 0;
    }
    NodeID_rv GetNthListItem(const int32& n) const override {
        InterfacePtr<IIntListData> indices(this, IID_IINTLISTDATA);
        InterfacePtr<IStringListData> readings(this, IID_ISTRINGLISTDATA);
        if (!indices || !readings) return MultitoneNode::Create(PMString(), 0);
        const auto& texts = readings->GetStringList();
        // The range test comes before the cast, since a negative n would turn into a huge size_t.
        // A row without a string gets empty text.
        const PMString text =
            n >= 0 && n < texts.Length() ? texts[static_cast<size_t>(n)] : PMString();
        return MultitoneNode::Create(text, indices->Get(n));
    }
};

CREATE_PMINTERFACE(MultitoneTreeViewAdapter, kMultitoneTreeViewAdapterImpl);

// The session's drag-drop controller and the drag-and-drop bases.

#include "host/ui/DragDrop.h"

#include "host/object/Boss.h"
#include "host/object/ImplementationRegistry.h"
#include "host/object/InterfacePtr.h"
#include "host/session/Application.h"
#include "host/ui/Widgets.h"

#include <algorithm>
#include <optional>
#include <tuple>

// One item lacking the flavour refuses the whole drag. With items offering {A, B} and {A}, asking
// for A gives kDropWillMove and asking for B gives a refusal.
DragDrop::TargetResponse
DataObjectIterator::FlavorExistsWithPriorityInAllObjects(PMFlavor f) const {
    // Without this test the loop would find nothing missing and accept an empty drag.
    if (items_.empty()) return DragDrop::kWontAcceptTargetResponse;
    for (const auto& item : items_)
        if (std::find(item.begin(), item.end(), f) == item.end())
            return DragDrop::kWontAcceptTargetResponse;
    return DragDrop::kDropWillMove;
}

bool16 CDragDropSource::IsUserStartingDrag(IEvent* e, bool16& isPatternDrag) {
    isPatternDrag = kFalse;
    return e && e->IsDragging();
}

// On false both outputs keep the caller's values, so test the result before reading them.
bool16 CTreeViewDragDropTarget::GetDropTarget(NodeID& node, int32& position) const {
    if (!onRow_) return kFalse;
    node = node_;
    position = position_;
    return kTrue;
}

void CTreeViewDragDropTarget::SetDropTarget(const NodeID& node, int32 position, bool16 onRow) {
    node_ = node;
    position_ = position;
    onRow_ = onRow;
}

namespace {

class DataExchangeHandler : public IDataExchangeHandler {
public:
    PMFlavor GetFlavor() const override { return flavor_; }
    void SetFlavor(PMFlavor f) override { flavor_ = f; }

private:
    PMFlavor flavor_ = 0;
};
HOST_IMPLEMENTATION(DataExchangeHandler, kDataExchangeHandlerImpl);

// Runs a whole drag inside one StartDrag call: the source fills items_, then Drop offers them to
// the target. Source, handler and items last for that call only; pending_ is set beforehand by
// ScriptDrop and used up by the next drag, while the counters keep growing.
class DragDropController : public IDragDropController {
public:
    bool16 StartDrag(IDragDropSource* source, IEvent*) override {
        // A held source_ means a drag is running, so a nested call from a source or target is
        // refused, leaving pending_ and the counters alone.
        if (!source || source_) return kFalse;
        ++drags_;
        // Items or a handler may have been set between drags; they must not leak into this one.
        items_.clear();
        handler_.reset();
        source->AddRef();
        source_.reset(source);
        // A source that answers false still counts as a drag and returns true, but adds neither a
        // drop nor a refusal.
        if (source->DoAddDragContent(this)) Drop();
        // Cleared even when unused, so a scripted drop can't reach a later drag. source_ goes
        // last, which keeps the nested-call guard up until the rest is cleared.
        pending_.reset();
        items_.clear();
        handler_.reset();
        source_.reset();
        return kTrue;
    }
    IDataExchangeHandler* QueryHandler(PMFlavor flavor) override {
        auto* app = qhost::Application::Current();
        if (!app) return nullptr;
        auto* handler = static_cast<IDataExchangeHandler*>(
            CreateObject(app->Model(), kListItemsDataExchangeBoss, IID_IDATAEXCHANGEHANDLER));
        if (handler) handler->SetFlavor(flavor);
        return handler;
    }
    void SetSourceHandler(IDataExchangeHandler* handler) override {
        // The new reference is taken before reset lets go of the old one, so passing the handler
        // already held is harmless. Null just clears it.
        if (handler) handler->AddRef();
        handler_.reset(handler);
    }
    IDataExchangeHandler* GetSourceHandler() const override { return handler_.get(); }
    int32 AddDragItem(uint32) override {
        items_.emplace_back();
        // The index is the item's place in items_: 0 for the first call of a drag, 1 for the
        // second. AddFlavor ignores an index outside that range.
        return static_cast<int32>(items_.size()) - 1;
    }
    void AddFlavor(int32 item, PMFlavor flavor) override {
        if (item >= 0 && item < static_cast<int32>(items_.size()))
            items_[static_cast<size_t>(item)].push_back(flavor);
    }
    [[nodiscard]] ErrorCode InternalizeDrag(PMFlavor from, PMFlavor) override {
        // One item with the flavour is enough here, unlike the acceptance test, which wants it in
        // all of them.
        for (const auto& item : items_)
            if (std::find(item.begin(), item.end(), from) != item.end()) return kSuccess;
        return kFailure;
    }
    IDragDropSource* GetDragSource() const override { return source_.get(); }
    void ScriptDrop(IPMUnknown* targetWidget, int32 row, int32 position) override {
        // The latest call wins, and a null target cancels an earlier one.
        pending_.reset();
        if (!targetWidget) return;
        targetWidget->AddRef();
        pending_.emplace(Pending{InterfacePtr<IPMUnknown>(targetWidget), row, position});
    }
    int32 CountDrags() const override { return drags_; }
    int32 CountDrops() const override { return drops_; }
    int32 CountRefusals() const override { return refusals_; }

private:
    struct Pending {
        InterfacePtr<IPMUnknown> target;
        int32 row;
        int32 position;
    };
    void Drop() {
        if (!pending_) return; // the drag ended nowhere
        InterfacePtr<IDragDropTarget> target(pending_->target, IID_IDRAGDROPTARGET);
        DataObjectIterator data(items_);
        if (!target ||
            target->CouldAcceptTypes(&data, source_, this) == DragDrop::kWontAcceptTargetResponse) {
            ++refusals_;
            return;
        }
        // The row must be recorded before ProcessDragDropCommand, which can then read it through
        // GetDropTarget. If no node data is found for the row, onRow is false and GetDropTarget
        // answers false.
        if (auto* tree = dynamic_cast<CTreeViewDragDropTarget*>(target.get())) {
            InterfacePtr<ITreeViewMgr> mgr(target, IID_ITREEVIEWMGR);
            IControlView* row = mgr ? mgr->GetRowWidget(pending_->row) : nullptr;
            InterfacePtr<ITreeNodeIDData> node(row, IID_ITREENODEIDDATA);
            tree->SetDropTarget(node ? node->Get() : NodeID(), pending_->position,
                                node ? kTrue : kFalse);
        }
        // Counted once accepted, so a command that then fails is still a drop, not a refusal.
        ++drops_;
        // A drop that fails has told the user so; the drag ends either way.
        std::ignore = target->ProcessDragDropCommand(this, DragDrop::kDropCommand);
    }

    InterfacePtr<IDragDropSource> source_;
    InterfacePtr<IDataExchangeHandler> handler_;
    std::vector<std::vector<PMFlavor>> items_;
    std::optional<Pending> pending_;
    int32 drags_ = 0, drops_ = 0, refusals_ = 0;
};
HOST_IMPLEMENTATION(DragDropController, kDragDropControllerImpl);

} // namespace

#pragma once
// Drag and drop between widgets. A source adds the drag's content and
// promises flavours; the session's drag-drop controller carries the drag; a
// target says whether it accepts what is offered and processes the drop. A
// drag is started by a handler from a mouse-down event; where it ends is given
// in advance by the test or script (ScriptDrop), or it is cancelled.

#include "host/object/IPMUnknown.h"
#include "host/ui/Events.h"
#include "host/ui/TreeView.h"
#include "host/ui/UIIDs.h"

#include <vector>

using PMFlavor = uint32;
constexpr PMFlavor kListItemsDragDropFlavor = 0x4C737449; // 'LstI'

namespace DragDrop {
enum TargetResponse { kWontAcceptTargetResponse = 0, kDropWillCopy = 1, kDropWillMove = 2 };
enum eCommandType { kDropCommand = 1 };
} // namespace DragDrop

class IDragDropSource;
class IDragDropTarget;

// Exchanges the data of one flavour.
class IDataExchangeHandler : public IPMUnknown {
public:
    static constexpr PMIID kDefaultIID = IID_IDATAEXCHANGEHANDLER;
    virtual PMFlavor GetFlavor() const = 0;
    virtual void SetFlavor(PMFlavor f) = 0;
};

// What the dragged items offer.
class DataObjectIterator {
public:
    explicit DataObjectIterator(std::vector<std::vector<PMFlavor>> items)
        : items_(std::move(items)) {}
    // Whether every item offers the flavour: the response the drop would give, or refusal.
    DragDrop::TargetResponse FlavorExistsWithPriorityInAllObjects(PMFlavor f) const;

private:
    std::vector<std::vector<PMFlavor>> items_;
};

class IDragDropController : public IPMUnknown {
public:
    static constexpr PMIID kDefaultIID = IID_IDRAGDROPCONTROLLER;
    // Starts the drag of the source: it adds its content, and the drop given in
    // advance is made at once. True when a drag started.
    virtual bool16 StartDrag(IDragDropSource* source, IEvent* e) = 0;
    // A data-exchange handler for the flavour (with a reference), or null.
    virtual IDataExchangeHandler* QueryHandler(PMFlavor flavor) = 0;
    virtual void SetSourceHandler(IDataExchangeHandler* handler) = 0;
    virtual IDataExchangeHandler* GetSourceHandler() const = 0;
    // Adds a drag item; returns its index.
    virtual int32 AddDragItem(uint32 itemID) = 0;
    virtual void AddFlavor(int32 item, PMFlavor flavor) = 0;
    // Makes the drag's data available to the target for the flavour.
    [[nodiscard]] virtual ErrorCode InternalizeDrag(PMFlavor from, PMFlavor to) = 0;
    // The source of the drag in progress (its boss), or null.
    virtual IDragDropSource* GetDragSource() const = 0;
    // The next drag ends on the target widget: dropped on row `row` of its tree
    // (-1: below every row) with the position code (negative: after the row).
    virtual void ScriptDrop(IPMUnknown* targetWidget, int32 row, int32 position) = 0;
    // Drags started, drops accepted, drops refused, since the session began.
    virtual int32 CountDrags() const = 0;
    virtual int32 CountDrops() const = 0;
    virtual int32 CountRefusals() const = 0;
};

class IDragDropSource : public IPMUnknown {
public:
    static constexpr PMIID kDefaultIID = IID_IDRAGDROPSOURCE;
    virtual bool16 WillDrag(IEvent* e) const = 0;
    virtual bool16 IsUserStartingDrag(IEvent* e, bool16& isPatternDrag) = 0;
    virtual bool16 DoAddDragContent(IDragDropController* controller) = 0;
    // The cursor the drag shows: a host cursor ID.
    virtual int32 GetDragCursor(bool16 copy) const = 0;
};

class CDragDropSource : public IDragDropSource {
public:
    bool16 WillDrag(IEvent*) const override { return kTrue; }
    bool16 IsUserStartingDrag(IEvent* e, bool16& isPatternDrag) override;
    bool16 DoAddDragContent(IDragDropController*) override { return kFalse; }
    int32 GetDragCursor(bool16) const override { return 0; }
};

class IDragDropTarget : public IPMUnknown {
public:
    static constexpr PMIID kDefaultIID = IID_IDRAGDROPTARGET;
    virtual DragDrop::TargetResponse
    CouldAcceptTypes(DataObjectIterator* data, const IDragDropSource* source,
                     const IDragDropController* controller) const = 0;
    [[nodiscard]] virtual ErrorCode ProcessDragDropCommand(IDragDropController* controller,
                                                           DragDrop::eCommandType type) = 0;
};

// A drop target on a tree view: the host records the row under the drop point.
class CTreeViewDragDropTarget : public IDragDropTarget {
public:
    // The row the drop landed on and the position code (negative: after the
    // row); false when the drop landed below every row.
    bool16 GetDropTarget(NodeID& node, int32& position) const;
    void SetDropTarget(const NodeID& node, int32 position, bool16 onRow);

private:
    NodeID node_;
    int32 position_ = 0;
    bool16 onRow_ = kFalse;
};

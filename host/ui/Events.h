#pragma once
// Mouse, wheel and key events, delivered to the event handler of the widget
// under the pointer and then to its parents until one handles it.

#include "host/base/Geometry.h"
#include "host/object/IPMUnknown.h"
#include "host/ui/TreeView.h"
#include "host/ui/UIIDs.h"

// A key: the character it types and the host's virtual key code.
struct VirtualKey {
    char32_t character = 0;
    int32 code = 0;
    int32 GetCode() const { return code; }
};

class IEvent {
public:
    enum EventType {
        kLButtonDn,
        kLButtonUp,
        kRButtonDn,
        kMouseWheel,
        kKeyDown,
        kMouseMove,
        kMouseExit,
        kActivate
    };
    explicit IEvent(EventType type) : type_(type) {}
    virtual ~IEvent() = default;

    EventType GetType() const { return type_; }
    bool16 ShiftKeyDown() const { return shift_; }
    bool16 CmdKeyDown() const { return cmd_; }
    bool16 OptionAltKeyDown() const { return alt_; }
    // The wheel's movement; the argument is the host's unit selector (0: lines).
    PMPoint GetMouseWheelAmount(int32 /*units*/ = 0) const { return wheel_; }
    VirtualKey GetVirtualKey() const { return key_; }
    PMPoint GlobalWhere() const { return where_; }
    // Whether the mouse moved far enough with the button held to start a drag.
    bool16 IsDragging() const { return dragging_; }
    // Handlers mark an event they consumed.
    void SetSystemHandledState(bool16 handled) { handled_ = handled; }
    bool16 GetSystemHandledState() const { return handled_; }

    IEvent& Shift(bool16 on = kTrue) { return shift_ = on, *this; }
    IEvent& Cmd(bool16 on = kTrue) { return cmd_ = on, *this; }
    IEvent& Alt(bool16 on = kTrue) { return alt_ = on, *this; }
    IEvent& Wheel(const PMPoint& delta) { return wheel_ = delta, *this; }
    IEvent& Key(const VirtualKey& key) { return key_ = key, *this; }
    IEvent& Dragging(bool16 on = kTrue) { return dragging_ = on, *this; }

private:
    EventType type_;
    bool16 shift_ = kFalse, cmd_ = kFalse, alt_ = kFalse, dragging_ = kFalse, handled_ = kFalse;
    PMPoint wheel_;
    PMPoint where_;
    VirtualKey key_;
};

class IEventHandler : public IPMUnknown {
public:
    static constexpr PMIID kDefaultIID = IID_IEVENTHANDLER;
    // True when the event was handled; false passes it to the parent widget.
    virtual bool16 LButtonDn(IEvent* e) = 0;
    virtual bool16 RButtonDn(IEvent* e) = 0;
    virtual bool16 MouseWheel(IEvent* e) = 0;
    virtual bool16 KeyDown(IEvent* e) = 0;
    // The pointer's own events; handlers that do not follow the pointer leave
    // them unhandled.
    virtual bool16 LButtonUp(IEvent*) { return kFalse; }
    virtual bool16 MouseMove(IEvent*) { return kFalse; }
    virtual bool16 MouseExit(IEvent*) { return kFalse; }
    virtual bool16 Activate(IEvent*) { return kFalse; }
};

class CEventHandler : public IEventHandler {
public:
    bool16 LButtonDn(IEvent*) override { return kFalse; }
    bool16 RButtonDn(IEvent*) override { return kFalse; }
    bool16 MouseWheel(IEvent*) override { return kFalse; }
    bool16 KeyDown(IEvent*) override { return kFalse; }
};

// On a tree view's row: a click selects the row (a click on a row already
// selected keeps a larger selection, for dragging; Cmd adds or removes it).
class TreeNodeEventHandler : public CEventHandler {
public:
    bool16 LButtonDn(IEvent* e) override;
    // The tree view the row belongs to and the row's node.
    IPMUnknown* QueryTreeView() const;
    NodeID GetNode() const;
};

// On a tree view: clicks on no row clear the selection.
class TreeViewEventHandler : public CEventHandler {
public:
    bool16 LButtonDn(IEvent* e) override { return DoLButtonDn(e, kFalse); }
    bool16 RButtonDn(IEvent* e) override { return DoRButtonDn(e, kFalse); }
    bool16 DoLButtonDn(IEvent* e, bool16 option);
    bool16 DoRButtonDn(IEvent* e, bool16 option);
};

namespace qhost::ui {

// Gives the event to the widget's handler, then to its parents' handlers,
// until one answers true. Returns whether one did.
bool16 DispatchEvent(IPMUnknown* widget, IEvent* e);

} // namespace qhost::ui

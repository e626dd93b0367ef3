// The drawn button's pointer handling: keeps the button state that the view
// paints and, when the left button is released over an enabled button,
// reports the click the way a host button does, so that panel observers treat
// both alike.

#include "host/command/ISubject.h"
#include "host/object/InterfacePtr.h"
#include "host/ui/Events.h"
#include "host/ui/Widgets.h"
#include "plugin/ImplementationList.h"
#include "toolpanel/ToolPanelIDs.h"

class buttonhandler : public CEventHandler {
public:
    bool16 Activate(IEvent*) override { return kTrue; }
    bool16 MouseMove(IEvent*) override { return ChangeState(kOver, false); }
    bool16 MouseExit(IEvent*) override { return ChangeState(kNormal, false); }
    bool16 LButtonDn(IEvent*) override { return ChangeState(kPressed, false); }
    bool16 LButtonUp(IEvent*) override { return ChangeState(kOver, true); }
    ~buttonhandler() override = default;

private:
    enum State : int32 { kNormal = 0, kOver = 1, kPressed = 2 };

    bool16 ChangeState(State state, bool click) {
        InterfacePtr<IIntData> buttonState(this, IID_IBUTTONSTATE);
        if (!buttonState) return kTrue;
        buttonState->Set(state);
        InterfacePtr<IControlView> view(this, IID_ICONTROLVIEW);
        if (!view) return kTrue;
        view->Invalidate(nullptr);
        // A disabled button shows the pointer but starts nothing: the
        // internal-use tool, among others, is gated by its enabled state.
        if (click && view->IsEnabled()) SendClick();
        return kTrue;
    }

    void SendClick() {
        InterfacePtr<ISubject> subject(this, IID_ISUBJECT);
        if (subject) subject->Change(kTrueStateMessage, IID_IBOOLEANCONTROLDATA, nullptr);
    }
};

CREATE_PMINTERFACE(buttonhandler, kButtonHandlerImpl);

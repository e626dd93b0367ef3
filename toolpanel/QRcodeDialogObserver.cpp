// The QR picture dialog's observer: each of the six buttons shows its picture
// in the preview.

#include "frame/ui/WidgetUtils.h"
#include "host/object/InterfacePtr.h"
#include "host/ui/Dialogs.h"
#include "plugin/ImplementationList.h"
#include "toolpanel/ToolPanelIDs.h"

#include <algorithm>
#include <array>

namespace {

// Picture k is shown by button k.
constexpr std::array<WidgetID, 6> kPictureButtons = {
    kQrWeChatButtonWidgetID, kQrDonateButtonWidgetID, kQrGroupButtonWidgetID,
    kQrVideosButtonWidgetID, kQrForumButtonWidgetID,  kQrMailButtonWidgetID};

} // namespace

// Links the buttons to the preview through one integer stored on the preview widget: a click
// becomes a position in kPictureButtons, ShowPicture stores it, and the preview's view reads it
// when it draws. The order of that array must therefore match the order of the compiled-in
// pictures.
class QRcodeDialogObserver : public CDialogObserver {
public:
    void AutoAttach() override {
        CDialogObserver::AutoAttach();
        InterfacePtr<IPanelControlData> panel(QueryPanelControlData());
        // No picture has the number -1, so the preview starts as a plain white area until a button
        // is pressed.
        ShowPicture(panel, -1);
        for (WidgetID id : kPictureButtons)
            AttachWidgetObserver(panel, this, id, IID_IBOOLEANCONTROLDATA);
    }
    void AutoDetach() override {
        CDialogObserver::AutoDetach();
        InterfacePtr<IPanelControlData> panel(QueryPanelControlData());
        for (WidgetID id : kPictureButtons)
            DetachWidgetObserver(panel, this, id, IID_IBOOLEANCONTROLDATA);
    }
    void Update(const ClassID& change, ISubject* subject, const PMIID& protocol,
                void* changedBy) override {
        CDialogObserver::Update(change, subject, protocol, changedBy);
        if (change != kTrueStateMessage) return;
        const WidgetID id = WidgetIDOf(subject);
        auto it = std::find(kPictureButtons.begin(), kPictureButtons.end(), id);
        // Other widgets of the dialog report here too; a subject that is not a picture button
        // leaves the preview as it is.
        if (it == kPictureButtons.end()) return;
        InterfacePtr<IPanelControlData> panel(QueryPanelControlData());
        // The distance from the start of the array is the picture number: the forum button, fifth
        // in the array, gives 4.
        ShowPicture(panel, static_cast<int32>(it - kPictureButtons.begin()));
    }
    ~QRcodeDialogObserver() override = default;

private:
    static void ShowPicture(IPanelControlData* panel, int32 picture) {
        IControlView* preview = panel ? panel->FindWidget(kQrPreviewWidgetID, 9999) : nullptr;
        InterfacePtr<IIntData> number(preview, IID_IINTDATA);
        if (!number) return;
        // The number is stored before the redraw is requested, because drawing reads it back from
        // the widget.
        number->Set(picture);
        preview->Invalidate(nullptr);
    }
};

CREATE_PMINTERFACE(QRcodeDialogObserver, kQRcodeDialogObserverImpl);

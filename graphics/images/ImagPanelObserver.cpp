// The image panel: converts the placed images of the selection or of the
// front document into files in a chosen folder, each new file taking its
// image's place, as one step "Trans Bitmap".

#include "frame/CommandSequenceRunner.h"
#include "frame/document/FrontDocumentUtils.h"
#include "frame/ui/WidgetUtils.h"
#include "graphics/GraphicsIDs.h"
#include "graphics/images/ImageCollection.h"
#include "graphics/images/ImageConversion.h"
#include "graphics/images/ImagePanelStates.h"
#include "host/object/InterfacePtr.h"
#include "host/session/ISession.h"
#include "host/session/PanelHandOver.h"
#include "host/session/ScriptEngine.h"
#include "host/ui/ActiveSelectionObserver.h"
#include "host/ui/Alerts.h"
#include "plugin/ImplementationList.h"

namespace {

// Marks text as not to be translated, for messages put together at run time and for fixed names.
PMString Plain(const std::string& text) {
    return PMString(text, PMString::kDontTranslateDuringCall);
}

// Also false when the session offers no bridge interface, so the panel then works as if Photoshop
// were absent.
bool16 IsPhotoshopAvailable() {
    InterfacePtr<IBridgeTalkUtils> bridge(GetExecutionContextSession(), UseDefaultIID);
    return bridge && bridge->IsTargetAvailable(Plain("photoshop"));
}

// The alert after a run that did not finish: why, and the files it leaves.
std::string RunReport(const ImageRunResult& run) {
    // An empty failure text stands for a cancelled run. With a.jpg and b.jpg written, the alert
    // ends in "stay in the folder: a.jpg b.jpg".
    std::string text = run.failure.empty() ? "The conversion was cancelled." : run.failure;
    if (run.written.empty()) return text;
    text += " These files were written and stay in the folder:";
    for (const auto& file : run.written)
        text.append(" ").append(file.filename().string());
    return text;
}

} // namespace

// Listens both to the selection, through its base class, and to the panel's own widgets. The
// output folder is the only state it keeps; mode, format and the Photoshop choice live in the
// widgets.
class ImagPanelObserver : public ActiveSelectionObserver {
public:
    ImagPanelObserver() : ActiveSelectionObserver(IID_IOBSERVER) {}

    void AutoAttach() override {
        ActiveSelectionObserver::AutoAttach();
        InterfacePtr<IPanelControlData> panel = ShownPanel(this);
        if (!panel) return;
        // The defaults are set before the observers are attached, so setting them does not come
        // back through these attachments as changes by the user. Each attachment returns the panel
        // to CMYK and JPG, while the folder is kept.
        InitImagePanel(panel);
        for (WidgetID id : kImageModeWidgets)
            AttachWidgetObserver(panel, this, id, IID_ITRISTATECONTROLDATA);
        for (WidgetID id : kImageFormatWidgets)
            AttachWidgetObserver(panel, this, id, IID_ITRISTATECONTROLDATA);
        for (WidgetID id : kButtons)
            AttachWidgetObserver(panel, this, id, IID_IBOOLEANCONTROLDATA);
    }

    void AutoDetach() override {
        ActiveSelectionObserver::AutoDetach();
        InterfacePtr<IPanelControlData> panel(this, IID_IPANELCONTROLDATA);
        if (!panel) return;
        // These loops mirror AutoAttach: the same widgets with the same interfaces, or an observer
        // would stay attached.
        for (WidgetID id : kImageModeWidgets)
            DetachWidgetObserver(panel, this, id, IID_ITRISTATECONTROLDATA);
        for (WidgetID id : kImageFormatWidgets)
            DetachWidgetObserver(panel, this, id, IID_ITRISTATECONTROLDATA);
        for (WidgetID id : kButtons)
            DetachWidgetObserver(panel, this, id, IID_IBOOLEANCONTROLDATA);
    }

    void Update(const ClassID& change, ISubject* subject, const PMIID& protocol,
                void* changedBy) override {
        ActiveSelectionObserver::Update(change, subject, protocol, changedBy);
        InterfacePtr<IPanelControlData> panel(this, IID_IPANELCONTROLDATA);
        const WidgetID id = WidgetIDOf(subject);
        // Changes that come from no widget, such as those of the selection, have been dealt with
        // by the base class and end here.
        if (!panel || id == kInvalidWidgetID) return;
        // The count must match the length of the ID array, as in the other calls that pass 4.
        UpdateRadioGroup(panel, id, change, kImageModeWidgets, 4);
        UpdateRadioGroup(panel, id, change, kImageFormatWidgets, 4);
        // Stands ahead of the test for the true state, so that it learns of buttons being switched
        // off as well.
        UpdateFormatAndModeStates(panel, id, change);
        if (change != kTrueStateMessage) return;
        if (id == kImageChooseFolderWidgetID) {
            ChooseOutputFolder();
            // After a cancelled chooser this writes the same folder again.
            SetWidgetText(panel, kImageFolderWidgetID, PMString(folder_));
        } else if (id == kImageConvertSelectionWidgetID) {
            // The collector is passed as a function and not called here, so the images are
            // gathered inside the command sequence that Convert starts.
            Convert(panel, CollectSelectedImages);
        } else if (id == kImageConvertDocumentWidgetID) {
            Convert(panel, CollectDocumentImages);
        } else if (id == kImageHandOverWidgetID) {
            InterfacePtr<IPanelHandOverUtils> handOver(GetExecutionContextSession(), UseDefaultIID);
            if (handOver) handOver->HandOverOnRequest(::GetUID(this));
        }
    }

private:
    // Attaching and detaching both walk this list; a new button needs an entry here and a branch
    // in Update.
    static constexpr WidgetID kButtons[] = {kImageConvertSelectionWidgetID,
                                            kImageConvertDocumentWidgetID, kImageHandOverWidgetID,
                                            kImageChooseFolderWidgetID};

    void InitImagePanel(IPanelControlData* panel) {
        SelectOnlyWidget(panel, kImageCmykWidgetID, kImageModeWidgets, 4);
        SelectOnlyWidget(panel, kImageJpgWidgetID, kImageFormatWidgets, 4);
        SetWidgetText(panel, kImageFolderWidgetID, PMString(folder_));
        if (IsPhotoshopAvailable()) {
            EnableWidget(panel, kImagePhotoshopWidgetID);
        } else {
            DisableWidget(panel, kImagePhotoshopWidgetID);
            // Disabling alone would not be enough: Convert reads whether the button is selected,
            // and would still take the Photoshop route.
            DeselectWidget(panel, kImagePhotoshopWidgetID, kFalse);
        }
    }

    // A cancelled chooser keeps the folder chosen before.
    void ChooseOutputFolder() {
        SDKFolderChooser chooser;
        chooser.ShowDialog();
        if (chooser.IsChosen()) folder_ = WideString::FromUTF8(chooser.GetPathString());
    }

    void Convert(IPanelControlData* panel, UIDList (*collect)()) {
        // u8path reads the bytes as UTF-8 whatever the system's code page, so folder names beyond
        // ASCII survive.
        const std::filesystem::path folder = std::filesystem::u8path(folder_.ToUTF8());
        const bool throughPhotoshop = IsWidgetSelected(panel, kImagePhotoshopWidgetID);
        // Declared outside the lambda because the report needs the failure text and the written
        // files after the sequence has ended.
        ImageRunResult run;
        RunInAbortableSequence(
            [&] {
                // Without a folder nothing is collected.
                const UIDList images = folder.empty() ? UIDList() : collect();
                // Called with an empty list too, when there is no folder, so that the result and
                // its message come from the conversion functions.
                run = throughPhotoshop ? ConvertImagesInPhotoshop(images, panel, folder)
                                       : ExportImagesAsSnapshots(images, panel, folder);
                // Hands the outcome to the sequence runner; the same code decides below whether an
                // alert is considered.
                return run.code;
            },
            Plain("Trans Bitmap"));
        if (run.code == kSuccess) return;
        // A run cancelled before any file was written ends silently; once files lie in the folder,
        // the user is told which.
        if (!run.failure.empty() || !run.written.empty()) ShowInfoAlert(Plain(RunReport(run)));
    }

    // Empty until the first choice, and then shared by both convert buttons.
    WideString folder_;
};

CREATE_PMINTERFACE(ImagPanelObserver, kImagPanelObserverImpl);

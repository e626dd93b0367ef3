/*
 * Opens panels and selectable dialogs for the tool tree and exports the fonts of the front
 * document. The export runs in a fixed order: choose a folder, collect the font files, drop
 * repeated paths, copy, then report. The folder comes first, so a cancel costs no font search.
 * Files already in the folder are kept, and problems are gathered during the copying and shown
 * together in one alert at the end.
 */
#include "toolpanel/ToolPanelWorkers.h"

#include "frame/actions/zqdActionComponent.h"
#include "frame/document/FrontDocumentUtils.h"
#include "frame/observer/DocumentResponder.h"
#include "frame/ui/WidgetUtils.h"
#include "host/model/Links.h"
#include "host/object/InterfacePtr.h"
#include "host/session/CreateObject.h"
#include "host/session/IDocument.h"
#include "host/ui/Alerts.h"
#include "host/ui/Dialogs.h"

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

void ShowPanelInPlace(PluginID plugin, const RsrcID& resource, WidgetID panel) {
    ShowPanel(plugin, resource, panel, false);
}

void OpenSelectableDialogAtPanel(ServiceID service, ClassID dialogBoss, WidgetID dialogWidget,
                                 WidgetID startPanel) {
    InterfacePtr<IDialogCreator> creator(CreateObject2<IDialogCreator>(dialogBoss));
    // A missing creator and a creator that yields no dialog both end here as null, and the
    // function returns without a message.
    InterfacePtr<IDialog> dialog(creator ? creator->CreateDialog() : nullptr);
    if (!dialog) return;
    IControlView* dialogPanel = dialog->GetDialogPanel();
    InterfacePtr<IPanelControlData> panel(dialogPanel, IID_IPANELCONTROLDATA);
    // The switcher sits on the dialog's own panel (the window holds it) or below.
    IControlView* widget = dialogPanel && dialogPanel->GetWidgetID() == dialogWidget
                               ? dialogPanel
                               : (panel ? panel->FindWidget(dialogWidget, 9999) : nullptr);
    InterfacePtr<ISelectableDialogSwitcher> switcher(widget, IID_ISELECTABLEDIALOGSWITCHER);
    // The dialog is not open yet, so giving up here shows the user nothing.
    if (!panel || !switcher) return;
    // The switcher lists the panels of the creator that made its dialog.
    switcher->SetCreatorClass(dialogBoss);
    // The panel switch below relies on the creator class and the service set before it. Opening
    // comes last, so the dialog first appears at startPanel.
    switcher->SetDialogServiceID(service, kSelectableDialogGroupPanelWidgetID,
                                 kSelectionListWidgetID, kSelectableDialogTitleWidgetID);
    switcher->SwitchDialogPanelByID(startPanel);
    dialog->Open(nullptr, kTrue);
}

PMString GetFrontDocumentPath() {
    IDocument* doc = GetFrontDocument();
    return PMString(doc ? doc->GetFilePath() : std::string(), PMString::kDontTranslateDuringCall);
}

namespace {

// The two fields keep three outcomes apart: a cancel is false with an empty path, a target that is
// no folder is true with an empty path, and a folder is true with its path.
struct FolderChoice {
    bool chosen = false;
    PMString path; // empty unless a folder was chosen
};

FolderChoice RunFolderChooser(const PMString& startPath) {
    SDKFolderChooser chooser;
    if (!startPath.empty()) {
        IDFile parent;
        // A start path such as /books/novel.doc opens the chooser at /books. Without a start path
        // or a parent folder the chooser keeps its own starting place.
        if (FileUtils::GetParentDirectory(FileUtils::PMStringToIDFile(startPath), parent))
            chooser.SetPath(FileUtils::IDFileToPMString(parent));
    }
    chooser.SetTitle(PMString("Choose a Folder", PMString::kDontTranslateDuringCall));
    chooser.ShowDialog();
    FolderChoice choice{chooser.IsChosen() != kFalse,
                        PMString("", PMString::kDontTranslateDuringCall)};
    // Only a real folder can take the files: anything else would make the
    // copies land beside it under names nobody asked for.
    std::error_code error;
    // With the error_code argument the test does not throw; a path that cannot be examined simply
    // counts as no folder.
    if (choice.chosen && std::filesystem::is_directory(chooser.GetPathString(), error))
        choice.path = chooser.GetPath();
    return choice;
}

} // namespace

PMString ChooseFolder(const PMString& startPath) {
    return RunFolderChooser(startPath).path;
}

void CollectDocumentFilePaths(K2Vector<PMString>& paths) {
    if (IDocument* doc = GetFrontDocument()) CollectDocumentFontFiles(doc, paths);
}

namespace {

// Each font file once, in the order first found: a file that serves two
// styles would otherwise be copied onto itself.
std::vector<PMString> DistinctPaths(const K2Vector<PMString>& paths) {
    // Paths are compared by their exact text, so a, b, a becomes a, b.
    std::vector<PMString> distinct;
    for (const PMString& path : paths)
        if (std::none_of(distinct.begin(), distinct.end(), [&](const PMString& p) {
                return p.GetPlatformString() == path.GetPlatformString();
            }))
            distinct.push_back(path);
    return distinct;
}

// The kept list holds bare file names, the failed list full source paths, so the alert shows where
// an uncopied font lies.
struct CopyReport {
    std::vector<std::string> kept;   // a file of that name was there already
    std::vector<std::string> failed; // could not be copied
};

void ShowCopyReport(const CopyReport& report) {
    if (report.kept.empty() && report.failed.empty()) return;
    std::string text = "Export Fonts:";
    if (!report.failed.empty()) {
        text += " these font files could not be copied:";
        for (const std::string& name : report.failed)
            text += "\n" + name;
    }
    if (!report.kept.empty()) {
        text += report.failed.empty() ? "" : "\n";
        text += " these files are already in the folder and were not replaced:";
        for (const std::string& name : report.kept)
            text += "\n" + name;
    }
    ShowInfoAlert(PMString(text, PMString::kDontTranslateDuringCall));
}

} // namespace

void CopyCollectedFiles() {
    const FolderChoice choice = RunFolderChooser(GetFrontDocumentPath());
    const PMString& folder = choice.path;
    if (folder.empty()) {
        // A cancel says nothing; a choice that is no folder is told.
        if (choice.chosen)
            ShowInfoAlert(PMString("Export Fonts: the chosen target is not a folder.",
                                   PMString::kDontTranslateDuringCall));
        return;
    }
    K2Vector<PMString> collected;
    CollectDocumentFilePaths(collected);
    const std::vector<PMString> paths = DistinctPaths(collected);
    // Besides skipping a pointless copy, this keeps the progress bar's upper bound below, size -
    // 1, from becoming -1.
    if (paths.empty()) return;

    CopyReport report;
    {
        // Positions run from 0 to size - 1, so three files give 0 to 2. The enclosing block
        // destroys the bar before the report alert appears.
        RangeProgressBar progress(PMString("", PMString::kDontTranslateDuringCall), 0,
                                  static_cast<int32>(paths.size()) - 1, kTrue, kFalse);
        const IDFile target = FileUtils::PMStringToIDFile(folder);
        for (size_t i = 0; i < paths.size(); ++i) {
            progress.SetPosition(static_cast<int32>(i));
            const IDFile source = FileUtils::PMStringToIDFile(paths[i]);
            IDFile copy = target;
            copy.Append(source.GetFileName());
            // Tested before copying, so nothing in the folder is overwritten. This also covers two
            // sources with one name: after /a/X.ttf is copied, /b/X.ttf finds X.ttf there and is
            // listed as kept.
            if (FileUtils::DoesFileExist(copy))
                report.kept.push_back(source.GetFileName());
            else if (!FileUtils::CopyFile(source, copy))
                report.failed.push_back(paths[i].GetPlatformString());
        }
    }
    ShowCopyReport(report);
}

int32 ClearSpaceWorker() {
    return ClearSpaceInScope();
}

#pragma once
// What the tool tree does besides running other subsystems' workers: open a
// dialog, a panel or a selectable dialog at one of its panels, export the
// front document's fonts, and clear white space in the stories in scope.

#include "host/base/IDs.h"
#include "host/base/K2Vector.h"
#include "host/base/PMString.h"

// Shows a plug-in panel, creating and registering it the first time; unlike
// ShowPanel it leaves a new palette where the host puts it.
void ShowPanelInPlace(PluginID plugin, const RsrcID& resource, WidgetID panel);
// Opens the selectable dialog of the dialog boss switched to `startPanel`.
void OpenSelectableDialogAtPanel(ServiceID service, ClassID dialogBoss, WidgetID dialogWidget,
                                 WidgetID startPanel);

// "Export Fonts": copies the front document's font files into a folder the user chooses.
void CopyCollectedFiles();
// The front document's file path; empty without a front document or file.
PMString GetFrontDocumentPath();
// The folder the user chooses, starting beside `startPath`; empty when the
// user cancels or chooses something that is not a folder.
PMString ChooseFolder(const PMString& startPath);
// Appends the file of every font the front document's text uses.
void CollectDocumentFilePaths(K2Vector<PMString>& paths);

// Clear Space without its identity transform (the tool tree makes that first).
[[nodiscard]] int32 ClearSpaceWorker();

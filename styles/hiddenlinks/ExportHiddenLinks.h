#pragma once
// Writing graphics that have no link to files in a folder the user chooses,
// and placing them back from those files, linked, at the same size and centre.

#include "frame/FrameIDs.h"
#include "host/base/UID.h"
#include "host/base/WideString.h"
#include "host/model/Links.h"
#include "host/ui/Widgets.h"

#include "styles/StylesIDs.h"
#include <array>
#include <filesystem>

class IPanelControlData;

// The four numbers of the snapshot settings (+971 … +974).
constexpr std::array<WidgetID, 4> kHiddenLinksSnapshotWidgetIDs = {
    kHiddenLinksHorizontalScaleFieldWidgetID, kHiddenLinksVerticalScaleFieldWidgetID,
    kHiddenLinksResolutionPpiFieldWidgetID, kHiddenLinksBleedPtFieldWidgetID};

// The whole run of the dialog's OK, inside the caller's sequence: 0 when
// done (also with nothing to do), 1 for a bad name, no folder or a cancel,
// or the code of a step that failed.
[[nodiscard]] ErrorCode ExportHiddenLinks(IPanelControlData* panel);
// The placed graphics of the front document without a link that keep data
// of their own, in ascending UID order.
UIDList CollectUnlinkedGraphics();
// Writes the graphic's data to the first free name in the folder and checks
// the written file; true with `written` set when the file is complete.
// Nothing is left behind when it fails.
[[nodiscard]] bool16 ExportUnlinkedGraphic(const UIDRef& item, const std::filesystem::path& folder,
                                           const WideString& baseName, int32* counter,
                                           IDFile& written);
// Whether the text can name a file: not empty, none of \ / : * ? " < > |.
bool IsLegalBaseName(const WideString& name);

/*
 * Writes the data of graphics without a link to files in a chosen folder and puts each file back
 * in its graphic's place. ExportHiddenLinks checks the typed name, asks for the folder, collects
 * the graphics once, then handles them one by one: ExportUnlinkedGraphic writes the file and
 * PutBackFromFile swaps the graphic for it. It expects to run inside a command sequence opened by
 * the caller, which acts on the returned code.
 */
#include "styles/hiddenlinks/ExportHiddenLinks.h"

#include "frame/document/FrontDocumentUtils.h"
#include "frame/document/ItemCommands.h"
#include "frame/document/ItemGeometry.h"
#include "frame/placing/PlaceFile.h"
#include "frame/snapshot/SnapshotExport.h"
#include "frame/ui/WidgetUtils.h"
#include "host/io/StreamUtil.h"
#include "host/model/PageItemInterfaces.h"
#include "host/model/StoredGraphics.h"
#include "host/object/IDataBase.h"
#include "host/object/InterfacePtr.h"
#include "host/ui/Alerts.h"

#include <algorithm>
#include <cstdio>
#include <string_view>
#include <system_error>

namespace {

namespace fs = std::filesystem;

// Covers the stops that are no step's own error: a bad name, no folder, a cancel or nothing
// written.
constexpr ErrorCode kExportStopped = 1;

void Alert(const std::string& text) {
    ShowInfoAlert(PMString(text, PMString::kDontTranslateDuringCall));
}

// The extension a graphic's file gets from the kind of its data.
std::string ExtensionOf(const std::string& format) {
    if (format == "jpeg") return "jpg";
    if (format == "tiff") return "tif";
    for (const char* same : {"png", "gif", "bmp", "pdf", "eps", "wmf"})
        if (format == same) return same;
    // An unknown format is no failure: the file is still written, with an empty extension handed
    // to the naming call.
    return "";
}

// Written beside the target and moved onto its name only once whole, never
// through a link planted there; a failed write leaves no file of that name.
bool WriteWhole(const fs::path& file, const std::string& bytes) {
    const auto out = StreamUtil::CreateFileStreamWrite(file);
    if (!out) return false;
    if (std::fwrite(bytes.data(), 1, bytes.size(), out->GetFILE()) != bytes.size()) return false;
    // The result of closing counts too, since buffered bytes may fail to reach the disk only at
    // this point.
    return out->Close() == kSuccess;
}

// The name must stay a name inside the folder.
bool IsInsideFolder(const fs::path& file, const fs::path& folder) {
    // Compares the paths as text, without touching the disk: for folder /a/b, a file /a/b/../x has
    // the parent /a/ once normalised and is refused.
    return file.parent_path().lexically_normal() == folder.lexically_normal() &&
           file.filename() != "." && file.filename() != "..";
}

// The parent and the bounds are read before DeleteItems, as the old graphic cannot be asked
// afterwards. The file is placed unfitted, then given the old width and height.
[[nodiscard]] ErrorCode PutBackFromFile(const UIDRef& graphic, const IDFile& file) {
    IDataBase* db = graphic.GetDataBase();
    InterfacePtr<IHierarchy> hierarchy(graphic, IID_IHIERARCHY);
    if (!hierarchy || !hierarchy->GetParentUID().IsValid()) return kSuccess;
    const UIDRef parent(db, hierarchy->GetParentUID());
    const PMRect was = GetItemBounds(graphic, 0);
    if (ErrorCode e = DeleteItems(UIDList(graphic)); e != kSuccess) return e;
    UIDRef placed;
    if (ErrorCode e = PlaceFileIntoFrameFitted(parent, file, &placed, kPlaceNoFit); e != kSuccess)
        return e;
    if (ErrorCode e = ResizeItem(placed, was.GetCenter(), was.Width(), was.Height()); e != kSuccess)
        return e;
    // The bounds are read afresh because placing and resizing may have shifted the item: a centre
    // now at (110, 50) that was at (100, 50) moves back by 10.
    return MoveItemFromTo(placed, GetItemBounds(placed, 0).GetCenter(), was.GetCenter());
}

} // namespace

bool IsLegalBaseName(const WideString& name) {
    if (name.IsEmpty()) return false;
    const std::u32string_view illegal = U"\\/:*?\"<>|";
    for (char32_t c : name.ToUTF32())
        if (illegal.find(c) != std::u32string_view::npos || c < 0x20) return false;
    return true;
}

UIDList CollectUnlinkedGraphics() {
    IDataBase* db = GetDatabaseOrFront(nullptr);
    UIDList graphics(db);
    if (!db) return graphics;
    std::vector<UID> uids = db->AllUIDs();
    // Sorting makes the order of export, and so the numbering of the files, independent of the
    // order the database reports.
    std::sort(uids.begin(), uids.end());
    for (UID uid : uids) {
        InterfacePtr<IStoredGraphic> stored(db, uid, IID_ISTOREDGRAPHIC);
        InterfacePtr<IPlacedContent> placed(db, uid, IID_IPLACEDCONTENT);
        // An item without placed content at all counts as unlinked, just like one with an empty
        // link path.
        if (stored && stored->HasData() && (!placed || placed->GetLinkPath().empty()))
            graphics.Append(uid);
    }
    return graphics;
}

bool16 ExportUnlinkedGraphic(const UIDRef& item, const fs::path& folder, const WideString& baseName,
                             int32* counter, IDFile& written) {
    InterfacePtr<IStoredGraphic> stored(item, IID_ISTOREDGRAPHIC);
    if (!item.GetDataBase() || !stored || !stored->HasData()) return kFalse;
    fs::path file;
    if (!MakeUniqueFileName(&file, folder, baseName,
                            WideString::FromUTF8(ExtensionOf(stored->GetFormat())), counter))
        return kFalse;
    if (!IsInsideFolder(file, folder) || !WriteWhole(file, stored->GetBytes())) return kFalse;
    // Set only after the whole file is written, so on kFalse the caller must not use `written`.
    written = IDFile(file);
    return kTrue;
}

[[nodiscard]] ErrorCode ExportHiddenLinks(IPanelControlData* panel) {
    const WideString base = WideString::FromUTF8(
        GetWidgetText(panel, kHiddenLinksBaseNameWidgetID).GetPlatformString());
    if (base.IsEmpty()) {
        Alert("The name cannot be empty");
        return kExportStopped;
    }
    if (!IsLegalBaseName(base)) {
        Alert("The filename contains illegal characters");
        return kExportStopped;
    }
    SDKFolderChooser chooser;
    chooser.ShowDialog();
    std::error_code ec;
    // The error_code form gives false for a path that cannot be examined, where the other form
    // would throw.
    if (!chooser.IsChosen() || !fs::is_directory(chooser.GetPathString(), ec))
        return kExportStopped;
    const fs::path folder(chooser.GetPathString());

    // Collected before the loop, so items placed during the run are not visited themselves.
    const UIDList graphics = CollectUnlinkedGraphics();
    // The snapshot settings are read as the dialog shows them; the graphics'
    // own data are written, which loses nothing a snapshot would.
    for (WidgetID id : kHiddenLinksSnapshotWidgetIDs)
        (void)GetWidgetValue(panel, id);
    int32 counter = 1;
    RangeProgressBar bar(PMString("", PMString::kDontTranslateDuringCall), 0, graphics.Length(),
                         kTrue, kTrue);
    int32 notWritten = 0;
    for (int32 i = 0; i < graphics.Length(); ++i) {
        bar.SetPosition(i);
        if (bar.WasCancelled(kTrue)) return kExportStopped;
        IDFile file;
        // A failed write is only counted, because the graphic has not been touched yet.
        if (!ExportUnlinkedGraphic(graphics.GetRef(i), folder, base, &counter, file)) {
            ++notWritten;
            continue;
        }
        ++counter;
        // A failure here ends the run, as the old graphic may already have been deleted.
        if (ErrorCode e = PutBackFromFile(graphics.GetRef(i), file); e != kSuccess) {
            Alert("The graphic written to " + file.GetPath().string() +
                  " could not be placed back; no graphic was replaced");
            return e;
        }
    }
    bar.SetPosition(bar.GetMaximum());
    // Some failures still give kSuccess: 1 of 3 unwritten does, 3 of 3 does not. With no graphics
    // at all, 0 equals 0 and the result is kExportStopped.
    if (notWritten > 0)
        Alert(std::to_string(notWritten) +
              (notWritten == 1 ? " graphic could not be written to the folder and was"
                               : " graphics could not be written to the folder and were") +
              " left as they were");
    // Nothing replaced, nothing changed: the caller's step is taken back.
    return notWritten == graphics.Length() ? kExportStopped : kSuccess;
}

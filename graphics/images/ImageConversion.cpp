/*
 * Runs a list of images through conversion and puts each new file in its image's place. The
 * Photoshop run first converts every linked file, waiting for each output, then makes one extra
 * conversion as a barrier, and only then touches the document. The snapshot run writes and
 * replaces image by image, since its files are closed when the export returns. Both carry one name
 * counter through the run and record written files as they go, so a stopped run still reports
 * them. A stop has code 1, with an empty failure text when the user cancelled.
 */
#include "graphics/images/ImageConversion.h"

#include "frame/document/FrontDocumentUtils.h"
#include "frame/document/ItemCommands.h"
#include "frame/document/ItemGeometry.h"
#include "frame/placing/PlaceFile.h"
#include "graphics/images/ImageCollection.h"
#include "graphics/images/ImageScripts.h"
#include "graphics/images/ImageSnapshots.h"
#include "host/model/PageItemInterfaces.h"
#include "host/object/InterfacePtr.h"
#include "host/session/ISession.h"
#include "host/session/IdleTasks.h"
#include "host/ui/Alerts.h"

#include <optional>
#include <system_error>

namespace {

namespace fs = std::filesystem;

constexpr ErrorCode kRunStopped = 1;

// No value means missing, not a regular file or unreadable; an empty file gives 0, which
// WaitForOutputFile tells apart from a finished one.
std::optional<uintmax_t> SizeOf(const fs::path& file) {
    std::error_code ec;
    if (!fs::is_regular_file(file, ec)) return std::nullopt;
    const uintmax_t size = fs::file_size(file, ec);
    // The file can vanish between the two calls, so the size counts only when this one succeeded.
    if (ec) return std::nullopt;
    return size;
}

std::string Shown(const fs::path& file) {
    return file.filename().string();
}

UID ParentOf(const UIDRef& image) {
    InterfacePtr<IHierarchy> hierarchy(image, IID_IHIERARCHY);
    return hierarchy ? hierarchy->GetParentUID() : kInvalidUID;
}

// Works on a copy of the run, so the files written so far stay in the result.
ImageRunResult Stopped(ImageRunResult run, std::string failure) {
    run.code = kRunStopped;
    run.failure = std::move(failure);
    return run;
}

// Every image with its editor output, when it has one.
struct Converted {
    UIDRef image;
    fs::path output;
};

} // namespace

// Polls the size until two polls in a row agree on a value above 0. Sizes of 0, 4096, 9000, 9000
// succeed at the fourth poll. With the default bounds there are at most 481 polls, at 0, 250 and
// so on up to 120000 milliseconds of idle time, unless the 60 seconds on the clock run out first.
bool WaitForOutputFile(const fs::path& file, const OutputWaitBounds& bounds) {
    InterfacePtr<IIdleTaskMgr> idle(GetExecutionContextSession(), UseDefaultIID);
    // The steady clock keeps the limit unaffected by changes to the system time.
    const auto deadline = std::chrono::steady_clock::now() + bounds.wall;
    std::optional<uintmax_t> seen;
    for (uint32 waited = 0;; waited += bounds.idleStepMilliseconds) {
        const std::optional<uintmax_t> size = SizeOf(file);
        // A file still being written by another program may grow between polls.
        if (size && *size > 0 && seen == size) return true;
        // A file that disappears resets this to no value, so the comparison starts over.
        seen = size;
        // The limits are tested after the poll, so the file gets a last look after the final idle
        // step.
        if (waited >= bounds.idleMilliseconds || std::chrono::steady_clock::now() >= deadline)
            return false;
        if (idle) idle->Tick(bounds.idleStepMilliseconds);
    }
}

// The parent and the old box are read before the deletion, as they cannot be asked of a deleted
// item. A failure after the deletion leaves the image gone, so the caller has to roll the step
// back.
[[nodiscard]] ErrorCode ReplaceImageWithFile(const UIDRef& image, const fs::path& file) {
    const UID parent = ParentOf(image);
    if (!parent.IsValid()) return kRunStopped;
    const PMRect was = GetItemBounds(image, 0);
    if (ErrorCode e = DeleteItems(UIDList(image)); e != kSuccess) return e;
    UIDRef placed;
    if (ErrorCode e = PlaceFileIntoFrameFitted(UIDRef(image.GetDataBase(), parent), IDFile(file),
                                               &placed, kPlaceNoFit);
        e != kSuccess)
        return e;
    if (ErrorCode e = ResizeItem(placed, was.GetCenter(), was.Width(), was.Height()); e != kSuccess)
        return e;
    // The centre is read again after the resize, so the move covers whatever offset placing and
    // resizing left.
    return MoveItemFromTo(placed, GetItemBounds(placed, 0).GetCenter(), was.GetCenter());
}

ImageRunResult ConvertImagesInPhotoshop(const UIDList& images, IPanelControlData* panel,
                                        const fs::path& folder, const OutputWaitBounds& bounds) {
    ImageRunResult run;
    if (folder.empty()) return Stopped(run, "Select Out Folder");
    const int32 count = images.Length();
    // An empty list is a success with nothing written, but only once a folder has been chosen.
    if (count == 0) return run;
    int32 counter = 1;
    RangeProgressBar converting(PMString("PhotoShop Progress"), 0, count, kTrue, kTrue);
    RangeProgressBar placing(PMString("Place Imag"), 0, count, kTrue, kTrue);

    // Converts one file and waits for the editor's output; the failure's text, or none.
    auto convert = [&](const fs::path& source, fs::path& output) -> std::optional<std::string> {
        // A failed send leaves the output empty; a wait that runs out leaves it naming the file
        // that was expected.
        if (ConvertImageInPhotoshop(source, panel, folder, &counter, &output) != kSuccess)
            return "The conversion of " + Shown(source) + " could not be sent to Photoshop.";
        if (!WaitForOutputFile(output, bounds))
            return "Photoshop did not write " + Shown(output) + " in time.";
        return std::nullopt;
    };

    std::vector<Converted> converted;
    for (int32 i = 0; i < count; ++i) {
        converting.SetPosition(i);
        // Cancelling is noticed between images, so a conversion under way is waited for first.
        if (converting.WasCancelled()) return Stopped(run, "");
        const UIDRef image = images.GetRef(i);
        const fs::path source = LinkedFileOf(image);
        // An image without a link is skipped: it gets no file and stays as it is.
        if (source.empty()) continue;
        fs::path output;
        if (auto failure = convert(source, output)) {
            // After a timeout a partly written file may be in the folder; it is listed if it
            // exists.
            if (SizeOf(output)) run.written.push_back(output);
            return Stopped(run, *failure);
        }
        run.written.push_back(output);
        // Replacement is put off until all conversions are done, so a failure in this loop has not
        // changed the document.
        converted.push_back({image, output});
        // The next name search starts after the number just used: with no names taken, three
        // images use 1, 2 and 3, and the extra conversion uses 4.
        ++counter;
    }

    converting.SetPosition(count);

    // One more conversion of the first image, removed again: the editor has
    // then finished every file before them.
    if (const fs::path first = LinkedFileOf(images.GetRef(0)); !first.empty()) {
        fs::path extra;
        if (auto failure = convert(first, extra)) {
            if (SizeOf(extra)) run.written.push_back(extra);
            return Stopped(run, *failure);
        }
        // Success means the removal script was sent. The extra file is not listed as written,
        // since that script deletes it.
        if (RemoveFileInPhotoshop(extra) != kSuccess)
            return Stopped(run,
                           "The removal of " + Shown(extra) + " could not be sent to Photoshop.");
    }

    for (int32 i = 0; i < static_cast<int32>(converted.size()); ++i) {
        placing.SetPosition(i);
        if (placing.WasCancelled()) return Stopped(run, "");
        if (ReplaceImageWithFile(converted[i].image, converted[i].output) != kSuccess)
            return Stopped(run, Shown(converted[i].output) + " could not take its image's place.");
    }
    placing.SetPosition(static_cast<int32>(converted.size()));
    return run;
}

// Needs no polling and no barrier: each file is complete before its image is replaced. The
// progress bar is checked for a cancel before each image.
ImageRunResult ExportImagesAsSnapshots(const UIDList& images, IPanelControlData* panel,
                                       const fs::path& folder) {
    ImageRunResult run;
    if (folder.empty()) return Stopped(run, "Select Out Folder");
    const int32 count = images.Length();
    if (count == 0) return run;
    int32 counter = 1;
    RangeProgressBar bar(PMString("", PMString::kDontTranslateDuringCall), 0, count, kTrue, kTrue);
    for (int32 i = 0; i < count; ++i) {
        bar.SetPosition(i);
        if (bar.WasCancelled()) return Stopped(run, "");
        const UIDRef image = images.GetRef(i);
        fs::path output;
        // A snapshot that could not be made is passed on as null, which the export answers with 1,
        // so both failures end in the same message.
        if (ExportImageSnapshot(MakeImageSnapshot(image, panel), panel, folder, &counter,
                                &output) != kSuccess)
            return Stopped(run, "The image could not be written into " + folder.string() +
                                    " in the chosen format and colour mode.");
        // Listed before the replacement, so the file is reported even if it cannot take the
        // image's place.
        run.written.push_back(output);
        ++counter;
        // An image without a parent has no frame to place into; its file is kept and the run goes
        // on.
        if (!ParentOf(image).IsValid()) continue;
        if (ReplaceImageWithFile(image, output) != kSuccess)
            return Stopped(run, Shown(output) + " could not take its image's place.");
    }
    bar.SetPosition(count);
    return run;
}

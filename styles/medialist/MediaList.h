#pragma once
// The list dialog's work: rows of a list file pair a page-item name with a
// second file, whose lines are media files to place into the items of that
// name, or texts to give a character style in those items' stories.

#include "frame/FrameIDs.h"
#include "host/base/K2Vector.h"
#include "host/base/UID.h"
#include "host/base/WideString.h"
#include "host/model/Links.h"
#include "host/ui/Widgets.h"

#include "styles/StylesIDs.h"
#include <array>
#include <string>

class IPanelControlData;

constexpr std::array<WidgetID, 4> kListFitModeWidgetIDs = {
    kMediaListFitContentToFrameRadioWidgetID, kMediaListFitProportionallyRadioWidgetID,
    kMediaListFitFrameToContentRadioWidgetID, kMediaListCentreContentRadioWidgetID};

struct MediaListRow {
    WideString name;
    WideString listFile;
};

// The rows of the list file's lines (name, a tab, the second file's path);
// `summary` gets each row as name, tab, path and a carriage return.
K2Vector<MediaListRow> ParseMediaListLines(const K2Vector<WideString>& lines, WideString& summary);
// Lets the user choose the list file and loads it into the lines and rows
// (a cancelled or empty file keeps the rows), showing the rows in the field.
// A second file named by a relative path is the one beside the list file,
// and so are the media files a second file names relative to its folder.
void ReadListFile(IPanelControlData* panel, K2Vector<WideString>& lines,
                  K2Vector<MediaListRow>& rows);

// The front document's items of that name: page by page, spreads and pages
// in order, ascending UIDs within a page.
void CollectNamedItemsInOrder(const WideString& name, UIDList& items);

// Each runs inside the caller's sequence and returns 0 when everything was
// done; anything else (a "No" to the count question, a cancel, a failure,
// which is shown) asks the caller to roll back.
[[nodiscard]] ErrorCode PlaceMediaFromList(IPanelControlData* panel,
                                           const K2Vector<MediaListRow>& rows);
[[nodiscard]] ErrorCode ApplyListToObjects(IPanelControlData* panel,
                                           const K2Vector<MediaListRow>& rows);

// Places the file into the frame and only then removes what the frame held,
// fitting the new content by the mode (0 to 3; another value fits nothing).
// A group is left alone (0, nothing placed). A place the host refused gives
// its reason in `why` (the document would grow too large to open again).
[[nodiscard]] ErrorCode PlaceFileInFrame(const UIDRef& frame, const IDFile& file, UIDRef* placed,
                                         int32 fitMode, std::string* why = nullptr);

#pragma once
// Copying text out of a story and pasting it into one. Each operation that
// changes a document runs as a command: inside the caller's sequence, or as an
// undo step of its own. Bad arguments give an error and change nothing.

#include "host/text/story/ITextModel.h"
#include "host/text/story/RunList.h"
#include "host/text/table/ITableModel.h"
#include "host/text/table/ITableSettings.h"
#include "host/text/table/TableCells.h"
#include "host/text/table/TableOverrides.h"

#include <map>
#include <vector>

namespace qhost::text {

// Text units with their character, paragraph and ruby attribute runs.
struct ClippedUnits {
    WideString text;
    RunList chars, paras, ruby;
};
// Each anchored-object character that holds an item has an entry in
// `inlines`: a paste anchors a copy of the item there (a new item, the same
// geometry and content), while the clipping names the wrapper it was copied from.
struct InlineClipping {
    int32 offset = 0; // of the anchored-object character in the clipped units
    IDataBase* db = nullptr;
    UID wrapper; // the copied story's wrapper, in `db`
};
// What a table or footnote anchor owns, so that a paste makes a new table or
// footnote of its own.
struct AnchoredClipping {
    int32 offset = 0; // of the anchor character in the clipping's text
    // A table's grid, header and footer rows and style; empty for a footnote.
    K2Vector<PMReal> rowHeights, colWidths;
    TableCells cells;
    int32 headerRows = 0, footerRows = 0;
    UID tableStyle;
    TableSettingsValues settings;
    AttributeValues tableOverrides;
    std::map<GridAddress, AttributeValues> cellOverrides;
    // The owned threads as one block, in order (one per cell anchor, then one
    // per note referenced in the cells; or the note's), each with its final
    // paragraph end; `spans` holds their lengths. A table of many cells is
    // copied and pasted in one piece, not a thread at a time. Cells' threads
    // may hold notes' references, and anchored items listed in `inlines`.
    ClippedUnits threads;
    std::vector<int32> spans;
    std::vector<InlineClipping> inlines; // offsets in `threads.text`
};
// Copied text with its attributes. Table and footnote anchors travel with
// the text: each anchor of `text` has one entry in `anchored`, in text order.
struct TextClipping : ClippedUnits {
    std::vector<AnchoredClipping> anchored;
    std::vector<InlineClipping> inlines;
};
// The range lies inside one thread.
[[nodiscard]] ErrorCode CopyText(const ITextModel* model, const TextRange& range,
                                 TextClipping& out);
// Inserts the clipping before the unit at `at`; pasted paragraphs keep their
// paragraph attributes, a last unfinished one joins the paragraph it lands in.
// A clipping with a table goes only into a primary thread; one with notes or
// anchored items also into a cell, never into a note.
[[nodiscard]] ErrorCode PasteText(ITextModel* model, int32 at, const TextClipping& clip);
// After text was moved (copied, pasted, and deleted where it came from): the
// items anchored in the moved text go, their copies stand in the pasted text.
// Runs as a command.
[[nodiscard]] ErrorCode DeleteClippedItems(const TextClipping& clip);

} // namespace qhost::text

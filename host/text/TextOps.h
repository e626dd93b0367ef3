#pragma once
// Operations that make and change stories, frames, tables and footnotes and
// copy text. Each runs as a command: inside the caller's sequence, or as an
// undo step of its own. Bad arguments give an error and change nothing.

#include "host/base/PMRect.h"
#include "host/text/ITableModel.h"
#include "host/text/ITextModel.h"
#include "host/text/RunList.h"

#include <map>
#include <vector>

namespace qhost::text {

// Stories. NewStory adds the story to the document's story list; its text is
// the final paragraph end alone.
UID NewStory(IDataBase* db, int32 orientation = 0);
[[nodiscard]] ErrorCode DeleteStory(const UIDRef& story);
[[nodiscard]] ErrorCode SetStoryOrientation(const UIDRef& story, int32 orientation);

// Text frame objects. A new one belongs to `pageItem` (whose
// IGraphicFrameData names it) and to no story yet.
UID NewTextFrameObject(IDataBase* db, UID pageItem,
                       const PMRect& fallbackBounds = {0, 0, 200, 200});
// Threads the frame object into the story at `at` (-1: last), taking it out
// of the story it was in.
[[nodiscard]] ErrorCode ThreadFrame(const UIDRef& story, UID frameObject, int32 at = -1);
[[nodiscard]] ErrorCode UnthreadFrame(const UIDRef& frameObject);
// Gives a text-frame page item (kTextFrameItemBoss) a frame object threaded
// into the story at `at` (-1: last); returns the frame object.
UID AttachTextFrame(const UIDRef& pageItem, const UIDRef& story, int32 at = -1);

// Tables. The anchor goes before the unit at `at` of the primary thread.
// Needs at least one body row: header + footer < rows.
UID InsertTable(const UIDRef& story, int32 at, int32 rows, int32 cols, PMReal rowHeight = 20,
                PMReal colWidth = 50, int32 headerRows = 0, int32 footerRows = 0,
                ErrorCode* error = nullptr);
[[nodiscard]] ErrorCode DeleteTable(const UIDRef& table);
[[nodiscard]] ErrorCode InsertRows(const UIDRef& table, int32 at, int32 count, PMReal height = 20);
[[nodiscard]] ErrorCode DeleteRows(const UIDRef& table, int32 at, int32 count);
[[nodiscard]] ErrorCode InsertColumns(const UIDRef& table, int32 at, int32 count,
                                      PMReal width = 50);
[[nodiscard]] ErrorCode DeleteColumns(const UIDRef& table, int32 at, int32 count);
// Merging keeps the texts of the merged cells, as paragraphs of the new cell.
[[nodiscard]] ErrorCode MergeCells(const UIDRef& table, const GridArea& area);
[[nodiscard]] ErrorCode UnmergeCell(const UIDRef& table, GridAddress anchor);
[[nodiscard]] ErrorCode SetHeaderFooterRows(const UIDRef& table, int32 header, int32 footer);
[[nodiscard]] ErrorCode ResizeRow(const UIDRef& table, int32 row, PMReal height);
[[nodiscard]] ErrorCode ResizeColumn(const UIDRef& table, int32 col, PMReal width);
[[nodiscard]] ErrorCode ApplyTableStyle(const UIDRef& table, UID style);
[[nodiscard]] ErrorCode ApplyCellStyle(const UIDRef& table, const GridArea& area, UID style);

// Footnotes: a marker before the unit at `at` and a thread with the text.
[[nodiscard]] ErrorCode InsertFootnote(const UIDRef& story, int32 at, const WideString& text);

// Copied text with its character, paragraph and ruby attributes. Table and
// footnote anchors travel with the text: each anchor of `text` has one entry
// in `anchored`, in text order, holding what the anchor owns, so that a paste
// makes a new table or footnote of its own. Each anchored-object character
// that holds an item has an entry in `inlines`: a paste anchors a copy of the
// item there (a new item, the same geometry and content), while the clipping
// names the wrapper it was copied from.
struct TextClipping;
struct AnchoredClipping {
    int32 offset = 0; // of the anchor character in the clipping's text
    // A table's grid, header and footer rows and style; empty for a footnote.
    K2Vector<PMReal> rowHeights, colWidths;
    std::map<GridAddress, CellData> cells;
    int32 headerRows = 0, footerRows = 0;
    UID tableStyle;
    // The owned threads in order (one per cell anchor, or the note's), each
    // with its final paragraph end.
    std::vector<TextClipping> threads;
};
struct InlineClipping {
    int32 offset = 0; // of the anchored-object character in the clipping's text
    IDataBase* db = nullptr;
    UID wrapper; // the copied story's wrapper, in `db`
};
struct TextClipping {
    WideString text;
    RunList chars, paras, ruby;
    std::vector<AnchoredClipping> anchored;
    std::vector<InlineClipping> inlines;
};
// The range lies inside one thread.
[[nodiscard]] ErrorCode CopyText(const ITextModel* model, const TextRange& range,
                                 TextClipping& out);
// Inserts the clipping before the unit at `at`; pasted paragraphs keep their
// paragraph attributes, a last unfinished one joins the paragraph it lands in.
// A clipping with anchors or anchored items goes only into a primary thread.
[[nodiscard]] ErrorCode PasteText(ITextModel* model, int32 at, const TextClipping& clip);
// After text was moved (copied, pasted, and deleted where it came from): the
// items anchored in the moved text go, their copies stand in the pasted text.
// Runs as a command.
[[nodiscard]] ErrorCode DeleteClippedItems(const TextClipping& clip);

} // namespace qhost::text

// The select command: page items by name, a text range or caret in the story
// of a named frame, a cell area of the table in a named frame, or nothing.
// Each kind of selection replaces the others, as a click in the layout does.

#include "ScriptCommands.h"
#include "ShellModel.h"

#include "host/model/LayoutInterfaces.h"
#include "host/model/PathPointSelection.h"
#include "host/object/InterfacePtr.h"
#include "host/session/IDocument.h"
#include "host/text/editing/TextSelection.h"
#include "host/text/story/ITextModel.h"
#include "host/text/story/StoryInterfaces.h"
#include "host/text/table/ITableModel.h"
#include "host/ui/DirectSelection.h"

namespace qshell {
namespace {

// The four kinds of selection of one document, fetched together so that setting one can clear the
// others. Clear uses every pointer without a test, so Ok must have returned true first; the select
// command checks that once, before it calls a helper.
struct Selections {
    explicit Selections(IDocument* doc)
        : layout(doc, IID_ILAYOUTSELECTION), text(doc, IID_ITEXTSELECTION),
          table(doc, IID_ITABLESELECTION), points(doc, IID_IPATHPOINTSELECTION) {}
    bool Ok() const { return layout && text && table && points; }
    void Clear() {
        layout->DeselectAll();
        text->Deselect();
        table->Deselect();
        points->DeselectAll();
    }
    InterfacePtr<ILayoutSelection> layout;
    InterfacePtr<ITextSelection> text;
    InterfacePtr<ITableSelection> table;
    InterfacePtr<IPathPointSelection> points;
};

std::string SelectItems(IDocument* doc, Selections& s, const CommandArgs& names) {
    if (names.empty()) return "select items: name at least one item";
    UIDList items(doc->GetDocDataBase());
    // Every name is looked up before anything is cleared, so one unknown name leaves the current
    // selection as it was.
    for (const std::string& name : names) {
        const UIDRef item = FindItemByName(doc, name);
        if (!item.IsValid()) return "no item is named '" + name + "'";
        items.Append(item.GetUID());
    }
    s.Clear();
    // `items[0]` exists because an empty list of names was refused at the start.
    s.layout->Select(items, items[0]);
    return {};
}

std::string SelectText(IDocument* doc, Selections& s, const CommandArgs& a) {
    if (a.size() != 3) return "select text NAME START END";
    const UIDRef story = FrameStory(FindItemByName(doc, a[0]));
    // An unknown name gives an invalid reference, which FrameStory passes on as invalid, so this
    // one test covers both a missing item and an item that is not a text frame.
    if (!story.IsValid()) return "no text frame is named '" + a[0] + "'";
    int start, end;
    if (!ParseInt(a[1], start) || !ParseInt(a[2], end) || start < 0 || end < start)
        return "START and END must be text indices with START <= END";
    InterfacePtr<ITextModel> model(story, IID_ITEXTMODEL);
    // `end` may equal the total length: in a story of length 10, `10 10` passes this test and asks
    // for a caret at the very end.
    if (!model || end > model->TotalLength()) return "the range is outside the story";
    s.Clear();
    if (!s.text->Select(story.GetUID(), TextRange(start, end)))
        return "the range is outside the story";
    return {};
}

std::string SelectCells(IDocument* doc, Selections& s, const CommandArgs& a) {
    // Four arguments are refused because ROWS and COLS are given together or not at all.
    if (a.size() != 3 && a.size() != 5)
        return "select cells NAME ROW COL [ROWS COLS] (ROWS and COLS default to 1)";
    const UIDRef story = FrameStory(FindItemByName(doc, a[0]));
    if (!story.IsValid()) return "no text frame is named '" + a[0] + "'";
    InterfacePtr<ITableList> tables(story, IID_ITABLELIST);
    // The count is tested here because the selection below takes table 0, the first in the story,
    // without asking which one is meant.
    if (!tables || tables->GetModelCount() == 0) return "the story of '" + a[0] + "' has no table";
    int row, col, rows = 1, cols = 1;
    // The third and fourth numbers are parsed only when five arguments came in; otherwise both
    // keep their default of 1.
    if (!ParseInt(a[1], row) || !ParseInt(a[2], col) ||
        (a.size() == 5 && (!ParseInt(a[3], rows) || !ParseInt(a[4], cols))) || rows < 1 || cols < 1)
        return "ROW COL ROWS COLS must be whole numbers, ROWS and COLS above 0";
    s.Clear();
    // The area is given by its start and its end, not by its size: ROW 1, COL 2, ROWS 2 and COLS 3
    // become {1, 2, 3, 5}. Whether the cells exist is left to Select, whose false becomes the
    // message.
    if (!s.table->Select(tables->GetNthModelUID(0), GridArea{row, col, row + rows, col + cols}))
        return "the cells are outside the table";
    return {};
}

// Anchors as PATH:POINT, as the direct-selection tool picks them.
std::string SelectPoints(IDocument* doc, Selections& s, const CommandArgs& a) {
    if (a.size() < 2) return "select points NAME PATH:POINT...";
    const UIDRef item = FindItemByName(doc, a[0]);
    if (!item.IsValid()) return "no item is named '" + a[0] + "'";
    K2Vector<std::pair<int32, int32>> anchors;
    for (size_t i = 1; i < a.size(); ++i) {
        const size_t colon = a[i].find(':');
        int path, point;
        // The word is split at its first colon, so 0:2 gives path 0 and point 2. In 0:1:2 the
        // second part is 1:2, which ParseInt refuses, as it does an empty part.
        if (colon == std::string::npos || !ParseInt(a[i].substr(0, colon), path) ||
            !ParseInt(a[i].substr(colon + 1), point))
            return "points are written PATH:POINT, such as 0:2 (not '" + a[i] + "')";
        anchors.push_back({path, point});
    }
    s.Clear();
    // The reason returned here is passed on unchanged as the result of the command.
    return qhost::ui::DirectSelectAnchorPoints(item, anchors);
}

const CommandRegistrar
    kSelect("select",
            {"select items NAME... | text NAME START END | cells NAME ROW COL [ROWS COLS] | "
             "points NAME PATH:POINT... | none",
             "selects page items, a text range (START = END: a caret), a table's cells, anchor "
             "points of a path (as the direct-selection tool does), or nothing",
             [](ScriptContext& c, const CommandArgs& a) -> std::string {
                 if (a.empty()) return "select what: items, text, cells or none";
                 std::string error;
                 IDocument* doc = c.FrontDocument(error);
                 if (!doc) return error;
                 Selections s(doc);
                 if (!s.Ok()) return "the document has no selection";
                 // The kind is dropped, so in the helpers index 0 is the first word after it, such
                 // as the name of the frame.
                 const CommandArgs rest(a.begin() + 1, a.end());
                 if (a[0] == "items") return SelectItems(doc, s, rest);
                 if (a[0] == "text") return SelectText(doc, s, rest);
                 if (a[0] == "cells") return SelectCells(doc, s, rest);
                 if (a[0] == "points") return SelectPoints(doc, s, rest);
                 if (a[0] == "none") {
                     // Extra words are refused before the selection is cleared.
                     if (!rest.empty()) return "select none takes no names";
                     s.Clear();
                     return {};
                 }
                 return "select what: items, text, cells, points or none (not '" + a[0] + "')";
             }});

} // namespace
} // namespace qshell

// Script commands for the look of tables: cell styles and table styles made
// and applied as the styles panels do, and cells made graphic cells (cells
// that hold a picture rather than text), so that the table toolbox's style
// filters and style commands have styled tables to work on.

#include "TableStyleCommands.h"

#include "ShellModel.h"

#include "host/command/CmdUtils.h"
#include "host/model/ModelCommands.h"
#include "host/model/StyleInterfaces.h"
#include "host/model/SwatchInterfaces.h"
#include "host/object/InterfacePtr.h"
#include "host/session/IDocument.h"
#include "host/text/story/StoryInterfaces.h"
#include "host/text/table/ITableCommands.h"
#include "host/text/table/ITableModel.h"
#include "host/text/table/TableOverrides.h"
#include "host/text/table/TableTypes.h"
#include "host/text/table/TextTableOps.h"

#include <utility>
#include <vector>

namespace qshell {
namespace {

// Turns script words into commands on a document's styles and tables, and reads a cell's or a
// table's style back for checks. A handler returns an empty string for success and otherwise the
// reason, and the steps run through RunAsOneStep report the same way. Names and numbers are
// resolved before a step starts, so a mistyped line is refused before a command is processed.
// Tables are reached through the name of a text frame, and it is the first table of that frame's
// story that is used. A style must exist before a line can apply it, because applying looks it up
// by name.
constexpr double kMaxRuleWeight = 100;

// The workspace knows the UID of the style table for each kind, and the table is then opened from
// the document's database. The result can be empty, so callers test it before use.
InterfacePtr<IStyleTable> StylesOfKind(IDocument* doc, StyleKind kind) {
    InterfacePtr<IWorkspace> ws(doc, IID_IWORKSPACE);
    return InterfacePtr<IStyleTable>(doc->GetDocDataBase(),
                                     ws ? ws->GetStyleTable(kind) : kInvalidUID, IID_ISTYLETABLE);
}

// A missing style table and an unknown name both come back as a UID that fails IsValid(), so
// callers need one test. The search covers one kind, so a cell style and a table style may share a
// name.
UID StyleNamed(IDocument* doc, StyleKind kind, const std::string& name) {
    InterfacePtr<IStyleTable> table = StylesOfKind(doc, kind);
    return table ? table->FindStyleByName(Plain(name)) : kInvalidUID;
}

// Makes the style in the table of its kind with its attribute values, as one
// undo step.
std::string MakeStyle(IDocument* doc, StyleKind kind, const std::string& name, const char* step,
                      const std::vector<std::pair<uint32, PMReal>>& values) {
    InterfacePtr<IWorkspace> ws(doc, IID_IWORKSPACE);
    if (!ws) return "the document has no styles";
    const UIDRef table(doc->GetDocDataBase(), ws->GetStyleTable(kind));
    return RunAsOneStep(step, [&]() -> std::string {
        NewStyleCmd make(table, Plain(name));
        // The item list is tested as well as the error code because the loop below takes the new
        // style from it.
        if (CmdUtils::ProcessCommand(&make) != kSuccess || make.GetItemList().IsEmpty())
            return "the style could not be made";
        for (auto [key, value] : values) {
            // The optional holds the value even when it is 0, so a tint or weight of 0 is set as a
            // real value and not passed as absent.
            SetStyleAttributeCmd set(key, std::optional<PMReal>(value));
            set.SetItemList(make.GetItemList());
            if (CmdUtils::ProcessCommand(&set) != kSuccess) return "the style could not be set";
        }
        return {};
    });
}

// style new cell NAME [FILL [TINT]]
std::string NewCellStyle(IDocument* doc, const CommandArgs& a) {
    // The words count from "new": in "new cell Head Black 40" the name is a[2], the fill a[3] and
    // the tint a[4], five words in all. A tint therefore cannot come without a fill.
    if (a.size() < 3 || a.size() > 5) return "style new cell NAME [FILL [TINT]]";
    std::vector<std::pair<uint32, PMReal>> values;
    if (a.size() >= 4) {
        InterfacePtr<ISwatchList> swatches(doc, IID_ISWATCHLIST);
        const UID fill = swatches ? swatches->FindByName(Plain(a[3])) : kInvalidUID;
        if (!fill.IsValid()) return "no swatch is named '" + a[3] + "'";
        // The value list holds real numbers only, so the swatch travels as the number of its UID:
        // UID 212 goes in as 212.0.
        values.push_back({kCellAttrFillSwatch, PMReal(fill.Get())});
    }
    if (a.size() == 5) {
        double tint = 0;
        // Both ends are allowed: 0 and 100 pass, 100.5 is refused.
        if (!ParseReal(a[4], tint) || tint < 0 || tint > 100)
            return "TINT must be a per cent, 0 to 100";
        values.push_back({kCellAttrFillTint, PMReal(tint)});
    }
    if (StyleNamed(doc, StyleKind::kCell, a[2]).IsValid())
        return "a cell style is already named '" + a[2] + "'";
    return MakeStyle(doc, StyleKind::kCell, a[2], "New Cell Style", values);
}

// style new table NAME [RULE]
std::string NewTableStyle(IDocument* doc, const CommandArgs& a) {
    if (a.size() < 3 || a.size() > 4) return "style new table NAME [RULE]";
    std::vector<std::pair<uint32, PMReal>> values;
    if (a.size() == 4) {
        double weight = 0;
        if (!ParseReal(a[3], weight) || weight < 0 || weight > kMaxRuleWeight)
            return "RULE must be a weight in points, 0 to 100";
        values.push_back({kTableAttrBorderWeight, PMReal(weight)});
    }
    // The name is checked ahead of MakeStyle, which does not look for a style of the same name
    // itself.
    if (StyleNamed(doc, StyleKind::kTable, a[2]).IsValid())
        return "a table style is already named '" + a[2] + "'";
    return MakeStyle(doc, StyleKind::kTable, a[2], "New Table Style", values);
}

// ROW COL [ROWS COLS] from a[at..]: the area, or the reason it is none.
std::string ReadCellArea(const CommandArgs& a, std::size_t at, GridArea& area) {
    int row, col, rows = 1, cols = 1;
    // Either both sizes are given or neither. With `at` 3, as StyleCellsCommand passes it, a line
    // has five or seven words; six are refused.
    if (a.size() != at + 2 && a.size() != at + 4) return "ROW COL [ROWS COLS]";
    // The size words are read only when the line has them; otherwise rows and cols keep their 1
    // and the area is a single cell.
    if (!ParseInt(a[at], row) || !ParseInt(a[at + 1], col) ||
        (a.size() == at + 4 && (!ParseInt(a[at + 2], rows) || !ParseInt(a[at + 3], cols))) ||
        row < 0 || col < 0 || rows < 1 || cols < 1)
        return "ROW COL must be whole numbers from 0, ROWS COLS from 1";
    // Bottom and right are one past the last cell: "2 1 3 2" gives top 2, left 1, bottom 5, right
    // 3, which is rows 2 to 4 and columns 1 and 2.
    area = GridArea{row, col, row + rows, col + cols};
    return {};
}

// Prefers the text known for the error code and falls back on the caller's general sentence when
// the code has none. Success gives the empty string that the steps return.
std::string TableFailure(ErrorCode e, const char* otherwise) {
    if (e == kSuccess) return {};
    const std::string why = TableErrorText(e);
    return why.empty() ? otherwise : why;
}

} // namespace

// Goes from the frame's name to its story and on to the story's list of tables. `error` is written
// only on failure, so callers test the returned reference.
UIDRef FirstTableOf(IDocument* doc, const std::string& frame, std::string& error) {
    const UIDRef story = FrameStory(FindItemByName(doc, frame));
    if (!story.IsValid()) {
        error = "no text frame is named '" + frame + "'";
        return kInvalidUIDRef;
    }
    InterfacePtr<ITableList> tables(story, IID_ITABLELIST);
    if (!tables || tables->GetModelCount() == 0) {
        error = "the story of '" + frame + "' has no table";
        return kInvalidUIDRef;
    }
    return UIDRef(story.GetDataBase(), tables->GetNthModelUID(0));
}

std::string NewTableOrCellStyle(IDocument* doc, const CommandArgs& a) {
    return a.size() > 1 && a[1] == "cell" ? NewCellStyle(doc, a) : NewTableStyle(doc, a);
}

std::string StyleCellsCommand(IDocument* doc, const CommandArgs& a) {
    // Only the lower limit is checked here, so that a[1] and a[2] can be read; ReadCellArea
    // settles the exact count.
    if (a.size() < 5) return "style cells NAME FRAME ROW COL [ROWS COLS]";
    const UID style = StyleNamed(doc, StyleKind::kCell, a[1]);
    if (!style.IsValid()) return "no cell style is named '" + a[1] + "'";
    std::string error;
    const UIDRef table = FirstTableOf(doc, a[2], error);
    if (!table.IsValid()) return error;
    GridArea area;
    if (auto e = ReadCellArea(a, 3, area); !e.empty()) return e;
    InterfacePtr<ITableModel> model(table, IID_ITABLEMODEL);
    // Equality is allowed because bottom and right are exclusive. In a table of 4 rows, row 3 with
    // 1 row gives bottom 4 and passes; with 2 rows it gives 5 and is refused.
    if (!model || area.bottom > model->GetTotalRows() || area.right > model->GetTotalCols())
        return "the cells are outside the table";
    return RunAsOneStep("Apply Cell Style", [&]() -> std::string {
        return TableFailure(qhost::text::ApplyCellStyle(table, area, style),
                            "the cell style could not be applied");
    });
}

namespace {

// The name of the style, "" for none (a cell or table without a style, or
// with the style table's "no style" entry).
std::string StyleName(IDocument* doc, StyleKind kind, UID style) {
    InterfacePtr<IStyleTable> table = StylesOfKind(doc, kind);
    if (!style.IsValid() || (table && style == table->GetNoStyleUID())) return {};
    InterfacePtr<IStyleInfo> info(doc->GetDocDataBase(), style, IID_ISTYLEINFO);
    return info ? info->GetName().GetPlatformString() : std::string();
}

} // namespace

std::string ExpectCellStyle(IDocument* doc, const CommandArgs& a) {
    int row, col;
    if (a.size() != 4 || !ParseInt(a[1], row) || !ParseInt(a[2], col))
        return "expect cellstyle NAME ROW COL STYLE";
    std::string error;
    const UIDRef table = FirstTableOf(doc, a[0], error);
    if (!table.IsValid()) return error;
    InterfacePtr<ITableModel> model(table, IID_ITABLEMODEL);
    if (!model || !model->IsValidAddress({row, col})) return "the table has no such cell";
    // The style is read at the anchor, so an address anywhere in a merged cell reports the style
    // of the whole merged cell. A null cell counts as having no style.
    const CellData* cell = model->GetCell(model->GetCellAnchor({row, col}));
    const std::string name = StyleName(doc, StyleKind::kCell, cell ? cell->cellStyle : kInvalidUID);
    return name == a[3] ? "" : "the cell's style is \"" + name + "\"";
}

std::string ExpectTableStyle(IDocument* doc, const CommandArgs& a) {
    if (a.size() != 2) return "expect tablestyle NAME STYLE";
    std::string error;
    const UIDRef table = FirstTableOf(doc, a[0], error);
    if (!table.IsValid()) return error;
    InterfacePtr<ITableModel> model(table, IID_ITABLEMODEL);
    const std::string name =
        StyleName(doc, StyleKind::kTable, model ? model->GetTableStyle() : kInvalidUID);
    return name == a[1] ? "" : "the table's style is \"" + name + "\"";
}

std::string StyleTableCommand(IDocument* doc, const CommandArgs& a) {
    if (a.size() != 3) return "style table NAME FRAME";
    const UID style = StyleNamed(doc, StyleKind::kTable, a[1]);
    if (!style.IsValid()) return "no table style is named '" + a[1] + "'";
    std::string error;
    const UIDRef table = FirstTableOf(doc, a[2], error);
    if (!table.IsValid()) return error;
    return RunAsOneStep("Apply Table Style", [&]() -> std::string {
        return TableFailure(qhost::text::ApplyTableStyle(table, style),
                            "the table style could not be applied");
    });
}

namespace {

// The handler asks the context for the front document at each run, and its words count from
// "graphic" or "text", so the area starts at a[2].
const CommandRegistrar kCells(
    "cells",
    {"cells graphic|text FRAME ROW COL [ROWS COLS]",
     "makes the cells of the area of the first table in the named frame's story graphic cells "
     "(cells for a picture, which take no text) or text cells again; a cell that holds text or "
     "a merged cell the area cuts is refused: one step \"Cell Content\"",
     [](ScriptContext& c, const CommandArgs& a) -> std::string {
         if (a.size() < 4 || (a[0] != "graphic" && a[0] != "text"))
             return "cells graphic|text FRAME ROW COL [ROWS COLS]";
         std::string error;
         IDocument* doc = c.FrontDocument(error);
         if (!doc) return error;
         const UIDRef table = FirstTableOf(doc, a[1], error);
         if (!table.IsValid()) return error;
         GridArea area;
         if (auto e = ReadCellArea(a, 2, area); !e.empty()) return e;
         InterfacePtr<ITableCommands> commands(table, IID_ITABLECOMMANDS);
         if (!commands) return "the table cannot be changed";
         const ClassID kind = a[0] == "graphic" ? kGraphicCellContentBoss : kTextCellContentBoss;
         return RunAsOneStep("Cell Content", [&]() -> std::string {
             // A refusal arrives as an error code, which TableFailure turns into the step's
             // message.
             return TableFailure(commands->ConvertCellContent(area, kind, kFalse),
                                 "the cells could not be changed");
         });
     }});

} // namespace
} // namespace qshell

// The expect command: checks in a script, so that a script is also a test.
// A check that does not hold fails the step, and the script stops there.

#include "ScriptCommands.h"
#include "ShellModel.h"
#include "TableStyleCommands.h"

#include "host/model/LayoutInterfaces.h"
#include "host/model/PageItemInterfaces.h"
#include "host/object/IDataBase.h"
#include "host/object/InterfacePtr.h"
#include "host/session/Application.h"
#include "host/session/IDocument.h"
#include "host/session/Resources.h"
#include "host/text/story/Attributes.h"
#include "host/text/story/IAttributeStrand.h"
#include "host/text/story/ITextFrameColumn.h"
#include "host/text/story/ITextModel.h"
#include "host/text/story/StoryInterfaces.h"
#include "host/text/story/TextIDs.h"
#include "host/text/table/ITableModel.h"
#include "host/text/table/TableTypes.h"
#include "host/ui/Alerts.h"

#include "host/model/GeometryUtils.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <nlohmann/json.hpp>

namespace qshell {
namespace {

// Compares the state of the front document, the alerts shown or a file with what the script
// states. The registrar at the end reads the first argument as the kind of check and hands the
// rest to one Expect function. That function returns an empty string when the check holds, and
// otherwise a usage text or what was found instead. Checks on text and tables go from a named
// frame to its story, while the others read the item, the selection, the spreads or the undo steps
// directly. Structured content such as a table is first turned into one line of text, so that the
// comparison is a plain string match.
std::string Quote(const std::string& s) {
    return "\"" + s + "\"";
}

std::string ExpectText(IDocument* doc, const CommandArgs& a) {
    if (a.size() != 2) return "expect text NAME TEXT";
    const UIDRef story = FrameStory(FindItemByName(doc, a[0]));
    if (!story.IsValid()) return "no text frame is named '" + a[0] + "'";
    // The text is taken from the story and not from the frame, so each frame of one thread gives
    // the same answer.
    const std::string text = StoryText(story);
    return text == a[1] ? "" : "the story of '" + a[0] + "' reads " + Quote(text);
}

// The ruby of the run holding a text index, as the reader sees it: "" for none.
std::string RubyAt(const UIDRef& story, int32 index) {
    InterfacePtr<ITextModel> model(story, IID_ITEXTMODEL);
    InterfacePtr<IAttributeStrand> strand(model ? static_cast<IAttributeStrand*>(model->QueryStrand(
                                                      kRubyStrandBoss, IID_IATTRIBUTESTRAND))
                                                : nullptr);
    if (!strand) return "";
    const AttributeRun run = strand->GetRunAt(index);
    if (!run.value) return "";
    // The flag and the string are separate attributes among the run's overrides. Both must be
    // there and the flag must be on, so a string whose flag is off reads as no ruby.
    const bool* on = AttrAs<bool>(run.value->overrides.QueryByClassID(kTextAttrRubyFlagBoss));
    const WideString* text =
        AttrAs<WideString>(run.value->overrides.QueryByClassID(kTextAttrRubyStringBoss));
    return on && *on && text ? text->ToUTF8() : "";
}

// An empty TEXT checks that there is no ruby at the index, since RubyAt gives an empty string for
// that.
std::string ExpectRuby(IDocument* doc, const CommandArgs& a) {
    int at = 0;
    if (a.size() != 3 || !ParseInt(a[1], at)) return "expect ruby NAME AT TEXT";
    const UIDRef story = FrameStory(FindItemByName(doc, a[0]));
    if (!story.IsValid()) return "no text frame is named '" + a[0] + "'";
    const std::string ruby = RubyAt(story, at);
    return ruby == a[2] ? "" : "the ruby at " + a[1] + " of '" + a[0] + "' reads " + Quote(ruby);
}

// Holds when the named frames share one story and their frame indexes rise strictly in the order
// given. Gaps are allowed: indexes 0, 2, 5 pass, while 2, 1 fails, and so does the same frame
// named twice.
std::string ExpectLinked(IDocument* doc, const CommandArgs& a) {
    if (a.size() < 2) return "expect linked NAME NAME...";
    UID story;
    // Starting below zero lets a first frame with index 0 pass the order test.
    int32 last = -1;
    for (const std::string& name : a) {
        const UIDRef frame = FindItemByName(doc, name);
        InterfacePtr<IGraphicFrameData> data(frame, IID_IGRAPHICFRAMEDATA);
        // An unknown name or an item without frame data leads to the invalid UID, so the one test
        // of the column below covers these cases and a frame that holds no text.
        InterfacePtr<ITextFrameColumn> column(doc->GetDocDataBase(),
                                              data ? data->GetTextContentUID() : kInvalidUID,
                                              IID_ITEXTFRAMECOLUMN);
        if (!column) return "no text frame is named '" + name + "'";
        // The story is still invalid on the first pass, so the first frame sets it and the later
        // ones are held against it.
        if (story.IsValid() && column->GetStoryUID() != story)
            return "'" + name + "' holds another story than '" + a[0] + "'";
        story = column->GetStoryUID();
        if (column->GetFrameIndex() <= last)
            return "'" + name + "' is not threaded after the frame before it";
        last = column->GetFrameIndex();
    }
    return {};
}

std::string ExpectStep(IDocument* doc, const CommandArgs& a) {
    if (a.size() != 1) return "expect step NAME";
    const auto& steps = qhost::Application::Current()->Processor().UndoSteps(doc->GetDocDataBase());
    // This must come before back(), which is undefined on an empty list.
    if (steps.empty()) return "the document has no undo step";
    const std::string& name = steps.back().name.GetPlatformString();
    return name == a[0] ? "" : "the last undo step is " + Quote(name);
}

std::string ExpectSteps(IDocument* doc, const CommandArgs& a) {
    int n;
    // ParseInt is reached only when there is exactly one argument, and n is read only after it has
    // succeeded.
    if (a.size() != 1 || !ParseInt(a[0], n)) return "expect steps N";
    const auto count =
        qhost::Application::Current()->Processor().UndoSteps(doc->GetDocDataBase()).size();
    return static_cast<int>(count) == n
               ? ""
               : "the document has " + std::to_string(count) + " undo steps";
}

std::string ExpectAlert(const CommandArgs& a) {
    if (a.size() != 1) return "expect alert TEXT";
    InterfacePtr<IUIServices> ui(qhost::ui::QueryUIServices());
    if (!ui) return "the host has no user-interface services";
    // The whole record is searched, so an alert from an earlier step counts too. The message must
    // match in full, and progress entries are passed over.
    for (const auto& shown : ui->Record())
        if (shown.message == a[0] && shown.kind != IUIServices::kProgress) return {};
    return "no alert " + Quote(a[0]) + " was shown";
}

// Serves both item and no-item: the check holds when finding the item agrees with what was asked
// for.
std::string ExpectItem(IDocument* doc, const CommandArgs& a, bool present) {
    if (a.size() != 1) return present ? "expect item NAME" : "expect no-item NAME";
    const bool found = FindItemByName(doc, a[0]).IsValid();
    if (found == present) return {};
    return present ? "no item is named '" + a[0] + "'" : "an item is still named '" + a[0] + "'";
}

// Counts the tagged items below the parent, not the parent itself. A tagged group holding one
// tagged frame and one untagged frame gives 2.
int CountTaggedBelow(IDataBase* db, UID parent, uint32 key, int depth) {
    InterfacePtr<IHierarchy> h(db, parent, IID_IHIERARCHY);
    // The depth limit ends the recursion even if the hierarchy should loop back on itself. The
    // spread is depth 0, and a parent deeper than 64 adds nothing.
    if (!h || depth > 64) return 0;
    int n = 0;
    for (UID child : h->GetChildren()) {
        InterfacePtr<IKeyedItemData> data(db, child, IID_IKEYEDITEMDATA);
        // The stored number does not matter as long as it is not zero; a zero counts as untagged.
        if (data && data->GetInt16(key) != 0) ++n;
        // The search goes on below each child, tagged or not, so a tagged frame inside an untagged
        // group is found.
        n += CountTaggedBelow(db, child, key, depth + 1);
    }
    return n;
}

// Items a tool tagged in their keyed data, as the stroke-order tool tags its frames.
std::string ExpectTagged(IDocument* doc, const CommandArgs& a) {
    if (a.size() != 2) return "expect tagged KEY N";
    // The parser takes a JSON value, so the argument is wrapped as a JSON string, even when it is
    // a plain number.
    const auto key = qhost::ParseResourceID(nlohmann::json(a[0]));
    if (!key) return "the key is a plug-in ID (P+0x4A) or a number";
    const int wanted = std::atoi(a[1].c_str());
    InterfacePtr<ISpreadList> spreads(doc, IID_ISPREADLIST);
    if (!spreads) return "the document has no spreads";
    int n = 0;
    for (UID spread : spreads->GetSpreads())
        n += CountTaggedBelow(doc->GetDocDataBase(), spread, *key, 0);
    return n == wanted ? "" : std::to_string(n) + " items carry the key " + a[0];
}

// Compares the names in the order the selection lists them: with A and then B selected, "selected
// A B" holds and "selected B A" fails. Without any names it checks that nothing is selected.
std::string ExpectSelected(IDocument* doc, const CommandArgs& a) {
    InterfacePtr<ILayoutSelection> selection(doc, IID_ILAYOUTSELECTION);
    if (!selection) return "the document has no selection";
    const UIDList items = selection->GetItems();
    std::string names;
    for (int32 i = 0; i < items.Length(); ++i) {
        InterfacePtr<IPageItemName> name(items.GetRef(i), IID_IPAGEITEMNAME);
        // An item without a name interface still takes its place in the list, as a question mark.
        names += (i ? " " : "") + (name ? name->GetName().GetPlatformString() : std::string("?"));
    }
    std::string wanted;
    for (std::size_t i = 0; i < a.size(); ++i)
        wanted += (i ? " " : "") + a[i];
    return names == wanted ? "" : "the selected items are " + Quote(names);
}

// The item's own rectangle about its true centre, whatever its rotation.
PMRect UnrotatedBox(const UIDRef& item) {
    InterfacePtr<IGeometry> geometry(item, IID_IGEOMETRY);
    // A rectangle turned about any point keeps its centre in the centre of its upright bounds, so
    // the position comes from the pasteboard and the size from the inner bounds. An item 100 wide
    // and 50 high, turned by 90 degrees about (200, 200), has upright bounds of 175 150 225 250,
    // and the result is 150 175 250 225.
    const PMPoint centre = GetPasteboardBounds(item).GetCenter();
    const PMRect inner = geometry ? geometry->GetInnerBounds() : PMRect();
    const PMReal w = inner.Width() / 2, h = inner.Height() / 2;
    return PMRect(centre.X() - w, centre.Y() - h, centre.X() + w, centre.Y() + h);
}

std::string ExpectBounds(IDocument* doc, const CommandArgs& a) {
    double want[4];
    // The size is tested first, so that no argument is read that is not there, and each wanted
    // edge is filled before the comparison uses it.
    if (a.size() != 5 || !ParseReal(a[1], want[0]) || !ParseReal(a[2], want[1]) ||
        !ParseReal(a[3], want[2]) || !ParseReal(a[4], want[3]))
        return "expect bounds NAME LEFT TOP RIGHT BOTTOM";
    const UIDRef item = FindItemByName(doc, a[0]);
    if (!item.IsValid()) return "no item is named '" + a[0] + "'";
    const PMRect r = UnrotatedBox(item);
    const double got[4] = {r.Left(), r.Top(), r.Right(), r.Bottom()};
    // Each edge may be off by 0.01, which absorbs rounding: 72.005 passes for 72 and 72.02 does
    // not. One edge out of range reports all four.
    for (int i = 0; i < 4; ++i)
        if (std::abs(got[i] - want[i]) > 0.01)
            return "'" + a[0] + "' spans " + std::to_string(got[0]) + " " + std::to_string(got[1]) +
                   " " + std::to_string(got[2]) + " " + std::to_string(got[3]);
    return {};
}

std::string ExpectAngle(IDocument* doc, const CommandArgs& a) {
    double want;
    if (a.size() != 2 || !ParseReal(a[1], want)) return "expect angle NAME DEGREES";
    // The transform is missing both for an unknown name and for an item that has none, so one
    // message serves both.
    InterfacePtr<ITransform> transform(FindItemByName(doc, a[0]), IID_ITRANSFORM);
    if (!transform) return "no item is named '" + a[0] + "'";
    const double got = transform->GetItemRotationAngle();
    // The angles are compared as plain numbers, without bringing them into one turn: 270 does not
    // match -90.
    return std::abs(got - want) <= 0.01 ? "" : "'" + a[0] + "' turns " + std::to_string(got);
}

// Looks only at the file's presence and size, not at its content, and needs no document.
std::string ExpectFile(ScriptContext& c, const CommandArgs& a) {
    if (a.size() != 1) return "expect file PATH";
    std::error_code ec;
    const auto path = c.Resolve(a[0]);
    // The error_code overload reports a missing file through ec instead of throwing, so ec must be
    // tested before the size is used.
    const auto size = std::filesystem::file_size(path, ec);
    if (ec) return "there is no file " + path.string();
    return size > 0 ? "" : "the file " + path.string() + " is empty";
}

// The cells of a table row by row: cells joined by "|", rows by "/", a
// position that a merged cell covers as "^", a paragraph end inside a cell as
// "\n", another control character (a footnote's reference is U+0004) as
// "\xHH" so that scripts stay readable text, a graphic cell as "[graphic]";
// then " header H footer F".
std::string ReadableCellText(const std::string& cell) {
    std::string readable;
    for (const char ch : cell) {
        // The cast in the next test matters where char is signed: the bytes of a UTF-8 letter such
        // as C3 A9 would be negative there, fall below 0x20 and be escaped.
        if (ch == '\r') {
            // This appends a real newline character, whereas the other control characters become
            // four visible ones.
            readable += '\n';
        } else if (static_cast<unsigned char>(ch) < 0x20) {
            static constexpr char kHex[] = "0123456789ABCDEF";
            readable += "\\x";
            // The high four bits give the first digit and the low four the second: 0x04 becomes
            // \x04 and 0x1F becomes \x1F.
            readable += kHex[(ch >> 4) & 0xF];
            readable += kHex[ch & 0xF];
        } else {
            readable += ch;
        }
    }
    return readable;
}

// A table of two rows and two columns, with its top row merged and set as header, reads
// "Title|^/a|b header 1 footer 0".
std::string TableGrid(const UIDRef& table) {
    InterfacePtr<ITableModel> model(table, IID_ITABLEMODEL);
    InterfacePtr<ITableTextContainer> cells(table, IID_ITABLETEXTCONTAINER);
    InterfacePtr<ITextModel> text(cells ? cells->GetTextModelRef() : kInvalidUIDRef,
                                  IID_ITEXTMODEL);
    // A grid that could be read ends in its header and footer counts, so an empty string stands
    // only for a table that could not be read.
    if (!model || !text) return {};
    std::string grid;
    for (int32 r = 0; r < model->GetTotalRows(); ++r) {
        if (r) grid += '/';
        for (int32 c = 0; c < model->GetTotalCols(); ++c) {
            if (c) grid += '|';
            // The separator is written before this test, so a covered position still holds its
            // column and each row has the same number of bars. Covered positions are left here,
            // before their content is asked for.
            if (!model->IsAnchor({r, c})) {
                grid += '^';
                continue;
            }
            if (model->GetCellContentType({r, c}) == kGraphicCellContentBoss) {
                grid += "[graphic]";
                continue;
            }
            int32 start = -1;
            // The span counts one closing character of the cell, which is left out of the copy: a
            // span of 6 copies 5 characters, and a span of 1 is an empty cell.
            const int32 span = cells->GetCellTextSpan({r, c}, &start);
            std::string cell = span > 1 ? text->CopyText(start, span - 1).ToUTF8() : std::string();
            grid += ReadableCellText(cell);
        }
    }
    return grid + " header " + std::to_string(model->GetHeaderRowCount()) + " footer " +
           std::to_string(model->GetFooterRowCount());
}

std::string ExpectTable(IDocument* doc, const CommandArgs& a) {
    int index = 0;
    // Tables are counted from 0 in the order of the story's table list, so a negative index is
    // refused as a usage error.
    if (a.size() != 3 || !ParseInt(a[1], index) || index < 0) return "expect table NAME INDEX GRID";
    const UIDRef story = FrameStory(FindItemByName(doc, a[0]));
    if (!story.IsValid()) return "no text frame is named '" + a[0] + "'";
    InterfacePtr<ITableList> tables(story, IID_ITABLELIST);
    if (!tables || index >= tables->GetModelCount())
        return "the story of '" + a[0] + "' has no table " + a[1];
    // The list gives only a UID, which has meaning together with the database of the story.
    const std::string grid = TableGrid(UIDRef(story.GetDataBase(), tables->GetNthModelUID(index)));
    return grid == a[2] ? "" : "table " + a[1] + " of '" + a[0] + "' reads " + Quote(grid);
}

const CommandRegistrar kExpect(
    "expect",
    {"expect text NAME TEXT | ruby NAME AT TEXT | linked NAME... | step NAME | steps N | alert "
     "TEXT | item NAME | no-item NAME | selected NAME... | file PATH | bounds NAME L T R B | angle "
     "NAME DEGREES | table NAME INDEX GRID | tagged KEY N | cellstyle NAME ROW COL STYLE | "
     "tablestyle NAME STYLE",
     "checks the front document, the alerts shown or a file; fails the script when it does not "
     "hold",
     [](ScriptContext& c, const CommandArgs& a) -> std::string {
         // Without this test, begin() + 1 below would step past the end of an empty list.
         if (a.empty()) return "expect what?";
         // The kind of check is taken off, so a[0] in the Expect functions is the first operand
         // and their size tests do not count the kind.
         const CommandArgs rest(a.begin() + 1, a.end());
         // Alerts and files are checked before the front document is asked for, so these two work
         // with no document open.
         if (a[0] == "alert") return ExpectAlert(rest);
         if (a[0] == "file") return ExpectFile(c, rest);
         std::string error;
         IDocument* doc = c.FrontDocument(error);
         if (!doc) return error;
         if (a[0] == "text") return ExpectText(doc, rest);
         if (a[0] == "ruby") return ExpectRuby(doc, rest);
         if (a[0] == "linked") return ExpectLinked(doc, rest);
         if (a[0] == "step") return ExpectStep(doc, rest);
         if (a[0] == "steps") return ExpectSteps(doc, rest);
         if (a[0] == "item") return ExpectItem(doc, rest, true);
         if (a[0] == "no-item") return ExpectItem(doc, rest, false);
         if (a[0] == "selected") return ExpectSelected(doc, rest);
         if (a[0] == "bounds") return ExpectBounds(doc, rest);
         if (a[0] == "angle") return ExpectAngle(doc, rest);
         if (a[0] == "table") return ExpectTable(doc, rest);
         if (a[0] == "tagged") return ExpectTagged(doc, rest);
         if (a[0] == "cellstyle") return ExpectCellStyle(doc, rest);
         if (a[0] == "tablestyle") return ExpectTableStyle(doc, rest);
         // An unknown word gets this far only with a document open; without one, the missing
         // document is reported first.
         return "cannot expect '" + a[0] + "'";
     }});

} // namespace
} // namespace qshell

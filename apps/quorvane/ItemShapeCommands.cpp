// Script commands for the items the item tools work on: straight lines and
// filled polygons, renaming an item (several items may share a name), the
// text of a table cell, and object styles that fill and stroke.

#include "FontCheck.h"
#include "ScriptCommands.h"
#include "ShellModel.h"

#include "host/command/CmdUtils.h"
#include "host/model/GeometryUtils.h"
#include "host/model/ModelCommands.h"
#include "host/model/StyleInterfaces.h"
#include "host/model/SwatchInterfaces.h"
#include "host/object/InterfacePtr.h"
#include "host/session/IDocument.h"
#include "host/text/story/IAttributeStrand.h"
#include "host/text/story/ITextModel.h"
#include "host/text/story/NumberedLists.h"
#include "host/text/story/StoryInterfaces.h"
#include "host/text/story/TextIDs.h"
#include "host/text/table/ITableModel.h"

namespace qshell {
namespace {

// The character attributes of the story's first character, as typed text
// takes them from where the caret stands.
AttributeBossList FirstCharacterAttributes(ITextModel* model) {
    // The strand is asked for once from the model and the result is held by the InterfacePtr for
    // the length of the call. A story without it yields an empty list, so the caller inserts with
    // no overrides instead of failing.
    InterfacePtr<IAttributeStrand> strand(static_cast<IAttributeStrand*>(
        model->QueryStrand(kCharAttrStrandBoss, IID_IATTRIBUTESTRAND)));
    if (!strand) return {};
    const AttributeRun run = strand->GetRunAt(0);
    // Only the overrides of the run covering index 0 are returned. A run without a value is
    // treated like one without overrides, and the pointer must be tested before it is read.
    return run.value ? run.value->overrides : AttributeBossList();
}

// A document without a swatch list gives the same kInvalidUID as an unknown name, so a caller
// needs one IsValid test for both cases.
UID SwatchNamed(IDocument* doc, const std::string& name) {
    InterfacePtr<ISwatchList> swatches(doc, IID_ISWATCHLIST);
    return swatches ? swatches->FindByName(Plain(name)) : kInvalidUID;
}

// Reads X Y pairs (points from the first page's top-left corner).
std::string ReadPoints(const CommandArgs& a, std::size_t from, std::vector<PMPoint>& points) {
    // The subtraction is unsigned, so callers must have checked that there are at least `from`
    // arguments. With `line NAME 0 0 100 50` and from = 1, four values remain and give two points;
    // five values would be refused here.
    if ((a.size() - from) % 2 != 0) return "the points must come as X Y pairs";
    for (std::size_t i = from; i + 1 < a.size(); i += 2) {
        double x, y;
        // A bad number ends the read at once, but pairs read before it stay in `points`. Callers
        // must therefore drop the vector when a message comes back, as the handlers below do by
        // returning.
        if (!ParseReal(a[i], x) || !ParseReal(a[i + 1], y)) return "X and Y must be numbers";
        points.push_back({x, y});
    }
    return {};
}

// Paints one attribute per command on a single item and turns failure into a message. An empty
// string means success, the convention the functions and handlers in this file share.
std::string Apply(const UIDRef& item, GraphicAttribute attr) {
    GfxApplyAttrCmd cmd;
    cmd.SetAttribute(attr);
    cmd.SetItemList(UIDList(item));
    return CmdUtils::ProcessCommand(&cmd) == kSuccess ? "" : "the item could not be painted";
}

// A named path on the first page's layer through the points.
std::string NewPath(IDocument* doc, const std::string& name, const std::vector<PMPoint>& points,
                    bool closed, UID fill) {
    // The layer decides both the parent of the new item and the matrix it gets, so it has to be
    // valid before either is worked out.
    const UIDRef layer = FirstSpreadLayer(doc);
    if (!layer.IsValid()) return "the document has no layer to put the item on";
    PMPathData path;
    path.closed = closed;
    for (const PMPoint& p : points)
        path.points.push_back(PMPathPoint(p));
    // The points go into the path unchanged, and the inverse of the layer's inner-to-pasteboard
    // matrix becomes the item's matrix. The two cancel when the item is drawn through its layer,
    // so the numbers typed in the script count as pasteboard positions.
    NewPageItemCmd make(kSplineItemBoss, layer, {path}, InnerToPasteboardMatrix(layer).Inverse());
    // The item list is tested as well as the result, because the next statement takes its first
    // entry.
    if (CmdUtils::ProcessCommand(&make) != kSuccess || make.GetItemList().IsEmpty())
        return "the path could not be made";
    const UIDRef item = make.GetItemList().GetRef(0);
    // The name is set by a second command, since it needs the reference of the item that the first
    // one made.
    SetItemAttributeCmd naming;
    naming.SetName(Plain(name));
    naming.SetItemList(UIDList(item));
    if (CmdUtils::ProcessCommand(&naming) != kSuccess) return "the path could not be named";
    // A valid fill means the path is filled and gets no stroke from here. An invalid one selects
    // the stroked form, so a caller that wants a fill must check its swatch first.
    if (fill.IsValid()) return Apply(item, {GraphicAttribute::kFillSwatch, fill, 0});
    const UID black = SwatchNamed(doc, "Black");
    if (auto e = Apply(item, {GraphicAttribute::kStrokeSwatch, black, 0}); !e.empty()) return e;
    // The attribute's second value carries a swatch and its third a number. The weight therefore
    // passes kInvalidUID and 1, while the swatch attributes above pass a UID and 0.
    return Apply(item, {GraphicAttribute::kStrokeWeight, kInvalidUID, 1});
}

// A namespace-scope object that hands the command's name, help text and handler to its
// constructor. Nothing in this file calls the handler by name, and the other commands below are
// registered the same way.
const CommandRegistrar
    kLine("line", {"line NAME X1 Y1 X2 Y2",
                   "a named straight line on the first page (points from the page's top-left "
                   "corner), stroked black one point wide: one step \"New Line\"",
                   [](ScriptContext& c, const CommandArgs& a) -> std::string {
                       if (auto e = CheckArgs(a, 5, 5); !e.empty()) return e;
                       std::string error;
                       IDocument* doc = c.FrontDocument(error);
                       if (!doc) return error;
                       std::vector<PMPoint> points;
                       // Reading starts at index 1 to skip the name. The exact count of five
                       // arguments leaves four numbers, which are the two ends of the line.
                       if (auto e = ReadPoints(a, 1, points); !e.empty()) return e;
                       // The lambda captures by reference, so it must run before the handler
                       // returns. Everything that can be refused from the arguments alone has been
                       // refused by now, before any command is processed.
                       return RunAsOneStep("New Line", [&] {
                           return NewPath(doc, a[0], points, false, kInvalidUID);
                       });
                   }});

const CommandRegistrar
    kPolygon("polygon",
             {"polygon NAME SWATCH X1 Y1 X2 Y2 X3 Y3 [X Y ...]",
              "a named closed polygon on the first page filled with a swatch of the document: "
              "one step \"New Polygon\"",
              [](ScriptContext& c, const CommandArgs& a) -> std::string {
                  // Eight is the name, the swatch and three pairs of two numbers. More points may
                  // follow, and ReadPoints refuses a ninth argument on its own because seven
                  // numbers do not form pairs.
                  if (a.size() < 8) return "a polygon takes a name, a swatch and three points";
                  std::string error;
                  IDocument* doc = c.FrontDocument(error);
                  if (!doc) return error;
                  const UID swatch = SwatchNamed(doc, a[1]);
                  // This test must stay ahead of NewPath, which takes an invalid fill as a request
                  // for a black stroke. Without it a misspelled swatch would give a stroked
                  // outline instead of a message.
                  if (!swatch.IsValid()) return "no swatch is named '" + a[1] + "'";
                  std::vector<PMPoint> points;
                  if (auto e = ReadPoints(a, 2, points); !e.empty()) return e;
                  return RunAsOneStep("New Polygon",
                                      [&] { return NewPath(doc, a[0], points, true, swatch); });
              }});

const CommandRegistrar
    kName("name", {"name ITEM NEWNAME",
                   "renames the first item named ITEM (items may share a name): one step "
                   "\"Name\"",
                   [](ScriptContext& c, const CommandArgs& a) -> std::string {
                       if (auto e = CheckArgs(a, 2, 2); !e.empty()) return e;
                       std::string error;
                       IDocument* doc = c.FrontDocument(error);
                       if (!doc) return error;
                       // Names need not be unique, so the command acts on the one item the lookup
                       // returns and leaves others of that name as they are.
                       const UIDRef item = FindItemByName(doc, a[0]);
                       if (!item.IsValid()) return "no item is named '" + a[0] + "'";
                       // The return type is spelled out so that the literals become std::string.
                       // Left to deduction, the conditional expression would make the lambda
                       // return a const char*.
                       return RunAsOneStep("Name", [&]() -> std::string {
                           SetItemAttributeCmd naming;
                           naming.SetName(Plain(a[1]));
                           naming.SetItemList(UIDList(item));
                           return CmdUtils::ProcessCommand(&naming) == kSuccess
                                      ? ""
                                      : "the item could not be renamed";
                       });
                   }});

const CommandRegistrar
    kCell("cell", {"cell NAME ROW COL TEXT",
                   "types TEXT at the end of a cell (ROW and COL from 0) of the first table in the "
                   "story of the named frame, in the story's first character's font: one step "
                   "\"Cell Text\"",
                   [](ScriptContext& c, const CommandArgs& a) -> std::string {
                       if (auto e = CheckArgs(a, 4, 4); !e.empty()) return e;
                       int row, col;
                       // Only the form of the numbers is checked here. Whether the row and column
                       // lie in the table is decided by the cell lookup further down.
                       if (!ParseInt(a[1], row) || !ParseInt(a[2], col))
                           return "ROW and COL must be whole numbers";
                       std::string error;
                       IDocument* doc = c.FrontDocument(error);
                       if (!doc) return error;
                       // The found item goes straight to FrameStory, so an unknown name and an
                       // item that has no story end in the same message.
                       const UIDRef story = FrameStory(FindItemByName(doc, a[0]));
                       if (!story.IsValid()) return "no text frame is named '" + a[0] + "'";
                       InterfacePtr<ITableList> tables(story, IID_ITABLELIST);
                       // The count must be above zero before table 0 is asked for below.
                       if (!tables || tables->GetModelCount() == 0)
                           return "the story of '" + a[0] + "' has no table";
                       InterfacePtr<ITableTextContainer> cells(
                           story.GetDataBase(), tables->GetNthModelUID(0), IID_ITABLETEXTCONTAINER);
                       // Starting at -1 lets the check after the call notice a start that was
                       // never filled in. A missing container gives a span of 0, which the same
                       // check refuses.
                       int32 start = -1;
                       const int32 span = cells ? cells->GetCellTextSpan({row, col}, &start) : 0;
                       if (span < 1 || start < 0) return "the table has no such cell";
                       return RunAsOneStep("Cell Text", [&]() -> std::string {
                           InterfacePtr<ITextModel> model(story, IID_ITEXTMODEL);
                           const WideString text = WideString::FromUTF8(a[3]);
                           if (!model) return "the story cannot be changed";
                           const AttributeBossList attrs = FirstCharacterAttributes(model);
                           // The insertion point is before the cell's last character, which so
                           // remains the last. A cell with start 10 and span 4 covers indexes 10
                           // to 13 and takes the text at 13; with a span of 1 the text goes in at
                           // the start itself.
                           return model->Insert(start + span - 1, &text, &attrs) == kSuccess
                                      ? ""
                                      : "the text could not be typed into the cell";
                       });
                   }});

const CommandRegistrar kObjectStyle(
    "objectstyle",
    {"objectstyle NAME FILL [STROKE WEIGHT]",
     "a new object style that fills with a swatch of the document (and strokes "
     "with another): one step \"New Object Style\"",
     [](ScriptContext& c, const CommandArgs& a) -> std::string {
         // Three arguments are refused because a stroke swatch without a weight is incomplete. A
         // range check from two to four would let that case through.
         if (a.size() != 2 && a.size() != 4) return "objectstyle NAME FILL [STROKE WEIGHT]";
         std::string error;
         IDocument* doc = c.FrontDocument(error);
         if (!doc) return error;
         const UID fill = SwatchNamed(doc, a[1]);
         if (!fill.IsValid()) return "no swatch is named '" + a[1] + "'";
         // With two arguments the stroke stays unset, and its IsValid test later decides whether
         // any stroke attributes are written.
         UID stroke;
         double weight = 0;
         if (a.size() == 4) {
             stroke = SwatchNamed(doc, a[2]);
             if (!stroke.IsValid()) return "no swatch is named '" + a[2] + "'";
             // Zero is accepted as a weight; only negative values and text that is not a number
             // are refused.
             if (!ParseReal(a[3], weight) || weight < 0)
                 return "the weight must be a number, 0 or more";
         }
         InterfacePtr<IWorkspace> ws(doc, IID_IWORKSPACE);
         if (!ws) return "the document has no styles";
         // Styles of each kind live in their own table, so the new style's parent is the object
         // style table of this document's workspace.
         const UIDRef table(doc->GetDocDataBase(), ws->GetStyleTable(StyleKind::kObject));
         return RunAsOneStep("New Object Style", [&]() -> std::string {
             NewStyleCmd make(table, Plain(a[0]));
             if (CmdUtils::ProcessCommand(&make) != kSuccess || make.GetItemList().IsEmpty())
                 return "the style could not be made";
             // The list is copied from the command that made the style, so each attribute command
             // below works on exactly that new style.
             const UIDList style = make.GetItemList();
             // The attributes are set as reals, so a swatch is stored as the number of its UID. A
             // swatch with UID 120, for example, is written as 120.0, and that number has meaning
             // only within this document.
             std::vector<std::pair<uint32, PMReal>> values = {
                 {kObjAttrFillSwatch, PMReal(fill.Get())}};
             // The swatch and weight are added together or not at all. A style made with two
             // arguments gets only the fill attribute from this command.
             if (stroke.IsValid()) {
                 values.push_back({kObjAttrStrokeSwatch, PMReal(stroke.Get())});
                 values.push_back({kObjAttrStrokeWeight, PMReal(weight)});
             }
             // One command carries one attribute, so a full style takes three of them after the
             // one that made it. The first failure ends the loop and its message becomes the
             // result of the whole step.
             for (auto [key, value] : values) {
                 SetStyleAttributeCmd set(key, std::optional<PMReal>(value));
                 set.SetItemList(style);
                 if (CmdUtils::ProcessCommand(&set) != kSuccess)
                     return "the style could not be set";
             }
             return {};
         });
     }});

// The text of the text frames an object style goes on takes a paragraph
// style, and with it that style's font: how a user sets the look of frames
// the tools make in an object style (continued-table labels).
const CommandRegistrar kObjectStyleText(
    "objectstyletext",
    {"objectstyletext NAME PARASTYLE",
     "the text of text frames in object style NAME takes paragraph style PARASTYLE (give that "
     "style a font with stylefont): one step \"Object Style Text\"",
     [](ScriptContext& c, const CommandArgs& a) -> std::string {
         if (auto e = CheckArgs(a, 2, 2); !e.empty()) return e;
         std::string error;
         IDocument* doc = c.FrontDocument(error);
         if (!doc) return error;
         InterfacePtr<IWorkspace> ws(doc, IID_IWORKSPACE);
         // Finds a style of either kind by name. A missing workspace, a missing table and an
         // unknown name all come out as an invalid UID, so the two lookups below each need a
         // single test.
         auto named = [&](StyleKind kind, const std::string& name) {
             InterfacePtr<IStyleTable> table(doc->GetDocDataBase(),
                                             ws ? ws->GetStyleTable(kind) : kInvalidUID,
                                             IID_ISTYLETABLE);
             return table ? table->FindStyleByName(Plain(name)) : kInvalidUID;
         };
         const UID objectStyle = named(StyleKind::kObject, a[0]);
         if (!objectStyle.IsValid()) return "no object style is named '" + a[0] + "'";
         const UID paragraphStyle = named(StyleKind::kParagraph, a[1]);
         if (!paragraphStyle.IsValid()) return "no paragraph style is named '" + a[1] + "'";
         return RunAsOneStep("Object Style Text", [&]() -> std::string {
             // The link is stored in the object style as the paragraph style's UID turned into a
             // real. It refers to the style itself and copies none of its settings.
             SetStyleAttributeCmd set(kObjAttrParagraphStyle,
                                      std::optional<PMReal>(PMReal(paragraphStyle.Get())));
             // Only the object style is in the item list. The paragraph style is the value being
             // set and is not changed by this command.
             set.SetItemList(UIDList(UIDRef(doc->GetDocDataBase(), objectStyle)));
             return CmdUtils::ProcessCommand(&set) == kSuccess
                        ? std::string()
                        : "the paragraph style could not be set";
         });
     }});

const CommandRegistrar
    kStyleFont("stylefont",
               {"stylefont NAME FAMILY [FACE]",
                "gives the paragraph style NAME a font family (and face): one step "
                "\"Style Font\"",
                [](ScriptContext& c, const CommandArgs& a) -> std::string {
                    if (auto e = CheckArgs(a, 2, 3); !e.empty()) return e;
                    std::string error;
                    IDocument* doc = c.FrontDocument(error);
                    if (!doc) return error;
                    InterfacePtr<IWorkspace> ws(doc, IID_IWORKSPACE);
                    InterfacePtr<IStyleTable> table(doc->GetDocDataBase(),
                                                    ws ? ws->GetStyleTable(StyleKind::kParagraph)
                                                       : kInvalidUID,
                                                    IID_ISTYLETABLE);
                    // Without a workspace the table reference is built from kInvalidUID, and a
                    // table that cannot be had leads to the same message as an unknown name.
                    const UID style = table ? table->FindStyleByName(Plain(a[0])) : kInvalidUID;
                    if (!style.IsValid()) return "no paragraph style is named '" + a[0] + "'";
                    // An absent face is passed as an empty string, which asks only for the family.
                    // The check comes before the step, so a name the machine does not have never
                    // reaches the style.
                    if (auto e = FontNotFound(a[1], a.size() == 3 ? a[2] : ""); !e.empty())
                        return e;
                    return RunAsOneStep("Style Font", [&]() -> std::string {
                        std::vector<std::pair<ClassID, std::string>> values = {
                            {kTextAttrFontFamilyBoss, a[1]}};
                        // With no face given, no command is made for it, and whatever face the
                        // style already names stays in place beside the new family.
                        if (a.size() == 3) values.push_back({kTextAttrFontStyleBoss, a[2]});
                        for (const auto& [key, text] : values) {
                            // The attribute's ClassID serves as the key, in its plain number form,
                            // and the value is text here, where the object style commands above
                            // pass a real.
                            SetStyleAttributeCmd set(key.Get(), Plain(text));
                            set.SetItemList(UIDList(UIDRef(doc->GetDocDataBase(), style)));
                            if (CmdUtils::ProcessCommand(&set) != kSuccess)
                                return "the font could not be set";
                        }
                        return {};
                    });
                }});

const CommandRegistrar kStyleNumbering(
    "stylenumbering",
    {"stylenumbering NAME FORMAT",
     "numbers the paragraphs of paragraph style NAME in a number format the session offers "
     "(\"vusk,1,2,3,4\": 一, 二, 三 …): one step \"Style Numbering\"",
     [](ScriptContext& c, const CommandArgs& a) -> std::string {
         if (auto e = CheckArgs(a, 2, 2); !e.empty()) return e;
         std::string error;
         IDocument* doc = c.FrontDocument(error);
         if (!doc) return error;
         const auto formats = NumberedListUtils::GetNumberFormats();
         // The format must equal one of the session's names in full, since the search compares
         // whole strings. For example `1,2,3` does not match an offered `1,2,3,4`.
         if (std::find(formats.begin(), formats.end(), Plain(a[1])) == formats.end())
             return "no number format is named '" + a[1] + "'";
         InterfacePtr<IWorkspace> ws(doc, IID_IWORKSPACE);
         InterfacePtr<IStyleTable> table(
             doc->GetDocDataBase(), ws ? ws->GetStyleTable(StyleKind::kParagraph) : kInvalidUID,
             IID_ISTYLETABLE);
         const UID style = table ? table->FindStyleByName(Plain(a[0])) : kInvalidUID;
         if (!style.IsValid()) return "no paragraph style is named '" + a[0] + "'";
         return RunAsOneStep("Style Numbering", [&]() -> std::string {
             // The format is stored by its name, the same text that was just found in the
             // session's list.
             SetStyleAttributeCmd set(kTextAttrNumberingFormatBoss.Get(), Plain(a[1]));
             set.SetItemList(UIDList(UIDRef(doc->GetDocDataBase(), style)));
             return CmdUtils::ProcessCommand(&set) == kSuccess ? std::string()
                                                               : "the numbering could not be set";
         });
     }});

} // namespace
} // namespace qshell

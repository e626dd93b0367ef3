// Script commands that make page items and text: named text frames, their
// font, stroke and tables.

#include "FontCheck.h"
#include "ScriptCommands.h"
#include "ShellModel.h"

#include "host/command/CmdUtils.h"
#include "host/command/ICommandSequence.h"
#include "host/model/GeometryUtils.h"
#include "host/model/ModelCommands.h"
#include "host/model/ModelOps.h"
#include "host/model/SwatchInterfaces.h"
#include "host/object/InterfacePtr.h"
#include "host/session/IDocument.h"
#include "host/text/editing/TextOps.h"
#include "host/text/frames/SetTextFrameColumnsCmd.h"
#include "host/text/story/ITextFrameColumn.h"
#include "host/text/story/ITextModelCmds.h"
#include "host/text/table/TableTypes.h"

#include <algorithm>
#include <functional>

namespace qshell {
namespace {

// A text frame on page `page`, `bounds` measured from the page's top-left corner.
std::string NewTextFrame(IDocument* doc, const std::string& name, const PMRect& bounds,
                         const std::string& text, int page) {
    // Filled in by the layer lookup on the next line, and used only once that lookup has given a
    // valid layer.
    PMPoint pageTopLeft;
    const UIDRef layer = PageSpreadLayer(doc, page, pageTopLeft);
    // The page is counted from 0 in this function and from 1 in scripts, so one is added back for
    // the message: page 4 here is reported as page 5.
    if (!layer.IsValid()) return "the document has no page " + std::to_string(page + 1);
    // The page corner is added first, which gives a pasteboard position, and the inverse matrix
    // then takes that into the layer's own coordinates. Doing it the other way round would mix the
    // two systems.
    const PMPoint at = InnerToPasteboardMatrix(layer).Inverse().Transform(
        PMPoint(bounds.Left() + pageTopLeft.X(), bounds.Top() + pageTopLeft.Y()));
    // The frame's path starts at 0, 0 and the matrix does the placing. A box at 36, 48 that is 200
    // wide and 100 high has the path 0, 0, 200, 100, and its position is held only by the matrix
    // offsets.
    NewPageItemCmd make(kTextFrameItemBoss, layer,
                        {qhost::model::RectPath(PMRect(0, 0, bounds.Width(), bounds.Height()))},
                        PMMatrix(1, 0, 0, 1, at.X(), at.Y()));
    // Success alone is not enough, as the first entry of the list is read next.
    if (CmdUtils::ProcessCommand(&make) != kSuccess || make.GetItemList().IsEmpty())
        return "the frame could not be made";
    const UIDRef frame = make.GetItemList().GetRef(0);
    SetItemAttributeCmd naming;
    naming.SetName(Plain(name));
    naming.SetItemList(UIDList(frame));
    if (CmdUtils::ProcessCommand(&naming) != kSuccess) return "the frame could not be named";
    // The story is made in the frame's own database, and it must exist before it can be attached.
    // Text goes in last, once the frame has a story to show it from.
    const UIDRef story(frame.GetDataBase(), qhost::text::NewStory(frame.GetDataBase()));
    if (!story.GetUID().IsValid()) return "the story could not be made";
    if (!qhost::text::AttachTextFrame(frame, story).IsValid())
        return "the frame could not take the story";
    // A frame without text is complete at this point, with an empty story attached.
    if (text.empty()) return {};
    InterfacePtr<ITextModel> model(story, IID_ITEXTMODEL);
    // A line break in the script's text ends a paragraph.
    std::string paragraphs = text;
    // The swap is one character for one, so `a\nb` becomes two paragraphs of one letter each. It
    // works on a copy because the parameter is const.
    std::replace(paragraphs.begin(), paragraphs.end(), '\n', '\r');
    const WideString w = WideString::FromUTF8(paragraphs);
    if (!model || model->Insert(0, &w) != kSuccess) return "the text could not be inserted";
    return {};
}

const CommandRegistrar
    kFrame("frame",
           {"frame NAME X Y W H [TEXT] [page N]",
            "a named text frame on the first page, or on page N (points from the page's top-left "
            "corner), its text (\\n ends a paragraph) in a new story",
            [](ScriptContext& c, const CommandArgs& a0) -> std::string {
                // A copy is needed because the page option is cut off its end below, and the
                // arguments arrive as const.
                CommandArgs a = a0;
                int page = 1;
                // Seven arguments are the least that can hold the option: name, four numbers,
                // `page` and N. With only six, a last argument of `page` is taken as the frame's
                // text.
                if (a.size() >= 7 && a[a.size() - 2] == "page") {
                    if (!ParseInt(a.back(), page) || page < 1)
                        return "page N takes a page number from 1";
                    // Once the pair is gone the argument count and the text's position are the
                    // same with or without a page, so the checks below need to know only one form.
                    a.resize(a.size() - 2);
                }
                if (auto e = CheckArgs(a, 5, 6); !e.empty()) return e;
                IDocument* doc = nullptr;
                PMRect box;
                // Fills in both the document and the box, or returns the reason it could not.
                // Neither may be used when a message comes back.
                if (auto e = ReadNewItem(c, a, doc, box); !e.empty()) return e;
                return RunAsOneStep("New Frame", [&] {
                    // The script's page number becomes an index from 0 here, so the default of 1
                    // gives the first page.
                    return NewTextFrame(doc, a[0], box, a.size() > 5 ? a[5] : "", page - 1);
                });
            }});

const CommandRegistrar
    kFont("font",
          {"font NAME FAMILY [STYLE] [SIZE]",
           "sets the font (and point size) of the whole story of the named frame",
           [](ScriptContext& c, const CommandArgs& a) -> std::string {
               if (auto e = CheckArgs(a, 2, 4); !e.empty()) return e;
               std::string error;
               IDocument* doc = c.FrontDocument(error);
               if (!doc) return error;
               const UIDRef story = FrameStory(FindItemByName(doc, a[0]));
               if (!story.IsValid()) return "no text frame is named '" + a[0] + "'";
               // Held by a shared pointer, as the command made further down is handed the list in
               // that form.
               auto attrs = std::make_shared<AttributeBossList>();
               attrs->ApplyAttribute({kTextAttrFontFamilyBoss, WideString::FromUTF8(a[1])});
               std::size_t next = 2;
               double size = 0;
               std::string face;
               // The third argument is a face only if it does not read as a number. `Bold 12`
               // gives the face Bold and moves on to 12 as the size, while a lone `12` leaves the
               // face empty and is itself read as the size.
               if (a.size() > next && !ParseReal(a[next], size)) {
                   face = a[next++];
                   attrs->ApplyAttribute({kTextAttrFontStyleBoss, WideString::FromUTF8(face)});
               }
               if (a.size() > next) {
                   // The value is read again with the stricter reader, which also applies the size
                   // range. The first reading only told a number from a face.
                   if (!ParsePointSize(a[next], size))
                       return std::string("the size must be ") + kPointSizeRange;
                   attrs->ApplyAttribute({kTextAttrPointSizeBoss, PMReal(size)});
               }
               // The attribute list is already built, but nothing has been applied to the story,
               // so a missing font still leaves the text as it was.
               if (auto e = FontNotFound(a[1], face); !e.empty()) return e;
               return RunAsOneStep("Font", [&]() -> std::string {
                   InterfacePtr<ITextModelCmds> cmds(story, IID_ITEXTMODELCMDS);
                   InterfacePtr<ITextModel> model(story, IID_ITEXTMODEL);
                   if (!cmds || !model) return "the story cannot be changed";
                   // The range starts at 0 and runs for the length of the primary story thread,
                   // not just the text that shows in the named frame.
                   auto cmd = cmds->ApplyAttributesCmd(0, model->GetPrimaryStoryThreadSpan(), attrs,
                                                       kCharAttrStrandBoss);
                   return CmdUtils::ProcessCommand(cmd.get()) == kSuccess
                              ? ""
                              : "the font could not be applied";
               });
           }});

const CommandRegistrar
    kOrient("orient",
            {"orient NAME horizontal|vertical",
             "sets the story of the named frame horizontal or vertical (lines top to bottom, "
             "right to left)",
             [](ScriptContext& c, const CommandArgs& a) -> std::string {
                 if (auto e = CheckArgs(a, 2, 2); !e.empty()) return e;
                 // The words must match exactly, so after this test anything other than `vertical`
                 // can only be `horizontal`, which is what the conditional below relies on.
                 if (a[1] != "horizontal" && a[1] != "vertical")
                     return "the orientation is horizontal or vertical";
                 std::string error;
                 IDocument* doc = c.FrontDocument(error);
                 if (!doc) return error;
                 const UIDRef story = FrameStory(FindItemByName(doc, a[0]));
                 if (!story.IsValid()) return "no text frame is named '" + a[0] + "'";
                 return RunAsOneStep("Story Orientation", [&]() -> std::string {
                     return qhost::text::SetStoryOrientation(story, a[1] == "vertical" ? 1 : 0) ==
                                    kSuccess
                                ? ""
                                : "the orientation could not be set";
                 });
             }});

const CommandRegistrar kColumns(
    "columns",
    {"columns NAME N [GUTTER]",
     "sets the named text frame's columns: N from 1 to 40, GUTTER points apart (0 to 1440, "
     "default 12)",
     [](ScriptContext& c, const CommandArgs& a) -> std::string {
         if (auto e = CheckArgs(a, 2, 3); !e.empty()) return e;
         int count = 0;
         // Stays in force when no gutter is given, because the check below reads the third
         // argument only when there is one.
         double gutter = kDefaultColumnGutter;
         if (!ParseInt(a[1], count) || count < 1 || count > kMaxFrameColumns)
             return "the number of columns must be from 1 to " + std::to_string(kMaxFrameColumns);
         if (a.size() > 2 && (!ParseReal(a[2], gutter) || gutter < 0 || gutter > kMaxColumnGutter))
             return "the gutter must be from 0 to 1440 points";
         std::string error;
         IDocument* doc = c.FrontDocument(error);
         if (!doc) return error;
         const UIDRef frame = FindItemByName(doc, a[0]);
         // The story is looked up just to prove that the item is a text frame. The columns belong
         // to the frame, so the frame and not the story goes to the command.
         if (!FrameStory(frame).IsValid()) return "no text frame is named '" + a[0] + "'";
         return RunAsOneStep("Text Frame Columns", [&]() -> std::string {
             SetTextFrameColumnsCmd cmd;
             cmd.SetItemList(UIDList(frame));
             cmd.SetColumns(count, gutter);
             // A locked frame has its own result code. Every other failure is reported as a lack
             // of room, the count and the gutter having passed their own limits above.
             switch (CmdUtils::ProcessCommand(&cmd)) {
             case kSuccess:
                 return "";
             case kCommandNotAllowed:
                 return "the frame is locked";
             default:
                 return "the frame is too small for " + a[1] + " columns with that gutter";
             }
         });
     }});

const CommandRegistrar
    kStroke("stroke",
            {"stroke NAME SWATCH WEIGHT", "strokes the named item with a swatch (\"Black\", …)",
             [](ScriptContext& c, const CommandArgs& a) -> std::string {
                 if (auto e = CheckArgs(a, 3, 3); !e.empty()) return e;
                 double weight;
                 if (!ParseReal(a[2], weight) || weight < 0)
                     return "the weight must be a number, 0 or more";
                 std::string error;
                 IDocument* doc = c.FrontDocument(error);
                 if (!doc) return error;
                 const UIDRef item = FindItemByName(doc, a[0]);
                 if (!item.IsValid()) return "no item is named '" + a[0] + "'";
                 // The swatch is resolved before the step starts, and a document with no swatch
                 // list is answered like an unknown name.
                 InterfacePtr<ISwatchList> swatches(doc, IID_ISWATCHLIST);
                 const UID swatch = swatches ? swatches->FindByName(Plain(a[1])) : kInvalidUID;
                 if (!swatch.IsValid()) return "no swatch is named '" + a[1] + "'";
                 return RunAsOneStep("Stroke", [&]() -> std::string {
                     // Two commands are needed, one for the swatch and one for the weight. Each
                     // attribute fills only the value it uses: the swatch goes with a 0, the
                     // weight with kInvalidUID.
                     for (GraphicAttribute attr :
                          {GraphicAttribute{GraphicAttribute::kStrokeSwatch, swatch, 0},
                           GraphicAttribute{GraphicAttribute::kStrokeWeight, kInvalidUID,
                                            PMReal(weight)}}) {
                         GfxApplyAttrCmd cmd;
                         cmd.SetAttribute(attr);
                         cmd.SetItemList(UIDList(item));
                         if (CmdUtils::ProcessCommand(&cmd) != kSuccess)
                             return "the stroke could not be applied";
                     }
                     return {};
                 });
             }});

const CommandRegistrar
    kTable("table",
           {"table NAME ROWS COLS [AT [HEADER FOOTER]]",
            "inserts a table into the story of the named frame (at a text index, default 0), "
            "with HEADER header rows and FOOTER footer rows among its ROWS (default none)",
            [](ScriptContext& c, const CommandArgs& a) -> std::string {
                if (auto e = CheckArgs(a, 3, 6); !e.empty()) return e;
                // The three zeros are the values used when the optional arguments are left out:
                // the table goes in at the start of the story with no header or footer rows.
                int rows, cols, at = 0, header = 0, footer = 0;
                if (!ParseInt(a[1], rows) || !ParseInt(a[2], cols) || rows < 1 || cols < 1)
                    return "ROWS and COLS must be whole numbers above 0";
                if (a.size() > 3 && (!ParseInt(a[3], at) || at < 0))
                    return "AT must be a text index";
                // Five arguments would mean a header count without a footer count. The range check
                // above allows that number, so it is refused here.
                if (a.size() == 5) return "HEADER and FOOTER go together";
                // Header and footer rows are part of ROWS, not added to it. With 4 rows, 1 and 2
                // leave one body row and pass, while 2 and 2 leave none and are refused.
                if (a.size() == 6 && (!ParseInt(a[4], header) || !ParseInt(a[5], footer) ||
                                      header < 0 || footer < 0 || header + footer >= rows))
                    return "HEADER and FOOTER must be whole numbers that leave a body row";
                std::string error;
                IDocument* doc = c.FrontDocument(error);
                if (!doc) return error;
                const UIDRef story = FrameStory(FindItemByName(doc, a[0]));
                if (!story.IsValid()) return "no text frame is named '" + a[0] + "'";
                return RunAsOneStep("Insert Table", [&]() -> std::string {
                    // The outcome is read from this variable, which InsertTable gets by address.
                    // Its return value is not used.
                    ErrorCode e = kSuccess;
                    qhost::text::InsertTable(story, at, rows, cols, 20, 50, header, footer, &e);
                    // The host refuses counts past its limits before it makes a cell.
                    if (e == kSuccess) return "";
                    const std::string why = TableErrorText(e);
                    // Errors that have no text of their own get a general message, so a failed
                    // insertion is never reported as an empty string, which would mean success.
                    return why.empty() ? "the table could not be inserted there" : why;
                });
            }});

} // namespace
} // namespace qshell

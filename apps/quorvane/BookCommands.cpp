// Script commands for longer documents: more pages, paragraph and character
// styles applied to text (and the style command's forms for cell and table
// styles, TableStyleCommands.cpp), and the document's index generated into a
// frame.

#include "FontCheck.h"
#include "ScriptCommands.h"
#include "ShellModel.h"
#include "TableStyleCommands.h"

#include "host/command/CmdUtils.h"
#include "host/model/ModelCommands.h"
#include "host/model/StyleInterfaces.h"
#include "host/model/SwatchInterfaces.h"
#include "host/object/InterfacePtr.h"
#include "host/session/IDocument.h"
#include "host/session/ISession.h"
#include "host/text/index/IndexGeneration.h"
#include "host/text/index/IndexInterfaces.h"
#include "host/text/story/ITextModel.h"
#include "host/text/story/TextIDs.h"

namespace qshell {
namespace {

// Adds pages, makes and applies styles, and generates the index in the front document. The
// handlers share one pattern: get the front document, check the arguments and look up the names
// they use, and only then change the model through RunAsOneStep, so that a wrong argument is
// reported before a step begins. Inside a step the first command that fails ends the work, and its
// message is returned; an empty string means success. Styles are found by name through FindStyle,
// both to refuse duplicates and to apply them.
std::string AddPages(IDocument* doc, int count) {
    for (int i = 0; i < count; ++i) {
        NewSpreadCmd spread(doc->GetDocDataBase(), -1, 1, 612, 792);
        if (CmdUtils::ProcessCommand(&spread) != kSuccess) return "the page could not be made";
    }
    return {};
}

const CommandRegistrar
    kPage("page", {"page add [N]", "adds N one-page spreads at the end (default 1)",
                   [](ScriptContext& c, const CommandArgs& a) -> std::string {
                       int count = 1;
                       // The size tests come before the reads of a[0] and a[1]. The range is
                       // tested even when N is absent, where count is still 1 and passes.
                       if (a.empty() || a[0] != "add" || a.size() > 2 ||
                           (a.size() == 2 && !ParseInt(a[1], count)) || count < 1 || count > 1000)
                           return "page add [N], N from 1 to 1000";
                       std::string error;
                       IDocument* doc = c.FrontDocument(error);
                       if (!doc) return error;
                       // The whole loop runs inside one step, so "page add 3" makes three spreads
                       // under the single name "New Pages".
                       return RunAsOneStep("New Pages", [&] { return AddPages(doc, count); });
                   }});

UIDRef StyleTable(IDocument* doc, StyleKind kind) {
    InterfacePtr<IWorkspace> ws(doc, IID_IWORKSPACE);
    return ws ? UIDRef(doc->GetDocDataBase(), ws->GetStyleTable(kind)) : kInvalidUIDRef;
}

// The named style and the strand it goes on: paragraph styles first.
UID FindStyle(IDocument* doc, const std::string& name, ClassID& strand) {
    // The order decides when both tables hold the name: the paragraph style is returned and the
    // character style is not reached.
    for (auto [kind, cls] : {std::pair{StyleKind::kParagraph, kParaAttrStrandBoss},
                             std::pair{StyleKind::kCharacter, kCharAttrStrandBoss}}) {
        InterfacePtr<IStyleTable> table(StyleTable(doc, kind), IID_ISTYLETABLE);
        const UID style = table ? table->FindStyleByName(Plain(name)) : kInvalidUID;
        if (style.IsValid()) {
            // Set only on a match, so a caller must test the returned UID before it uses strand.
            strand = cls;
            return style;
        }
    }
    return kInvalidUID;
}

// The optional arguments go by position, so each needs those before it: a[3] is SIZE, a[4] FAMILY
// and a[5] SWATCH. "style new para Body 12" has four arguments after the command's name less its
// own, and so sets a size but no font or colour.
std::string NewStyle(IDocument* doc, const CommandArgs& a) {
    if (a.size() < 3 || a.size() > 6 || (a[1] != "para" && a[1] != "char"))
        return "style new para|char NAME [SIZE [FAMILY [SWATCH]]]";
    UID swatch;
    // The swatch is resolved before the step starts, so a misspelt name makes no style. Without
    // SWATCH the UID keeps its initial value, which the validity test before the colour command
    // relies on.
    if (a.size() == 6) {
        InterfacePtr<ISwatchList> swatches(doc, IID_ISWATCHLIST);
        swatch = swatches ? swatches->FindByName(Plain(a[5])) : kInvalidUID;
        if (!swatch.IsValid()) return "no swatch is named '" + a[5] + "'";
    }
    // 0 stands for "no SIZE given" and ends the step early, once the style exists.
    double size = 0;
    if (a.size() >= 4 && !ParsePointSize(a[3], size))
        return std::string("SIZE must be ") + kPointSizeRange;
    if (a.size() >= 5)
        if (auto e = FontNotFound(a[4], ""); !e.empty()) return e;
    ClassID strand;
    // Looks in both tables whichever kind is being made: "style apply" takes only a name, so a
    // paragraph and a character style sharing one could not be told apart.
    if (FindStyle(doc, a[2], strand).IsValid()) return "a style is already named '" + a[2] + "'";
    return RunAsOneStep("New Style", [&]() -> std::string {
        NewStyleCmd make(
            StyleTable(doc, a[1] == "para" ? StyleKind::kParagraph : StyleKind::kCharacter),
            Plain(a[2]));
        // Success alone is not enough: the attribute commands below take item 0 of this list as
        // the style to change, so it must not be empty.
        if (CmdUtils::ProcessCommand(&make) != kSuccess || make.GetItemList().IsEmpty())
            return "the style could not be made";
        if (size <= 0) return {};
        SetStyleAttributeCmd value(kTextAttrPointSizeBoss.Get(), std::optional<PMReal>(size));
        value.SetItemList(UIDList(make.GetItemList().GetRef(0)));
        if (CmdUtils::ProcessCommand(&value) != kSuccess) return "the size could not be set";
        if (a.size() < 5) return {};
        SetStyleAttributeCmd family(kTextAttrFontFamilyBoss.Get(), Plain(a[4]));
        family.SetItemList(UIDList(make.GetItemList().GetRef(0)));
        if (CmdUtils::ProcessCommand(&family) != kSuccess) return "the font could not be set";
        if (!swatch.IsValid()) return {};
        // The fill colour attribute is given the swatch's UID as a number, not colour values,
        // hence the cast to PMReal.
        SetStyleAttributeCmd colour(kTextAttrFillColorBoss.Get(),
                                    std::optional<PMReal>(static_cast<PMReal>(swatch.Get())));
        colour.SetItemList(UIDList(make.GetItemList().GetRef(0)));
        return CmdUtils::ProcessCommand(&colour) == kSuccess ? "" : "the colour could not be set";
    });
}

std::string ApplyStyle(IDocument* doc, const CommandArgs& a) {
    // Three or five arguments only: START without END is refused.
    if (a.size() != 3 && a.size() != 5) return "style apply NAME FRAME [START END]";
    ClassID strand;
    const UID style = FindStyle(doc, a[1], strand);
    if (!style.IsValid()) return "no style is named '" + a[1] + "'";
    const UIDRef story = FrameStory(FindItemByName(doc, a[2]));
    InterfacePtr<ITextModel> model(story, IID_ITEXTMODEL);
    if (!model) return "no text frame is named '" + a[2] + "'";
    // The last position of the story thread is left out: with a span of 12 the default range is 0
    // to 11, which covers indices 0 to 10.
    int start = 0, end = model->GetPrimaryStoryThreadSpan() - 1;
    if (a.size() == 5 && (!ParseInt(a[3], start) || !ParseInt(a[4], end)))
        return "START and END must be whole numbers";
    // END may equal START, which gives an empty range; the upper limit is the same as the default
    // end.
    if (start < 0 || end < start || end > model->GetPrimaryStoryThreadSpan() - 1)
        return "START END must lie in the story's text";
    return RunAsOneStep("Apply Style", [&]() -> std::string {
        // ApplyStyle takes a length, so END itself is not included: START 2 and END 5 give length
        // 3, indices 2, 3 and 4.
        return model->ApplyStyle(start, end - start, style, strand, kFalse, kFalse) == kSuccess
                   ? ""
                   : "the style could not be applied";
    });
}

const CommandRegistrar kStyle(
    "style",
    {"style new para|char NAME [SIZE [FAMILY [SWATCH]]] | style new cell NAME [FILL [TINT]] | "
     "style new table NAME [RULE] | style apply NAME FRAME [START END] | style cells NAME FRAME "
     "ROW COL [ROWS COLS] | style table NAME FRAME",
     "makes a paragraph or character style (with a point size, a font family and a text "
     "colour), a cell style (filled with a swatch at TINT per cent) or a table style (its "
     "rules RULE points wide); applies a paragraph or character style to the text indices "
     "START..END of the named frame's story (default: all of it), a cell style to a cell area "
     "or a table style to the first table of the frame's story",
     [](ScriptContext& c, const CommandArgs& a) -> std::string {
         std::string error;
         IDocument* doc = c.FrontDocument(error);
         if (!doc) return error;
         // Must come before the general "new" test, because NewStyle accepts only para and char
         // and would answer these with its usage line.
         if (a.size() > 1 && a[0] == "new" && (a[1] == "cell" || a[1] == "table"))
             return NewTableOrCellStyle(doc, a);
         if (!a.empty() && a[0] == "new") return NewStyle(doc, a);
         if (!a.empty() && a[0] == "apply") return ApplyStyle(doc, a);
         if (!a.empty() && a[0] == "cells") return StyleCellsCommand(doc, a);
         if (!a.empty() && a[0] == "table") return StyleTableCommand(doc, a);
         return "style new ... | style apply ... | style cells ... | style table ...";
     }});

const CommandRegistrar
    kIndex("index",
           {"index generate FRAME",
            "writes the front document's index into the named frame's story, which must be "
            "empty or hold the index generated before",
            [](ScriptContext& c, const CommandArgs& a) -> std::string {
                if (a.size() != 2 || a[0] != "generate") return "index generate FRAME";
                std::string error;
                IDocument* doc = c.FrontDocument(error);
                if (!doc) return error;
                const UIDRef story = FrameStory(FindItemByName(doc, a[1]));
                if (!story.IsValid()) return "no text frame is named '" + a[1] + "'";
                InterfacePtr<IIndexUtils> utils(GetExecutionContextSession(), IID_IINDEXUTILS);
                // Missing index utilities and a document without a topic list both end as an
                // invalid reference, and so give the same message below.
                const UIDRef list =
                    utils ? utils->GetTopicListRef(::GetUIDRef(doc)) : kInvalidUIDRef;
                if (!list.IsValid()) return "the document has no index";
                return RunAsOneStep("Generate Index", [&]() -> std::string {
                    const ErrorCode e = qhost::index::GenerateIndex(list, story);
                    if (e == kSuccess) return {};
                    // GenerateIndex's invalid-parameter result is reported as a frame that holds
                    // other text, since the list and the story were both found valid before the
                    // step.
                    return e == kInvalidParameterError ? "the frame '" + a[1] + "' holds other text"
                                                       : "the index could not be generated";
                });
            }});

} // namespace
} // namespace qshell

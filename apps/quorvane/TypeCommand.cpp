// The type command: text typed at the text selection, as a user types in a
// frame. The frames show the change at once, as the screen does, so the
// story's composition is brought up to date before the next line runs.

#include "ScriptCommands.h"
#include "ShellModel.h"

#include "host/command/CmdUtils.h"
#include "host/object/InterfacePtr.h"
#include "host/session/IDocument.h"
#include "host/text/editing/TextSelection.h"
#include "host/text/story/IComposedLineStrand.h"
#include "host/text/story/ITextModel.h"
#include "host/text/story/ITextModelCmds.h"

#include <algorithm>

namespace qshell {
namespace {

// Puts typed text in place of the selected range, or at the caret, then moves the caret past it
// and recomposes the story. TypeAtSelection runs inside the step and hands back through `story`
// which story it worked on. ShowChange follows only when the step reports no failure, so lines are
// composed from the finished text.
std::string TypeAtSelection(IDocument* doc, const std::string& typed, UIDRef& story) {
    InterfacePtr<ITextSelection> selection(doc, IID_ITEXTSELECTION);
    // Exactly one target is required, because the text goes to a single range.
    if (!selection || selection->GetTargetCount() != 1)
        return "type needs a text selection or caret (select text NAME START END)";
    const TextTarget target = selection->GetTargets().front();
    story = UIDRef(doc->GetDocDataBase(), target.story);
    InterfacePtr<ITextModelCmds> cmds(story, IID_ITEXTMODELCMDS);
    InterfacePtr<ITextModel> model(story, IID_ITEXTMODEL);
    if (!cmds || !model) return "the selected story cannot be changed";
    std::string paragraphs = typed;
    // The story is given a carriage return as its paragraph end: "one\ntwo" goes in as "one\rtwo",
    // with its length unchanged.
    std::replace(paragraphs.begin(), paragraphs.end(), '\n', '\r');
    const WideString text = WideString::FromUTF8(paragraphs);
    const TextRange range = target.range;
    // An empty range is a bare caret with nothing to replace.
    auto cmd = range.IsEmpty() ? cmds->InsertCmd(range.start, text, nullptr)
                               : cmds->ReplaceCmd(range.start, range.Length(), text);
    if (!cmd || CmdUtils::ProcessCommand(cmd.get()) != kSuccess)
        return "the text could not be typed there";
    // The length is that of the converted text, not of the UTF-8 bytes: "é" typed at 10 is two
    // bytes but one character, so the caret lands at 11.
    const int32 caret = range.start + text.Length();
    selection->SelectCaret(target.story, caret);
    return {};
}

void ShowChange(const UIDRef& story) {
    InterfacePtr<ITextModel> model(story, IID_ITEXTMODEL);
    if (!model) return;
    // The cast must name the same interface as the ID asked for in QueryStrand.
    InterfacePtr<IComposedLineStrand> lines(static_cast<IComposedLineStrand*>(
        model->QueryStrand(kComposedLineStrandBoss, IID_ICOMPOSEDLINESTRAND)));
    if (lines) lines->Recompose();
}

const CommandRegistrar
    kType("type", {"type TEXT",
                   "types TEXT (\\n ends a paragraph) in place of the text selection, or at the "
                   "caret, and leaves the caret after it: one step \"Typing\"",
                   [](ScriptContext& c, const CommandArgs& a) -> std::string {
                       if (auto e = CheckArgs(a, 1, 1); !e.empty()) return e;
                       std::string error;
                       IDocument* doc = c.FrontDocument(error);
                       if (!doc) return error;
                       UIDRef story;
                       std::string failure = RunAsOneStep(
                           "Typing", [&] { return TypeAtSelection(doc, a[0], story); });
                       if (failure.empty()) ShowChange(story);
                       return failure;
                   }});

} // namespace
} // namespace qshell

// Script commands that open, create, save and close documents, and undo and redo.

#include "ScriptCommands.h"
#include "ShellModel.h"

#include "host/object/InterfacePtr.h"
#include "host/session/Application.h"
#include "host/session/IDocument.h"
#include "host/text/story/IComposedLineStrand.h"
#include "host/text/story/ITextModel.h"
#include "host/text/story/StoryInterfaces.h"

namespace qshell {
namespace {

// Backs the script's new, open, save, close, undo and redo with calls on the host application.
// Each command is a namespace-scope registrar holding its name, its usage and help text, and a
// function that returns an empty string on success and the reason otherwise. The functions check
// the argument count first, then find the front document where they need one, and only then act.
// Undo and redo share UndoOrRedo, which finishes by bringing the composed lines up to date through
// ShowChanges.
std::string Expect(const CommandArgs& args, std::size_t min, std::size_t max) {
    return CheckArgs(args, min, max);
}

// The folder a document is saved into is made when missing; a parent that is
// a file or may not be written is the user's to mend, not a crash.
std::string MakeFolderFor(const std::filesystem::path& path) {
    // A path without a folder part, such as a bare file name, leaves nothing to make.
    if (!path.has_parent_path()) return {};
    std::error_code error;
    // The error_code overload reports a failure as a value instead of throwing. It returns false
    // for a folder that exists already, so the error is tested below and not the result.
    std::filesystem::create_directories(path.parent_path(), error);
    if (!error) return {};
    return "cannot make the folder " + path.parent_path().string() + ": " + error.message();
}

const CommandRegistrar kNew("new", {"new [NAME]", "creates a document and brings it to the front",
                                    [](ScriptContext& c, const CommandArgs& a) -> std::string {
                                        if (auto e = Expect(a, 0, 1); !e.empty()) return e;
                                        return c.app.NewDocument(a.empty() ? "Untitled" : a[0])
                                                   ? ""
                                                   : "the document could not be created";
                                    }});

const CommandRegistrar
    kOpen("open", {"open PATH", "opens a document and brings it to the front",
                   [](ScriptContext& c, const CommandArgs& a) -> std::string {
                       if (auto e = Expect(a, 1, 1); !e.empty()) return e;
                       std::string error;
                       // The host fills in the reason, which goes to the script as it stands.
                       return c.app.OpenDocument(c.Resolve(a[0]).string(), &error) ? "" : error;
                   }});

const CommandRegistrar kSave("save", {"save PATH", "saves the front document",
                                      [](ScriptContext& c, const CommandArgs& a) -> std::string {
                                          if (auto e = Expect(a, 1, 1); !e.empty()) return e;
                                          std::string error;
                                          IDocument* doc = c.FrontDocument(error);
                                          if (!doc) return error;
                                          auto path = c.Resolve(a[0]);
                                          // The folder is made only once a front document is
                                          // known, so a save with nothing open leaves no new
                                          // folder on disk.
                                          if (auto e = MakeFolderFor(path); !e.empty()) return e;
                                          // Zero means saved here, unlike the true of
                                          // OpenDocument. The host may give no reason, and an
                                          // empty return would count as success, so a general text
                                          // takes its place.
                                          if (c.app.SaveDocument(doc, path.string(), &error) != 0)
                                              return error.empty()
                                                         ? "the document could not be saved"
                                                         : error;
                                          return {};
                                      }});

const CommandRegistrar kClose("close", {"close", "closes the front document",
                                        [](ScriptContext& c, const CommandArgs& a) -> std::string {
                                            if (auto e = Expect(a, 0, 0); !e.empty()) return e;
                                            std::string error;
                                            IDocument* doc = c.FrontDocument(error);
                                            if (!doc) return error;
                                            if (c.app.CloseDocument(doc) != kSuccess)
                                                return "the document is being closed already";
                                            return {};
                                        }});

// The frames show what an undo or redo changed at once, as the screen does:
// each story's composition is brought up to date (at no cost where it is).
void ShowChanges(IDocument* doc) {
    IDataBase* db = doc->GetDocDataBase();
    InterfacePtr<IStoryList> stories(db, db->GetRootUID(), IID_ISTORYLIST);
    // A database without a story list ends the loop before its first pass.
    for (int32 i = 0; stories && i < stories->GetAllTextModelCount(); ++i) {
        InterfacePtr<ITextModel> model(stories->GetNthTextModelUID(i), IID_ITEXTMODEL);
        InterfacePtr<IComposedLineStrand> lines(
            model ? static_cast<IComposedLineStrand*>(
                        model->QueryStrand(kComposedLineStrandBoss, IID_ICOMPOSEDLINESTRAND))
                  : nullptr);
        // A story without a model or without composed lines is passed over, and the others are
        // still brought up to date.
        if (lines) lines->Recompose();
    }
}

// Takes the steps one at a time through the command processor, on the front document's database.
// Without a count it takes one step.
std::string UndoOrRedo(ScriptContext& c, const CommandArgs& a, bool undo) {
    if (auto e = Expect(a, 0, 1); !e.empty()) return e;
    int times = 1;
    if (!a.empty()) {
        // "undo 0" and "undo two" are both refused here, before the document is touched.
        if (!ParseInt(a[0], times) || times < 1)
            return "the count must be a whole number from 1, not '" + a[0] + "'";
    }
    std::string error;
    IDocument* doc = c.FrontDocument(error);
    if (!doc) return error;
    for (int i = 0; i < times; ++i) {
        auto& p = c.app.Processor();
        if ((undo ? p.Undo(doc->GetDocDataBase()) : p.Redo(doc->GetDocDataBase())) != 0)
            return undo ? "nothing to undo" : "nothing to redo";
    }
    // Composing waits until the last step is taken, so "undo 5" brings the stories up to date once
    // and not five times.
    ShowChanges(doc);
    return {};
}

const CommandRegistrar
    kUndo("undo", {"undo [N]", "undoes the last N steps of the front document",
                   [](ScriptContext& c, const CommandArgs& a) { return UndoOrRedo(c, a, true); }});
const CommandRegistrar
    kRedo("redo", {"redo [N]", "redoes N undone steps of the front document",
                   [](ScriptContext& c, const CommandArgs& a) { return UndoOrRedo(c, a, false); }});

} // namespace
} // namespace qshell

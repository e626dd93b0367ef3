/*
 * Builds the command that follows a text style edit: running it walks the document's story list
 * and resets each story's composed lines, without checking which stories use the style.
 */
#include "host/compose/TextStyleEdit.h"

#include "host/object/IDataBase.h"
#include "host/object/InterfacePtr.h"
#include "host/text/story/IComposedLineStrand.h"
#include "host/text/story/ITextModel.h"
#include "host/text/story/StoryInterfaces.h"
#include "host/text/story/TextIDs.h"

namespace {

// Every story's composition is recorded as changed (its before-image makes
// undo and redo start it afresh too) and set again on its next use.
ErrorCode RecomposeStories(IDataBase* db) {
    InterfacePtr<IStoryList> stories(db, db->GetRootUID(), IID_ISTORYLIST);
    // A document without a story list has nothing to set again, so this counts as success.
    if (!stories) return kSuccess;
    for (int32 i = 0; i < stories->GetAllTextModelCount(); ++i) {
        InterfacePtr<ITextModel> model(stories->GetNthTextModelUID(i), IID_ITEXTMODEL);
        if (!model) continue;
        InterfacePtr<IComposedLineStrand> wax(static_cast<IComposedLineStrand*>(
            model->QueryStrand(kComposedLineStrandBoss, IID_ICOMPOSEDLINESTRAND)));
        if (!wax) continue;
        // Must come before the reset, so that the before-image holds the composition as it was.
        wax->PreDirty();
        wax->TextReset(0);
    }
    return kSuccess;
}

} // namespace

namespace TextStyleUtils {

std::unique_ptr<ICommand> CreateEditTextStyleCmd(const IPMUnknown* style, int32, int32) {
    IDataBase* db = style ? ::GetDataBase(style) : nullptr;
    if (!db) return nullptr;
    // The action captures only the database, so it doesn't need `style` to stay alive, but the
    // database must outlive the command.
    auto cmd = std::make_unique<FunctionCommand>(
        PMString("Edit Text Style", PMString::kDontTranslateDuringCall), kEditTextStyleCmdBoss,
        [db] { return RecomposeStories(db); });
    cmd->SetItemList(UIDList(::GetUIDRef(style)));
    return cmd;
}

} // namespace TextStyleUtils

#include "host/text/story/TextOpsSupport.h"

#include "host/command/CmdUtils.h"
#include "host/text/story/AnchoredItems.h"
#include "host/text/story/ITextModelCmds.h"

namespace qhost::text::ops {

[[nodiscard]] ErrorCode Run(const char* name, ClassID message, const UIDRef& item,
                            std::function<ErrorCode()> f) {
    FunctionCommand cmd(PMString(name, PMString::kDontTranslateDuringCall), message,
                        [f = std::move(f)]() { return RunDeletingUnanchoredItems(f); });
    if (item.IsValid()) cmd.SetItemList(UIDList(item));
    return CmdUtils::ProcessCommand(&cmd);
}

// An edit of a story's text that its observers hear with the range it touched,
// as they hear the text model's own commands (vertical ruby lays out that range).
[[nodiscard]] ErrorCode RunTextEdit(const char* name, const UIDRef& story, const TextRange& touched,
                                    std::function<ErrorCode()> f) {
    TextModelCommand cmd(PMString(name, PMString::kDontTranslateDuringCall), kTextChangedMessage,
                         touched, [f = std::move(f)]() { return RunDeletingUnanchoredItems(f); });
    cmd.SetItemList(UIDList(story));
    return CmdUtils::ProcessCommand(&cmd);
}

InterfacePtr<IAttributeStrand> Strand(const ITextModel& model, ClassID cls) {
    return InterfacePtr<IAttributeStrand>(
        static_cast<IAttributeStrand*>(model.QueryStrand(cls, IID_IATTRIBUTESTRAND)));
}

} // namespace qhost::text::ops

#include "styles/StoryTextOperations.h"

#include "host/command/CmdUtils.h"
#include "host/object/InterfacePtr.h"
#include "host/text/ITextModel.h"
#include "host/text/ITextModelCmds.h"
#include "host/text/TextOps.h"
#include "host/text/ThreadCommands.h"

#include <algorithm>

namespace {

bool HoldsObjectAnchor(const ITextModel* model, const TextRange& range) {
    const auto& units = model->GetText().Units();
    return std::any_of(units.begin() + range.start, units.begin() + range.end, [](char16_t u) {
        return u == kTextChar_Table || u == kTextChar_FootnoteMarker;
    });
}

TextRange Clamped(const TextRange& r, int32 length) {
    const int32 start = std::clamp(r.start, 0, length);
    return TextRange(start, std::clamp(r.end, start, length));
}

} // namespace

ErrorCode CopyStoryRange(const UIDRef& sourceStory, const UIDRef& destinationStory,
                         const TextRange& source, const TextRange& destination, bool16) {
    InterfacePtr<ITextModel> from(sourceStory, IID_ITEXTMODEL);
    InterfacePtr<ITextModel> to(destinationStory, IID_ITEXTMODEL);
    InterfacePtr<ITextModelCmds> cmds(destinationStory, IID_ITEXTMODELCMDS);
    if (!from || !to || !cmds) return kFailure;
    const TextRange copied = Clamped(source, from->TotalLength());
    if (HoldsObjectAnchor(from, copied)) return kFailure;
    qhost::text::TextClipping clip;
    if (!copied.IsEmpty() && qhost::text::CopyText(from, copied, clip) != kSuccess) return kFailure;
    // The final paragraph end of a thread is never replaced.
    const TextRange replaced = Clamped(destination, to->TotalLength() - 1);
    if (HoldsObjectAnchor(to, replaced)) return kFailure;
    if (!replaced.IsEmpty()) {
        auto cmd = cmds->DeleteCmd(replaced.start, replaced.Length());
        if (!cmd || CmdUtils::ProcessCommand(cmd.get()) != kSuccess) return kFailure;
    }
    if (clip.text.IsEmpty()) return kSuccess;
    return qhost::text::PasteText(to, replaced.start, clip);
}

ErrorCode ProcessTextUtilityCommand(const UIDRef& source, const UIDRef& targetStory, bool16) {
    InterfacePtr<ITextModel> from(source, IID_ITEXTMODEL);
    InterfacePtr<ITextModel> to(targetStory, IID_ITEXTMODEL);
    if (!from || !to) return kFailure;
    const TextRange whole(0, from->GetPrimaryStoryThreadSpan() - 1);
    return qhost::text::MoveStoryText(source, whole, targetStory,
                                      to->GetPrimaryStoryThreadSpan() - 1);
}

#include "frame/observer/GlobleObserver.h"

#include "chinese/ChineseServices.h"
#include "frame/ui/WidgetUtils.h"
#include "host/command/CmdUtils.h"
#include "host/command/ICommand.h"
#include "host/model/ModelIDs.h"
#include "host/session/ISession.h"
#include "host/text/story/ITextModelCmds.h"
#include "host/text/story/StoryInterfaces.h"
#include "host/text/story/TextIDs.h"
#include "host/ui/Alerts.h"
#include "items/FrameServices.h"
#include "plugin/ImplementationList.h"

#include <tuple>

namespace {

// The host tells of every page-item change on the document's subject with
// the changing command; undo and redo come with their own undo state.
constexpr PMIID kPageItemProtocol = IID_IDOCUMENTCHANGED;

InterfacePtr<ISubject> SessionSubject() {
    return InterfacePtr<ISubject>(GetExecutionContextSession(), IID_ISUBJECT);
}

IDocument* ContextDocument() {
    ISession* session = GetExecutionContextSession();
    IActiveContext* context = session ? session->GetActiveContext() : nullptr;
    return context ? context->GetContextDocument() : nullptr;
}

bool IsDoneCommand(const ClassID& change, void* changedBy) {
    if (!changedBy || change == kUndoChangeMessage || change == kRedoChangeMessage) return false;
    const auto* cmd = static_cast<const ICommand*>(changedBy);
    return cmd->GetUndoState() == ICommand::kNotUndoing && cmd->GetCommandStatus() == kSuccess;
}

// Only commands that move, size or reshape page items can leave a bound
// item out of line; text edits and the like never do.
bool ChangesItemGeometry(const ICommand* cmd) {
    const ClassID kind = cmd->GetCommandClass();
    return kind == kTransformPageItemsCmdBoss || kind == kResizeItemsCmdBoss ||
           kind == kFitFrameToContentCmdBoss || kind == kSetItemAttributeCmdBoss;
}

// Runs the step in an abortable sequence of that name; rolled back unless it returns 0.
template <class Step> void RunNamedStep(const char* name, Step step) {
    ICommandSequence* seq = CmdUtils::BeginAbortableCmdSeq();
    if (!seq) return;
    SequenceMark mark = CmdUtils::SetSequenceMark(seq);
    seq->SetName(PMString(name, PMString::kDontTranslateDuringCall));
    const int32 result = step();
    std::ignore = CmdUtils::EndCommandSequence(seq); // fails only when no longer open
    if (result != kSuccess) CmdUtils::RollBackCommandSequence(seq, mark);
}

} // namespace

GlobleObserver::~GlobleObserver() = default;

void GlobleObserver::AutoAttach() {
    if (auto subject = SessionSubject()) AttachToSubject(this, subject, IID_IACTIVECONTEXT);
    FollowFrontDocument();
}

void GlobleObserver::AutoDetach() {
    if (auto subject = SessionSubject()) DetachFromSubject(this, subject, IID_IACTIVECONTEXT);
    if (current_) {
        DetachFromDocument(current_);
        current_.reset();
    }
}

void GlobleObserver::Update(const ClassID& theChange, ISubject* theSubject, const PMIID& protocol,
                            void* changedBy) {
    if (protocol == IID_IACTIVECONTEXT) {
        if (theChange == kActiveDocumentChangedMessage) FollowFrontDocument();
    } else if (protocol == kPageItemProtocol) {
        if (!IsDoneCommand(theChange, changedBy)) return;
        const auto* cmd = static_cast<const ICommand*>(changedBy);
        if (ChangesItemGeometry(cmd) && HasBoundDependants(cmd->GetItemList()))
            UpdateBindings(cmd->GetItemList());
    } else if (protocol == IID_ITEXTMODEL && theSubject) {
        // Undo and redo bring the offsets back with the text.
        if (!IsDoneCommand(theChange, changedBy)) return;
        const auto* edit = dynamic_cast<const TextModelCommand*>(static_cast<ICommand*>(changedBy));
        RelayoutStory(GetUIDRef(theSubject), edit ? &edit->GetTouchedRange() : nullptr);
    }
}

void GlobleObserver::FollowFrontDocument() {
    IDocument* front = ContextDocument();
    if (front == current_.get()) return;
    if (current_) DetachFromDocument(current_);
    if (front) {
        front->AddRef();
        current_.reset(front);
        AttachToDocument(front);
    } else {
        current_.reset();
    }
}

void GlobleObserver::AttachToDocument(IDocument* document) {
    if (!document) return;
    InterfacePtr<ISubject> subject(document, IID_ISUBJECT);
    if (subject) AttachToSubject(this, subject, kPageItemProtocol);
    AttachToRubyStories(document);
}

void GlobleObserver::DetachFromDocument(IDocument* document) {
    if (!document) return;
    InterfacePtr<ISubject> subject(document, IID_ISUBJECT);
    if (subject) DetachFromSubject(this, subject, kPageItemProtocol);
    DetachFromRubyStories(this, document);
}

void GlobleObserver::AttachToRubyStories(IDocument* document) {
    InterfacePtr<IStoryList> stories(document, IID_ISTORYLIST);
    if (!stories) return;
    for (int32 i = 0; i < stories->GetUserAccessibleStoryCount(); ++i) {
        const UIDRef story = stories->GetNthUserAccessibleStoryUID(i);
        InterfacePtr<IVRubyData> ruby(story, IID_IVRUBYDATA);
        if (!ruby || ruby->IsMode0()) continue;
        InterfacePtr<ISubject> subject(story, IID_ISUBJECT);
        if (subject) AttachToSubject(this, subject, IID_ITEXTMODEL);
    }
}

void GlobleObserver::UpdateBindings(const UIDList& changed) {
    const UIDList items = changed; // the command's list may go while we work
    // Our own changes must not come back here: watch nothing while the step runs.
    InterfacePtr<IDocument> document = current_;
    DetachFromDocument(document);
    RunNamedStep("BindObject", [this, &items] { return UpdateBoundItems(this, items); });
    // The step may have closed nothing, but the front may have moved meanwhile.
    if (document && document == current_) AttachToDocument(document);
}

void GlobleObserver::RelayoutStory(const UIDRef& story, const TextRange* touched) {
    // Runs inside the edit's own step, so that undo takes both back at once.
    int32 result = kSuccess;
    RunNamedStep("Vruby", [&] {
        result = touched ? RelayoutVerticalRuby(this, story, *touched)
                         : RelayoutVerticalRuby(this, story);
        return result;
    });
    if (result != kSuccess)
        CAlert::InformationAlert(PMString("The vertical ruby of the story could not be laid out "
                                          "again; the story is no longer followed.",
                                          PMString::kDontTranslateDuringCall));
}

CREATE_PMINTERFACE(GlobleObserver, kGlobleObserverImpl);

/*
 * Keeps one observer attached to the session's active context and to the text selection of
 * whichever document is in front. Attach starts both, FollowFront moves the second when the front
 * document changes, and Detach ends both; the static tests let the observer tell the two kinds of
 * notification apart.
 */
#include "chinese/RubySelectionWatch.h"

#include "frame/document/FrontDocumentUtils.h"
#include "frame/ui/WidgetUtils.h"
#include "host/session/IDocument.h"
#include "host/session/ISession.h"
#include "host/session/SessionIDs.h"
#include "host/text/story/TextIDs.h"

namespace {
InterfacePtr<ISubject> SessionSubject() {
    return InterfacePtr<ISubject>(GetExecutionContextSession(), IID_ISUBJECT);
}
} // namespace

void RubySelectionWatch::Attach(IObserver* observer) {
    if (auto session = SessionSubject()) AttachToSubject(observer, session, IID_IACTIVECONTEXT);
    FollowFront(observer);
}

void RubySelectionWatch::Detach(IObserver* observer) {
    if (auto session = SessionSubject()) DetachFromSubject(observer, session, IID_IACTIVECONTEXT);
    // Detaches from the document stored when it was attached, which need not be the front one any
    // more.
    if (document_) DetachFromSubject(observer, document_, IID_ITEXTSELECTION);
    document_.reset();
}

void RubySelectionWatch::FollowFront(IObserver* observer) {
    InterfacePtr<ISubject> front(GetFrontDocument(), IID_ISUBJECT);
    // The same document, or none before and now, needs no second attach.
    if (front.get() == document_.get()) return;
    if (document_) DetachFromSubject(observer, document_, IID_ITEXTSELECTION);
    document_ = front;
    if (document_) AttachToSubject(observer, document_, IID_ITEXTSELECTION);
}

bool RubySelectionWatch::IsContextChange(const ClassID& change, const PMIID& protocol) {
    return protocol == IID_IACTIVECONTEXT && change == kActiveDocumentChangedMessage;
}

bool RubySelectionWatch::IsSelectionChange(const PMIID& protocol) {
    return protocol == IID_ITEXTSELECTION;
}

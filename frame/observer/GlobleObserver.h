#pragma once
// The global document observer on the session: it follows the front
// document, re-evaluates bindings after page items change ("BindObject") and
// lays out the vertical ruby of watched stories after their text changes
// ("Vruby").
//
// It holds the document it watches by a counted reference, never by a bare
// pointer: a document closed while watched stays a valid object (detached
// from its database) until the observer has left it.

#include "frame/FrameIDs.h"
#include "host/command/ISubject.h"
#include "host/object/InterfacePtr.h"
#include "host/session/IDocument.h"
#include "host/text/story/TextTypes.h"

class GlobleObserver : public CObserver {
public:
    ~GlobleObserver() override;
    void Update(const ClassID& theChange, ISubject* theSubject, const PMIID& protocol,
                void* changedBy) override;
    void AutoAttach() override;
    void AutoDetach() override;

    void AttachToDocument(IDocument* document);
    void DetachFromDocument(IDocument* document);
    void AttachToRubyStories(IDocument* document);

    // The document it is attached to, or null.
    IDocument* CurrentDocument() const { return current_.get(); }

private:
    void FollowFrontDocument();
    void UpdateBindings(const UIDList& changed);
    // touched: the range an edit changed; null lays out the whole story.
    void RelayoutStory(const UIDRef& story, const TextRange* touched);

    InterfacePtr<IDocument> current_;
};

#pragma once
// IDs of the session area: the session and document bosses, their interfaces
// and the change messages of the active context.

#include "host/object/HostIDs.h"

namespace qhost::ids {
constexpr uint32 S = kSessionBase;
}

constexpr ClassID kSessionBoss = qhost::ids::S + 1;
constexpr ClassID kDocBoss = qhost::ids::S + 2;
constexpr ClassID kSessionWorkspaceBoss = qhost::ids::S + 3;

constexpr PMIID IID_ISESSION = qhost::ids::S + 1;
constexpr PMIID IID_IACTIVECONTEXT = qhost::ids::S + 2;
constexpr PMIID IID_IDOCUMENT = qhost::ids::S + 3;
constexpr PMIID IID_ISTARTUPSHUTDOWN = qhost::ids::S + 4;
constexpr PMIID IID_IK2SERVICEPROVIDER = qhost::ids::S + 5;
constexpr PMIID IID_IDOCUMENTLIST = qhost::ids::S + 6;
// The application's interface on the session boss (ISession::QueryApplication);
// the user interface implements it, so its ID stands among the interface's.
constexpr PMIID IID_IAPPLICATION = qhost::ids::kUIBase + 33;

constexpr ImplementationID kSessionImpl = qhost::ids::S + 1;
constexpr ImplementationID kDocumentImpl = qhost::ids::S + 2;
constexpr ImplementationID kDocumentListImpl = qhost::ids::S + 3;

// Broadcast on the session's subject (protocol IID_IACTIVECONTEXT) when the
// front document changes; changedBy is the new front document's IDocument or null.
constexpr ClassID kActiveDocumentChangedMessage = qhost::ids::S + 20;
// Broadcast on the session's subject (protocol IID_IDOCUMENTLIST) when a
// document is created, opened, saved or closed; changedBy is its IDocument.
constexpr ClassID kDocumentCreatedMessage = qhost::ids::S + 21;
constexpr ClassID kDocumentOpenedMessage = qhost::ids::S + 22;
constexpr ClassID kDocumentSavedMessage = qhost::ids::S + 23;
constexpr ClassID kDocumentClosingMessage = qhost::ids::S + 24;

constexpr ServiceID kStartupShutdownService = qhost::ids::S + 1;

#pragma once
// The session: the running application as the plug-in sees it.

#include "host/object/IPMUnknown.h"
#include "host/session/SessionIDs.h"

class IApplication;
class IDocument;
class ImplementationRegistry;

class IActiveContext {
public:
    virtual ~IActiveContext() = default;
    // The front document, or null.
    virtual IDocument* GetContextDocument() const = 0;
};

class ISession : public IPMUnknown {
public:
    static constexpr PMIID kDefaultIID = IID_ISESSION;

    virtual IActiveContext* GetActiveContext() const = 0;
    // Null before the session is up: a plug-in registers nothing then.
    virtual ImplementationRegistry* GetImplementationRegistry() const = 0;
    // The application (its open documents, its dialog and panel managers),
    // with a reference; null when the session runs without a user interface.
    virtual IApplication* QueryApplication() const = 0;
};

// The session of the running application, or null when none runs.
ISession* GetExecutionContextSession();

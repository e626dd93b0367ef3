#pragma once
// The application as the session offers it (ISession::QueryApplication): its
// open documents, and the managers of its dialogs and panels, which the user
// interface provides.

#include "host/object/IPMUnknown.h"
#include "host/session/SessionIDs.h"

class IDialogMgr;
class IDocumentList;
class IPanelMgr;

class IApplication : public IPMUnknown {
public:
    static constexpr PMIID kDefaultIID = IID_IAPPLICATION;
    // With a reference; null when the session lacks them.
    virtual IDialogMgr* QueryDialogMgr() const = 0;
    virtual IPanelMgr* QueryPanelManager() const = 0;
    virtual IDocumentList* QueryDocumentList() const = 0;
};

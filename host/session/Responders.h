#pragma once
// Responders: the host announces moments of the document lifecycle as
// signals (by service ID) to every responder whose service provider lists
// that ID. A responder is made afresh for each signal and told through the
// signal manager which signal it is and what it concerns.

#include "host/base/K2Vector.h"
#include "host/base/PMString.h"
#include "host/base/UID.h"
#include "host/object/IPMUnknown.h"
#include "host/session/IStartupShutdownService.h"
#include "host/session/SessionIDs.h"

constexpr PMIID IID_IRESPONDER = qhost::ids::S + 0x47;

// The signals of this host. The first two carry a document, the last a page item.
constexpr ServiceID kAfterNewDocSignalResponderService = 3596;
constexpr ServiceID kAfterOpenDocSignalResponderService = 3599;
constexpr ServiceID kAfterSaveDocSignalResponderService = 80386;
constexpr ServiceID kNewPageItemSignalResponderService = 11265;

// What a responder is told.
class ISignalMgr {
public:
    virtual ~ISignalMgr() = default;
    virtual ServiceID GetServiceID() const = 0;
    // The document of a document signal (its root); invalid for other signals.
    virtual UIDRef GetDocument() const = 0;
    // The page item of a page-item signal; invalid for other signals.
    virtual UIDRef GetPageItem() const = 0;
};

class IResponder : public IPMUnknown {
public:
    static constexpr PMIID kDefaultIID = IID_IRESPONDER;
    virtual void Respond(ISignalMgr* signal) = 0;
};

class CResponder : public IResponder {};

// The host's base for service providers that list several service IDs.
class CServiceProvider : public IK2ServiceProvider {
public:
    virtual PMString GetName() const = 0;
    virtual bool16 IsDefaultServiceProvider() const { return kFalse; }
    virtual int32 GetInstantiationPolicy() const { return 0; }
    virtual bool16 HasMultipleIDs() const { return kFalse; }
};

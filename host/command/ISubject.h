#pragma once
// Subjects tell their observers of changes, synchronously, after each
// command. Observers may attach and detach while being told.

#include "host/object/HostIDs.h"
#include "host/object/IPMUnknown.h"

class IObserver;

class ISubject : public IPMUnknown {
public:
    static constexpr PMIID kDefaultIID = IID_ISUBJECT;

    // The subject holds a reference on the observer's boss while attached,
    // except when the observer is on the subject's own boss.
    virtual void AttachObserver(IObserver* observer, PMIID protocol,
                                PMIID observerIID = IID_IOBSERVER) = 0;
    virtual void DetachObserver(IObserver* observer, PMIID protocol,
                                PMIID observerIID = IID_IOBSERVER) = 0;
    virtual bool IsAttached(IObserver* observer, PMIID protocol,
                            PMIID observerIID = IID_IOBSERVER) const = 0;
    // Calls Update on every observer attached for the protocol.
    virtual void Change(ClassID theChange, PMIID protocol, void* changedBy = nullptr) = 0;
    virtual int32 ObserverCount() const = 0;
};

class IObserver : public IPMUnknown {
public:
    static constexpr PMIID kDefaultIID = IID_IOBSERVER;

    virtual void AutoAttach() {}
    virtual void AutoDetach() {}
    virtual void Update(const ClassID& theChange, ISubject* theSubject, const PMIID& protocol,
                        void* changedBy) = 0;
};

// The host's observer base for implementations.
class CObserver : public IObserver {
public:
    void Update(const ClassID&, ISubject*, const PMIID&, void*) override {}
};

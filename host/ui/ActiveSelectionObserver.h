#pragma once
// The base of observers that follow the user's selection as well as their
// widgets. The selection callbacks do nothing until the host's selection
// tells them of changes.

#include "host/command/ISubject.h"

class ActiveSelectionObserver : public CObserver {
public:
    explicit ActiveSelectionObserver(PMIID observerIID = IID_IOBSERVER)
        : observerIID_(observerIID) {}
    void AutoAttach() override {}
    void AutoDetach() override {}
    void Update(const ClassID&, ISubject*, const PMIID&, void*) override {}
    virtual void HandleSelectionChanged() {}
    PMIID GetObserverIID() const { return observerIID_; }

private:
    PMIID observerIID_;
};

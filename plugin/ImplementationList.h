#pragma once
// The plug-in's implementation records. Each implementation class adds its
// record from its own source file while the library loads; the plug-in hands
// the list to the host when it registers.

#include "host/object/ImplementationRegistry.h"

struct ImplementationListEntry {
    ImplementationRecord record;
    ImplementationListEntry* next = nullptr;
};

// The head of the list; entries are added at the head.
ImplementationListEntry*& ImplementationListHead();

struct ImplementationListRegistrar {
    explicit ImplementationListRegistrar(ImplementationListEntry& entry) {
        entry.next = ImplementationListHead();
        ImplementationListHead() = &entry;
    }
};

#define QV_IMPL_CONCAT2(a, b) a##b
#define QV_IMPL_CONCAT(a, b) QV_IMPL_CONCAT2(a, b)
// __COUNTER__ rather than __LINE__ names the statics: two registrations on
// the same line of two files stay apart when a unity build joins the files.
#define QV_REGISTER(Impl, id, persistent) QV_REGISTER_NUMBERED(Impl, id, persistent, __COUNTER__)
#define QV_REGISTER_NUMBERED(Impl, id, persistent, n)                                              \
    static ImplementationListEntry QV_IMPL_CONCAT(implEntry_,                                      \
                                                  n){qhost::MakeRecord<Impl>(id, persistent)};     \
    static const ImplementationListRegistrar QV_IMPL_CONCAT(implRegistrar_,                        \
                                                            n)(QV_IMPL_CONCAT(implEntry_, n))

// Registers an implementation class under its implementation ID.
#define CREATE_PMINTERFACE(Impl, id) QV_REGISTER(Impl, id, false)
// The same for a persistent implementation: its record carries a read-write function.
#define CREATE_PERSIST_PMINTERFACE(Impl, id) QV_REGISTER(Impl, id, true)

#pragma once
// The registry of implementation factories: the host's own and those the
// plug-in hands over while it registers. An implementation with a read-write
// function is persistent: its data is saved with its object and imaged for undo.

#include "host/base/IDs.h"

#include <cstddef>
#include <unordered_map>
#include <vector>

class IPMUnknown;
class IPMStream;

using CreateProc = IPMUnknown* (*)();
using DestroyProc = void (*)(IPMUnknown*);
using SizeProc = std::size_t (*)();
using ReadWriteProc = void (*)(IPMUnknown*, IPMStream*, ImplementationID);

struct ImplementationRecord {
    ImplementationID id;
    CreateProc create = nullptr;
    DestroyProc destroy = nullptr;
    SizeProc size = nullptr;
    ReadWriteProc readWrite = nullptr; // null: not persistent
};

class ImplementationRegistry {
public:
    // Refuses an incomplete record or an ID registered already.
    [[nodiscard]] ErrorCode Register(PluginID owner, const ImplementationRecord& record);
    const ImplementationRecord* Find(ImplementationID id) const;
    PluginID OwnerOf(ImplementationID id) const;
    std::size_t Count() const { return records_.size(); }
    std::vector<ImplementationRecord> RecordsOf(PluginID owner) const;

private:
    struct Entry {
        PluginID owner;
        ImplementationRecord record;
    };
    std::unordered_map<ImplementationID, Entry> records_;
};

namespace qhost {

// The host's own implementations register themselves into this list from their
// source files; every new session hands the list to its registry.
std::vector<ImplementationRecord>& HostImplementations();

template <class Impl> ImplementationRecord MakeRecord(ImplementationID id, bool persistent) {
    ImplementationRecord r;
    r.id = id;
    r.create = []() -> IPMUnknown* { return new Impl(); };
    r.destroy = [](IPMUnknown* p) { delete static_cast<Impl*>(p); };
    r.size = []() -> std::size_t { return sizeof(Impl); };
    if (persistent)
        r.readWrite = [](IPMUnknown* p, IPMStream* s, ImplementationID prop) {
            static_cast<Impl*>(p)->ReadWrite(s, prop);
        };
    return r;
}

struct HostImplementationRegistrar {
    HostImplementationRegistrar(const ImplementationRecord& r) {
        HostImplementations().push_back(r);
    }
};

} // namespace qhost

#define QHOST_CONCAT2(a, b) a##b
#define QHOST_CONCAT(a, b) QHOST_CONCAT2(a, b)
// Registers a host implementation class under its implementation ID. The
// static is named by __COUNTER__ so that files joined by a unity build keep
// their registrations apart.
#define HOST_IMPLEMENTATION(Impl, id)                                                              \
    static const qhost::HostImplementationRegistrar QHOST_CONCAT(hostImpl_, __COUNTER__)(          \
        qhost::MakeRecord<Impl>(id, false))
#define HOST_PERSISTENT_IMPLEMENTATION(Impl, id)                                                   \
    static const qhost::HostImplementationRegistrar QHOST_CONCAT(hostImpl_, __COUNTER__)(          \
        qhost::MakeRecord<Impl>(id, true))

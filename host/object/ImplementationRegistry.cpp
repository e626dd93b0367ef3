/*
 * Maps each implementation ID to its factory record and the plug-in that owns it. The host's own
 * records gather in a separate process-wide list.
 */
#include "host/object/ImplementationRegistry.h"

ErrorCode ImplementationRegistry::Register(PluginID owner, const ImplementationRecord& record) {
    if (!record.id.IsValid() || !record.create || !record.destroy) return kInvalidParameterError;
    // try_emplace leaves an existing entry untouched, so the first registration of an ID wins.
    auto [it, inserted] = records_.try_emplace(record.id, Entry{owner, record});
    return inserted ? kSuccess : kFailure;
}

const ImplementationRecord* ImplementationRegistry::Find(ImplementationID id) const {
    auto it = records_.find(id);
    return it == records_.end() ? nullptr : &it->second.record;
}

PluginID ImplementationRegistry::OwnerOf(ImplementationID id) const {
    auto it = records_.find(id);
    return it == records_.end() ? PluginID() : it->second.owner;
}

std::vector<ImplementationRecord> ImplementationRegistry::RecordsOf(PluginID owner) const {
    std::vector<ImplementationRecord> out;
    for (const auto& [id, entry] : records_)
        if (entry.owner == owner) out.push_back(entry.record);
    return out;
}

namespace qhost {
std::vector<ImplementationRecord>& HostImplementations() {
    // Built on the first call, so registrars running during static initialization find it ready
    // whatever the order of source files.
    static std::vector<ImplementationRecord> list;
    return list;
}
} // namespace qhost

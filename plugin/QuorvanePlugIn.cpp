#include "plugin/QuorvanePlugIn.h"

#include "host/session/ISession.h"
#include "plugin/ImplementationList.h"

ImplementationListEntry*& ImplementationListHead() {
    static ImplementationListEntry* head = nullptr;
    return head;
}

QuorvanePlugIn& QuorvanePlugIn::Instance() {
    static QuorvanePlugIn plugin;
    return plugin;
}

PluginID QuorvanePlugIn::GetPluginID() const {
    return kQuorvanePluginID;
}

bool QuorvanePlugIn::Register() {
    ISession* session = GetExecutionContextSession();
    ImplementationRegistry* registry = session ? session->GetImplementationRegistry() : nullptr;
    if (!registry) return false;
    bool allTaken = true;
    for (auto* entry = ImplementationListHead(); entry; entry = entry->next)
        if (registry->Register(GetPluginID(), entry->record) != kSuccess) allTaken = false;
    return allTaken;
}

extern "C" __attribute__((visibility("default"))) PlugIn* GetPlugIn() {
    return &QuorvanePlugIn::Instance();
}

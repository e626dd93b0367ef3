/*
 * Announces one responder to the host under four service IDs: after new, open and save of a
 * document, and for a new page item. GetServiceIDs hands out the whole list.
 */
#include "frame/observer/DocumentResponder.h"
#include "plugin/ImplementationList.h"

namespace {

class ZQDServiceProvider : public CServiceProvider {
public:
    ZQDServiceProvider()
        : ids_{static_cast<int32>(kAfterNewDocSignalResponderService.Get()),
               static_cast<int32>(kAfterOpenDocSignalResponderService.Get()),
               static_cast<int32>(kAfterSaveDocSignalResponderService.Get()),
               static_cast<int32>(kNewPageItemSignalResponderService.Get())} {}
    PMString GetName() const override { return PMString("Responder Service"); }
    // The single-ID answer is the first entry of ids_, so the order in the constructor decides it.
    ServiceID GetServiceID() const override { return ServiceID(static_cast<uint32>(ids_[0])); }
    bool16 IsDefaultServiceProvider() const override { return kFalse; }
    int32 GetInstantiationPolicy() const override { return 0; }
    bool16 HasMultipleIDs() const override { return kTrue; }
    // Appends to the caller's vector in the constructor's order; entries already there are kept.
    void GetServiceIDs(K2Vector<ServiceID>& ids) const override {
        for (int32 id : ids_)
            ids.push_back(ServiceID(static_cast<uint32>(id)));
    }

private:
    K2Vector<int32> ids_;
};

} // namespace

CREATE_PMINTERFACE(ZQDServiceProvider, kZQDServiceProviderImpl);

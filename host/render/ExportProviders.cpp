/*
 * Gives the session a registry of service providers and adds one provider to it, which exports a
 * document as PDF. InstallExportProviders defines the provider's class and names its ID; a
 * registry call then walks the named IDs, creates an object of each class that can answer, and
 * asks it for its services. A provider's object carries both its service answer and its export
 * interface, so a caller goes from the registry to ExportToFile on the same object. Nothing is
 * cached between registry calls.
 */
#include "host/render/ExportProviders.h"

#include "host/model/Links.h"
#include "host/object/ImplementationRegistry.h"
#include "host/object/InterfacePtr.h"
#include "host/render/DocumentPages.h"
#include "host/session/Application.h"
#include "host/session/HostModule.h"
#include "host/session/IStartupShutdownService.h"
#include "host/session/Resources.h"

#include <algorithm>
#include <tuple>
#include <vector>

namespace {

const char* const kPdfFormatName = "Adobe PDF";

class ExportServiceProvider : public IK2ServiceProvider {
public:
    ServiceID GetServiceID() const override { return kExportProviderService; }
};

// Writes every page as printed. Text stays text with its fonts embedded; the
// renderer replaces an existing file only by a complete one.
class PdfExportProvider : public IExportProvider {
public:
    // The selection plays no part: a non-null document and the format name decide.
    bool16 CanExportThisFormat(IDocument* doc, const UIDList&, const PMString& format) override {
        return doc && format.GetPlatformString() == kPdfFormatName;
    }
    // Repeats the format check, so a caller may come here without asking CanExportThisFormat
    // first. The flags are ignored, as this provider has no dialog to suppress.
    [[nodiscard]] ErrorCode ExportToFile(const IDFile& file, IDocument* doc,
                                         const UIDList& selection, const PMString& format,
                                         int32) override {
        if (!CanExportThisFormat(doc, selection, format) || file.IsEmpty())
            return kInvalidParameterError;
        qhost::RenderOptions options;
        options.format = qhost::OutputFormat::kPDF;
        // No page is passed, which means the whole document, and options.findFont stays empty, so
        // the model's fonts are used.
        return qhost::RenderDocument(doc, options, file.GetPath().string());
    }
};

bool Aggregates(const std::vector<std::pair<PMIID, ImplementationID>>& interfaces, PMIID iid) {
    return std::any_of(interfaces.begin(), interfaces.end(),
                       [iid](const auto& e) { return e.first == iid; });
}

// Providers are found among the classes that the host and the resources have
// named, as the start-up services are.
std::vector<ClassID> ProvidersOf(ServiceID service) {
    std::vector<ClassID> out;
    auto* app = qhost::Application::Current();
    if (!app) return out;
    const ObjectModel& model = app->Model();
    // The named values mix ID kinds that share numbers: R + 0x40 is here a service, an interface,
    // a class and an implementation. A value counts as a class only when Find knows it.
    for (uint32 id : qhost::NamedIDValues()) {
        const BossClass* cls = model.classes.Find(ClassID(id));
        if (!cls || !Aggregates(model.classes.InterfacesOf(cls->id), IID_IK2SERVICEPROVIDER))
            continue;
        // This object serves just to ask for its services. What is kept is the class ID, from
        // which QueryNthServiceProvider later creates another object.
        InterfacePtr<IK2ServiceProvider> provider(
            static_cast<IK2ServiceProvider*>(CreateObject(model, cls->id, IID_IK2SERVICEPROVIDER)));
        if (!provider) continue;
        K2Vector<ServiceID> services;
        provider->GetServiceIDs(services);
        if (std::find(services.begin(), services.end(), service) != services.end())
            out.push_back(cls->id);
    }
    return out;
}

class ServiceRegistry : public IK2ServiceRegistry {
public:
    int32 GetServiceProviderCount(ServiceID service) const override {
        return static_cast<int32>(ProvidersOf(service).size());
    }
    // Valid indices run from 0 to the count less one. An index holds only while the set of named
    // classes stays the same, since the list is built anew here.
    IPMUnknown* QueryNthServiceProvider(ServiceID service, int32 n) const override {
        const std::vector<ClassID> providers = ProvidersOf(service);
        auto* app = qhost::Application::Current();
        if (!app || n < 0 || n >= static_cast<int32>(providers.size())) return nullptr;
        return CreateObject(app->Model(), providers[n], IID_IK2SERVICEPROVIDER);
    }
};

void InstallExportProviders(ObjectModel& model) {
    // The host's own class, under an ID of its own: it cannot clash.
    std::ignore = model.classes.Define({kPdfExportProviderBoss,
                                        {},
                                        "kPdfExportProviderBoss",
                                        {{IID_IK2SERVICEPROVIDER, kExportServiceProviderImpl},
                                         {IID_IEXPORTPROVIDER, kPdfExportProviderImpl}}});
    model.classes.AddIn(kSessionBoss, IID_IK2SERVICEREGISTRY, kServiceRegistryImpl);
    // ProvidersOf looks only at named IDs, so without this line the class would exist but never be
    // listed.
    qhost::RegisterNamedID("kPdfExportProviderBoss", kPdfExportProviderBoss.Get());
    qhost::RegisterNamedID("kExportProviderService", kExportProviderService.Get());
    qhost::RegisterNamedID("IID_IEXPORTPROVIDER", IID_IEXPORTPROVIDER.Get());
    qhost::RegisterNamedID("IID_IK2SERVICEREGISTRY", IID_IK2SERVICEREGISTRY.Get());
    qhost::RegisterNamedID("kExportServiceProviderImpl", kExportServiceProviderImpl.Get());
}

} // namespace

// These IDs must be the ones used in the class definition and the session add-in above, or the
// interfaces would have no code behind them.
HOST_IMPLEMENTATION(ExportServiceProvider, kExportServiceProviderImpl);
HOST_IMPLEMENTATION(PdfExportProvider, kPdfExportProviderImpl);
HOST_IMPLEMENTATION(ServiceRegistry, kServiceRegistryImpl);
HOST_MODULE(exportproviders, InstallExportProviders);

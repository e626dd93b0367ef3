#pragma once
// Export providers: bosses that write a document to a file in some format.
// Each provider aggregates IK2ServiceProvider (service kExportProviderService)
// and IExportProvider; the session's service registry lists them. The host
// itself provides "Adobe PDF", drawn by the renderer as printed.

#include "host/base/PMString.h"
#include "host/base/UID.h"
#include "host/object/IPMUnknown.h"
#include "host/render/RenderIDs.h"
#include "host/session/SessionIDs.h"

class IDFile;
class IDocument;

constexpr ServiceID kExportProviderService = qhost::ids::R + 0x40;
constexpr PMIID IID_IEXPORTPROVIDER = qhost::ids::R + 0x40;
constexpr PMIID IID_IK2SERVICEREGISTRY = qhost::ids::R + 0x41;
constexpr ClassID kPdfExportProviderBoss = qhost::ids::R + 0x40;
constexpr ImplementationID kPdfExportProviderImpl = qhost::ids::R + 0x40;
constexpr ImplementationID kExportServiceProviderImpl = qhost::ids::R + 0x41;
constexpr ImplementationID kServiceRegistryImpl = qhost::ids::R + 0x42;

// The user-interface flag that lets a provider run without asking anything.
constexpr int32 kExportWithoutDialog = 2;

class IExportProvider : public IPMUnknown {
public:
    static constexpr PMIID kDefaultIID = IID_IEXPORTPROVIDER;
    virtual bool16 CanExportThisFormat(IDocument* doc, const UIDList& selection,
                                       const PMString& format) = 0;
    // Writes the document; an existing file is replaced only by a complete one.
    [[nodiscard]] virtual ErrorCode ExportToFile(const IDFile& file, IDocument* doc,
                                                 const UIDList& selection, const PMString& format,
                                                 int32 uiFlags) = 0;
};

// On the session boss: the providers of a service, one fresh object each, in
// class ID order.
class IK2ServiceRegistry : public IPMUnknown {
public:
    static constexpr PMIID kDefaultIID = IID_IK2SERVICEREGISTRY;
    virtual int32 GetServiceProviderCount(ServiceID service) const = 0;
    // Null for an index out of range. The caller owns the reference.
    virtual IPMUnknown* QueryNthServiceProvider(ServiceID service, int32 n) const = 0;
};

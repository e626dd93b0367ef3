/*
 * Exports the front document to a PDF file through the host's export providers.
 * ExportDocumentToPdf asks for the file, fetches the service registry and the selected items, and
 * lets ExportThroughProviders try the providers in turn. The format name from PdfFormatName ties
 * the steps together: a provider is used only if it says it can export that format. The user sees
 * an alert only when no provider wrote the file.
 */
#include "frame/document/FrontDocumentUtils.h"
#include "host/model/Links.h"
#include "host/model/ModelIDs.h"
#include "host/object/InterfacePtr.h"
#include "host/render/ExportProviders.h"
#include "host/session/IDocument.h"
#include "host/session/ISession.h"
#include "host/session/IStartupShutdownService.h"
#include "host/ui/Alerts.h"
#include "styles/StyleServices.h"

namespace {

constexpr uint32 kPdfFileType = 281;

// The format name is the providers' key, never translated.
PMString PdfFormatName() {
    return PMString("Adobe PDF", PMString::kDontTranslateDuringCall);
}

// The file the user names for the export; empty when the dialog was cancelled.
IDFile ChoosePdfFile(const PMString& documentName) {
    SDKFileSaveChooser chooser;
    chooser.AddFilter(kPdfFileType, PMString("pdf", PMString::kDontTranslateDuringCall),
                      PMString("Adobe PDF(Last)"));
    chooser.SetTitle(PMString("PDF Export"));
    // Proposes the document's name; the path the user confirms is what is returned.
    chooser.SetFilename(documentName);
    chooser.ShowDialog();
    if (!chooser.IsChosen()) return IDFile();
    return IDFile(chooser.GetPathString());
}

// Hands the export to the providers of the format until one succeeds; a
// provider that fails leaves the next one its chance.
bool ExportThroughProviders(IK2ServiceRegistry& registry, const IDFile& file, IDocument* doc,
                            const UIDList& selection) {
    const PMString format = PdfFormatName();
    const int32 count = registry.GetServiceProviderCount(kExportProviderService);
    for (int32 i = 0; i < count; ++i) {
        InterfacePtr<IPMUnknown> provider(
            registry.QueryNthServiceProvider(kExportProviderService, i));
        InterfacePtr<IExportProvider> exporter(provider, IID_IEXPORTPROVIDER);
        // A service without the export interface, or one that declines the format for this
        // document and selection, is passed over without counting as an error.
        if (!exporter || !exporter->CanExportThisFormat(doc, selection, format)) continue;
        if (exporter->ExportToFile(file, doc, selection, format, kExportWithoutDialog) == kSuccess)
            return true;
    }
    // Reached both when no provider knows the format and when each one that does has failed; the
    // caller cannot tell the two apart.
    return false;
}

} // namespace

// Ends silently when there is no document, when the dialog is cancelled or when the registry is
// missing.
void ExportDocumentToPdf() {
    IDocument* doc = GetFrontDocument();
    if (!doc) return;
    const IDFile file = ChoosePdfFile(doc->GetName());
    // An empty file is how ChoosePdfFile reports a cancel, so this has to be tested before
    // anything is exported.
    if (file.IsEmpty()) return;
    ISession* session = GetExecutionContextSession();
    InterfacePtr<IK2ServiceRegistry> registry(session, IID_IK2SERVICEREGISTRY);
    if (!registry) return;
    const UIDList selection = GetSelectedItems(IID_ILAYOUTSELECTION);
    if (!ExportThroughProviders(*registry, file, doc, selection))
        ShowInfoAlert(PMString("The document could not be exported to PDF: no export of the "
                               "format \"Adobe PDF\" wrote the file " +
                                   file.GetPath().string() + ".",
                               PMString::kDontTranslateDuringCall));
}

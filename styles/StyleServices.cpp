#include "styles/StyleServices.h"

// The PDF export is not built yet: nothing is exported.

void ExportDocumentToPdf() {}

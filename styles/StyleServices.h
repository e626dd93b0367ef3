#pragma once
// Operations of the styles and find/change tools that the frame, the tool
// panel and the ruby workers call. Tools not built yet report their failure
// and change nothing.

#include "host/base/K2Vector.h"
#include "host/base/UID.h"
#include "host/base/WideString.h"
#include "host/text/TextTypes.h"
#include "styles/FindChangeServices.h"

class ITextModel;

// Exports the front document to a PDF file the user chooses; no result.
void ExportDocumentToPdf();

#pragma once
// Operations of the styles and find/change tools that the frame, the tool
// panel and the ruby workers call. Until those tools are built each reports
// its failure and changes nothing.

#include "host/base/K2Vector.h"
#include "host/base/UID.h"
#include "host/base/WideString.h"
#include "host/text/TextTypes.h"

class ITextModel;

// Exports the front document to a PDF file the user chooses; no result.
void ExportDocumentToPdf();
// Resets the session's find/change options; 1 when the session has none.
int32 ResetFindChangeOptions();
// Appends every plain-text match of `text` in the range to `out`, in text order.
int32 FindTextInRange(K2Vector<TextRange>& out, const WideString& text, ITextModel* model,
                      const TextRange& range, const UIDRef& paragraphStyle,
                      const UIDRef& characterStyle, int32 option1, int32 option2, int32 option3,
                      int32 option4, int32 option5, int32 option6, int32 option7, int32 option8,
                      int32 option9, int32 option10);

#include "styles/StyleServices.h"

// The find/change tools are not built yet: nothing is exported or found.

void ExportDocumentToPdf() {}

int32 ResetFindChangeOptions() {
    return kFailure;
}

int32 FindTextInRange(K2Vector<TextRange>&, const WideString&, ITextModel*, const TextRange&,
                      const UIDRef&, const UIDRef&, int32, int32, int32, int32, int32, int32, int32,
                      int32, int32, int32) {
    return kFailure;
}

#pragma once
// What the geometric drawings and the binding dialog take from the layout:
// the selection without its key item, and the document's active layer.

#include "host/base/UID.h"

class IDocument;

// Writes the selection's key item into key (kInvalidUIDRef when there is
// none, and then items stays as it was); otherwise appends every other
// selected page item, in selection order, to items.
void GetSelectionWithoutKeyItem(UIDList& items, UIDRef& key);

// The document's active layer; the invalid reference when it has none.
UIDRef GetActiveLayer(IDocument* document);

// The item's parent in its database; kInvalidUIDRef when it has none.
UIDRef GetParentRef(const UIDRef& item);

#pragma once
// Refreshing a document's layout views. Work that changes the document
// outside the layout (table operations, for instance) asks for it when done,
// inside its own command sequence: it changes no data and makes no undo
// step. The views, and whoever draws them, hear kLayoutRefreshMessage on the
// document's subject (protocol IID_ILAYOUTREFRESH) and draw again.

#include "host/model/ModelIDs.h"

class IDocument;

constexpr ClassID kLayoutRefreshMessage = qhost::ids::M + 0xF0;
// Protocol only: no boss aggregates it.
constexpr PMIID IID_ILAYOUTREFRESH = qhost::ids::M + 0xF0;

namespace LayoutUtils {
// Nothing for a null document.
void RefreshDocumentLayout(IDocument* doc);
} // namespace LayoutUtils

#pragma once
// The front document, its layout view and selection, and the spread under a
// point, as the plug-in reaches them.

#include "host/base/PMRect.h"

class IDocument;
class ILayoutView;
class ILayoutSelection;
class ISpread;

namespace LayoutUtils {
// The front document, or null.
IDocument* GetFrontDocument();
// The front document's layout view with a reference the caller releases; null
// without a front document or when its view is closed.
ILayoutView* QueryFrontLayoutView();
// The layout selection of the front document (a reference the caller releases), or null.
ILayoutSelection* QueryLayoutSelection();
// The spread of the view's document whose pasteboard area (its pages widened by
// a page width to each side and by half the gap between spreads) holds the
// point, with a reference the caller releases; null when there is none.
ISpread* QuerySpreadAtPoint(const ILayoutView* view, const PMPoint& point);
// Has the document's layout view draw everything again.
void InvalidateViews(const IDocument* doc);
} // namespace LayoutUtils

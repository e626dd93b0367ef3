#pragma once
// The host's utilities over the layout model, as the plug-in reaches them:
// the front document, view and selection; transforms, resizes and fitting;
// page-item type tests; swatches and colour conversion; graphic attributes
// and object styles. Every change runs one model command.

#include "host/base/PMMatrix.h"
#include "host/base/PMRect.h"
#include "host/model/ModelCommands.h"

#include <optional>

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

namespace TransformUtils {
[[nodiscard]] ErrorCode TransformItems(const UIDList& items, CoordinateSpace space,
                                       const PMPoint& refPoint, const PMMatrix& m,
                                       TransformKind kind, int32 option);
[[nodiscard]] ErrorCode ResizeItems(const UIDList& items, CoordinateSpace space, int32 boundsKind,
                                    const PMPoint& refPoint, PMReal width, PMReal height);
[[nodiscard]] ErrorCode FitFrameToContent(const UIDList& items);
} // namespace TransformUtils

namespace PageItemUtils {
bool IsTextFrame(const UIDRef& item);
bool IsGroup(const UIDRef& item);
// A spline whose child is placed content.
bool IsGraphicFrame(const UIDRef& item);
// The test that walks of the page-item tree skip: wrappers of anchored items
// belong to their story, not to the layout tree.
bool IsInlineWrapper(const UIDRef& item);
// The page of the item's spread under the item's centre, or kInvalidUID.
UID GetPageUnderItem(const UIDRef& item);
} // namespace PageItemUtils

namespace SwatchUtils {
// The colour's space and values; a tint gives its base colour's values
// lightened by the tint. `passThrough` is accepted and has no effect here.
[[nodiscard]] ErrorCode GetColorSpaceAndValues(const UIDRef& color, int32& space,
                                               K2Vector<PMReal>& values, int32 passThrough = 0);
// Converts values between RGB and CMYK. No colour management here: the
// standard uncalibrated formulas (k = 1 − max(r, g, b), c = (1 − r − k)/(1 − k)
// …; r = (1 − c)(1 − k) …). The trailing arguments are accepted and ignored.
[[nodiscard]] ErrorCode ConvertColorValues(IDocument* doc, int32 fromSpace, int32 toSpace,
                                           K2Vector<PMReal>& values, int32 = 0, int32 = 0);
} // namespace SwatchUtils

namespace GraphicAttributeUtils {
// The fill attribute of a swatch of the database; nothing when there is no such swatch.
std::optional<GraphicAttribute> CreateFillSwatchAttribute(IDataBase* db, UID swatch);
std::optional<GraphicAttribute> CreateStrokeSwatchAttribute(IDataBase* db, UID swatch);
} // namespace GraphicAttributeUtils

namespace ObjectStyleUtils {
// Applies the style to the items; `attributes` names the style attribute keys
// to apply (empty: all the style sets); `option` is accepted and ignored.
[[nodiscard]] ErrorCode ApplyObjectStyle(const UIDList& items, const UIDRef& workspace, UID style,
                                         const K2Vector<uint32>& attributes, int32 option);
// The value of an attribute through the style's based-on chain, or nothing.
std::optional<PMReal> ResolveStyleAttribute(IDataBase* db, UID style, uint32 key);
} // namespace ObjectStyleUtils

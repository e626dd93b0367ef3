/*
 * Reads the layout model by querying interfaces from a document, view or UIDRef, and changes page
 * items by filling a command and passing it to CmdUtils::ProcessCommand. A missing interface ends
 * a read early with null, false, an invalid UID, an empty optional or an error code. The commands'
 * error codes go back to the caller as they are. The colour functions only compute on values, and
 * no state is kept between calls.
 */
#include "host/model/ModelUtils.h"

#include "host/command/CmdUtils.h"
#include "host/model/GeometryUtils.h"
#include "host/model/LayoutInterfaces.h"
#include "host/object/Boss.h"
#include "host/object/IDataBase.h"
#include "host/object/InterfacePtr.h"
#include "host/session/IDocument.h"
#include "host/session/ISession.h"

#include <algorithm>

namespace LayoutUtils {

// A missing session or context gives null, and the Query functions below hand that on to
// InterfacePtr. No reference is taken here, unlike in those functions.
IDocument* GetFrontDocument() {
    ISession* session = GetExecutionContextSession();
    IActiveContext* context = session ? session->GetActiveContext() : nullptr;
    return context ? context->GetContextDocument() : nullptr;
}

ILayoutView* QueryFrontLayoutView() {
    InterfacePtr<ILayoutView> view(GetFrontDocument(), IID_ILAYOUTVIEW);
    // forget() passes the reference on to the caller; a closed view is let go by the InterfacePtr
    // on return.
    return view && view->IsOpen() ? view.forget() : nullptr;
}

ILayoutSelection* QueryLayoutSelection() {
    InterfacePtr<ILayoutSelection> selection(GetFrontDocument(), IID_ILAYOUTSELECTION);
    return selection.forget();
}

ISpread* QuerySpreadAtPoint(const ILayoutView* view, const PMPoint& point) {
    IDataBase* db = ::GetDataBase(view);
    InterfacePtr<ISpreadList> spreads(view, IID_ISPREADLIST);
    if (!db || !spreads) return nullptr;
    // The first spread in list order that holds the point wins.
    for (UID uid : spreads->GetSpreads()) {
        InterfacePtr<IGeometry> g(db, uid, IID_IGEOMETRY);
        // The box is taken in pasteboard coordinates, so the point must be given in them too.
        if (g && g->GetBoundingBox(InnerToPasteboardMatrix(g.get())).PointIn(point))
            return InterfacePtr<ISpread>(db, uid, IID_ISPREAD).forget();
    }
    return nullptr;
}

void InvalidateViews(const IDocument* doc) {
    InterfacePtr<ILayoutView> view(doc, IID_ILAYOUTVIEW);
    if (view) view->InvalidateAll();
}

} // namespace LayoutUtils

namespace TransformUtils {

// The three functions here work alike: item list and data must be set before the command is
// processed, and the command object lives only for the call.
ErrorCode TransformItems(const UIDList& items, CoordinateSpace space, const PMPoint& refPoint,
                         const PMMatrix& m, TransformKind kind, int32 option) {
    TransformItemsCmd cmd;
    cmd.SetItemList(items);
    cmd.SetData(space, refPoint, m, kind, option);
    return CmdUtils::ProcessCommand(&cmd);
}

ErrorCode ResizeItems(const UIDList& items, CoordinateSpace space, int32 boundsKind,
                      const PMPoint& refPoint, PMReal width, PMReal height) {
    ResizeItemsCmd cmd;
    cmd.SetItemList(items);
    cmd.SetData(space, boundsKind, refPoint, width, height);
    return CmdUtils::ProcessCommand(&cmd);
}

ErrorCode FitFrameToContent(const UIDList& items) {
    FitFrameToContentCmd cmd;
    cmd.SetItemList(items);
    return CmdUtils::ProcessCommand(&cmd);
}

} // namespace TransformUtils

namespace PageItemUtils {

bool IsTextFrame(const UIDRef& item) {
    InterfacePtr<IGraphicFrameData> frame(item, IID_IGRAPHICFRAMEDATA);
    return frame && frame->IsTextFrame();
}

bool IsGroup(const UIDRef& item) {
    // Tells a group by its boss class, not by an interface; a reference without a database gives
    // false before its class is asked for.
    return item.GetDataBase() && item.GetDataBase()->GetClass(item.GetUID()) == kGroupItemBoss;
}

bool IsGraphicFrame(const UIDRef& item) {
    InterfacePtr<IGraphicFrameData> frame(item, IID_IGRAPHICFRAMEDATA);
    InterfacePtr<IHierarchy> h(item, IID_IHIERARCHY);
    // An empty frame is not a graphic frame, and the children are counted before child 0 is asked
    // for. Only that first child is looked at.
    if (!frame || frame->IsTextFrame() || !h || h->GetChildCount() == 0) return false;
    InterfacePtr<IPlacedContent> content(item.GetDataBase(), h->GetChildUID(0), IID_IPLACEDCONTENT);
    return content != nullptr;
}

bool IsInlineWrapper(const UIDRef& item) {
    InterfacePtr<IInlineData> wrapper(item, IID_IINLINEDATA);
    return wrapper != nullptr;
}

UID GetPageUnderItem(const UIDRef& item) {
    InterfacePtr<IHierarchy> h(item, IID_IHIERARCHY);
    IDataBase* db = item.GetDataBase();
    // An item without hierarchy turns into kInvalidUID here, which leaves the spread null and ends
    // the search.
    InterfacePtr<ISpread> spread(db, h ? h->GetSpreadUID() : kInvalidUID, IID_ISPREAD);
    if (!spread) return kInvalidUID;
    // The centre and the page boxes are both in pasteboard coordinates. An item that overlaps a
    // page but has its centre beside it gets kInvalidUID.
    const PMPoint centre = GetPasteboardBounds(item).GetCenter();
    for (int32 i = 0; i < spread->GetNumPages(); ++i) {
        InterfacePtr<IGeometry> page(db, spread->GetNthPageUID(i), IID_IGEOMETRY);
        if (page && page->GetBoundingBox(InnerToPasteboardMatrix(page.get())).PointIn(centre))
            return spread->GetNthPageUID(i);
    }
    return kInvalidUID;
}

} // namespace PageItemUtils

namespace SwatchUtils {

ErrorCode GetColorSpaceAndValues(const UIDRef& color, int32& space, K2Vector<PMReal>& values,
                                 int32) {
    InterfacePtr<IColorData> data(color, IID_ICOLORDATA);
    InterfacePtr<ISwatchInfo> info(color, IID_ISWATCHINFO);
    // The outputs are written only after the checks, so an error leaves them as they were. A tint
    // needs colour data of its own to get past this line.
    if (!data) return kInvalidParameterError;
    if (info && info->GetKind() == SwatchKind::kTint) {
        InterfacePtr<IColorData> base(color.GetDataBase(), info->GetBaseColor(), IID_ICOLORDATA);
        if (!base) return kInvalidParameterError;
        const PMReal t = info->GetTintPercent() / 100;
        space = base->GetColorSpace();
        values = base->GetColorData();
        // RGB values move towards 1, others towards 0. At 40 percent t is 0.4: an RGB value of 0.5
        // becomes 1 - 0.5 * 0.4 = 0.8, a CMYK value of 0.5 becomes 0.2.
        for (auto& v : values)
            v = space == kPMCsCalRGB ? 1 - (1 - v) * t : v * t;
        return kSuccess;
    }
    space = data->GetColorSpace();
    values = data->GetColorData();
    return kSuccess;
}

ErrorCode ConvertColorValues(IDocument* doc, int32 from, int32 to, K2Vector<PMReal>& values, int32,
                             int32) {
    // The document must be there, but takes no part in the arithmetic.
    if (!doc) return kInvalidParameterError;
    if (from == to) return kSuccess;
    if (from == kPMCsCalRGB && to == kPMCsCalCMYK && values.size() == 3) {
        const PMReal r = values[0], g = values[1], b = values[2];
        const PMReal k = 1 - std::max({r, g, b});
        // For pure black 1 - k is zero and could not divide below, so the result is set directly.
        if (k >= 1) {
            values = {0, 0, 0, 1};
            return kSuccess;
        }
        // For example {0.8, 0.4, 0.2} has k = 0.2 and gives {0, 0.4 / 0.8, 0.6 / 0.8, 0.2} = {0,
        // 0.5, 0.75, 0.2}.
        values = {(1 - r - k) / (1 - k), (1 - g - k) / (1 - k), (1 - b - k) / (1 - k), k};
        return kSuccess;
    }
    if (from == kPMCsCalCMYK && to == kPMCsCalRGB && values.size() == 4) {
        const PMReal k = values[3];
        // The new list is built in full from the old values before it replaces them. {0, 0.5,
        // 0.75, 0.2} gives {0.8, 0.4, 0.2} again.
        values = {(1 - values[0]) * (1 - k), (1 - values[1]) * (1 - k), (1 - values[2]) * (1 - k)};
        return kSuccess;
    }
    // Other pairs of spaces, or a wrong number of values, end here with the values unchanged.
    return kInvalidParameterError;
}

} // namespace SwatchUtils

namespace GraphicAttributeUtils {

namespace {
// Shared by the fill and stroke functions, which differ only in `which`. A UID counts as a swatch
// when it has ISwatchInfo.
std::optional<GraphicAttribute> SwatchAttribute(IDataBase* db, UID swatch,
                                                GraphicAttribute::Which which) {
    InterfacePtr<ISwatchInfo> info(db, swatch, IID_ISWATCHINFO);
    if (!info) return std::nullopt;
    GraphicAttribute a;
    a.which = which;
    a.swatch = swatch;
    return a;
}
} // namespace

std::optional<GraphicAttribute> CreateFillSwatchAttribute(IDataBase* db, UID swatch) {
    return SwatchAttribute(db, swatch, GraphicAttribute::kFillSwatch);
}
std::optional<GraphicAttribute> CreateStrokeSwatchAttribute(IDataBase* db, UID swatch) {
    return SwatchAttribute(db, swatch, GraphicAttribute::kStrokeSwatch);
}

} // namespace GraphicAttributeUtils

namespace ObjectStyleUtils {

ErrorCode ApplyObjectStyle(const UIDList& items, const UIDRef& workspace, UID style,
                           const K2Vector<uint32>& attributes, int32) {
    InterfacePtr<IWorkspace> ws(workspace, IID_IWORKSPACE);
    // The workspace serves only as a check: it must be one, and belong to the same database as the
    // items.
    if (!ws || workspace.GetDataBase() != items.GetDataBase()) return kInvalidParameterError;
    ApplyObjectStyleCmd cmd;
    cmd.SetItemList(items);
    cmd.SetData(style, true, attributes);
    return CmdUtils::ProcessCommand(&cmd);
}

std::optional<PMReal> ResolveStyleAttribute(IDataBase* db, UID style, uint32 key) {
    // The nearest style that has the key wins. The depth limit ends a based-on chain that loops
    // back on itself.
    for (int depth = 0; style.IsValid() && depth < 64; ++depth) {
        InterfacePtr<IStyleAttributes> attrs(db, style, IID_ISTYLEATTRIBUTES);
        if (attrs && attrs->Has(key)) return attrs->Get(key);
        InterfacePtr<IStyleInfo> info(db, style, IID_ISTYLEINFO);
        if (!info) break;
        style = info->GetBasedOn();
    }
    return std::nullopt;
}

} // namespace ObjectStyleUtils

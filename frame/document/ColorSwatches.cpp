/*
 * Reads and converts colour values, and makes swatches and fills by running host commands. The
 * CMYK and RGB creators differ only in the space code and component list they pass to one shared
 * routine, which works on the front document. The readers show failure by untouched outputs or an
 * empty list, while the creating and applying functions return an error code that has to be
 * checked.
 */
#include "frame/document/ColorSwatches.h"

#include "host/command/CmdUtils.h"
#include "host/model/GraphicAttributeUtils.h"
#include "host/model/LayoutUtils.h"
#include "host/model/SwatchInterfaces.h"
#include "host/model/SwatchUtils.h"
#include "host/object/IDataBase.h"
#include "host/object/InterfacePtr.h"
#include "host/session/IDocument.h"

namespace {

// Two commands are needed: the first makes the colour object, the second puts its UID in the
// swatch list. That list is found on the document's workspace, not on the document itself.
[[nodiscard]] ErrorCode CreateSwatch(int32 space, const K2Vector<PMReal>& values, UID* newColour) {
    IDocument* doc = LayoutUtils::GetFrontDocument();
    if (!doc) return kFailure;
    const UIDRef workspace = doc->GetDocWorkSpace();
    if (!workspace.GetDataBase()) return kFailure;
    InterfacePtr<ISwatchList> list(workspace, IID_ISWATCHLIST);
    if (!list) return kFailure;
    const UIDRef listRef = GetUIDRef(list);

    NewColorCmd newColor;
    newColor.SetSwatchList(listRef);
    newColor.SetColorData(space, values);
    newColor.SetRendering(0);
    if (ErrorCode e = CmdUtils::ProcessCommand(&newColor); e != kSuccess) return e;
    if (newColor.GetItemList().IsEmpty()) return kFailure;
    const UID colour = newColor.GetItemList()[0];
    // Filled before the second command runs, so only the returned code tells whether the swatch
    // was added.
    if (newColour) *newColour = colour;

    AddSwatchCmd add;
    add.SetSwatchList(listRef);
    add.SetItemList(UIDList(UIDRef(listRef.GetDataBase(), colour)));
    return CmdUtils::ProcessCommand(&add);
}

} // namespace

// On failure both outputs keep what the caller put in them, so preset them to detect it.
void GetColorComponents(const UIDRef& colour, K2Vector<PMReal>& values, int32& space) {
    if (!colour.GetDataBase()) return;
    InterfacePtr<IColorData> data(colour, IID_ICOLORDATA);
    if (!data) return;
    values = data->GetColorData();
    space = data->GetColorSpace();
}

K2Vector<PMReal> GetColorValuesInSpace(const UIDRef& colour, int32 space, int32 passThrough) {
    int32 own = 0;
    K2Vector<PMReal> values;
    if (SwatchUtils::GetColorSpaceAndValues(colour, own, values, passThrough) != kSuccess)
        return {};
    // Values already in the wanted space are returned as they are, without needing the document.
    if (own == space) return values;
    IDataBase* db = colour.GetDataBase();
    InterfacePtr<IDocument> doc(db, db ? db->GetRootUID() : kInvalidUID, IID_IDOCUMENT);
    if (!doc) return {};
    K2Vector<PMReal> converted = values;
    if (SwatchUtils::ConvertColorValues(doc, own, space, converted, 0, 0) != kSuccess) return {};
    return converted;
}

[[nodiscard]] ErrorCode CreateCmykSwatch(const PMReal& c, const PMReal& m, const PMReal& y,
                                         const PMReal& k, UID* newColour) {
    return CreateSwatch(kPMCsCalCMYK, {c, m, y, k}, newColour);
}

[[nodiscard]] ErrorCode CreateRgbSwatch(const PMReal& r, const PMReal& g, const PMReal& b,
                                        UID* newColour) {
    return CreateSwatch(kPMCsCalRGB, {r, g, b}, newColour);
}

[[nodiscard]] ErrorCode ApplyFillSwatch(const UIDRef& item, const UID& swatch) {
    // An invalid UID means no change of fill and counts as success.
    if (!swatch.IsValid()) return kSuccess;
    auto attribute = GraphicAttributeUtils::CreateFillSwatchAttribute(item.GetDataBase(), swatch);
    if (!attribute) return kFailure;
    return ApplyGraphicAttribute(item, *attribute);
}

[[nodiscard]] ErrorCode ApplyGraphicAttribute(const UIDRef& item,
                                              const GraphicAttribute& attribute) {
    GfxApplyAttrCmd cmd;
    cmd.SetItemList(UIDList(item));
    cmd.SetAttribute(attribute);
    return CmdUtils::ProcessCommand(&cmd);
}

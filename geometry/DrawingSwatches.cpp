/*
 * Finds or creates swatches and colour groups in the front document, fills items with a swatch,
 * and tells whether a stored item reference is still usable. Both find-or-create functions get the
 * list from QueryFrontSwatchList and look for the name first, so a repeated call reuses what an
 * earlier one added. A new colour takes two commands, one to make it and one to add it to the
 * list.
 */
#include "geometry/DrawingSwatches.h"

#include "frame/document/ColorSwatches.h"
#include "host/command/CmdUtils.h"
#include "host/model/LayoutUtils.h"
#include "host/model/ModelCommands.h"
#include "host/model/SwatchInterfaces.h"
#include "host/object/IDataBase.h"
#include "host/object/InterfacePtr.h"
#include "host/session/IApplication.h"
#include "host/session/IDocument.h"
#include "host/session/IDocumentList.h"
#include "host/session/ISession.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace {

InterfacePtr<ISwatchList> QueryFrontSwatchList() {
    IDocument* doc = LayoutUtils::GetFrontDocument();
    if (!doc) return InterfacePtr<ISwatchList>();
    const UIDRef workspace = doc->GetDocWorkSpace();
    if (!workspace.GetDataBase()) return InterfacePtr<ISwatchList>();
    return InterfacePtr<ISwatchList>(workspace, IID_ISWATCHLIST);
}

// Without a session, application or document list the answer is false, so ItemExists then reports
// every item as gone.
bool IsOpenDatabase(const IDataBase* db) {
    ISession* session = GetExecutionContextSession();
    InterfacePtr<IApplication> app(session ? session->QueryApplication() : nullptr);
    InterfacePtr<IDocumentList> documents(app ? app->QueryDocumentList() : nullptr);
    return documents && documents->FindDoc(db) != nullptr;
}

} // namespace

PMString CmykValueName(const PMReal& c, const PMReal& m, const PMReal& y, const PMReal& k) {
    const PMReal values[] = {c, m, y, k};
    std::string text;
    // Values are rounded to whole numbers, halves away from zero: 0, 50.5, 100, 0 becomes "C=0
    // M=51 Y=100 K=0". Colours that differ only in fractions can therefore share a name, and with
    // it a swatch.
    for (size_t i = 0; i < 4; ++i)
        text += std::string(i ? " " : "") + "CMYK"[i] + "=" +
                std::to_string(static_cast<int>(std::lround(values[i])));
    return PMString(text, PMString::kDontTranslateDuringCall);
}

[[nodiscard]] ErrorCode FindOrCreateCmykSwatch(const PMReal& c, const PMReal& m, const PMReal& y,
                                               const PMReal& k, const PMString& name, UID& swatch,
                                               const UIDRef& colourGroup) {
    InterfacePtr<ISwatchList> list = QueryFrontSwatchList();
    if (!list) return kFailure;
    const UIDRef listRef = GetUIDRef(list);
    const PMString lookup = name.empty() ? CmykValueName(c, m, y, k) : name;
    // The name alone decides; the found swatch's colour values are not compared with those asked
    // for.
    if (const UID found = list->FindByName(lookup); found.IsValid()) {
        swatch = found;
        return kSuccess;
    }
    NewColorCmd newColour;
    newColour.SetSwatchList(listRef);
    newColour.SetName(lookup);
    // Percentages become fractions, so 50 is passed as 0.5.
    newColour.SetColorData(kPMCsCalCMYK, {c / 100, m / 100, y / 100, k / 100});
    newColour.SetRendering(0);
    if (CmdUtils::ProcessCommand(&newColour) != kSuccess || newColour.GetItemList().IsEmpty())
        return kFailure;
    const UID made = newColour.GetItemList()[0];
    // Set before the colour joins the list, so a valid UID here does not mean success; the return
    // code does.
    swatch = made;
    AddSwatchCmd add;
    add.SetSwatchList(listRef);
    // A wholly invalid reference means no group. A group from another database is refused, because
    // its UID has no meaning in this list's database.
    if (colourGroup.GetDataBase() || colourGroup.GetUID().IsValid()) {
        if (colourGroup.GetDataBase() != listRef.GetDataBase()) return kFailure;
        add.SetColorGroup(colourGroup.GetUID());
    }
    add.SetItemList(UIDList(UIDRef(listRef.GetDataBase(), made)));
    return CmdUtils::ProcessCommand(&add);
}

UIDRef FindOrCreateColorGroup(const PMString& name) {
    InterfacePtr<ISwatchList> list = QueryFrontSwatchList();
    if (!list) return kInvalidUIDRef;
    IDataBase* db = ::GetDataBase(list.get());
    // The first group with an equal name wins; a new one is made only when none matches.
    for (UID group : list->GetColorGroups()) {
        InterfacePtr<IColorGroup> g(db, group, IID_ICOLORGROUP);
        if (g && g->GetName() == name) return UIDRef(db, group);
    }
    NewColorGroupCmd cmd(db, name);
    if (CmdUtils::ProcessCommand(&cmd) != kSuccess || cmd.GetItemList().IsEmpty())
        return kInvalidUIDRef;
    return cmd.GetItemList().GetRef(0);
}

[[nodiscard]] ErrorCode ApplyFillSwatchToItems(const UIDList& items, const UID& swatch) {
    // Stops at the first failure, with the earlier items already filled; an empty list succeeds.
    for (int32 i = 0; i < items.Length(); ++i)
        if (ErrorCode e = ApplyFillSwatch(items.GetRef(i), swatch); e != kSuccess) return e;
    return kSuccess;
}

bool ItemExists(const UIDRef& item) {
    // A reference outlives its document: its database is only asked once it
    // is known to be one of the open documents'.
    IDataBase* db = item.GetDataBase();
    // The order matters: the short circuit keeps IsValidUID from being called on the database of a
    // closed document.
    return IsOpenDatabase(db) && item.GetUID().IsValid() && db->IsValidUID(item.GetUID());
}

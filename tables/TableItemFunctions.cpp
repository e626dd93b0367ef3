/*
 * Creates frames, anchors and removes items in text, stores keyed values on items, tests object
 * styles and places widgets. The functions share no state; the document holds what passes between
 * calls. AnchorItemAtTextIndex gives out the object that holds an item in the text, and
 * DeleteAnchoredItem takes that same object to find the anchor character again. Object-style tests
 * combine a style's place in the document's table with its name. Missing databases or interfaces
 * end a function early, with its failure value where it returns one.
 */
#include "tables/TableItemFunctions.h"

#include "frame/document/FrontDocumentUtils.h"
#include "frame/document/ItemGeometry.h"
#include "host/command/CmdUtils.h"
#include "host/model/GeometryUtils.h"
#include "host/model/LayoutInterfaces.h"
#include "host/model/ModelCommands.h"
#include "host/model/PageItemInterfaces.h"
#include "host/model/StyleInterfaces.h"
#include "host/model/WorkspaceStyleTables.h"
#include "host/object/IDataBase.h"
#include "host/object/InterfacePtr.h"
#include "host/session/IDocument.h"
#include "host/text/story/IStoryNotes.h"
#include "host/text/story/ITextModel.h"
#include "host/text/story/ITextModelCmds.h"
#include "host/text/story/StoryInterfaces.h"
#include "host/ui/Widgets.h"

namespace {

// The built-in object styles stand first in the document's object-style table.
constexpr int32 kBuiltInObjectStyles = 4;

// Built-in styles are named in brackets ("[None]"); a document with fewer
// built-in object styles than four has the user's own styles among its first
// four entries, and those are no default.
bool IsBuiltInStyle(IDataBase* db, UID style) {
    // A style without info gives an empty name, which the length test turns away before front()
    // and back() are called on it. "[None]" passes, "None" does not.
    InterfacePtr<IStyleInfo> info(db, style, IID_ISTYLEINFO);
    const std::string name = info ? info->GetName().GetPlatformString() : std::string();
    return name.size() > 1 && name.front() == '[' && name.back() == ']';
}

// The corners run from the top left by way of the right side: left 0, top 0, right 20, bottom 10
// gives (0,0), (20,0), (20,10), (0,10).
PMPathData RectanglePath(const PMRect& r) {
    K2Vector<PMPathPoint> points;
    for (const PMPoint& p : {PMPoint(r.Left(), r.Top()), PMPoint(r.Right(), r.Top()),
                             PMPoint(r.Right(), r.Bottom()), PMPoint(r.Left(), r.Bottom())})
        points.push_back(PMPathPoint(p));
    return PMPathData{points, true};
}

} // namespace

// Each lookup feeds the next: bounds to spread, spread and index to document layer, and both to
// the spread's own part of that layer, which becomes the parent. A reference without a database
// means not found, and all these exits come before the command, so they leave the document as it
// was.
UIDRef CreateFrameOnLayer(int32 layerIndex, const PMRect& bounds) {
    InterfacePtr<ISpread> spread(QuerySpreadAtRectCenter(bounds));
    if (!spread) return kInvalidUIDRef;
    const UIDRef documentLayer = GetDocumentLayerRef(spread, layerIndex);
    if (!documentLayer.GetDataBase()) return kInvalidUIDRef;
    const UIDRef parent = GetSpreadLayerOfDocumentLayer(spread, documentLayer);
    if (!parent.GetDataBase()) return kInvalidUIDRef;
    // The frame's inner space is the pasteboard, so the bounds stay as given.
    NewPageItemCmd cmd(kSplineItemBoss, parent, {RectanglePath(bounds)},
                       InnerToPasteboardMatrix(parent).Inverse());
    // A command that succeeds but lists no new item counts as a failure too, since GetRef(0) needs
    // an entry.
    if (CmdUtils::ProcessCommand(&cmd) != kSuccess || cmd.GetItemList().IsEmpty())
        return kInvalidUIDRef;
    return cmd.GetItemList().GetRef(0);
}

// Both interfaces are fetched before the text is touched, so a story lacking one of them stays
// unchanged. The character has to go in first, because AnchorItem is then given the index where it
// stands.
ErrorCode AnchorItemAtTextIndex(ITextModel* model, int32 index, const UIDRef& item,
                                UIDRef* anchored) {
    if (!model) return kFailure;
    InterfacePtr<ITextModelCmds> cmds(model, IID_ITEXTMODELCMDS);
    InterfacePtr<IStoryNotes> notes(model, IID_ISTORYNOTES);
    if (!cmds || !notes) return kFailure;
    auto insert =
        cmds->InsertCmd(index, WideString(std::u16string(1, char16_t(kTextChar_AnchoredObject))));
    if (!insert || CmdUtils::ProcessCommand(insert.get()) != kSuccess) return kFailure;
    if (notes->AnchorItem(index, item) != kSuccess) return kFailure;
    InterfacePtr<IHierarchy> hierarchy(item, IID_IHIERARCHY);
    if (!hierarchy) return kFailure;
    // The parent is read only after anchoring, when it is the object that holds the item in the
    // text. A caller that wants to delete the item later must keep this reference, not the item's
    // own.
    if (anchored) *anchored = UIDRef(item.GetDataBase(), hierarchy->GetParentUID());
    return kSuccess;
}

// Searches story by story for the record whose inline item is the given holder. Without a story
// list the loop does not start, and the answer is failure, as it is for a holder that no story
// records.
ErrorCode DeleteAnchoredItem(const UIDRef& anchored) {
    IDataBase* db = anchored.GetDataBase();
    if (!db) return kFailure;
    // The stories' own records say where each anchor character stands now.
    InterfacePtr<IStoryList> stories(db, db->GetRootUID(), IID_ISTORYLIST);
    for (int32 i = 0; stories && i < stories->GetUserAccessibleStoryCount(); ++i) {
        const UIDRef story = stories->GetNthUserAccessibleStoryUID(i);
        InterfacePtr<IStoryNotes> notes(story, IID_ISTORYNOTES);
        InterfacePtr<ITextModel> model(story, IID_ITEXTMODEL);
        if (!notes || !model) continue;
        // The whole story is listed, and the function returns straight after the deletion, so no
        // index from the list is used once the text has changed.
        for (const auto& record : notes->ListAnchoredItems({0, model->TotalLength()}))
            if (record.inlineItem == anchored.GetUID())
                return notes->DeleteAnchoredItem(record.index);
    }
    return kFailure;
}

void SetItemTaggedValue(const UIDRef& item, uint32 key, const uint16* value) {
    if (!item.GetDataBase() || !value) return;
    InterfacePtr<IKeyedItemData> data(item, IID_IKEYEDITEMDATA);
    // The cast keeps the 16 bits: 65535 is stored as -1 and becomes 65535 again when read as
    // unsigned.
    if (data) data->SetInt16(key, static_cast<int16>(*value));
}

void SetItemTaggedValue32(const UIDRef& item, uint32 key, const uint32* value) {
    if (!item.GetDataBase() || !value) return;
    InterfacePtr<IKeyedItemData> data(item, IID_IKEYEDITEMDATA);
    if (data) data->SetInt32(key, static_cast<int32>(*value));
}

UID GetItemObjectStyle(const UIDRef& item) {
    if (!item.GetDataBase()) return kInvalidUID;
    InterfacePtr<IObjectStyleRef> style(item, IID_IOBJECTSTYLEREF);
    return style ? style->GetAppliedStyle() : kInvalidUID;
}

// A style is a default only if it is among the first four entries and has a bracketed name. A
// bracketed style further down the table is none, nor is a style called "Mine" in third place.
bool16 IsDefaultObjectStyle(IDataBase* db, const UID* style) {
    if (!db || !style) return kFalse;
    InterfacePtr<IDocument> doc(db, db->GetRootUID(), IID_IDOCUMENT);
    if (!doc) return kFalse;
    InterfacePtr<IStyleTable> table(
        StyleTableUtils::QueryStyleTable(doc->GetDocWorkSpace(), IID_IOBJECTSTYLETABLE));
    if (!table) return kFalse;
    const K2Vector<UID> styles = table->GetAllStyles();
    if (styles.empty()) return kTrue;
    for (int32 i = 0; i < kBuiltInObjectStyles && i < styles.Length(); ++i)
        if (styles[static_cast<size_t>(i)] == *style) return IsBuiltInStyle(db, *style);
    return kFalse;
}

void PlaceWidgetAtParentRight(IPanelControlData* panel, WidgetID widget, const PMRect& frame) {
    IControlView* view = panel ? panel->FindWidget(widget, 9999) : nullptr;
    if (!view) return;
    // This sets the size; the position counts only until MoveTo below, or for good when the widget
    // has no parent view.
    view->SetFrame({frame.Left(), frame.Top(), frame.Right(), frame.Bottom()}, kTrue);
    InterfacePtr<IWidgetParent> parentLink(view, IID_IWIDGETPARENT);
    InterfacePtr<IControlView> parent(
        parentLink ? static_cast<IControlView*>(parentLink->QueryParentFor(IID_ICONTROLVIEW))
                   : nullptr);
    if (!parent) return;
    // A widget's frame is in its parent's own coordinates.
    const WidgetRect p = parent->GetFrame();
    // In a parent 200 wide and 40 high, a frame of 60 by 20 goes to x = 200 - 60 - 10 = 130 and y
    // = 20 - 10 = 10, so its right edge is at 190.
    const PMReal x = (p.right - p.left) - frame.Width() - 10;
    const PMReal y = (p.bottom - p.top) / 2 - frame.Height() / 2;
    view->MoveTo(PMPoint(x, y), kTrue);
}

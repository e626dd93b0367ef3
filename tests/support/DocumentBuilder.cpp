/*
 * Builds documents for tests by running the model's own commands, so what a test gets went through
 * the same path as a real edit. Changes to the document go through Run, which gives a command its
 * own sequence and records a test failure if it goes wrong, and FirstOf then picks out the item it
 * made. Rectangles and points come in pasteboard coordinates and are converted to the parent's
 * with the inverse of its matrix. Spread, layer and style lookups turn plain indices and kinds
 * into the references that the commands need.
 */
#include "support/DocumentBuilder.h"

#include "host/command/CmdUtils.h"
#include "host/model/GeometryUtils.h"
#include "host/model/LayoutInterfaces.h"
#include "host/model/ModelCommands.h"
#include "host/model/ModelOps.h"
#include "host/object/IDataBase.h"
#include "host/object/InterfacePtr.h"
#include "host/session/Application.h"
#include "host/session/IDocument.h"

#include <gtest/gtest.h>

namespace qtest {

namespace {

// Runs one command in a sequence of its own and insists that it worked.
template <class Cmd> Cmd& Run(Cmd& cmd) {
    ICommandSequence* seq = CmdUtils::BeginCommandSequence();
    seq->SetName("Build");
    const ErrorCode result = CmdUtils::ProcessCommand(&cmd);
    // The sequence is ended before the command's result is judged, so a failed command cannot
    // leave it open for the next one. EXPECT only records the failure, and the caller carries on.
    EXPECT_EQ(CmdUtils::EndCommandSequence(seq), kSuccess);
    EXPECT_EQ(result, kSuccess) << cmd.GetName().GetPlatformString();
    return cmd;
}

// The command's first produced item; the invalid reference when it made none.
UIDRef FirstOf(const ICommand& cmd) {
    const UIDList& items = cmd.GetItemList();
    return items.IsEmpty() ? kInvalidUIDRef : items.GetRef(0);
}

// Marked as not to be translated, so names and tags reach the document exactly as written.
PMString Text(const char* s) {
    return PMString(s, PMString::kDontTranslateDuringCall);
}

} // namespace

// The document is kept as a plain pointer and used at once, so it must not be null.
DocumentBuilder::DocumentBuilder(IDocument* doc) : doc_(doc), db_(doc->GetDocDataBase()) {}

UIDRef DocumentBuilder::Spread(int32 index) const {
    InterfacePtr<ISpreadList> list(doc_, IID_ISPREADLIST);
    return Ref(list->GetNthSpreadUID(index));
}

UIDRef DocumentBuilder::Page(int32 index) const {
    InterfacePtr<IPageList> pages(doc_, IID_IPAGELIST);
    return Ref(pages->GetNthPageUID(index));
}

UIDRef DocumentBuilder::Layer(int32 index) const {
    InterfacePtr<ILayerList> layers(doc_, IID_ILAYERLIST);
    return Ref(layers->GetNthLayerUID(index));
}

UIDRef DocumentBuilder::ActiveLayer() const {
    InterfacePtr<ILayerList> layers(doc_, IID_ILAYERLIST);
    return Ref(layers->GetActiveLayerUID());
}

// Items hang from a spread's own layer, not from the document's layer, so the one is looked up
// from the other. An invalid documentLayer means the active layer, and a missing spread gives an
// invalid reference.
UIDRef DocumentBuilder::SpreadLayer(int32 spread, UID documentLayer) const {
    if (!documentLayer.IsValid()) documentLayer = ActiveLayer().GetUID();
    InterfacePtr<ISpread> s(Spread(spread), IID_ISPREAD);
    return Ref(s ? s->QueryLayer(documentLayer) : kInvalidUID);
}

UIDRef DocumentBuilder::AddSpread(int32 pages, PMReal width, PMReal height) {
    NewSpreadCmd cmd(db_, -1, pages, width, height);
    return FirstOf(Run(cmd));
}

UIDRef DocumentBuilder::AddLayer(const char* name) {
    NewLayerCmd cmd(db_, Text(name));
    return FirstOf(Run(cmd));
}

void DocumentBuilder::SetActiveLayer(const UIDRef& layer) {
    SetActiveLayerCmd cmd;
    cmd.SetItemList(UIDList(layer));
    Run(cmd);
}

UIDRef DocumentBuilder::Place(ClassID cls, const PMRect& r, const UIDRef& parent) {
    // The shape is (0, 0, w, h) in inner coordinates, moved to its place by the matrix.
    const PMPoint inParent = InnerToPasteboardMatrix(parent).Inverse().Transform(r.LeftTop());
    // Only a translation. If the parent's origin lies at (10, 20) on the pasteboard, a rectangle
    // with its corner at (72, 72) gets the offset (62, 52). Under a turned or scaled parent the
    // item turns or scales with it.
    const PMMatrix m(1, 0, 0, 1, inParent.X(), inParent.Y());
    std::vector<PMPathData> paths;
    // Images and groups get no path of their own; an image is given its size through the inner
    // bounds below instead.
    if (cls != kImageItemBoss && cls != kGroupItemBoss)
        paths.push_back(qhost::model::RectPath(PMRect(0, 0, r.Width(), r.Height())));
    NewPageItemCmd cmd(cls, parent, paths, m);
    if (cls == kImageItemBoss) cmd.SetInnerBounds(PMRect(0, 0, r.Width(), r.Height()));
    return FirstOf(Run(cmd));
}

UIDRef DocumentBuilder::Rect(const PMRect& r, int32 spread, ClassID cls) {
    return Place(cls, r, SpreadLayer(spread));
}

// Both rectangles are in pasteboard coordinates, so the image may be larger than its frame or
// stand off it. The frame is returned, not the image.
UIDRef DocumentBuilder::GraphicFrame(const PMRect& frame, const PMRect& content, int32 spread) {
    const UIDRef f = Rect(frame, spread);
    Place(kImageItemBoss, content, f);
    return f;
}

UIDRef DocumentBuilder::Path(const std::vector<PMPathPoint>& points, bool closed, int32 spread) {
    PMPathData path;
    path.points.assign(points.begin(), points.end());
    path.closed = closed;
    const UIDRef parent = SpreadLayer(spread);
    // Unlike Place, the points keep their pasteboard values. The item's matrix is the inverse of
    // the parent's, the two cancel out, and the path shows where its points say.
    NewPageItemCmd cmd(kSplineItemBoss, parent, {path}, InnerToPasteboardMatrix(parent).Inverse());
    return FirstOf(Run(cmd));
}

UIDRef DocumentBuilder::Group(const std::vector<UIDRef>& items) {
    GroupCmd cmd;
    for (const auto& i : items)
        cmd.Data().Append(i);
    return FirstOf(Run(cmd));
}

UIDRef DocumentBuilder::InlineWrapper(const UIDRef& parent) {
    NewPageItemCmd cmd(kInlineBoss, parent, {});
    return FirstOf(Run(cmd));
}

void DocumentBuilder::Lock(const UIDRef& item, bool lock) {
    LockPositionCmd cmd;
    cmd.SetLock(lock);
    cmd.SetItemList(UIDList(item));
    Run(cmd);
}

void DocumentBuilder::Name(const UIDRef& item, const char* name) {
    SetItemAttributeCmd cmd;
    cmd.SetName(Text(name));
    cmd.SetItemList(UIDList(item));
    Run(cmd);
}

void DocumentBuilder::Tag(const UIDRef& item, const char* tag) {
    SetItemAttributeCmd cmd;
    cmd.SetTag(Text(tag));
    cmd.SetItemList(UIDList(item));
    Run(cmd);
}

void DocumentBuilder::Flag(const UIDRef& item, uint32 key, int16 value) {
    SetItemAttributeCmd cmd;
    cmd.SetKeyedValue(key, value);
    cmd.SetItemList(UIDList(item));
    Run(cmd);
}

namespace {
// Takes two commands in this order: the first makes the colour, the second needs its UID to put it
// into the swatch list. Without a name or a valid tintBase the command's own defaults stand.
UID NewSwatch(IDocument* doc, const char* name, int32 space, K2Vector<PMReal> values,
              UID tintBase = kInvalidUID, PMReal tint = 100) {
    InterfacePtr<ISwatchList> list(doc, IID_ISWATCHLIST);
    NewColorCmd cmd;
    cmd.SetSwatchList(GetUIDRef(list));
    cmd.SetColorData(space, values);
    cmd.SetRendering(0);
    if (name) cmd.SetName(Text(name));
    if (tintBase.IsValid()) cmd.SetTint(tintBase, tint);
    const UID colour = FirstOf(Run(cmd)).GetUID();
    AddSwatchCmd add;
    add.SetSwatchList(GetUIDRef(list));
    add.SetItemList(UIDList(UIDRef(doc->GetDocDataBase(), colour)));
    Run(add);
    return colour;
}
} // namespace

UID DocumentBuilder::CmykSwatch(const char* name, PMReal c, PMReal m, PMReal y, PMReal k) {
    return NewSwatch(doc_, name, kPMCsCalCMYK, {c, m, y, k});
}

UID DocumentBuilder::RgbSwatch(const char* name, PMReal r, PMReal g, PMReal b) {
    return NewSwatch(doc_, name, kPMCsCalRGB, {r, g, b});
}

// Copies the base's colour space and components and adds the link to the base with the percentage.
// Tint(red, 50) thus holds red's full values and the 50 beside them, and no name is set.
UID DocumentBuilder::Tint(UID base, PMReal percent) {
    InterfacePtr<IColorData> data(db_, base, IID_ICOLORDATA);
    return NewSwatch(doc_, nullptr, data->GetColorSpace(), data->GetColorData(), base, percent);
}

UID DocumentBuilder::ColorGroup(const char* name, const std::vector<UID>& members) {
    NewColorGroupCmd cmd(db_, Text(name));
    // The group has to exist first, because the members are then added to the swatch list with its
    // UID.
    const UID group = FirstOf(Run(cmd)).GetUID();
    InterfacePtr<ISwatchList> list(doc_, IID_ISWATCHLIST);
    AddSwatchCmd add;
    add.SetSwatchList(GetUIDRef(list));
    add.SetColorGroup(group);
    UIDList items(db_);
    for (UID m : members)
        items.Append(m);
    add.SetItemList(items);
    Run(add);
    return group;
}

UIDRef DocumentBuilder::StyleTable(StyleKind kind) const {
    InterfacePtr<IWorkspace> ws(doc_, IID_IWORKSPACE);
    return Ref(ws->GetStyleTable(kind));
}

UID DocumentBuilder::Style(StyleKind kind, const char* name, UID basedOn, UID group) {
    NewStyleCmd cmd(StyleTable(kind), Text(name), basedOn, group);
    return FirstOf(Run(cmd)).GetUID();
}

UID DocumentBuilder::StyleGroup(StyleKind kind, const char* name, UID parent) {
    // Uses the same command as a style; the final true asks for a group, which is based on nothing
    // and so passes an invalid UID there.
    NewStyleCmd cmd(StyleTable(kind), Text(name), kInvalidUID, parent, true);
    return FirstOf(Run(cmd)).GetUID();
}

void DocumentBuilder::StyleValue(UID style, uint32 key, PMReal value) {
    SetStyleAttributeCmd cmd(key, std::optional<PMReal>(value));
    cmd.SetItemList(UIDList(Ref(style)));
    Run(cmd);
}

// Sets the selection directly, without a command, so nothing here goes through Run.
void DocumentBuilder::Select(const std::vector<UIDRef>& items, const UIDRef& key) {
    InterfacePtr<ILayoutSelection> selection(doc_, IID_ILAYOUTSELECTION);
    UIDList list(db_);
    for (const auto& i : items)
        list.Append(i.GetUID());
    selection->Select(list, key.GetUID());
}

size_t DocumentBuilder::UndoCount() const {
    return qhost::Application::Current()->Processor().UndoSteps(db_).size();
}

} // namespace qtest

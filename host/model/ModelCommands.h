#pragma once
// The model's commands. Each is created, given its data and item list, and
// processed with CmdUtils::ProcessCommand inside the caller's sequence; after
// processing, the item list holds what the command produced (a new item, the
// copies, the group, the ungrouped children, the new colour).
// Failures: kInvalidParameterError for missing or unsuitable objects,
// kCommandNotAllowed for locked items.

#include "host/base/PMMatrix.h"
#include "host/base/PMString.h"
#include "host/command/ICommand.h"
#include "host/model/ModelIDs.h"
#include "host/model/PageItemInterfaces.h"
#include "host/model/StyleInterfaces.h"
#include "host/model/SwatchInterfaces.h"

#include <optional>
#include <vector>

class ModelCommand : public ICommand {
public:
    ModelCommand(const char* name, ClassID kind)
        : ICommand(PMString(name, PMString::kDontTranslateDuringCall), kind) {}
};

// A spread of `pages` pages of the given size at `index` (−1: last). Item list: the spread.
class NewSpreadCmd : public ModelCommand {
public:
    NewSpreadCmd(IDataBase* db, int32 index, int32 pages, PMReal width, PMReal height)
        : ModelCommand("New Spread", kNewSpreadCmdBoss), db_(db), index_(index), pages_(pages),
          width_(width), height_(height) {}
    [[nodiscard]] ErrorCode Do() override;

private:
    IDataBase* db_;
    int32 index_, pages_;
    PMReal width_, height_;
};

// A document layer on top of the others; it becomes the active layer. Item list: the layer.
class NewLayerCmd : public ModelCommand {
public:
    NewLayerCmd(IDataBase* db, const PMString& name)
        : ModelCommand("New Layer", kNewLayerCmdBoss), db_(db), name_(name) {}
    [[nodiscard]] ErrorCode Do() override;

private:
    IDataBase* db_;
    PMString name_;
};

// A page item of class `cls` in front of the parent's children (a spread layer
// or a group). Item list: the new item.
class NewPageItemCmd : public ModelCommand {
public:
    NewPageItemCmd(ClassID cls, const UIDRef& parent, std::vector<PMPathData> paths,
                   const PMMatrix& innerToParent = {})
        : ModelCommand("New Page Item", kNewPageItemCmdBoss), cls_(cls), parent_(parent),
          paths_(std::move(paths)), matrix_(innerToParent) {}
    // Inner bounds of an item whose shape is a rectangle (placed content).
    void SetInnerBounds(const PMRect& r) { bounds_ = r; }
    [[nodiscard]] ErrorCode Do() override;

private:
    std::optional<PMRect> bounds_;
    ClassID cls_;
    UIDRef parent_;
    std::vector<PMPathData> paths_;
    PMMatrix matrix_;
};

// Deletes the items of its item list with their descendants.
class DeleteCmd : public ModelCommand {
public:
    DeleteCmd() : ModelCommand("Delete", kDeleteCmdBoss) {}
    [[nodiscard]] ErrorCode Do() override;
};

// The data of the copy and duplicate commands.
struct CopyCmdData {
    UIDList items;
    UIDRef parent; // a parent without UID: the active layer of the target's first spread
    int32 option = 0;
};

// Copies the data's items into the parent's database (the copy-items command)
// or within their own (duplicate). Item list: the copies in order.
class CopyCmd : public ModelCommand {
public:
    explicit CopyCmd(bool duplicate = false)
        : ModelCommand(duplicate ? "Duplicate" : "Copy",
                       duplicate ? kDuplicateCmdBoss : kCopyCmdBoss),
          duplicate_(duplicate) {}
    CopyCmdData& Data() { return data_; }
    [[nodiscard]] ErrorCode Do() override;

private:
    CopyCmdData data_;
    bool duplicate_;
};

// Groups the data's items (all on one spread) into a new group in the parent of
// the first item, at the place of the front-most item there. Item list: the group.
class GroupCmd : public ModelCommand {
public:
    GroupCmd() : ModelCommand("Group", kGroupCmdBoss) {}
    UIDList& Data() { return items_; }
    [[nodiscard]] ErrorCode Do() override;

private:
    UIDList items_;
};

// Ungroups the groups of the item list. Item list afterwards: their children.
class UngroupCmd : public ModelCommand {
public:
    UngroupCmd() : ModelCommand("Ungroup", kUngroupCmdBoss) {}
    [[nodiscard]] ErrorCode Do() override;
};

// Locks or unlocks the items of the item list.
class LockPositionCmd : public ModelCommand {
public:
    LockPositionCmd() : ModelCommand("Lock Position", kLockPositionCmdBoss) {}
    void SetLock(bool lock) { lock_ = lock; }
    [[nodiscard]] ErrorCode Do() override;

private:
    bool lock_ = true;
};

// Gives each item of the item list an adornment of the class (its class
// data) under the draw order; an item that has the class keeps one entry,
// under the new order. The adornment class must be a class the session knows.
class AddPageItemAdornmentCmd : public ModelCommand {
public:
    AddPageItemAdornmentCmd() : ModelCommand("Add Adornment", kAddPageItemAdornmentCmdBoss) {}
    void SetAdornment(ClassID cls, int32 drawOrder) {
        cls_ = cls;
        drawOrder_ = drawOrder;
    }
    [[nodiscard]] ErrorCode Do() override;

private:
    ClassID cls_;
    int32 drawOrder_ = 0;
};

enum class CoordinateSpace : int32 { kPasteboard = 0, kInner = 1, kParent = 2, kSpread = 3 };
enum class TransformKind : int32 { kRelative = 0, kAbsoluteRotation, kAbsoluteSkew };

// Transforms the items of the item list about a reference point. Relative:
// the matrix is applied to each item; absolute rotation or skew: the matrix's
// rotation (or skew) angle becomes the item's own, keeping its scale and the
// other angle. Only pasteboard coordinates are supported.
class TransformItemsCmd : public ModelCommand {
public:
    TransformItemsCmd() : ModelCommand("Transform", kTransformPageItemsCmdBoss) {}
    void SetData(CoordinateSpace space, const PMPoint& ref, const PMMatrix& m, TransformKind kind,
                 int32 option) {
        space_ = space;
        ref_ = ref;
        m_ = m;
        kind_ = kind;
        option_ = option;
    }
    [[nodiscard]] ErrorCode Do() override;

private:
    CoordinateSpace space_ = CoordinateSpace::kPasteboard;
    PMPoint ref_;
    PMMatrix m_;
    TransformKind kind_ = TransformKind::kRelative;
    int32 option_ = 0;
};

// Gives each item of the item list new inner width and height, keeping the
// reference point (pasteboard) in place. The shape is scaled in the item's
// inner coordinates in both coordinate spaces the resize utility takes.
class ResizeItemsCmd : public ModelCommand {
public:
    ResizeItemsCmd() : ModelCommand("Resize", kResizeItemsCmdBoss) {}
    void SetData(CoordinateSpace space, int32 boundsKind, const PMPoint& ref, PMReal w, PMReal h) {
        space_ = space;
        boundsKind_ = boundsKind;
        ref_ = ref;
        w_ = w;
        h_ = h;
    }
    [[nodiscard]] ErrorCode Do() override;

private:
    CoordinateSpace space_ = CoordinateSpace::kPasteboard;
    int32 boundsKind_ = 0;
    PMPoint ref_;
    PMReal w_ = 0, h_ = 0;
};

// Fits each frame of the item list to its content: a graphic frame to its placed
// content, a text frame through the text model; anything else fails.
class FitFrameToContentCmd : public ModelCommand {
public:
    FitFrameToContentCmd() : ModelCommand("Fit Frame to Content", kFitFrameToContentCmdBoss) {}
    [[nodiscard]] ErrorCode Do() override;
};

// Name, tag, keyed value or paths of the items of the item list.
class SetItemAttributeCmd : public ModelCommand {
public:
    SetItemAttributeCmd() : ModelCommand("Set Attribute", kSetItemAttributeCmdBoss) {}
    void SetName(const PMString& name) { name_ = name; }
    void SetTag(const PMString& tag) { tag_ = tag; }
    void SetKeyedValue(uint32 key, int16 value) { keyed_ = {key, value}; }
    void SetPaths(std::vector<PMPathData> paths) { paths_ = std::move(paths); }
    void SetPlacedContent(std::string path, int32 w, int32 h) { placed_ = {path, w, h}; }
    [[nodiscard]] ErrorCode Do() override;

private:
    std::optional<PMString> name_, tag_;
    std::optional<std::pair<uint32, int16>> keyed_;
    std::optional<std::vector<PMPathData>> paths_;
    struct Placed {
        std::string path;
        int32 w, h;
    };
    std::optional<Placed> placed_;
};

// One graphic attribute: a fill or stroke swatch, a tint, or the stroke weight.
struct GraphicAttribute {
    enum Which { kFillSwatch, kStrokeSwatch, kFillTint, kStrokeTint, kStrokeWeight };
    Which which = kFillSwatch;
    UID swatch;
    PMReal value = 0;
};

// Applies one graphic attribute to the items of the item list (clears the
// matching object-style override).
class GfxApplyAttrCmd : public ModelCommand {
public:
    GfxApplyAttrCmd() : ModelCommand("Apply Attribute", kGfxApplyAttrCmdBoss) {}
    void SetAttribute(const GraphicAttribute& a) { attr_ = a; }
    [[nodiscard]] ErrorCode Do() override;

private:
    std::optional<GraphicAttribute> attr_;
};

// Applies an object style to the items of the item list: the style's graphic
// attributes (based-on chain resolved) become the items', and with
// `clearOverrides` the items' overrides go.
class ApplyObjectStyleCmd : public ModelCommand {
public:
    ApplyObjectStyleCmd() : ModelCommand("Apply Object Style", kApplyObjectStyleCmdBoss) {}
    // `attributes`: the style attribute keys to apply; empty: all the style sets.
    void SetData(UID style, bool clearOverrides, K2Vector<uint32> attributes = {}) {
        style_ = style;
        clear_ = clearOverrides;
        attributes_ = std::move(attributes);
    }
    [[nodiscard]] ErrorCode Do() override;

private:
    UID style_;
    bool clear_ = true;
    K2Vector<uint32> attributes_;
};

// A new colour (or tint) object; item list afterwards: the colour. The colour
// is not yet in the swatch list (AddSwatchCmd adds it).
class NewColorCmd : public ModelCommand {
public:
    NewColorCmd() : ModelCommand("New Color", kNewColorCmdBoss) {}
    void SetSwatchList(const UIDRef& list) { list_ = list; }
    void SetColorData(int32 space, const K2Vector<PMReal>& values) { color_ = {space, values}; }
    void SetRendering(int32 r) { rendering_ = r; }
    void SetName(const PMString& name) { name_ = name; }
    void SetTint(UID base, PMReal percent) { tint_ = {base, percent}; }
    [[nodiscard]] ErrorCode Do() override;

private:
    UIDRef list_;
    std::optional<std::pair<int32, K2Vector<PMReal>>> color_;
    std::optional<int32> rendering_;
    std::optional<PMString> name_;
    std::optional<std::pair<UID, PMReal>> tint_;
};

// Adds the colours of the item list to the swatch list (optionally into a colour group).
class AddSwatchCmd : public ModelCommand {
public:
    AddSwatchCmd() : ModelCommand("Add Swatch", kAddSwatchCmdBoss) {}
    void SetSwatchList(const UIDRef& list) { list_ = list; }
    void SetColorGroup(UID group) { group_ = group; }
    [[nodiscard]] ErrorCode Do() override;

private:
    UIDRef list_;
    UID group_;
};

// A new colour group in the document's swatch list. Item list: the group.
class NewColorGroupCmd : public ModelCommand {
public:
    NewColorGroupCmd(IDataBase* db, const PMString& name)
        : ModelCommand("New Color Group", kAddSwatchCmdBoss), db_(db), name_(name) {}
    [[nodiscard]] ErrorCode Do() override;

private:
    IDataBase* db_;
    PMString name_;
};

// A new style (or style group, with `group` true) in a style table. Item list: it.
class NewStyleCmd : public ModelCommand {
public:
    NewStyleCmd(const UIDRef& table, const PMString& name, UID basedOn = kInvalidUID,
                UID parentGroup = kInvalidUID, bool group = false)
        : ModelCommand("New Style", kNewStyleCmdBoss), table_(table), name_(name),
          basedOn_(basedOn), parent_(parentGroup), group_(group) {}
    [[nodiscard]] ErrorCode Do() override;

private:
    UIDRef table_;
    PMString name_;
    UID basedOn_, parent_;
    bool group_;
};

// Sets (or removes, without value) one attribute of the styles of the item list.
class SetStyleAttributeCmd : public ModelCommand {
public:
    SetStyleAttributeCmd(uint32 key, std::optional<PMReal> value)
        : ModelCommand("Set Style Attribute", kSetStyleAttributeCmdBoss), key_(key), value_(value) {
    }
    SetStyleAttributeCmd(uint32 key, const PMString& text)
        : ModelCommand("Set Style Attribute", kSetStyleAttributeCmdBoss), key_(key), text_(text) {}
    [[nodiscard]] ErrorCode Do() override;

private:
    uint32 key_;
    std::optional<PMReal> value_;
    std::optional<PMString> text_;
};

// Makes a document layer (the item list's first entry) the active layer.
class SetActiveLayerCmd : public ModelCommand {
public:
    SetActiveLayerCmd() : ModelCommand("Set Active Layer", kNewLayerCmdBoss) {}
    [[nodiscard]] ErrorCode Do() override;
};

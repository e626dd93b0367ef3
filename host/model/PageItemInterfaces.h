#pragma once
// Interfaces of page items, pages, spreads and spread layers.
//
// Every page item (kPageItemBoss and its children) carries IHierarchy,
// IGeometry, ITransform, ILockPosition, IPageItemName, IPageItemTag,
// IGraphicAttributes, IObjectStyleRef, IKeyedItemData and ISubject. Spline
// items add IPathGeometry and IGraphicFrameData; a text frame is a
// kTextFrameItemBoss whose IGraphicFrameData names its text-frame object.
// The plug-in adds its own persistent interfaces to kPageItemBoss (or one of
// its children) through add-ins.
//
// Setters call PreDirty and must run inside a command sequence; the model's
// commands (ModelCommands.h) keep related objects consistent (a parent's
// child list and the child's parent), so use them rather than the setters.

#include <cstddef>

#include "host/base/K2Vector.h"
#include "host/base/PMMatrix.h"
#include "host/base/PMRect.h"
#include "host/base/PMString.h"
#include "host/base/PathPoint.h"
#include "host/model/ModelIDs.h"
#include "host/object/IPMStream.h"
#include "host/object/IPMUnknown.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

// Parent and children, children in stacking order: index 0 is the back-most.
class IHierarchy : public IPMUnknown {
public:
    static constexpr PMIID kDefaultIID = IID_IHIERARCHY;

    UID GetParentUID() const { return parent_; }
    int32 GetChildCount() const { return children_.Length(); }
    UID GetChildUID(int32 i) const {
        return i >= 0 && i < children_.Length() ? children_[static_cast<size_t>(i)] : kInvalidUID;
    }
    int32 GetChildIndex(UID child) const { return children_.Location(child); }
    const K2Vector<UID>& GetChildren() const { return children_; }
    // The nearest ancestor (or the object itself) that is a spread layer, spread
    // or page; kInvalidUID when there is none.
    UID GetSpreadLayerUID() const;
    UID GetSpreadUID() const;
    // The top-level item under the spread layer that holds this one.
    UID GetLayerChildUID() const;

    void SetParentUID(UID parent) {
        PreDirty();
        parent_ = parent;
    }
    // Inserts at `index` (−1 or past the end: in front of all).
    void AddChild(UID child, int32 index = -1);
    void RemoveChild(UID child);
    void ReadWrite(IPMStream* s, ImplementationID) override;

private:
    UID AncestorWith(PMIID iid) const;
    UID parent_;
    K2Vector<UID> children_;
};

// The item's own shape, in its inner coordinates, and its bounds under a matrix.
class IGeometry : public IPMUnknown {
public:
    static constexpr PMIID kDefaultIID = IID_IGEOMETRY;

    virtual PMRect GetInnerBounds() const = 0;
    // The bounding box of the shape under `innerToX` (the path itself, not its stroke).
    virtual PMRect GetBoundingBox(const PMMatrix& innerToX) const = 0;
    // Scales the shape in inner coordinates by (sx, sy) about the inner point `fixed`.
    [[nodiscard]] virtual ErrorCode Resize(const PMPoint& fixed, PMReal sx, PMReal sy) = 0;
};

// The inner-to-parent matrix.
class ITransform : public IPMUnknown {
public:
    static constexpr PMIID kDefaultIID = IID_ITRANSFORM;

    const PMMatrix& GetInnerToParentMatrix() const { return matrix_; }
    void SetInnerToParentMatrix(const PMMatrix& m) {
        PreDirty();
        matrix_ = m;
    }
    // Counter-clockwise on the screen, in degrees (the matrix's angle negated).
    PMReal GetItemRotationAngle() const { return -matrix_.RotationAngle(); }
    // Positive slants the top to the right, as on the screen.
    PMReal GetItemSkewAngle() const { return -matrix_.SkewAngle(); }
    PMReal GetItemScaleX() const { return matrix_.XScale(); }
    PMReal GetItemScaleY() const { return matrix_.YScale(); }
    void ReadWrite(IPMStream* s, ImplementationID) override { matrix_.ReadWrite(s); }

private:
    PMMatrix matrix_;
};

// One path of a spline: its points in order and whether it closes.
struct PMPathData {
    K2Vector<PMPathPoint> points;
    bool closed = false;
    bool operator==(const PMPathData&) const = default;
};

// The spline's paths in inner coordinates.
class IPathGeometry : public IPMUnknown {
public:
    static constexpr PMIID kDefaultIID = IID_IPATHGEOMETRY;

    int32 GetNumPaths() const { return static_cast<int32>(paths_.size()); }
    int32 GetNumPoints(int32 path) const;
    PMPathPoint GetPathPoint(int32 path, int32 i) const;
    bool IsPathClosed(int32 path) const;
    const std::vector<PMPathData>& GetPaths() const { return paths_; }
    void SetPaths(std::vector<PMPathData> paths) {
        PreDirty();
        paths_ = std::move(paths);
        innerBounds_.reset();
    }
    // The tight bounds of every path under the matrix; empty rect without points.
    PMRect GetPathBounds(const PMMatrix& m) const;
    // The same in inner coordinates, kept until the paths change: the
    // composer asks every frame of a story for it at every pass.
    PMRect GetInnerPathBounds() const;
    void ReadWrite(IPMStream* s, ImplementationID) override;

private:
    std::vector<PMPathData> paths_;
    mutable std::optional<PMRect> innerBounds_;
};

class ILockPosition : public IPMUnknown {
public:
    static constexpr PMIID kDefaultIID = IID_ILOCKPOSITION;
    bool IsLocked() const { return locked_; }
    void SetLocked(bool lock) {
        PreDirty();
        locked_ = lock;
    }
    void ReadWrite(IPMStream* s, ImplementationID) override { s->XferBool(locked_); }

private:
    bool locked_ = false;
};

// A user-visible item name (the Layers panel's name).
class IPageItemName : public IPMUnknown {
public:
    static constexpr PMIID kDefaultIID = IID_IPAGEITEMNAME;
    const PMString& GetName() const { return name_; }
    void SetName(const PMString& name) {
        PreDirty();
        name_ = name;
    }
    void ReadWrite(IPMStream* s, ImplementationID) override;

private:
    PMString name_{"", PMString::kDontTranslateDuringCall};
};

// The item string that tools tag items with ("ALL_LINK").
class IPageItemTag : public IPMUnknown {
public:
    static constexpr PMIID kDefaultIID = IID_IPAGEITEMTAG;
    const PMString& GetTag() const { return tag_; }
    void SetTag(const PMString& tag) {
        PreDirty();
        tag_ = tag;
    }
    void ReadWrite(IPMStream* s, ImplementationID) override;

private:
    PMString tag_{"", PMString::kDontTranslateDuringCall};
};

// Fill and stroke: swatch UIDs in the item's database (kInvalidUID: none set,
// the None swatch is a swatch of its own), tints in percent, stroke weight in points.
struct GraphicAttributes {
    UID fillSwatch;
    UID strokeSwatch;
    PMReal fillTint = 100;
    PMReal strokeTint = 100;
    PMReal strokeWeight = 0;
    bool operator==(const GraphicAttributes&) const = default;
};

class IGraphicAttributes : public IPMUnknown {
public:
    static constexpr PMIID kDefaultIID = IID_IGRAPHICATTRIBUTES;
    const GraphicAttributes& Get() const { return attrs_; }
    void Set(const GraphicAttributes& a) {
        PreDirty();
        attrs_ = a;
    }
    void ReadWrite(IPMStream* s, ImplementationID) override;

private:
    GraphicAttributes attrs_;
};

// The applied object style and the item's local overrides of its attributes
// (attribute key to value, the keys of IStyleAttributes).
class IObjectStyleRef : public IPMUnknown {
public:
    static constexpr PMIID kDefaultIID = IID_IOBJECTSTYLEREF;
    UID GetAppliedStyle() const { return style_; }
    const std::map<uint32, PMReal>& GetOverrides() const { return overrides_; }
    bool HasOverrides() const { return !overrides_.empty(); }
    void SetAppliedStyle(UID style, bool clearOverrides) {
        PreDirty();
        style_ = style;
        if (clearOverrides) overrides_.clear();
    }
    void SetOverride(uint32 key, PMReal value) {
        PreDirty();
        overrides_[key] = value;
    }
    void ClearOverrides() {
        PreDirty();
        overrides_.clear();
    }
    void ReadWrite(IPMStream* s, ImplementationID) override;

private:
    UID style_;
    std::map<uint32, PMReal> overrides_;
};

// Small values under 32-bit keys; the plug-in's keys are its prefix + n.
// A value is 2 bytes (flags) or 4 bytes (UIDs and other 32-bit numbers), as
// it was set; reading a 4-byte value as 2 bytes gives its low half.
class IKeyedItemData : public IPMUnknown {
public:
    static constexpr PMIID kDefaultIID = IID_IKEYEDITEMDATA;
    struct Value {
        int32 value = 0;
        bool wide = false; // 4 bytes
        bool operator==(const Value&) const = default;
    };
    bool Has(uint32 key) const { return values_.count(key) != 0; }
    // The 2-byte value under the key, or `fallback`.
    int16 GetInt16(uint32 key, int16 fallback = 0) const {
        auto it = values_.find(key);
        return it == values_.end() ? fallback : static_cast<int16>(it->second.value);
    }
    void SetInt16(uint32 key, int16 value) {
        PreDirty();
        values_[key] = {value, false};
    }
    // The 4-byte value under the key, or `fallback`.
    int32 GetInt32(uint32 key, int32 fallback = 0) const {
        auto it = values_.find(key);
        return it == values_.end() ? fallback : it->second.value;
    }
    void SetInt32(uint32 key, int32 value) {
        PreDirty();
        values_[key] = {value, true};
    }
    void Remove(uint32 key) {
        PreDirty();
        values_.erase(key);
    }
    const std::map<uint32, Value>& Values() const { return values_; }
    void ReadWrite(IPMStream* s, ImplementationID) override;

private:
    std::map<uint32, Value> values_;
};

// What a frame holds: a text-frame object (text frames: the UID of the text
// model's frame object in the same database) or placed content (graphic
// frames: the content is the frame's hierarchy child).
class IGraphicFrameData : public IPMUnknown {
public:
    static constexpr PMIID kDefaultIID = IID_IGRAPHICFRAMEDATA;
    bool IsTextFrame() const { return textContent_.IsValid(); }
    UID GetTextContentUID() const { return textContent_; }
    void SetTextContentUID(UID uid) {
        PreDirty();
        textContent_ = uid;
    }
    void ReadWrite(IPMStream* s, ImplementationID) override;

private:
    UID textContent_;
};

// Placed content (images and other files): where it came from and its pixel size.
class IPlacedContent : public IPMUnknown {
public:
    static constexpr PMIID kDefaultIID = IID_IPLACEDCONTENT;
    const std::string& GetLinkPath() const { return path_; }
    int32 GetPixelWidth() const { return pixelWidth_; }
    int32 GetPixelHeight() const { return pixelHeight_; }
    void Set(std::string path, int32 pixelWidth, int32 pixelHeight) {
        PreDirty();
        path_ = std::move(path);
        pixelWidth_ = pixelWidth;
        pixelHeight_ = pixelHeight;
    }
    void ReadWrite(IPMStream* s, ImplementationID) override;

private:
    std::string path_;
    int32 pixelWidth_ = 0, pixelHeight_ = 0;
};

// Adornments of a page item: objects of adornment classes drawn with the
// item, each under a draw order. Orders below kAdornmentDrawOrderItem are drawn
// under the item, the others over it; lower orders first, equal orders in the
// order the adornments were added. An item holds an adornment class once.
constexpr int32 kAdornmentDrawOrderItem = 2048;

struct PageItemAdornment {
    ClassID cls;
    int32 drawOrder = 0;
    bool operator==(const PageItemAdornment&) const = default;
};

class IPageItemAdornmentList : public IPMUnknown {
public:
    static constexpr PMIID kDefaultIID = IID_IPAGEITEMADORNMENTLIST;
    int32 GetCount() const { return static_cast<int32>(adornments_.size()); }
    const PageItemAdornment& GetNth(int32 i) const {
        return adornments_[static_cast<std::size_t>(i)];
    }
    // The classes of the item's adornments of that draw order, in order added.
    K2Vector<ClassID> GetAdornments(int32 drawOrder) const;
    bool HasAdornment(ClassID cls) const;
    // The adornments in the order they are drawn.
    std::vector<PageItemAdornment> InDrawOrder() const;
    // Adds the class under the order (an existing entry takes the new order).
    void Add(ClassID cls, int32 drawOrder);
    void Remove(ClassID cls);
    void ReadWrite(IPMStream* s, ImplementationID) override;

private:
    std::vector<PageItemAdornment> adornments_;
};

// On a page item's parent: asks for the child, with what it carries, to be
// drawn again (the document's layout view collects the request).
class IItemRedraw : public IPMUnknown {
public:
    static constexpr PMIID kDefaultIID = IID_IITEMREDRAW;
    void Redraw(const IHierarchy* child);
};

// The wrapper of an item anchored in text: the story and the text index of its
// anchor character (the text model sets them); the anchored item is its child.
class IInlineData : public IPMUnknown {
public:
    static constexpr PMIID kDefaultIID = IID_IINLINEDATA;
    UID GetStoryUID() const { return story_; }
    int32 GetTextIndex() const { return index_; }
    void SetAnchor(UID story, int32 index) {
        PreDirty();
        story_ = story;
        index_ = index;
    }
    void ReadWrite(IPMStream* s, ImplementationID) override;

private:
    UID story_;
    int32 index_ = -1;
};

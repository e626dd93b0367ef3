#pragma once
// Styles and swatches. The document is also its workspace: IWorkspace on the
// document names the five style tables; ISwatchList on it holds the swatches.
//
// A style table (kStyleTableBoss) holds its root entries (styles and style
// groups, in panel order), the default style and the "no style" entry. A style
// (kStyleBoss) has IStyleInfo (name, kind, based-on, group) and
// IStyleAttributes (attribute key to value; the text model defines the keys of
// text attributes in its own ID range, object styles use kObjAttr… below).

#include <cstddef>

#include "host/base/K2Vector.h"
#include "host/base/PMString.h"
#include "host/model/ModelIDs.h"
#include "host/object/IPMStream.h"
#include "host/object/IPMUnknown.h"

#include <map>

enum class StyleKind : int32 { kParagraph = 0, kCharacter, kObject, kTable, kCell };
constexpr int32 kStyleKindCount = 5;

// Object-style attribute keys (values are reals; swatches are UID values).
constexpr uint32 kObjAttrFillSwatch = 1;
constexpr uint32 kObjAttrStrokeSwatch = 2;
constexpr uint32 kObjAttrFillTint = 3;
constexpr uint32 kObjAttrStrokeTint = 4;
constexpr uint32 kObjAttrStrokeWeight = 5;
// The paragraph style (a UID value) that the text of text frames takes.
constexpr uint32 kObjAttrParagraphStyle = 6;

class IWorkspace : public IPMUnknown {
public:
    static constexpr PMIID kDefaultIID = IID_IWORKSPACE;
    UID GetStyleTable(StyleKind kind) const { return tables_[static_cast<int32>(kind)]; }
    void SetStyleTable(StyleKind kind, UID table) {
        PreDirty();
        tables_[static_cast<int32>(kind)] = table;
    }
    void ReadWrite(IPMStream* s, ImplementationID) override;

private:
    UID tables_[kStyleKindCount];
};

class IStyleTable : public IPMUnknown {
public:
    static constexpr PMIID kDefaultIID = IID_ISTYLETABLE;
    StyleKind GetKind() const { return kind_; }
    // Root entries: styles and groups, in panel order.
    const K2Vector<UID>& GetRootEntries() const { return root_; }
    UID GetDefaultStyleUID() const { return default_; }
    // "[None]", "[No Paragraph Style]", "[No Table Style]": the entry that means no style.
    UID GetNoStyleUID() const { return none_; }
    // Every style of the table, groups walked depth-first.
    K2Vector<UID> GetAllStyles() const;
    // The style with that name anywhere in the table, or kInvalidUID.
    UID FindStyleByName(const PMString& name) const;

    void SetKind(StyleKind k) {
        PreDirty();
        kind_ = k;
    }
    void AddRootEntry(UID entry) {
        PreDirty();
        root_.push_back(entry);
    }
    void SetDefaultStyleUID(UID s) {
        PreDirty();
        default_ = s;
    }
    void SetNoStyleUID(UID s) {
        PreDirty();
        none_ = s;
    }
    void ReadWrite(IPMStream* s, ImplementationID) override;

private:
    StyleKind kind_ = StyleKind::kParagraph;
    K2Vector<UID> root_;
    UID default_;
    UID none_;
};

class IStyleInfo : public IPMUnknown {
public:
    static constexpr PMIID kDefaultIID = IID_ISTYLEINFO;
    const PMString& GetName() const { return name_; }
    StyleKind GetKind() const { return kind_; }
    UID GetBasedOn() const { return basedOn_; }
    // The group that holds it, or kInvalidUID at the table's root.
    UID GetGroup() const { return group_; }
    void Set(const PMString& name, StyleKind kind, UID basedOn, UID group) {
        PreDirty();
        name_ = name;
        kind_ = kind;
        basedOn_ = basedOn;
        group_ = group;
    }
    void SetBasedOn(UID basedOn) {
        PreDirty();
        basedOn_ = basedOn;
    }
    void ReadWrite(IPMStream* s, ImplementationID) override;

private:
    PMString name_{"", PMString::kDontTranslateDuringCall};
    StyleKind kind_ = StyleKind::kParagraph;
    UID basedOn_;
    UID group_;
};

class IStyleGroup : public IPMUnknown {
public:
    static constexpr PMIID kDefaultIID = IID_ISTYLEGROUP;
    const PMString& GetName() const { return name_; }
    const K2Vector<UID>& GetEntries() const { return entries_; }
    UID GetParentGroup() const { return parent_; }
    void Set(const PMString& name, UID parent) {
        PreDirty();
        name_ = name;
        parent_ = parent;
    }
    void AddEntry(UID entry) {
        PreDirty();
        entries_.push_back(entry);
    }
    void ReadWrite(IPMStream* s, ImplementationID) override;

private:
    PMString name_{"", PMString::kDontTranslateDuringCall};
    UID parent_;
    K2Vector<UID> entries_;
};

// A style's own attribute values. Lookups through based-on chains use
// ResolveStyleAttribute (ObjectStyleUtils.h).
class IStyleAttributes : public IPMUnknown {
public:
    static constexpr PMIID kDefaultIID = IID_ISTYLEATTRIBUTES;
    bool Has(uint32 key) const { return values_.count(key) != 0; }
    PMReal Get(uint32 key, PMReal fallback = 0) const {
        auto it = values_.find(key);
        return it == values_.end() ? fallback : it->second;
    }
    // The keys this style sets, in ascending order.
    K2Vector<uint32> GetKeys() const;
    const std::map<uint32, PMReal>& Values() const { return values_; }
    void Set(uint32 key, PMReal value) {
        PreDirty();
        values_[key] = value;
    }
    void Remove(uint32 key) {
        PreDirty();
        values_.erase(key);
        strings_.erase(key);
    }
    // Text values (font family names and the like) under their own keys.
    bool HasString(uint32 key) const { return strings_.count(key) != 0; }
    PMString GetString(uint32 key) const {
        auto it = strings_.find(key);
        return it == strings_.end() ? PMString("", PMString::kDontTranslateDuringCall) : it->second;
    }
    void SetString(uint32 key, const PMString& value) {
        PreDirty();
        strings_[key] = value;
    }
    void ReadWrite(IPMStream* s, ImplementationID) override;

private:
    std::map<uint32, PMReal> values_;
    std::map<uint32, PMString> strings_;
};

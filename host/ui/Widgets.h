#pragma once
// Widgets as data. A widget is a boss whose facets hold its state: the control
// view (ID, kind, enabled, shown, frame), the panel data (children), the text,
// the numeric value and range, the tri-state, the drop-down choice, the
// counter, the string lists. Every facet can be absent: a query for it then
// answers null. Changes made with the notify flag tell the widget's subject.

#include "host/base/Geometry.h"
#include <cstddef> // K2Vector.h needs size_t

#include "host/base/K2Vector.h"
#include "host/base/PMString.h"
#include "host/object/IPMUnknown.h"
#include "host/ui/UIIDs.h"

#include <string>

class ISubject;
class IPanelControlData;

// A widget's frame in its parent's coordinates.
struct WidgetRect {
    PMReal left = 0, top = 0, right = 0, bottom = 0;
    PMReal Width() const { return right - left; }
    PMReal Height() const { return bottom - top; }
    bool operator==(const WidgetRect&) const = default;
};

class IControlView : public IPMUnknown {
public:
    static constexpr PMIID kDefaultIID = IID_ICONTROLVIEW;
    virtual WidgetID GetWidgetID() const = 0;
    virtual void SetWidgetID(const WidgetID& id) = 0;
    // "panel", "dialog", "static-text", "edit-text", "numeric", "check-box",
    // "tri-state", "radio-button", "radio-group", "drop-down", "style-drop-down",
    // "swatch-drop-down", "font-drop-down", "counter", "scroll-bar", "button",
    // "drawn-button", "reference-point", "tree-view", "tree-node".
    virtual const std::string& GetKind() const = 0;
    virtual void SetKind(const std::string& kind) = 0;
    virtual void Enable(bool16 recurse = kTrue, bool16 invalidate = kTrue) = 0;
    virtual void Disable(bool16 invalidate = kTrue) = 0;
    virtual bool16 IsEnabled() const = 0;
    virtual void Show(bool16 doShow = kTrue) = 0;
    virtual void Hide() = 0;
    virtual bool16 IsVisible() const = 0;
    virtual WidgetRect GetFrame() const = 0;
    virtual void SetFrame(const WidgetRect& frame, bool16 invalidate = kTrue) = 0;
    // Moves the top-left corner, keeping the size.
    virtual void MoveTo(const PMPoint& topLeft, bool16 invalidate = kTrue) = 0;
    // Marks the view (or a part of it; null: all) to be drawn again.
    virtual void Invalidate(const WidgetRect* area = nullptr) = 0;
    virtual int32 GetInvalidationCount() const = 0;
    // A point of the view's content in the coordinates of its window (the
    // top-level view): the frames' offsets of the view and its parents added up.
    virtual PMPoint ContentToWindow(const PMPoint& p) const = 0;
};

class IWidgetParent : public IPMUnknown {
public:
    static constexpr PMIID kDefaultIID = IID_IWIDGETPARENT;
    // The parent widget's boss (its control view), or null for a top-level view.
    virtual IPMUnknown* GetParent() const = 0;
    virtual void SetParent(IPMUnknown* parent) = 0;
    // The interface iid of the nearest parent that has it (not the widget
    // itself), with a reference added; null when no parent has it.
    virtual IPMUnknown* QueryParentFor(const PMIID& iid) const = 0;
};

class IPanelControlData : public IPMUnknown {
public:
    static constexpr PMIID kDefaultIID = IID_IPANELCONTROLDATA;
    virtual int32 Length() const = 0;
    virtual IControlView* GetWidget(int32 index) const = 0;
    // Takes a reference on the child and makes this panel its parent.
    virtual void AddWidget(IControlView* child) = 0;
    virtual void RemoveWidget(IControlView* child) = 0;
    virtual void ReleaseAll() = 0;
    // The first widget with the ID, breadth first, descending at most `depth`
    // levels (1: the direct children). Not the panel itself. No reference added.
    virtual IControlView* FindWidget(const WidgetID& id, int32 depth = 1) const = 0;
};

class ITextControlData : public IPMUnknown {
public:
    static constexpr PMIID kDefaultIID = IID_ITEXTCONTROLDATA;
    // Stores the text (translated when it is translatable and `translate` is
    // set); notifies kTextChangeStateMessage when `notify`.
    virtual void SetString(const PMString& text, bool16 invalidate = kTrue, bool16 notify = kFalse,
                           bool16 translate = kTrue) = 0;
    virtual PMString GetString() const = 0;
};

class ITextValue : public IPMUnknown {
public:
    static constexpr PMIID kDefaultIID = IID_ITEXTVALUE;
    virtual PMReal GetTextAsValue(bool16* isBlank = nullptr, bool16* isMixed = nullptr) const = 0;
    // Shows the value as text (the range's precision); notifies
    // kTextChangeStateMessage [ITextControlData] when `notify`.
    virtual void SetTextFromValue(const PMReal& value, bool16 invalidate = kTrue,
                                  bool16 notify = kFalse) = 0;
};

class INumericRange : public IPMUnknown {
public:
    static constexpr PMIID kDefaultIID = IID_INUMERICRANGE;
    virtual void SetMinimum(const PMReal& v) = 0;
    virtual void SetMaximum(const PMReal& v) = 0;
    virtual PMReal GetMinimum() const = 0;
    virtual PMReal GetMaximum() const = 0;
    // Digits after the decimal point the field shows.
    virtual void SetPrecision(int32 digits) = 0;
    virtual int32 GetPrecision() const = 0;
};

class ITriStateControlData : public IPMUnknown {
public:
    static constexpr PMIID kDefaultIID = IID_ITRISTATECONTROLDATA;
    enum TriState { kUnselected = 0, kSelected = 1, kUnknown = 2 };
    virtual void Select(bool16 invalidate = kTrue, bool16 notify = kTrue) = 0;
    virtual void Deselect(bool16 invalidate = kTrue, bool16 notify = kTrue) = 0;
    virtual void SetUnknown(bool16 invalidate = kTrue, bool16 notify = kTrue) = 0;
    virtual bool16 IsSelected() const = 0;
    virtual bool16 IsUnknown() const = 0;
    virtual TriState GetState() const = 0;
};

// A push button: pressing it sends kTrueStateMessage [IBooleanControlData].
class IBooleanControlData : public IPMUnknown {
public:
    static constexpr PMIID kDefaultIID = IID_IBOOLEANCONTROLDATA;
    virtual void Press(bool16 notify = kTrue) = 0;
    virtual int32 GetPressCount() const = 0;
};

// The entries of a drop-down.
class IStringListControlData : public IPMUnknown {
public:
    static constexpr PMIID kDefaultIID = IID_ISTRINGLISTCONTROLDATA;
    virtual void AddString(const PMString& s, int32 at = -1, bool16 invalidate = kTrue,
                           bool16 notify = kFalse) = 0;
    virtual void Clear(bool16 invalidate = kTrue, bool16 notify = kFalse) = 0;
    virtual int32 Length() const = 0;
    virtual PMString GetString(int32 index) const = 0;
};

class IDropDownListController : public IPMUnknown {
public:
    static constexpr PMIID kDefaultIID = IID_IDROPDOWNLISTCONTROLLER;
    // -1: nothing chosen.
    virtual int32 GetSelected() const = 0;
    // Out-of-range indices choose nothing; notifies kPopupChangeStateMessage
    // [IDropDownListController] when `notify`.
    virtual void Select(int32 index, bool16 invalidate = kTrue, bool16 notify = kFalse) = 0;
    // Marks an entry as a group header (not choosable) or clears the mark.
    virtual void SetEntryIsGroup(int32 index, bool16 isGroup, bool16 invalidate = kFalse) = 0;
    virtual bool16 IsEntryGroup(int32 index) const = 0;
};

// A drop-down listing the styles of one style table of a workspace.
class IStyleDropDown : public IPMUnknown {
public:
    static constexpr PMIID kDefaultIID = IID_ISTYLEDROPDOWN;
    virtual void Bind(const UIDRef& workspace, const PMIID& styleTable) = 0;
    virtual UIDRef GetWorkspace() const = 0;
    virtual PMIID GetStyleTable() const = 0;
    virtual void ClearStyles() = 0;
    virtual void AddStyle(const PMString& name, UID style) = 0;
    virtual int32 CountStyles() const = 0;
    // Chooses the style; a style the list does not hold chooses nothing.
    virtual void SelectStyle(UID style, bool16 invalidate = kTrue, bool16 notify = kFalse) = 0;
    // The chosen style's UID, kInvalidUID when nothing is chosen.
    virtual UID GetSelectedStyle() const = 0;
    // Lists the bound table's styles anew, in the table's order (the styles
    // of groups stand in place of their group; groups are not listed), and
    // keeps the chosen style when the new list holds it. Unbound, or bound
    // to a table that no longer exists, the list is left empty.
    virtual void RebuildList() = 0;
};

// A drop-down listing the swatches of a swatch list.
class ISwatchDropDown : public IPMUnknown {
public:
    static constexpr PMIID kDefaultIID = IID_ISWATCHDROPDOWN;
    virtual void Initialize(const UIDRef& workspace, const PMIID& swatchList, bool16 allowNone,
                            UID defaultSwatch) = 0;
    virtual UIDRef GetWorkspace() const = 0;
    virtual bool16 AllowsNone() const = 0;
    virtual void AddSwatch(const PMString& name, UID swatch) = 0;
    virtual void SelectSwatch(UID swatch, bool16 invalidate = kTrue, bool16 notify = kFalse) = 0;
    virtual UID GetSelectedSwatch() const = 0;
};

// The nine-point reference proxy: 0 top-middle, 1 left-middle, 2 bottom-middle,
// 3 right-middle, 4 top-left, 5 top-right, 6 bottom-right, 7 bottom-left, 8 centre.
class IReferencePointData : public IPMUnknown {
public:
    static constexpr PMIID kDefaultIID = IID_IREFERENCEPOINTDATA;
    virtual int16 GetReferencePoint() const = 0;
    // Points outside 0..8 are refused (the proxy keeps its point).
    virtual void SetReferencePoint(const int32& point) = 0;
};

// Counters and scroll bars.
class ICounterControlData : public IPMUnknown {
public:
    static constexpr PMIID kDefaultIID = IID_ICOUNTERCONTROLDATA;
    virtual int32 GetValue() const = 0;
    virtual int32 GetMinimum() const = 0;
    virtual int32 GetMaximum() const = 0;
    virtual void SetRange(int32 minimum, int32 maximum) = 0;
    // Stores the value as given (the caller clamps); notifies
    // kCounterChangeStateMessage [ICounterControlData] when `notify`.
    virtual void SetValue(int32 value, bool16 invalidate = kTrue, bool16 notify = kTrue) = 0;
};

// A list of strings on a widget (a tree view's rows, for instance).
class IStringListData : public IPMUnknown {
public:
    static constexpr PMIID kDefaultIID = IID_ISTRINGLISTDATA;
    virtual void SetStringList(const K2Vector<PMString>& list) = 0;
    virtual const K2Vector<PMString>& GetStringList() const = 0;
};

// A list of integers on a widget (a tree view's row IDs, for instance).
class IIntListData : public IPMUnknown {
public:
    static constexpr PMIID kDefaultIID = IID_IINTLISTDATA;
    virtual void Append(int32 value) = 0;
    // 0 for a position outside the list.
    virtual int32 Get(int32 index) const = 0;
    virtual int32 Length() const = 0;
    virtual void Clear() = 0;
};

class IIntData : public IPMUnknown {
public:
    static constexpr PMIID kDefaultIID = IID_IINTDATA;
    virtual void Set(int32 v) = 0;
    virtual int32 Get() const = 0;
};

class IBoolData : public IPMUnknown {
public:
    static constexpr PMIID kDefaultIID = IID_IBOOLDATA;
    virtual void Set(bool16 v) = 0;
    virtual bool16 Get() const = 0;
};

class IUIDRefData : public IPMUnknown {
public:
    static constexpr PMIID kDefaultIID = IID_IUIDREFDATA;
    virtual void Set(const UIDRef& ref) = 0;
    virtual UIDRef Get() const = 0;
};

namespace qhost::ui {

// The widget's ID, kInvalidWidgetID when it has no control view.
WidgetID WidgetIDOf(const IPMUnknown* widget);
// Calls AutoAttach (or AutoDetach) on the observer of the widget and of
// every widget below it, parents first.
void AutoAttachTree(IPMUnknown* widget);
void AutoDetachTree(IPMUnknown* widget);

} // namespace qhost::ui

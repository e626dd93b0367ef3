// The widget facets: each keeps its own part of the widget's state.

#include "host/ui/Widgets.h"

#include "host/command/ISubject.h"
#include "host/model/SwatchInterfaces.h"
#include "host/model/WorkspaceStyleTables.h"
#include "host/object/ImplementationRegistry.h"
#include "host/object/InterfacePtr.h"
#include "host/ui/TreeView.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <limits>
#include <tuple>
#include <vector>

namespace {

// Sends a change message through the subject on the facet's own boss, with no extra data; a boss
// without a subject stays silent. The facets below store their new state before they call this, so
// an observer that reads the facet back sees the new value.
void Notify(const IPMUnknown* facet, ClassID message, PMIID protocol) {
    InterfacePtr<ISubject> subject(facet, IID_ISUBJECT);
    if (subject) subject->Change(message, protocol, nullptr);
}

// The link upwards holds no reference. The panel holds one on each child, so a counted link back
// would form a ring that is never freed.
class WidgetParent : public IWidgetParent {
public:
    IPMUnknown* GetParent() const override { return parent_; }
    void SetParent(IPMUnknown* parent) override { parent_ = parent; }
    // Searches from the parent upwards, never the widget itself, and returns the nearest
    // ancestor's interface. The pointer is passed on as QueryInterface gave it, with no Release
    // here, so its reference is the caller's to give back.
    IPMUnknown* QueryParentFor(const PMIID& iid) const override {
        IPMUnknown* at = parent_;
        // The limit ends the climb if the parent links should form a ring.
        for (int guard = 0; at && guard < 10000; ++guard) {
            if (IPMUnknown* found = at->QueryInterface(iid)) return found;
            InterfacePtr<IWidgetParent> up(at, IID_IWIDGETPARENT);
            at = up ? up->GetParent() : nullptr;
        }
        return nullptr;
    }

private:
    IPMUnknown* parent_ = nullptr; // the parent's boss outlives its children
};
HOST_IMPLEMENTATION(WidgetParent, kWidgetParentImpl);

// Owns one reference for each entry, in the order the children were added. Adding or removing a
// child also sets or clears its link to the parent, so the two directions change together.
class PanelControlData : public IPanelControlData {
public:
    // Clears the children's parent links as well as releasing them, since a child that someone
    // else still holds would otherwise point at a destroyed panel.
    ~PanelControlData() override { ReleaseAll(); }
    int32 Length() const override { return static_cast<int32>(children_.size()); }
    // The pointer is borrowed: no reference is added, so a caller that keeps it while the panel
    // may change must take its own, as WalkTree does.
    IControlView* GetWidget(int32 index) const override {
        if (index < 0 || index >= Length()) return nullptr;
        return children_[static_cast<size_t>(index)];
    }
    void AddWidget(IControlView* child) override {
        if (!child) return;
        // The panel's own reference. Build drops its pointer to the child right after adding it,
        // so without this the child would be destroyed at once.
        child->AddRef();
        children_.push_back(child);
        InterfacePtr<IWidgetParent> parent(child, IID_IWIDGETPARENT);
        if (parent) parent->SetParent(this);
    }
    void RemoveWidget(IControlView* child) override {
        auto it = std::find(children_.begin(), children_.end(), child);
        if (it == children_.end()) return;
        // Taken off the list before it is released, so the list never holds a child that may
        // already be gone. A widget that is not in the list is left alone and not released.
        children_.erase(it);
        Orphan(child);
    }
    void ReleaseAll() override {
        // The list is moved aside first: if releasing a child leads back into this panel, it finds
        // no children, and the loop below runs over a list nobody else can change.
        auto children = std::move(children_);
        children_.clear();
        for (IControlView* child : children)
            Orphan(child);
    }
    // Searches level by level, so the nearest match wins, and within a level the first in order. A
    // depth of 1 covers the direct children, 2 their children as well, and 0 finds nothing.
    IControlView* FindWidget(const WidgetID& id, int32 depth) const override {
        std::vector<const IPanelControlData*> level{this};
        for (int32 d = 0; d < depth && !level.empty(); ++d) {
            std::vector<const IPanelControlData*> next;
            for (const IPanelControlData* panel : level)
                for (int32 i = 0; i < panel->Length(); ++i) {
                    IControlView* child = panel->GetWidget(i);
                    // Compared before the rows are refreshed, so finding the tree view itself does
                    // not make it draw them.
                    if (child->GetWidgetID() == id) return child;
                    // A tree view whose data changed draws its rows again
                    // before anyone looks inside it, so that no stale row is
                    // found.
                    if (InterfacePtr<ITreeViewMgr> tree(child, IID_ITREEVIEWMGR); tree)
                        std::ignore = tree->GetRowCount();
                    InterfacePtr<IPanelControlData> inner(child, IID_IPANELCONTROLDATA);
                    // Only the plain pointer is kept for the next level; the child, which its own
                    // panel holds, keeps the facet alive once inner lets go.
                    if (inner) next.push_back(inner.get());
                }
            level = std::move(next);
        }
        return nullptr;
    }

private:
    static void Orphan(IControlView* child) {
        {
            // The inner block drops this pointer before the Release below, so nothing here still
            // refers to the child when the panel gives up its reference.
            InterfacePtr<IWidgetParent> parent(child, IID_IWIDGETPARENT);
            if (parent) parent->SetParent(nullptr);
        }
        child->Release();
    }
    std::vector<IControlView*> children_;
};
HOST_IMPLEMENTATION(PanelControlData, kPanelControlDataImpl);

class TextControlData : public ITextControlData {
public:
    void SetString(const PMString& text, bool16 invalidate, bool16 notify,
                   bool16 translate) override {
        text_ = text;
        // Translated only if the caller asks for it and the string allows it. The stored text is
        // the translated one, so GetString returns what is shown and not the key.
        if (translate && text_.IsTranslatable()) text_.Translate();
        if (invalidate) {
            InterfacePtr<IControlView> view(this, IID_ICONTROLVIEW);
            if (view) view->Invalidate();
        }
        if (notify) Notify(this, kTextChangeStateMessage, IID_ITEXTCONTROLDATA);
    }
    PMString GetString() const override { return text_; }

private:
    PMString text_;
};
HOST_IMPLEMENTATION(TextControlData, kTextControlDataImpl);

// Keeps the limits for others to read and applies them to nothing itself. TextValue takes only the
// precision from here.
class NumericRange : public INumericRange {
public:
    void SetMinimum(const PMReal& v) override { min_ = v; }
    void SetMaximum(const PMReal& v) override { max_ = v; }
    PMReal GetMinimum() const override { return min_; }
    PMReal GetMaximum() const override { return max_; }
    // Held to 0 to 10 decimals: 12 becomes 10, and -1 becomes 0.
    void SetPrecision(int32 digits) override { precision_ = std::clamp(digits, 0, 10); }
    int32 GetPrecision() const override { return precision_; }

private:
    // The lowest finite value is minus the maximum; numeric_limits::min would be the smallest
    // positive number. Until a limit is set, the range is open on both sides.
    PMReal min_ = -std::numeric_limits<PMReal>::max();
    PMReal max_ = std::numeric_limits<PMReal>::max();
    int32 precision_ = 3;
};
HOST_IMPLEMENTATION(NumericRange, kNumericRangeImpl);

// A numeric field shows its value as text; what the user types is read back.
class TextValue : public ITextValue {
public:
    // Reads the text and not the stored value, so what the user typed counts; value_ answers only
    // when the boss has no text facet. Either pointer may be null. Text such as "12 pt" gives 12,
    // because reading stops at the first character that is not part of the number.
    PMReal GetTextAsValue(bool16* isBlank, bool16* isMixed) const override {
        if (isMixed) *isMixed = kFalse;
        InterfacePtr<ITextControlData> text(this, IID_ITEXTCONTROLDATA);
        if (!text) {
            if (isBlank) *isBlank = kFalse;
            return value_;
        }
        const std::string s = text->GetString().GetPlatformString();
        char* end = nullptr;
        const double v = std::strtod(s.c_str(), &end);
        // If the end pointer has not moved, no number was read, so "abc" or a few spaces count as
        // blank just as empty text does.
        const bool blank = s.empty() || end == s.c_str();
        if (isBlank) *isBlank = blank ? kTrue : kFalse;
        // Blank text gives 0, and so does a value that is not finite: "inf" or "1e400" returns 0
        // but is not reported as blank.
        return blank || !std::isfinite(v) ? 0.0 : v;
    }
    // Keeps the exact value, but the text is rounded to the field's precision, and reading goes
    // through the text: 1.23456 with three decimals is shown, and read back, as 1.235.
    void SetTextFromValue(const PMReal& value, bool16 invalidate, bool16 notify) override {
        value_ = value;
        InterfacePtr<ITextControlData> text(this, IID_ITEXTCONTROLDATA);
        if (text)
            text->SetString(PMString(Format(value), PMString::kDontTranslateDuringCall), invalidate,
                            kFalse);
        // SetString was told not to notify, so observers get one message for the change, not two.
        // It is sent even when there is no text facet.
        if (notify) Notify(this, kTextChangeStateMessage, IID_ITEXTCONTROLDATA);
    }

private:
    std::string Format(PMReal v) const {
        InterfacePtr<INumericRange> range(this, IID_INUMERICRANGE);
        const int precision = range ? range->GetPrecision() : 3;
        char buffer[64];
        std::snprintf(buffer, sizeof buffer, "%.*f", precision, v);
        std::string s = buffer;
        // Zeros are cut only after a decimal point, or "100" at precision 0 would become "1". With
        // three decimals, "2.500" becomes "2.5", and "3.000" becomes "3." and then "3".
        if (s.find('.') != std::string::npos) {
            while (s.back() == '0')
                s.pop_back();
            if (s.back() == '.') s.pop_back();
        }
        // A tiny negative value rounds to minus zero: -0.0001 with three decimals prints "-0.000",
        // is cut to "-0" and is shown as "0".
        return s == "-0" ? "0" : s;
    }
    PMReal value_ = 0.0;
};
HOST_IMPLEMENTATION(TextValue, kTextValueImpl);

class TriStateControlData : public ITriStateControlData {
public:
    // The siblings are cleared before the message goes out, so an observer that looks at the whole
    // group finds the old choice already gone.
    void Select(bool16 invalidate, bool16 notify) override {
        Set(kSelected, invalidate);
        DeselectRadioSiblings();
        if (notify) Notify(this, kTrueStateMessage, IID_ITRISTATECONTROLDATA);
    }
    void Deselect(bool16 invalidate, bool16 notify) override {
        Set(kUnselected, invalidate);
        if (notify) Notify(this, kFalseStateMessage, IID_ITRISTATECONTROLDATA);
    }
    // The mixed state, in which IsSelected is false as well; callers that must tell mixed from
    // unselected ask IsUnknown or GetState. In a view resource, a string in "selected" leads here.
    void SetUnknown(bool16 invalidate, bool16 notify) override {
        Set(kUnknown, invalidate);
        if (notify) Notify(this, kMixedStateMessage, IID_ITRISTATECONTROLDATA);
    }
    bool16 IsSelected() const override { return state_ == kSelected; }
    bool16 IsUnknown() const override { return state_ == kUnknown; }
    TriState GetState() const override { return state_; }

private:
    // The old state is not compared, so selecting a selected widget again redraws it and sends its
    // message again.
    void Set(TriState s, bool16 invalidate) {
        state_ = s;
        InterfacePtr<IControlView> view(this, IID_ICONTROLVIEW);
        if (view && invalidate) view->Invalidate();
    }
    // Radio buttons of one group exclude each other. A group is the radios
    // sharing a parent: a view with several groups keeps each in a cluster
    // panel of its own, so that a choice never clears another group's.
    void DeselectRadioSiblings() {
        // Depends on the kind and the parent being set. While a view is built, each widget is
        // configured before its panel adds it, so a selection made then has no parent to search
        // and leaves the siblings as they are.
        InterfacePtr<IControlView> view(this, IID_ICONTROLVIEW);
        if (!view || view->GetKind() != "radio-button") return;
        InterfacePtr<IWidgetParent> parent(this, IID_IWIDGETPARENT);
        InterfacePtr<IPanelControlData> group(parent ? parent->GetParent() : nullptr,
                                              IID_IPANELCONTROLDATA);
        if (!group) return;
        for (int32 i = 0; i < group->Length(); ++i) {
            IControlView* sibling = group->GetWidget(i);
            // Skips the widget itself, which would otherwise undo its own selection, and other
            // widgets in the same panel, such as check boxes.
            if (sibling == view.get() || sibling->GetKind() != "radio-button") continue;
            InterfacePtr<ITriStateControlData> other(sibling, IID_ITRISTATECONTROLDATA);
            // The sibling is redrawn but sends no message, so observers hear only of the button
            // that was chosen.
            if (other && other->IsSelected()) other->Deselect(kTrue, kFalse);
        }
    }
    TriState state_ = kUnselected;
};
HOST_IMPLEMENTATION(TriStateControlData, kTriStateControlDataImpl);

// A button has no lasting state, only a count of presses. The count rises even when the caller
// asks for no message.
class BooleanControlData : public IBooleanControlData {
public:
    void Press(bool16 notify) override {
        ++presses_;
        if (notify) Notify(this, kTrueStateMessage, IID_IBOOLEANCONTROLDATA);
    }
    int32 GetPressCount() const override { return presses_; }

private:
    int32 presses_ = 0;
};
HOST_IMPLEMENTATION(BooleanControlData, kBooleanControlDataImpl);

class StringListControlData : public IStringListControlData {
public:
    // Stores a translated copy; the caller's string is not changed. The unnamed flag is ignored,
    // so adding an entry does not redraw the widget.
    void AddString(const PMString& s, int32 at, bool16, bool16 notify) override {
        PMString entry = s;
        entry.Translate();
        // A negative position, or one past the end, appends. With three entries, 1 inserts before
        // the second, while -1 and 5 both add a fourth at the end.
        if (at < 0 || at > Length())
            entries_.push_back(entry);
        else
            entries_.Insert(at, entry);
        // Sent under the drop-down controller's interface and not the string list's, so one
        // observer hears both new entries and new choices. The controller's index is left as it
        // is.
        if (notify) Notify(this, kPopupChangeStateMessage, IID_IDROPDOWNLISTCONTROLLER);
    }
    void Clear(bool16, bool16 notify) override {
        entries_.clear();
        if (notify) Notify(this, kPopupChangeStateMessage, IID_IDROPDOWNLISTCONTROLLER);
    }
    int32 Length() const override { return entries_.Length(); }
    PMString GetString(int32 index) const override {
        if (index < 0 || index >= Length()) return {};
        return entries_[static_cast<size_t>(index)];
    }

private:
    K2Vector<PMString> entries_;
};
HOST_IMPLEMENTATION(StringListControlData, kStringListControlDataImpl);

// How many entries a drop-down has: its string list, else its styles or swatches.
int32 EntryCount(const IPMUnknown* facet);

// Holds the index of the choice, -1 for none, and the entries marked as groups. The entries
// themselves live in another facet of the same boss.
class DropDownListController : public IDropDownListController {
public:
    int32 GetSelected() const override { return selected_; }
    void Select(int32 index, bool16, bool16 notify) override {
        // The count is taken at the time of the call, so entries must be added before one is
        // selected; Configure fills the items before it applies the index.
        const int32 n = EntryCount(this);
        // With three entries, 2 is kept and 3 becomes -1. A count of -1 means that no entry list
        // was found, and then any index from 0 up is accepted.
        selected_ = index >= 0 && (n < 0 || index < n) ? index : -1;
        if (notify) Notify(this, kPopupChangeStateMessage, IID_IDROPDOWNLISTCONTROLLER);
    }
    // An index may be marked twice and then stands in the list twice; clearing it removes every
    // copy, so one call is enough to undo several.
    void SetEntryIsGroup(int32 index, bool16 isGroup, bool16) override {
        if (isGroup)
            groups_.push_back(index);
        else
            std::erase(groups_, index);
    }
    bool16 IsEntryGroup(int32 index) const override {
        return std::find(groups_.begin(), groups_.end(), index) != groups_.end();
    }

private:
    int32 selected_ = -1;
    std::vector<int32> groups_;
};
HOST_IMPLEMENTATION(DropDownListController, kDropDownListControllerImpl);

// Entries (name, UID) whose choice is the drop-down controller's index.
struct UIDEntries {
    K2Vector<std::pair<PMString, UID>> entries;
    // The choice for a boss without a drop-down controller. When there is one, its index is used
    // instead, and it may differ: choosing 5 among three entries leaves 5 here and -1 in the
    // controller.
    int32 own = -1;
    int32 Selected(const IPMUnknown* facet) const {
        InterfacePtr<IDropDownListController> list(facet, IID_IDROPDOWNLISTCONTROLLER);
        return list ? list->GetSelected() : own;
    }
    // Call this once the entries are in place, since the controller counts them through the owning
    // facet. Any message comes from the controller, so without one nothing is sent.
    void Choose(const IPMUnknown* facet, int32 index, bool16 invalidate, bool16 notify) {
        own = index;
        InterfacePtr<IDropDownListController> list(facet, IID_IDROPDOWNLISTCONTROLLER);
        if (list) list->Select(index, invalidate, notify);
    }
    // Gives the first match, or -1, which Choose takes as no selection. Choosing an unknown UID
    // therefore clears the choice.
    int32 Find(UID uid) const {
        for (int32 i = 0; i < entries.Length(); ++i)
            if (entries[static_cast<size_t>(i)].second == uid) return i;
        return -1;
    }
    // Accepts the -1 that stands for no choice, so callers can pass on the selected index
    // unchecked and get kInvalidUID.
    UID At(int32 i) const {
        return i >= 0 && i < entries.Length() ? entries[static_cast<size_t>(i)].second
                                              : kInvalidUID;
    }
};

class StyleDropDown : public IStyleDropDown {
public:
    // Only records where the styles come from; the list stays as it was until RebuildList is
    // called.
    void Bind(const UIDRef& workspace, const PMIID& table) override {
        workspace_ = workspace;
        table_ = table;
    }
    UIDRef GetWorkspace() const override { return workspace_; }
    PMIID GetStyleTable() const override { return table_; }
    void ClearStyles() override {
        data_.entries.clear();
        data_.Choose(this, -1, kFalse, kFalse);
    }
    void AddStyle(const PMString& name, UID style) override {
        data_.entries.push_back({name, style});
    }
    int32 CountStyles() const override { return data_.entries.Length(); }
    void SelectStyle(UID style, bool16 invalidate, bool16 notify) override {
        data_.Choose(this, data_.Find(style), invalidate, notify);
    }
    UID GetSelectedStyle() const override { return data_.At(data_.Selected(this)); }
    void RebuildList() override {
        // The choice is remembered by UID because indexes shift: a style added in front of the
        // chosen one moves it from 1 to 2. It has to be read before ClearStyles sets the index to
        // -1.
        const UID chosen = GetSelectedStyle();
        ClearStyles();
        InterfacePtr<IStyleTable> table(StyleTableUtils::QueryStyleTable(workspace_, table_));
        // The old entries are already gone by now, so without a table the list stays empty with
        // nothing chosen.
        if (!table) return;
        IDataBase* db = workspace_.GetDataBase();
        for (UID style : table->GetAllStyles()) {
            InterfacePtr<IStyleInfo> info(db, style, IID_ISTYLEINFO);
            if (info) AddStyle(info->GetName(), style);
        }
        // Made without a message. If the chosen style is no longer in the table, the lookup gives
        // -1 and nothing is selected.
        if (chosen.IsValid()) SelectStyle(chosen, kFalse, kFalse);
    }

private:
    UIDRef workspace_;
    PMIID table_;
    UIDEntries data_;
};
HOST_IMPLEMENTATION(StyleDropDown, kStyleDropDownImpl);

class SwatchDropDown : public ISwatchDropDown {
public:
    void Initialize(const UIDRef& workspace, const PMIID&, bool16 allowNone,
                    UID defaultSwatch) override {
        // The workspace and the None flag must be set before the listing below, which reads both.
        workspace_ = workspace;
        allowNone_ = allowNone;
        ListWorkspaceSwatches();
        // A valid default that the workspace does not list gets an entry of its own at the end;
        // without it the lookup below would give -1 and nothing would be chosen.
        if (data_.Find(defaultSwatch) < 0 && defaultSwatch.IsValid())
            data_.entries.push_back({PMString("Default"), defaultSwatch});
        data_.Choose(this, data_.Find(defaultSwatch), kFalse, kFalse);
    }
    UIDRef GetWorkspace() const override { return workspace_; }
    bool16 AllowsNone() const override { return allowNone_; }
    void AddSwatch(const PMString& name, UID swatch) override {
        data_.entries.push_back({name, swatch});
    }
    void SelectSwatch(UID swatch, bool16 invalidate, bool16 notify) override {
        data_.Choose(this, data_.Find(swatch), invalidate, notify);
    }
    UID GetSelectedSwatch() const override { return data_.At(data_.Selected(this)); }
    // Not part of the interface, which is why EntryCount casts to this class to reach it.
    int32 Count() const { return data_.entries.Length(); }

private:
    // The drop-down lists the workspace's swatches itself, in list order; None
    // only when the caller allows it.
    void ListWorkspaceSwatches() {
        // Emptied before the list is looked up, so a workspace without swatches does not keep the
        // entries of the one before.
        data_.entries.clear();
        InterfacePtr<ISwatchList> list(workspace_, IID_ISWATCHLIST);
        if (!list) return;
        IDataBase* db = workspace_.GetDataBase();
        for (UID swatch : list->GetSwatches()) {
            if (swatch == list->GetNoneSwatchUID() && !allowNone_) continue;
            InterfacePtr<ISwatchInfo> info(db, swatch, IID_ISWATCHINFO);
            if (info) data_.entries.push_back({info->GetName(), swatch});
        }
    }

    UIDRef workspace_;
    bool16 allowNone_ = kFalse;
    UIDEntries data_;
};
HOST_IMPLEMENTATION(SwatchDropDown, kSwatchDropDownImpl);

// Asks for the entry lists in a fixed order, so a boss with a string list is counted by that
// alone. It is defined down here because it needs the full SwatchDropDown class.
int32 EntryCount(const IPMUnknown* facet) {
    if (InterfacePtr<IStringListControlData> list(facet, IID_ISTRINGLISTCONTROLDATA); list)
        return list->Length();
    if (InterfacePtr<IStyleDropDown> styles(facet, IID_ISTYLEDROPDOWN); styles)
        return styles->CountStyles();
    // The cast holds only while SwatchDropDown is the class behind this interface; another
    // implementation would need its own way to give a count.
    if (InterfacePtr<ISwatchDropDown> swatches(facet, IID_ISWATCHDROPDOWN); swatches)
        return static_cast<SwatchDropDown*>(swatches.get())->Count();
    // Differs from 0: an empty list refuses every index, while no list at all lets the controller
    // accept any that is not negative.
    return -1;
}

class ReferencePointData : public IReferencePointData {
public:
    int16 GetReferencePoint() const override { return point_; }
    void SetReferencePoint(const int32& point) override {
        // Anything outside 0 to 8 leaves the earlier point in place. The test comes before the
        // narrowing, since 65536 cut to 16 bits would pass as 0.
        if (point >= 0 && point <= 8) point_ = static_cast<int16>(point);
    }

private:
    int16 point_ = 8;
};
HOST_IMPLEMENTATION(ReferencePointData, kReferencePointDataImpl);

class CounterControlData : public ICounterControlData {
public:
    int32 GetValue() const override { return value_; }
    int32 GetMinimum() const override { return min_; }
    int32 GetMaximum() const override { return max_; }
    // Stores the two ends as given and does not move the value into them. Configure passes the
    // current end for one the resource omits, so "max": 500 alone gives 0 to 500.
    void SetRange(int32 minimum, int32 maximum) override {
        min_ = minimum;
        max_ = maximum;
    }
    void SetValue(int32 value, bool16 invalidate, bool16 notify) override {
        value_ = value;
        InterfacePtr<IControlView> view(this, IID_ICONTROLVIEW);
        if (view && invalidate) view->Invalidate();
        if (notify) Notify(this, kCounterChangeStateMessage, IID_ICOUNTERCONTROLDATA);
    }

private:
    int32 value_ = 0, min_ = 0, max_ = 100;
};
HOST_IMPLEMENTATION(CounterControlData, kCounterControlDataImpl);

class StringListData : public IStringListData {
public:
    void SetStringList(const K2Vector<PMString>& list) override { list_ = list; }
    // Returns a reference into this facet, so a caller that needs the list after the next
    // SetStringList, or after the widget is gone, must copy it.
    const K2Vector<PMString>& GetStringList() const override { return list_; }

private:
    K2Vector<PMString> list_;
};
HOST_IMPLEMENTATION(StringListData, kStringListDataImpl);

class IntListData : public IIntListData {
public:
    void Append(int32 value) override { list_.push_back(value); }
    // An index out of range gives 0, which looks like a stored 0; Length tells the two apart.
    int32 Get(int32 index) const override {
        return index >= 0 && index < Length() ? list_[static_cast<size_t>(index)] : 0;
    }
    int32 Length() const override { return static_cast<int32>(list_.size()); }
    void Clear() override { list_.clear(); }

private:
    std::vector<int32> list_;
};
HOST_IMPLEMENTATION(IntListData, kIntListDataImpl);

class IntData : public IIntData {
public:
    void Set(int32 v) override { v_ = v; }
    int32 Get() const override { return v_; }

private:
    int32 v_ = 0;
};
HOST_IMPLEMENTATION(IntData, kIntDataImpl);

class BoolData : public IBoolData {
public:
    void Set(bool16 v) override { v_ = v; }
    bool16 Get() const override { return v_; }

private:
    bool16 v_ = kFalse;
};
HOST_IMPLEMENTATION(BoolData, kBoolDataImpl);

class UIDRefData : public IUIDRefData {
public:
    void Set(const UIDRef& ref) override { ref_ = ref; }
    UIDRef Get() const override { return ref_; }

private:
    UIDRef ref_;
};
HOST_IMPLEMENTATION(UIDRefData, kUIDRefDataImpl);

// Goes through a widget and everything below it, parents before children, for attaching and
// detaching alike. A widget without an observer is passed over, but its children are still
// visited.
void WalkTree(IPMUnknown* widget, bool attach) {
    if (!widget) return;
    if (InterfacePtr<IObserver> observer(widget, IID_IOBSERVER); observer) {
        if (attach)
            observer->AutoAttach();
        else
            observer->AutoDetach();
    }
    // A tree builds its rows when its window opens; the walk below attaches them.
    if (InterfacePtr<ITreeViewMgr> tree(widget, IID_ITREEVIEWMGR); tree)
        tree->SetAttached(attach ? kTrue : kFalse);
    // Looked at after the tree view has been told, so that rows it builds on attaching are among
    // the children listed below.
    InterfacePtr<IPanelControlData> panel(widget, IID_IPANELCONTROLDATA);
    if (!panel) return;
    // Children may change while observers run: walk a snapshot, kept alive.
    std::vector<InterfacePtr<IControlView>> children;
    for (int32 i = 0; i < panel->Length(); ++i) {
        IControlView* child = panel->GetWidget(i);
        // GetWidget lends its pointer, while the InterfacePtr made from it releases one reference
        // at the end. Without this AddRef the panel would lose its own.
        child->AddRef();
        children.emplace_back(child);
    }
    // A child that an observer removes meanwhile is still visited, and one added to this panel
    // meanwhile is not.
    for (auto& child : children)
        WalkTree(child, attach);
}

} // namespace

namespace qhost::ui {

// Takes any facet of the widget, since the ID is kept by the control view. An object without one
// gives kInvalidWidgetID.
WidgetID WidgetIDOf(const IPMUnknown* widget) {
    InterfacePtr<IControlView> view(widget, IID_ICONTROLVIEW);
    return view ? view->GetWidgetID() : kInvalidWidgetID;
}

void AutoAttachTree(IPMUnknown* widget) {
    WalkTree(widget, true);
}
void AutoDetachTree(IPMUnknown* widget) {
    WalkTree(widget, false);
}

} // namespace qhost::ui

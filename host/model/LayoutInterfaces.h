#pragma once
// The document's layout structure: spreads and pages in order, master spreads,
// document layers and the active layer, spread layers; the front layout view
// and the layout selection.
//
// A spread's hierarchy children are its pages layer (holding the pages) and
// then one spread layer per document layer, in the document's layer order; the
// page items of a layer are that spread layer's children.

#include <cstddef>

#include "host/base/PMMatrix.h"
#include "host/base/PMRect.h"
#include "host/base/PMString.h"
#include "host/model/ModelIDs.h"
#include "host/object/IPMStream.h"
#include "host/object/IPMUnknown.h"

// The spreads of a document in order (on the document).
class ISpreadList : public IPMUnknown {
public:
    static constexpr PMIID kDefaultIID = IID_ISPREADLIST;
    int32 GetSpreadCount() const { return spreads_.Length(); }
    UID GetNthSpreadUID(int32 i) const {
        return i >= 0 && i < spreads_.Length() ? spreads_[static_cast<size_t>(i)] : kInvalidUID;
    }
    int32 GetSpreadIndex(UID spread) const { return spreads_.Location(spread); }
    const K2Vector<UID>& GetSpreads() const { return spreads_; }
    void Insert(UID spread, int32 index = -1);
    void Remove(UID spread);
    void ReadWrite(IPMStream* s, ImplementationID) override;

private:
    K2Vector<UID> spreads_;
};

// The master spreads, in the same form.
class IMasterSpreadList : public ISpreadList {
public:
    static constexpr PMIID kDefaultIID = IID_IMASTERSPREADLIST;
};

// The document layers in order (index 0 is the bottom layer) and the active one.
class ILayerList : public IPMUnknown {
public:
    static constexpr PMIID kDefaultIID = IID_ILAYERLIST;
    int32 GetCount() const { return layers_.Length(); }
    UID GetNthLayerUID(int32 i) const {
        return i >= 0 && i < layers_.Length() ? layers_[static_cast<size_t>(i)] : kInvalidUID;
    }
    int32 GetLayerIndex(UID layer) const { return layers_.Location(layer); }
    UID GetActiveLayerUID() const { return active_; }
    void SetActiveLayerUID(UID layer) {
        PreDirty();
        active_ = layer;
    }
    void Insert(UID layer, int32 index = -1);
    void ReadWrite(IPMStream* s, ImplementationID) override;

private:
    K2Vector<UID> layers_;
    UID active_;
};

// All pages of the document in spread order (a view on the spread list).
class IPageList : public IPMUnknown {
public:
    static constexpr PMIID kDefaultIID = IID_IPAGELIST;
    int32 GetPageCount() const;
    UID GetNthPageUID(int32 i) const;
    int32 GetPageIndex(UID page) const;
};

class ISpread : public IPMUnknown {
public:
    static constexpr PMIID kDefaultIID = IID_ISPREAD;
    UID GetPagesLayerUID() const;
    int32 GetNumPages() const;
    UID GetNthPageUID(int32 i) const;
    int32 GetPageIndex(UID page) const;
    // The spread layer that belongs to a document layer; kInvalidUID when none.
    UID QueryLayer(UID documentLayer) const;
    // The page items of page `pageIndex`: top-level items of the content layers
    // whose spread bounds touch the page. With `includePage` the page itself
    // comes first; with `includePasteboard` items touching no page count for
    // the page nearest to their centre; without `topLevelOnly` the items'
    // descendants follow each item.
    void GetItemsOnPage(int32 pageIndex, UIDList* items, bool16 includePage,
                        bool16 includePasteboard, bool16 topLevelOnly) const;
    // The bounds of the spread's pages in spread coordinates.
    PMRect GetPagesBounds() const;
};

class ISpreadLayer : public IPMUnknown {
public:
    static constexpr PMIID kDefaultIID = IID_ISPREADLAYER;
    bool IsPagesLayer() const { return !docLayer_.IsValid(); }
    UID GetDocLayerUID() const { return docLayer_; }
    void SetDocLayerUID(UID layer) {
        PreDirty();
        docLayer_ = layer;
    }
    void ReadWrite(IPMStream* s, ImplementationID) override;

private:
    UID docLayer_;
};

class IDocumentLayer : public IPMUnknown {
public:
    static constexpr PMIID kDefaultIID = IID_IDOCUMENTLAYER;
    const PMString& GetName() const { return name_; }
    bool IsVisible() const { return visible_; }
    bool IsLocked() const { return locked_; }
    void SetName(const PMString& name) {
        PreDirty();
        name_ = name;
    }
    void SetVisible(bool v) {
        PreDirty();
        visible_ = v;
    }
    void SetLocked(bool v) {
        PreDirty();
        locked_ = v;
    }
    void ReadWrite(IPMStream* s, ImplementationID) override;

private:
    PMString name_{"", PMString::kDontTranslateDuringCall};
    bool visible_ = true;
    bool locked_ = false;
};

// A page: the master spread applied to it (kInvalidUID: none).
class IPage : public IPMUnknown {
public:
    static constexpr PMIID kDefaultIID = IID_IPAGE;
    UID GetMasterSpreadUID() const { return master_; }
    void SetMasterSpreadUID(UID master) {
        PreDirty();
        master_ = master;
    }
    void ReadWrite(IPMStream* s, ImplementationID) override;

private:
    UID master_;
};

// The document's front layout view: whether it is open, its bounds in its own
// (window) coordinates and its inner-to-pasteboard matrix (zoom and scroll).
// View state, not document data: it is not saved and changes outside commands.
class ILayoutView : public IPMUnknown {
public:
    static constexpr PMIID kDefaultIID = IID_ILAYOUTVIEW;
    bool IsOpen() const { return open_; }
    void SetOpen(bool open) { open_ = open; }
    const PMRect& GetBounds() const { return bounds_; }
    const PMMatrix& GetInnerToPasteboardMatrix() const { return toPasteboard_; }
    void SetView(const PMRect& bounds, const PMMatrix& innerToPasteboard) {
        bounds_ = bounds;
        toPasteboard_ = innerToPasteboard;
    }
    // Shows the pasteboard rectangle at zoom 1.
    void ShowPasteboardRect(const PMRect& r) {
        bounds_ = PMRect(0, 0, r.Width(), r.Height());
        toPasteboard_ = PMMatrix(1, 0, 0, 1, r.Left(), r.Top());
    }
    // Requests to draw again, as the view collects them until it next draws:
    // single items (each once, in order asked) and the whole view.
    void InvalidateItem(UID item) {
        if (redrawItems_.Location(item) < 0) redrawItems_.push_back(item);
    }
    void InvalidateAll() { ++fullRedraws_; }
    const K2Vector<UID>& GetInvalidItems() const { return redrawItems_; }
    int32 GetFullRedrawCount() const { return fullRedraws_; }
    // The view has drawn: nothing waits any more.
    void Validate() {
        redrawItems_.clear();
        fullRedraws_ = 0;
    }

private:
    K2Vector<UID> redrawItems_;
    int32 fullRedraws_ = 0;
    bool open_ = true;
    PMRect bounds_{0, 0, 612, 792};
    PMMatrix toPasteboard_;
};

// The layout selection: page items of the document and the key item.
// Session state: not saved and changed outside commands.
// Sent on the document's subject (protocol IID_ILAYOUTSELECTION) when the
// layout selection changes.
constexpr ClassID kLayoutSelectionChangedMessage = qhost::ids::M + 0xF5;

class ILayoutSelection : public IPMUnknown {
public:
    static constexpr PMIID kDefaultIID = IID_ILAYOUTSELECTION;
    // The selected items that still exist, in selection order.
    UIDList GetItems() const;
    UIDRef GetKeyItem() const;
    bool IsEmpty() const { return GetItems().IsEmpty(); }
    // Replaces the selection; the key item must be one of the items (else none).
    void Select(const UIDList& items, UID keyItem = kInvalidUID);
    void Add(UID item);
    void Deselect(UID item);
    void DeselectAll();
    // The layout target's key-object operation: one of two or more selected
    // items becomes the key item that aligning and distributing keep in place.
    // Available only then; otherwise it changes nothing and fails.
    bool16 CanSetKeyItem(const UIDRef& item) const;
    [[nodiscard]] ErrorCode SetKeyItem(const UIDRef& item);

private:
    K2Vector<UID> items_;
    UID key_;
};

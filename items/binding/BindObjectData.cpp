/*
 * Holds an item's part in a binding and saves it with the document: the item it follows, the items
 * that follow it and its expression. The two directions are stored separately and nothing here
 * keeps them in step, so both sides have to be updated by the caller. The setters call PreDirty
 * before they change a field.
 */
#include "host/object/IPMStream.h"
#include "items/binding/IBindObjectData.h"
#include "plugin/ImplementationList.h"

namespace {

class BindObjectData : public CPMUnknown<IBindObjectData> {
public:
    void SetMaster(const UIDRef& master) override {
        PreDirty();
        // Only the UID is kept and GetMaster pairs it with this object's own database, so the
        // master must belong to the same one.
        master_ = master.GetUID();
    }
    UIDRef GetMaster() const override {
        return master_ == kInvalidUID ? kInvalidUIDRef : UIDRef(OwnDataBase(), master_);
    }
    void ClearMaster() override {
        PreDirty();
        master_ = kInvalidUID;
    }

    UIDList GetBoundItems() const override {
        UIDList list(OwnDataBase());
        for (UID uid : bound_)
            list.Append(uid);
        return list;
    }
    void AddBoundItems(const UIDList& items) override {
        for (int32 i = 0; i < items.Length(); ++i)
            AddBoundItem(items.GetRef(i));
    }
    void AddBoundItem(const UIDRef& item) override {
        // A duplicate returns before PreDirty, so adding an item twice does not count as a change.
        if (bound_.Location(item.GetUID()) >= 0) return;
        PreDirty();
        bound_.push_back(item.GetUID());
    }
    void RemoveBoundItem(const UIDRef& item) override {
        const int32 at = bound_.Location(item.GetUID());
        if (at < 0) return;
        PreDirty();
        bound_.Remove(at);
    }
    void ClearBoundItems() override {
        PreDirty();
        bound_.clear();
    }

    WideString GetExpression() const override { return expression_; }
    void SetExpression(const WideString& expression) override {
        PreDirty();
        expression_ = expression;
    }

    void RemapAfterCopy(const UIDMap& copies) override {
        IDataBase* db = OwnDataBase();
        // Links to items outside the copied set are dropped. With master 7, bound items 8 and 9
        // and the map 7→17, 9→19, the copy ends with master 17 and bound item 19.
        const auto master = copies.find(master_.Get());
        SetMaster(master != copies.end() ? UIDRef(db, UID(master->second)) : kInvalidUIDRef);
        // A copy of the list is needed, because the next call empties bound_.
        const K2Vector<UID> former = bound_;
        ClearBoundItems();
        for (UID uid : former)
            if (auto copy = copies.find(uid.Get()); copy != copies.end())
                AddBoundItem(UIDRef(db, UID(copy->second)));
    }

    // No version and no field count: master, bound items, expression.
    void ReadWrite(IPMStream* s, ImplementationID) override {
        // The order of the transfers is the stored format; changing it would make documents
        // already saved read wrongly.
        s->XferReference(master_);
        UIDList list = GetBoundItems();
        list.ReadWriteXferReference(s);
        if (s->IsReading()) bound_ = list.UIDs();
        expression_.ReadWrite(s);
    }

private:
    IDataBase* OwnDataBase() const { return ::GetDataBase(this); }

    UID master_ = kInvalidUID;
    K2Vector<UID> bound_;
    WideString expression_ = WideString::FromUTF8(kDefaultBindExpression);
};

} // namespace

CREATE_PERSIST_PMINTERFACE(BindObjectData, kBindObjectDataImpl);

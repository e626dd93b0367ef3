/*
 * Holds the rows of a bound-item list as two parallel lists, the items and their index numbers,
 * which are set and cleared separately, so the caller must keep them in step.
 */
#include "items/binding/IBoundItemListData.h"
#include "plugin/ImplementationList.h"

namespace {

class BoundItemListData : public CPMUnknown<IBoundItemListData> {
public:
    void SetUIDList(std::unique_ptr<UIDList> items) override { items_ = std::move(items); }
    IDataBase* GetDataBase() const override { return items_ ? items_->GetDataBase() : nullptr; }
    // Before a list is set, or for a row outside it, the answer is the invalid reference.
    UIDRef GetRef(int32 n) const override {
        if (!items_ || n < 0 || n >= items_->Length()) return kInvalidUIDRef;
        return items_->GetRef(n);
    }
    void AppendIndex(int32 value) override { indexes_.push_back(value); }
    int32 GetIndex(int32 n) const override {
        return n >= 0 && n < indexes_.Length() ? indexes_[static_cast<size_t>(n)] : 0;
    }
    int32 IndexCount() const override { return indexes_.Length(); }
    void ClearIndexes() override { indexes_.clear(); }

private:
    std::unique_ptr<UIDList> items_;
    K2Vector<int32> indexes_;
};

} // namespace

CREATE_PMINTERFACE(BoundItemListData, kBoundItemListDataImpl);

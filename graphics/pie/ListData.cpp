/*
 * Implements the two widget-held lists as thin wrappers around a vector and a UIDList, whose own
 * methods check a position against the length before using it.
 */
#include "graphics/pie/ListData.h"
#include "plugin/ImplementationList.h"

#include <vector>

namespace {

class RealListData : public IRealListData {
public:
    void Append(PMReal value) override { values_.push_back(value); }
    void Remove(int32 index) override {
        if (Holds(index)) values_.erase(values_.begin() + index);
    }
    void Replace(int32 index, PMReal value) override {
        if (Holds(index)) values_[static_cast<size_t>(index)] = value;
    }
    void Clear() override { values_.clear(); }
    PMReal Get(int32 index) const override {
        return Holds(index) ? values_[static_cast<size_t>(index)] : PMReal(0);
    }
    int32 Length() const override { return static_cast<int32>(values_.size()); }

private:
    bool Holds(int32 index) const { return index >= 0 && index < Length(); }
    std::vector<PMReal> values_;
};

class UIDListData : public IUIDListData {
public:
    void Set(const UIDList& list) override { list_ = list; }
    void Replace(int32 index, UID uid) override {
        if (index < 0 || index >= list_.Length()) return;
        // Removing and inserting at the same index leaves the other positions alone: {a, b, c}
        // with x at 1 becomes {a, c}, then {a, x, c}. For the last entry the insert lands at the
        // end.
        list_.Remove(index);
        list_.Insert(index, uid);
    }
    // This is the held list itself, not a copy: later Set and Replace calls show through the
    // reference, and it must not outlive the object.
    const UIDList& GetList() const override { return list_; }
    UIDRef GetRef(int32 index) const override {
        return index >= 0 && index < list_.Length() ? list_.GetRef(index) : kInvalidUIDRef;
    }
    IDataBase* GetDataBase() const override { return list_.GetDataBase(); }

private:
    UIDList list_;
};

} // namespace

CREATE_PMINTERFACE(RealListData, kRealListDataImpl);
CREATE_PMINTERFACE(UIDListData, kUIDListDataImpl);

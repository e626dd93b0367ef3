#include "tables/ui/ColumnWidthListData.h"
#include "plugin/ImplementationList.h"

#include <vector>

class ColumnWidthListData : public IColumnWidthListData {
public:
    void Append(PMReal width) override { widths_.push_back(width); }
    void Replace(int32 index, PMReal width) override {
        widths_[static_cast<size_t>(index)] = width;
    }
    PMReal Get(int32 index) const override {
        return Holds(index) ? widths_[static_cast<size_t>(index)] : PMReal(0);
    }
    int32 Length() const override { return static_cast<int32>(widths_.size()); }
    // A list of many columns cut down to a few keeps no spare room, so that a
    // write past the end is caught where it happens, not hidden in capacity.
    void Clear() override { std::vector<PMReal>().swap(widths_); }

private:
    std::vector<PMReal> widths_;
};

CREATE_PMINTERFACE(ColumnWidthListData, kColumnWidthListDataImpl);

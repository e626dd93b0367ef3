/*
 * Keeps the rows of one style list in memory as four separately set members. No setter checks
 * lengths against the others, so between calls of a refill they can disagree, which is why readers
 * go through HasRow.
 */
#include "plugin/ImplementationList.h"
#include "styles/clearoverrides/IStyleListData.h"

namespace {

class StyleListData : public CPMUnknown<IStyleListData> {
public:
    void SetNames(const K2Vector<PMString>& names) override { names_ = names; }
    const K2Vector<PMString>& GetNames() const override { return names_; }
    void SetFlags(const K2Vector<bool16>& flags) override { flags_ = flags; }
    const K2Vector<bool16>& GetFlags() const override { return flags_; }
    // Destroys the previous list, so a pointer from an earlier GetStyles must not be kept across a
    // refill.
    void SetStyles(std::unique_ptr<UIDList> styles) override { styles_ = std::move(styles); }
    const UIDList* GetStyles() const override { return styles_.get(); }
    void SetIndexes(const K2Vector<int32>& indexes) override { indexes_ = indexes; }
    const K2Vector<int32>& GetIndexes() const override { return indexes_; }

private:
    K2Vector<PMString> names_;
    K2Vector<bool16> flags_;
    std::unique_ptr<UIDList> styles_;
    K2Vector<int32> indexes_;
};

} // namespace

CREATE_PMINTERFACE(StyleListData, kStyleListDataImpl);

#pragma once
// The plug-in attributes in force over a stretch of text: every attribute
// whose class the plug-in defined with an attribute report, from the text's
// own values and its character and paragraph styles. Each comes with an
// attribute object holding its value, made once per distinct list.

#include "host/compose/RunAdornment.h"
#include "host/text/story/IAttributeStrand.h"

#include <memory>
#include <unordered_map>

class IDataBase;

namespace qhost::compose {

class PlugInAttributeResolver {
public:
    explicit PlugInAttributeResolver(IDataBase* db) : db_(db) {}
    // The attributes of the character and paragraph runs, in the order of
    // precedence the composer reads host attributes in; null when there are
    // none. Answers `previous` itself when the values are the same, so that
    // runs compare by pointer.
    std::shared_ptr<const RunAttributes>
    Resolve(const AttributeRun& chars, const AttributeRun& paras,
            const std::shared_ptr<const RunAttributes>& previous);

private:
    bool HasReport(ClassID cls);
    using Found = std::vector<std::pair<ClassID, AttrValue>>;
    // The plug-in attributes a style and its based-on chain set, nearest
    // first; looked up once per style and pass (styles do not change while
    // text is composed).
    const Found& StyleAttributes(UID style);
    RunAttribute MakeAttribute(ClassID cls, const AttrValue& value) const;

    IDataBase* db_;
    std::unordered_map<uint32, bool> reporting_;
    std::unordered_map<uint32, Found> styles_;
    // Every list resolved, alive for the pass: runs point at them.
    std::vector<std::shared_ptr<const RunAttributes>> made_;
};

} // namespace qhost::compose

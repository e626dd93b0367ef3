/*
 * Gathers the plug-in attributes in force over a stretch of text and wraps each in an attribute
 * object. Resolve takes the characters' values before the paragraph's, and a run's own overrides
 * before its style chain; the first value found for a class wins. Answers about classes and styles
 * are kept as long as the resolver lives, so it must not be used across a change of styles.
 * Attribute objects are made only when the values differ from the previous list.
 */
#include "host/compose/PlugInAttributes.h"

#include "host/model/StyleInterfaces.h"
#include "host/model/WorkspaceObjects.h"
#include "host/object/Boss.h"
#include "host/object/ObjectModel.h"

#include <algorithm>

// Compares position by position, which relies on both lists being sorted by class. The reports are
// left out: lists made separately hold different objects even when their values agree.
bool RunAttributes::SameValues(const RunAttributes& other) const {
    return std::equal(attributes.begin(), attributes.end(), other.attributes.begin(),
                      other.attributes.end(), [](const RunAttribute& a, const RunAttribute& b) {
                          return a.id == b.id && a.value == b.value;
                      });
}

namespace qhost::compose {
namespace {

bool Contains(const std::vector<std::pair<ClassID, AttrValue>>& found, ClassID cls) {
    return std::any_of(found.begin(), found.end(), [cls](const auto& f) { return f.first == cls; });
}

// Styles keep every value as a real or a text; the attribute object's value
// interface says which kind the plug-in means.
AttrValue AsKind(PMIID valueIID, const AttrValue& value) {
    const PMReal* real = std::get_if<PMReal>(&value);
    const int32* whole = std::get_if<int32>(&value);
    const PMReal number = real ? *real : whole ? static_cast<PMReal>(*whole) : 0;
    // A value that is neither a real nor a whole number, such as a text, passes through unchanged.
    if (!real && !whole) return value;
    // A stored 1 becomes true for a boolean holder and UID 1 for a UID holder; a whole 3 for a
    // real holder becomes 3.0.
    switch (valueIID.Get()) {
    case IID_IATTRBOOLVALUE.Get():
        return AttrValue(number != 0);
    case IID_IATTRUIDVALUE.Get():
        return AttrValue(UID(static_cast<uint32>(number)));
    default:
        return AttrValue(number);
    }
}

// The order matters: MakeAttribute fills the first of these interfaces the object has and stops
// there.
constexpr PMIID kValueIIDs[] = {IID_IATTRBOOLVALUE, IID_IATTRREALVALUE, IID_IATTRSTRINGVALUE,
                                IID_IATTRUIDVALUE};

} // namespace

bool PlugInAttributeResolver::HasReport(ClassID cls) {
    // The entry starts as false, so a class that is unknown or has no report is remembered too and
    // not searched for again.
    auto [it, added] = reporting_.try_emplace(cls.Get(), false);
    if (added && db_ && db_->Model().classes.Find(cls)) {
        for (const auto& [iid, impl] : db_->Model().classes.InterfacesOf(cls))
            if (iid == IID_IATTRREPORT) it->second = true;
    }
    return it->second;
}

const PlugInAttributeResolver::Found& PlugInAttributeResolver::StyleAttributes(UID style) {
    // The entry is made before the walk, so a style that sets nothing is cached as an empty list.
    // References to map elements stay valid when later styles are added, so the result may be
    // returned by reference.
    auto [it, added] = styles_.try_emplace(style.Get());
    if (!added) return it->second;
    Found& found = it->second;
    // Based-on chains are short; the bound guards against a loop in damaged data.
    for (int32 depth = 0; style.IsValid() && depth < 64; ++depth) {
        InterfacePtr<IStyleAttributes> attrs(db_, style, IID_ISTYLEATTRIBUTES);
        if (attrs) {
            for (uint32 key : attrs->GetKeys()) {
                const ClassID cls(key);
                // The walk goes from the style to its ancestors, so a class already found keeps
                // the nearer value: with 12 in the style and 10 in its parent, 12 stays.
                if (Contains(found, cls) || !HasReport(cls)) continue;
                if (attrs->HasString(key))
                    found.emplace_back(cls, AttrValue(attrs->GetString(key).ToWideString()));
                else
                    found.emplace_back(cls, AttrValue(attrs->Get(key)));
            }
        }
        InterfacePtr<IStyleInfo> info(db_, style, IID_ISTYLEINFO);
        if (!info) break;
        style = info->GetBasedOn();
    }
    return found;
}

RunAttribute PlugInAttributeResolver::MakeAttribute(ClassID cls, const AttrValue& value) const {
    RunAttribute made{cls, value, {}};
    made.report.reset(static_cast<IAttrReport*>(CreateObject(db_->Model(), cls, IID_IATTRREPORT)));
    // An attribute without an object still joins the list with its value, so later comparisons see
    // it; ApplyRunReports passes over it.
    if (!made.report) return made;
    for (PMIID iid : kValueIIDs) {
        InterfacePtr<IAttrValue> holder(made.report, iid);
        if (!holder) continue;
        holder->SetValue(AsKind(iid, value));
        break;
    }
    return made;
}

std::shared_ptr<const RunAttributes>
PlugInAttributeResolver::Resolve(const AttributeRun& chars, const AttributeRun& paras,
                                 const std::shared_ptr<const RunAttributes>& previous) {
    Found found;
    for (const AttributeRun* run : {&chars, &paras}) {
        if (!run->value) continue;
        for (const Attribute& a : run->value->overrides)
            if (!Contains(found, a.id) && HasReport(a.id)) found.emplace_back(a.id, a.value);
        if (!run->value->style.IsValid()) continue;
        for (const auto& [cls, value] : StyleAttributes(run->value->style))
            if (!Contains(found, cls)) found.emplace_back(cls, value);
    }
    if (found.empty()) return nullptr;
    // Sorting makes the comparison with the previous list independent of where each value came
    // from, and sets the order in which reports are later called.
    std::sort(found.begin(), found.end(),
              [](const auto& a, const auto& b) { return a.first.Get() < b.first.Get(); });
    // Both sides hold the values as the text or style stores them, before AsKind converts them, so
    // they compare like with like.
    if (previous &&
        std::equal(found.begin(), found.end(), previous->attributes.begin(),
                   previous->attributes.end(), [](const auto& f, const RunAttribute& a) {
                       return f.first == a.id && f.second == a.value;
                   }))
        return previous;
    auto made = std::make_shared<RunAttributes>();
    for (const auto& [cls, value] : found)
        made->attributes.push_back(MakeAttribute(cls, value));
    made_.push_back(made);
    return made;
}

} // namespace qhost::compose

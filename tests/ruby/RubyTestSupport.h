#pragma once
// Reading back the ruby a story carries, for the ruby tests.

#include "chinese/RubyOptions.h"
#include "host/object/InterfacePtr.h"
#include "host/text/story/IAttributeStrand.h"
#include "host/text/story/ITextModel.h"
#include "support/TextFixture.h"

#include <string>

namespace rubytest {

// The ruby at an index as UTF-8 ("" without ruby); U+0000 shows as "0".
inline std::string RubyAt(ITextModel* model, int32 index) {
    InterfacePtr<IAttributeStrand> strand(
        static_cast<IAttributeStrand*>(model->QueryStrand(kRubyStrandBoss, IID_IATTRIBUTESTRAND)));
    if (!strand) return "";
    const AttributeRun run = strand->GetRunAt(index);
    if (!run.value) return "";
    const bool* on = AttrAs<bool>(run.value->overrides.QueryByClassID(kTextAttrRubyFlagBoss));
    const WideString* text =
        AttrAs<WideString>(run.value->overrides.QueryByClassID(kTextAttrRubyStringBoss));
    if (!on || !*on) return "";
    std::string out;
    for (char32_t c : (text ? *text : WideString()).ToUTF32())
        if (c == 0)
            out += "0";
        else
            utf::AppendUTF8(out, c);
    return out.empty() ? "(on)" : out;
}

// The extent of the ruby run holding the index.
inline TextRange RubyRunAt(ITextModel* model, int32 index) {
    InterfacePtr<IAttributeStrand> strand(
        static_cast<IAttributeStrand*>(model->QueryStrand(kRubyStrandBoss, IID_IATTRIBUTESTRAND)));
    if (!strand) return {};
    const AttributeRun run = strand->GetRunAt(index);
    return TextRange(run.start, run.End());
}

inline RubyOptions Form(int32 form) {
    RubyOptions o;
    o.form = form;
    return o;
}

} // namespace rubytest

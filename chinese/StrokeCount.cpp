/*
 * Looks up a character's stroke count, which the ruby table keeps as text; a character outside the
 * table gives 0.
 */
#include "chinese/ChineseServices.h"

#include "chinese/RubyData.h"
#include "chinese/Utf32ToWideString.h"
#include "host/base/PMString.h"

int32 GetStrokeCount(const UTF32TextChar& c) {
    const uint32 cp = c.GetValue();
    if (!RubyData::Contains(cp)) return 0;
    const PMString count(Utf32ToWideString(RubyData::GetStrokeNum(cp)));
    return count.GetAsNumber(nullptr, nullptr);
}

/*
 * Lets code that works on one index level find that level's dialog controls by position instead of
 * by a separate constant name. The tables run in parallel: one zero-based index picks the widgets
 * of the same level from each of them, so level 3 is at index 2 throughout. They are compile-time
 * constants and hold no state. The order of the entries is the whole contract, since nothing here
 * checks that an ID stands in its own level's slot.
 */
#pragma once
// Widget IDs of the Chinese index dialog. Each table gives a level's widget,
// levels 1 to 4; none where level 1 has none (it is always built).

#include "chinese/ChineseIDs.h"
#include "frame/FrameIDs.h"

#include <array>

namespace chineseindex {

using LevelWidgets = std::array<WidgetID, 4>;

// The invalid ID at index 0 only keeps the numbering aligned, so a lookup for level 1 names no
// real widget and has to be skipped.
constexpr LevelWidgets kLevelSwitch = {kInvalidWidgetID, kChineseIndexLevel2SwitchWidgetID,
                                       kChineseIndexLevel3SwitchWidgetID,
                                       kChineseIndexLevel4SwitchWidgetID};
// The array size is fixed at four, so leaving out the placeholder need not fail to compile: level
// 2's group would slide to index 0 and the last slot would hold a default value.
constexpr LevelWidgets kLevelGroup = {kInvalidWidgetID, kChineseIndexLevel2GroupWidgetID,
                                      kChineseIndexLevel3GroupWidgetID,
                                      kChineseIndexLevel4GroupWidgetID};
// From this table on, index 0 is a real widget, so level 1 needs no special case.
constexpr LevelWidgets kByCharStyle = {
    kChineseIndexLevel1ByCharStyleWidgetID, kChineseIndexLevel2ByCharStyleWidgetID,
    kChineseIndexLevel3ByCharStyleWidgetID, kChineseIndexLevel4ByCharStyleWidgetID};
constexpr LevelWidgets kCharStyle = {
    kChineseIndexLevel1CharStyleWidgetID, kChineseIndexLevel2CharStyleWidgetID,
    kChineseIndexLevel3CharStyleWidgetID, kChineseIndexLevel4CharStyleWidgetID};
constexpr LevelWidgets kByParaStyle = {
    kChineseIndexLevel1ByParaStyleWidgetID, kChineseIndexLevel2ByParaStyleWidgetID,
    kChineseIndexLevel3ByParaStyleWidgetID, kChineseIndexLevel4ByParaStyleWidgetID};
constexpr LevelWidgets kParaStyle = {
    kChineseIndexLevel1ParaStyleWidgetID, kChineseIndexLevel2ParaStyleWidgetID,
    kChineseIndexLevel3ParaStyleWidgetID, kChineseIndexLevel4ParaStyleWidgetID};
constexpr LevelWidgets kReferenceType = {
    kChineseIndexLevel1ReferenceTypeWidgetID, kChineseIndexLevel2ReferenceTypeWidgetID,
    kChineseIndexLevel3ReferenceTypeWidgetID, kChineseIndexLevel4ReferenceTypeWidgetID};
constexpr LevelWidgets kReferenceCharStyle = {
    kChineseIndexLevel1ReferenceCharStyleWidgetID, kChineseIndexLevel2ReferenceCharStyleWidgetID,
    kChineseIndexLevel3ReferenceCharStyleWidgetID, kChineseIndexLevel4ReferenceCharStyleWidgetID};
constexpr LevelWidgets kReferenceParaStyle = {
    kChineseIndexLevel1ReferenceParaStyleWidgetID, kChineseIndexLevel2ReferenceParaStyleWidgetID,
    kChineseIndexLevel3ReferenceParaStyleWidgetID, kChineseIndexLevel4ReferenceParaStyleWidgetID};
constexpr LevelWidgets kReferenceParaCompanion = {
    kChineseIndexLevel1ReferenceParaCompanionWidgetID,
    kChineseIndexLevel2ReferenceParaCompanionWidgetID,
    kChineseIndexLevel3ReferenceParaCompanionWidgetID,
    kChineseIndexLevel4ReferenceParaCompanionWidgetID};
constexpr LevelWidgets kCount = {kChineseIndexLevel1CountWidgetID, kChineseIndexLevel2CountWidgetID,
                                 kChineseIndexLevel3CountWidgetID,
                                 kChineseIndexLevel4CountWidgetID};
constexpr LevelWidgets kCountCompanion = {
    kChineseIndexLevel1CountCompanionWidgetID, kChineseIndexLevel2CountCompanionWidgetID,
    kChineseIndexLevel3CountCompanionWidgetID, kChineseIndexLevel4CountCompanionWidgetID};

} // namespace chineseindex

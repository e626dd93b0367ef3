#pragma once
// Widget IDs of the Chinese index dialog. Each table gives a level's widget,
// levels 1 to 4; 0 where level 1 has none (it is always built).

#include "chinese/ChineseIDs.h"
#include "frame/FrameIDs.h"

#include <array>

namespace chineseindex {

using LevelWidgets = std::array<uint32, 4>;

constexpr LevelWidgets kLevelSwitch = {0, kChineseIndexLevel2SwitchWidgetID.Get(),
                                       kChineseIndexLevel3SwitchWidgetID.Get(),
                                       kChineseIndexLevel4SwitchWidgetID.Get()};
constexpr LevelWidgets kLevelGroup = {0, kChineseIndexLevel2GroupWidgetID.Get(),
                                      kChineseIndexLevel3GroupWidgetID.Get(),
                                      kChineseIndexLevel4GroupWidgetID.Get()};
constexpr LevelWidgets kByCharStyle = {
    kChineseIndexLevel1ByCharStyleWidgetID.Get(), kChineseIndexLevel2ByCharStyleWidgetID.Get(),
    kChineseIndexLevel3ByCharStyleWidgetID.Get(), kChineseIndexLevel4ByCharStyleWidgetID.Get()};
constexpr LevelWidgets kCharStyle = {
    kChineseIndexLevel1CharStyleWidgetID.Get(), kChineseIndexLevel2CharStyleWidgetID.Get(),
    kChineseIndexLevel3CharStyleWidgetID.Get(), kChineseIndexLevel4CharStyleWidgetID.Get()};
constexpr LevelWidgets kByParaStyle = {
    kChineseIndexLevel1ByParaStyleWidgetID.Get(), kChineseIndexLevel2ByParaStyleWidgetID.Get(),
    kChineseIndexLevel3ByParaStyleWidgetID.Get(), kChineseIndexLevel4ByParaStyleWidgetID.Get()};
constexpr LevelWidgets kParaStyle = {
    kChineseIndexLevel1ParaStyleWidgetID.Get(), kChineseIndexLevel2ParaStyleWidgetID.Get(),
    kChineseIndexLevel3ParaStyleWidgetID.Get(), kChineseIndexLevel4ParaStyleWidgetID.Get()};
constexpr LevelWidgets kReferenceType = {
    kChineseIndexLevel1ReferenceTypeWidgetID.Get(), kChineseIndexLevel2ReferenceTypeWidgetID.Get(),
    kChineseIndexLevel3ReferenceTypeWidgetID.Get(), kChineseIndexLevel4ReferenceTypeWidgetID.Get()};
constexpr LevelWidgets kReferenceCharStyle = {kChineseIndexLevel1ReferenceCharStyleWidgetID.Get(),
                                              kChineseIndexLevel2ReferenceCharStyleWidgetID.Get(),
                                              kChineseIndexLevel3ReferenceCharStyleWidgetID.Get(),
                                              kChineseIndexLevel4ReferenceCharStyleWidgetID.Get()};
constexpr LevelWidgets kReferenceParaStyle = {kChineseIndexLevel1ReferenceParaStyleWidgetID.Get(),
                                              kChineseIndexLevel2ReferenceParaStyleWidgetID.Get(),
                                              kChineseIndexLevel3ReferenceParaStyleWidgetID.Get(),
                                              kChineseIndexLevel4ReferenceParaStyleWidgetID.Get()};
constexpr LevelWidgets kReferenceParaCompanion = {
    kChineseIndexLevel1ReferenceParaCompanionWidgetID.Get(),
    kChineseIndexLevel2ReferenceParaCompanionWidgetID.Get(),
    kChineseIndexLevel3ReferenceParaCompanionWidgetID.Get(),
    kChineseIndexLevel4ReferenceParaCompanionWidgetID.Get()};
constexpr LevelWidgets kCount = {
    kChineseIndexLevel1CountWidgetID.Get(), kChineseIndexLevel2CountWidgetID.Get(),
    kChineseIndexLevel3CountWidgetID.Get(), kChineseIndexLevel4CountWidgetID.Get()};
constexpr LevelWidgets kCountCompanion = {kChineseIndexLevel1CountCompanionWidgetID.Get(),
                                          kChineseIndexLevel2CountCompanionWidgetID.Get(),
                                          kChineseIndexLevel3CountCompanionWidgetID.Get(),
                                          kChineseIndexLevel4CountCompanionWidgetID.Get()};
constexpr uint32 kDeleteButton = kChineseIndexDeleteButtonWidgetID.Get();

// The tool tree opens the dialog of this boss at this panel.
constexpr uint32 kDialogBoss = kChineseIndexDialogBoss.Get();
constexpr uint32 kSelectableDialogWidget = kChineseIndexPanelWidgetID.Get();
constexpr uint32 kFirstPanelWidget = kChineseIndexLevel1PanelWidgetID.Get();

} // namespace chineseindex

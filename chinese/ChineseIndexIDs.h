#pragma once
// Widget IDs of the Chinese index dialog. Each table gives a level's widget,
// levels 1 to 4; 0 where level 1 has none (it is always built).

#include "host/base/IDs.h"

#include <array>

namespace chineseindex {

using LevelWidgets = std::array<uint32, 4>;

constexpr uint32 Widget(uint32 n) {
    return kQuorvanePrefix + n;
}

constexpr LevelWidgets kLevelSwitch = {0, Widget(259), Widget(274), Widget(289)};
constexpr LevelWidgets kLevelGroup = {0, Widget(248), Widget(263), Widget(278)};
constexpr LevelWidgets kByCharStyle = {Widget(236), Widget(249), Widget(264), Widget(279)};
constexpr LevelWidgets kCharStyle = {Widget(233), Widget(246), Widget(261), Widget(276)};
constexpr LevelWidgets kByParaStyle = {Widget(237), Widget(250), Widget(265), Widget(280)};
constexpr LevelWidgets kParaStyle = {Widget(234), Widget(247), Widget(262), Widget(277)};
constexpr LevelWidgets kReferenceType = {Widget(241), Widget(254), Widget(269), Widget(284)};
constexpr LevelWidgets kReferenceCharStyle = {Widget(239), Widget(252), Widget(267), Widget(282)};
constexpr LevelWidgets kReferenceParaStyle = {Widget(243), Widget(256), Widget(271), Widget(286)};
constexpr LevelWidgets kReferenceParaCompanion = {Widget(242), Widget(255), Widget(270),
                                                  Widget(285)};
constexpr LevelWidgets kCount = {Widget(245), Widget(258), Widget(273), Widget(288)};
constexpr LevelWidgets kCountCompanion = {Widget(244), Widget(257), Widget(272), Widget(287)};
constexpr uint32 kDeleteButton = Widget(291);

// The tool tree opens the dialog of this boss at this panel.
constexpr uint32 kDialogBoss = kQuorvanePrefix + 24;
constexpr uint32 kSelectableDialogWidget = Widget(228);
constexpr uint32 kFirstPanelWidget = Widget(229);

} // namespace chineseindex

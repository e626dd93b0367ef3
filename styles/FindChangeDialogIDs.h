#pragma once
// Widgets of the batch and the one-by-one find/change dialogs (both dialogs
// lay out the same widgets; resources/quorvane-findchange.json).

#include "host/base/IDs.h"
#include "styles/StylesIDs.h"

#include <array>

// ScopeOption1 to ScopeOption5, TextModeOption1, 2 and CommonOption1, 2, in
// the order the options store them.
constexpr std::array<WidgetID, 9> kFindChangeFlagWidgetIDs = {
    kFindChangeIncludeFootnotesCheckBoxWidgetID,     kFindChangeIncludeTableCellsCheckBoxWidgetID,
    kFindChangeIncludeHiddenLayersCheckBoxWidgetID,  kFindChangeIncludeLockedLayersCheckBoxWidgetID,
    kFindChangeIncludeLockedStoriesCheckBoxWidgetID, kFindChangeWholeWordCheckBoxWidgetID,
    kFindChangeCaseSensitiveCheckBoxWidgetID,        kFindChangeWidthSensitiveCheckBoxWidgetID,
    kFindChangeKanaSensitiveCheckBoxWidgetID};
// Find paragraph and character style, change paragraph and character style,
// each used when its check box is on.
constexpr std::array<WidgetID, 4> kFindChangeStyleWidgetIDs = {
    kFindChangeFindParagraphStyleListWidgetID, kFindChangeFindCharacterStyleListWidgetID,
    kFindChangeChangeParagraphStyleListWidgetID, kFindChangeChangeCharacterStyleListWidgetID};
constexpr std::array<WidgetID, 4> kFindChangeStyleBoxWidgetIDs = {
    kFindChangeFindParagraphStyleCheckBoxWidgetID, kFindChangeFindCharacterStyleCheckBoxWidgetID,
    kFindChangeChangeParagraphStyleCheckBoxWidgetID,
    kFindChangeChangeCharacterStyleCheckBoxWidgetID};

constexpr RsrcID kFindChangeDialogResourceID = 5800;
constexpr RsrcID kOneFindChangeDialogResourceID = 5900;

/*
 * Reads the panel's settings by translating string-table keys. The link and code functions only
 * build a key; ReadToolPanelSetting looks it up and turns a missing entry into an empty string.
 */
#include "toolpanel/ToolPanelSettings.h"

#include "frame/FrameIDs.h"
#include "toolpanel/ToolPanelIDs.h"

#include <string_view>

PMString ReadToolPanelSetting(const std::string& key) {
    PMString value(key, PMString::kTranslateDuringCall);
    value.Translate();
    // An untranslated key means the resources do not hold the setting.
    if (value.GetPlatformString() == key) return PMString("", PMString::kDontTranslateDuringCall);
    return value;
}

namespace {

// "findtext" and "oncefindtext" share one video.
int32 VideoOf(int32 toolID) {
    return toolID == kOneFindChangeToolID ? kFindChangeToolID : toolID;
}

} // namespace

PMString HelpVideoLink(int32 toolID, bool chineseUI) {
    // Removing the prefix leaves the tool's plain number for the key: number 12 under a Chinese
    // interface reads "Quorvane.HelpVideo.12.zh".
    const uint32 n = static_cast<uint32>(VideoOf(toolID)) - kQuorvanePrefix;
    return ReadToolPanelSetting("Quorvane.HelpVideo." + std::to_string(n) +
                                (chineseUI ? ".zh" : ".en"));
}

PMString DownloadLink(bool chineseUI) {
    return ReadToolPanelSetting(chineseUI ? "Quorvane.DownloadLink.zh"
                                          : "Quorvane.DownloadLink.en");
}

PMString InnerUseAccessCode() {
    return ReadToolPanelSetting("Quorvane.InnerUseAccessCode");
}

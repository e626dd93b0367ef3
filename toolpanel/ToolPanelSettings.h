#pragma once
// Settings of the tool panel that ship with the plug-in's resources (the
// string table of resources/toolpanel.json), not with documents: web links,
// the internal-use access code and the QR pictures' links. Keeping them out
// of the code lets a build change them without touching a source file.

#include "host/base/PMString.h"

#include <string>

// The setting's value; empty when the resources do not hold it.
PMString ReadToolPanelSetting(const std::string& key);

// The tool's help-video link for the current user-interface language (one
// link for a Chinese interface, one for every other); empty for tools
// without a video.
PMString HelpVideoLink(int32 toolID, bool chineseUI);

// The link the download button opens for the current interface language.
PMString DownloadLink(bool chineseUI);

// The access code that unlocks the internal-use tool.
PMString InnerUseAccessCode();

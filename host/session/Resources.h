#pragma once
// The plug-in's resource definitions: JSON files beside the library. The
// session reads boss classes, add-ins and string tables itself; other areas
// (dialogs, panels, menus) register handlers for their own sections.
//
// IDs in resources are numbers, "0x…" strings, "P+n" (the plug-in prefix plus
// n, n decimal or 0x-hex) or names the host has registered ("kSessionBoss").

#include "host/base/Types.h"

#include <nlohmann/json_fwd.hpp>

#include <functional>
#include <map>
#include <optional>
#include <string>

namespace qhost {

using ResourceSectionHandler =
    std::function<bool(const nlohmann::json& section, std::string& error)>;
std::map<std::string, ResourceSectionHandler>& ResourceSectionHandlers();

// Names the resources may use for host IDs.
std::map<std::string, uint32>& NamedIDs();
void RegisterNamedID(const std::string& name, uint32 id);

[[nodiscard]] std::optional<uint32> ParseResourceID(const nlohmann::json& value);

} // namespace qhost

#pragma once
// The plug-in's resource definitions: JSON files beside the library. The
// session reads boss classes, add-ins and string tables itself; other areas
// (dialogs, panels, menus) register handlers for their own sections.
//
// IDs in resources are numbers, "0x…" strings, "P+n" (the plug-in prefix plus
// n, n decimal or 0x-hex) or names: the host's ("kSessionBoss") and those of
// the loaded plug-ins' own IDs ("kRubyPanelBoss"), which each plug-in gives the
// host before its resources are read.

#include "host/base/Types.h"

#include <nlohmann/json_fwd.hpp>

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace qhost {

// A handler is given its section to keep: the session hands over the section
// it parsed (moved, not copied), so a handler may move what it keeps out of it.
using ResourceSectionHandler = std::function<bool(nlohmann::json section, std::string& error)>;
std::map<std::string, ResourceSectionHandler>& ResourceSectionHandlers();

// Names the resources may use for host IDs.
std::map<std::string, uint32>& NamedIDs();
// Each value NamedIDs() holds, once, in ascending order: where the host looks
// for the classes that provide a service, it looks in this order.
std::vector<uint32> NamedIDValues();
void RegisterNamedID(const std::string& name, uint32 id);

std::optional<uint32> ParseResourceID(const nlohmann::json& value);
// Why a value is not an ID (an unknown name is named), or empty when it is one.
std::string ResourceIDError(const nlohmann::json& value);

} // namespace qhost

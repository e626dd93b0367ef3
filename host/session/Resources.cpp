/*
 * Resolves the IDs written in resource files and holds the table of handlers for resource
 * sections. ParseResourceID looks names up in the table that RegisterNamedID fills, so a name has
 * to be registered before a resource using it is read. The names belong to the current registry,
 * while the handlers sit in one table for the whole process.
 */
#include "host/session/Resources.h"

#include "host/base/IDs.h"
#include "host/session/Application.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <charconv>

namespace qhost {

// Created on first call, so modules may register handlers during static initialisation in whatever
// order they start.
std::map<std::string, ResourceSectionHandler>& ResourceSectionHandlers() {
    static std::map<std::string, ResourceSectionHandler> handlers;
    return handlers;
}

namespace {
struct NamedIDTable {
    std::map<std::string, uint32> names;
};
} // namespace

std::vector<uint32> NamedIDValues() {
    std::vector<uint32> ids;
    for (const auto& [name, id] : NamedIDs())
        ids.push_back(id);
    // Several names may stand for one ID, and unique drops only neighbouring equals, so the sort
    // has to come first: 7, 3, 7 becomes 3, 7.
    std::sort(ids.begin(), ids.end());
    ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
    return ids;
}

std::map<std::string, uint32>& NamedIDs() {
    return CurrentRegistry<NamedIDTable>().names;
}

// Registering a name again replaces its earlier ID.
void RegisterNamedID(const std::string& name, uint32 id) {
    NamedIDs()[name] = id;
}

namespace {
std::optional<uint32> ParseNumber(std::string_view s) {
    int base = 10;
    // from_chars does not accept a 0x prefix itself, so it is cut off here: "0x1F" gives 31.
    if (s.starts_with("0x") || s.starts_with("0X")) {
        s.remove_prefix(2);
        base = 16;
    }
    uint32 v = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v, base);
    // The whole string has to be used up: "12a", a bare "0x", a minus sign or a value beyond 32
    // bits gives nullopt.
    if (ec != std::errc() || end != s.data() + s.size() || s.empty()) return std::nullopt;
    return v;
}
} // namespace

std::optional<uint32> ParseResourceID(const nlohmann::json& value) {
    if (value.is_number_unsigned()) return value.get<uint32>();
    if (!value.is_string()) return std::nullopt;
    // Every widget of the resources names its class and its ID: read in place.
    const std::string& s = value.get_ref<const std::string&>();
    // "P+" is settled before plain numbers and names: "P+0x10" is the prefix plus 16, and a bad
    // number after it is never looked up as a name.
    if (s.starts_with("P+")) {
        auto n = ParseNumber(std::string_view(s).substr(2));
        if (!n) return std::nullopt;
        return kQuorvanePrefix + *n;
    }
    if (auto n = ParseNumber(s)) return n;
    auto named = NamedIDs().find(s);
    if (named != NamedIDs().end()) return named->second;
    return std::nullopt;
}

std::string ResourceIDError(const nlohmann::json& value) {
    if (ParseResourceID(value)) return {};
    if (value.is_string()) {
        const std::string s = value.get<std::string>();
        // Decides the wording only: text starting with a letter or underscore is reported as an
        // unknown name, while "P+zz" or "12a" is reported as not an ID.
        const bool looksLikeName =
            !s.empty() && (std::isalpha(static_cast<unsigned char>(s[0])) || s[0] == '_') &&
            !s.starts_with("P+");
        if (looksLikeName) return "unknown ID name \"" + s + "\"";
    }
    return "not an ID: " + value.dump();
}

} // namespace qhost

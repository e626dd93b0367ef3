#pragma once
// The workspace's style tables as the plug-in names them: by an interface ID
// per kind of style, as the host's style drop-downs are bound to them.

#include "host/model/ModelIDs.h"
#include "host/model/StyleInterfaces.h"

#include <optional>

constexpr PMIID IID_IPARASTYLETABLE = qhost::ids::M + 0xE0;
constexpr PMIID IID_ICHARSTYLETABLE = qhost::ids::M + 0xE1;
constexpr PMIID IID_IOBJECTSTYLETABLE = qhost::ids::M + 0xE2;
constexpr PMIID IID_ITABLESTYLETABLE = qhost::ids::M + 0xE3;
constexpr PMIID IID_ICELLSTYLETABLE = qhost::ids::M + 0xE4;

namespace StyleTableUtils {
// The kind of styles the interface ID names; nothing for another ID.
std::optional<StyleKind> KindOfStyleTable(const PMIID& table);
// The workspace's style table that the interface ID names, with a reference
// the caller releases; null when the workspace, the ID or the table is missing.
IStyleTable* QueryStyleTable(const UIDRef& workspace, const PMIID& table);
} // namespace StyleTableUtils

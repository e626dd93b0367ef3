/*
 * Turns a style table's interface ID into a style kind, then uses the kind to fetch that table
 * from the workspace in the same database.
 */
#include "host/model/WorkspaceStyleTables.h"

#include "host/object/InterfacePtr.h"

namespace StyleTableUtils {

std::optional<StyleKind> KindOfStyleTable(const PMIID& table) {
    if (table == IID_IPARASTYLETABLE) return StyleKind::kParagraph;
    if (table == IID_ICHARSTYLETABLE) return StyleKind::kCharacter;
    if (table == IID_IOBJECTSTYLETABLE) return StyleKind::kObject;
    if (table == IID_ITABLESTYLETABLE) return StyleKind::kTable;
    if (table == IID_ICELLSTYLETABLE) return StyleKind::kCell;
    return std::nullopt;
}

IStyleTable* QueryStyleTable(const UIDRef& workspace, const PMIID& table) {
    const auto kind = KindOfStyleTable(table);
    InterfacePtr<IWorkspace> ws(workspace, IID_IWORKSPACE);
    // This test must come before the kind is dereferenced below.
    if (!kind || !ws) return nullptr;
    InterfacePtr<IStyleTable> styles(workspace.GetDataBase(), ws->GetStyleTable(*kind),
                                     IID_ISTYLETABLE);
    // Giving up the smart pointer's reference passes it to the caller; otherwise it would be
    // released on return.
    return styles.forget();
}

} // namespace StyleTableUtils

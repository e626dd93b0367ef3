#pragma once
// Commands on pages: resizing, adding and deleting pages. Pages stand side by
// side in a spread; when one changes, the pages after it in the spread and the
// items whose centre lies on them move sideways to make room or close the
// gap, and the spreads are stacked again, so that no page overlaps another.

#include "host/base/PMRect.h"
#include "host/base/UID.h"
#include "host/model/ModelIDs.h"

constexpr ClassID kResizePageCmdBoss = qhost::ids::M + 0xA0;
constexpr ClassID kNewPageCmdBoss = qhost::ids::M + 0xA1;
constexpr ClassID kDeletePageCmdBoss = qhost::ids::M + 0xA2;

namespace qhost::model {

// Gives the page the width and height, keeping the pasteboard point `fixed`
// in place. The pages after it in its spread, with the items whose centre lies
// on them, move sideways by the change of width.
[[nodiscard]] ErrorCode ResizePage(const UIDRef& page, const PMPoint& fixed, PMReal width,
                                   PMReal height);

// Adds `count` pages to the spread before its page `position` (its page count:
// at the end), each of the size of the page before them (of the first page
// when they go first) and with its master. Fills `pages` with the new pages.
[[nodiscard]] ErrorCode NewPages(const UIDRef& spread, int32 count, int32 position, UIDList* pages);

// Deletes the pages with the items whose centre lies on them. Unless
// `keepSpreadsTogether`, every spread that lost a page keeps only its first
// remaining page: each later page moves, with the items whose centre lies on
// it, into a spread of its own that follows, in page order. A spread is never
// left without pages.
[[nodiscard]] ErrorCode DeletePages(const UIDList& pages, bool keepSpreadsTogether);

// The pages the Pages panel offers the page tools: this host has no Pages
// panel selection, so every page of the document, in spread order.
void GetPanelPages(IDataBase* db, UIDList* pages);

} // namespace qhost::model

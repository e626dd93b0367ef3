#pragma once
// What the frame-creation panel does with the frames of one name: fills them
// with the texts of a table column, one text a frame, fits them to their text
// and gives them one width. Each runs inside the caller's sequence and returns
// 0 on success; the caller rolls back on anything else.

#include "host/base/K2Vector.h"
#include "host/base/PMString.h"
#include "host/base/UID.h"
#include "host/base/WideString.h"
#include "items/ItemsServices.h"

// The texts of the column's cells, top to bottom; a cell merged over from
// another column gives none. Empty outside the grid or without the table.
K2Vector<WideString> GetTableColumnTexts(const UIDRef& table, int32 column);
// Empties the frame's story but for its final paragraph end. 1 when the item
// is not a text frame; a story that runs on into other frames is not emptied
// (kThreadedFrameError), since their text would go with it.
[[nodiscard]] ErrorCode ClearFrameStoryText(const UIDRef& frame);
constexpr ErrorCode kThreadedFrameError = 2;

// The named items in the panel's order: page by page, ascending UIDs.
UIDList FlattenNamedItems(const K2Vector<K2Vector<UID>>& pages, IDataBase* db);

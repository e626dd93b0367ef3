#pragma once
// The host's spreadsheet import filter, which placing consults for .xlsx
// files: the sheet named by the session's import preference (the first sheet
// when none is named) becomes a text frame whose story holds one table of the
// sheet's used range. Each cell shows what the spreadsheet shows: numbers and
// text through the cell's number format (in General a number's shortest
// round-trip text), booleans as TRUE and FALSE, a line end in a text as a
// forced line break; merged areas become merged cells. The used range comes
// from the cells that show something and the merged areas, never from the
// sheet's declared dimension, and must fit the host's table limits.

#include "host/base/PMRect.h"
#include "host/base/UID.h"

#include <string>

// Why the filter refused; the document is left as it was.
constexpr ErrorCode kWorkbookUnreadableError = 0x5501;  // not a workbook, or its parts are missing
constexpr ErrorCode kWorkbookDamagedError = 0x5502;     // a needed part is damaged or encrypted
constexpr ErrorCode kWorkbookTooLargeError = 0x5503;    // the file or a part is past the caps
constexpr ErrorCode kWorkbookNoSuchSheetError = 0x5504; // no sheet of the preferred name
constexpr ErrorCode kWorkbookEmptySheetError = 0x5505;  // the sheet shows no cell

// A sentence saying why, for the codes above and the table limit's; empty otherwise.
const char* WorkbookImportErrorText(ErrorCode e);

namespace qhost::text {

// Places the workbook at `path` as a new text frame under `parent` at the
// pasteboard bounds; the frame goes to `frame`. Inside a command. `problem`
// receives a sentence naming the part or cell at fault.
[[nodiscard]] ErrorCode ImportWorkbookSheet(IDataBase* db, UID parent, const PMRect& bounds,
                                            const std::string& path, const std::string& sheetName,
                                            UIDRef& frame, std::string* problem = nullptr);

} // namespace qhost::text

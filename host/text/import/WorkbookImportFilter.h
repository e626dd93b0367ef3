#pragma once
// The host's spreadsheet import filter, which placing consults for .xlsx
// files: the sheet named by the session's import preference (the first sheet
// when none is named) becomes a text frame whose story holds one table of the
// sheet's used range. Cells show shared and inline strings, numbers as their
// shortest round-trip text, the built-in date and time formats as dates and
// times, booleans as TRUE and FALSE; merged areas become merged cells. The
// used range comes from the cells that show something, never from the
// sheet's declared dimension, and must fit the host's table limits.

#include "host/base/PMRect.h"
#include "host/base/UID.h"

#include <string>

// Why the filter refused; the document is left as it was.
constexpr ErrorCode kWorkbookUnreadableError = 0x5501;  // not a workbook, or its parts are missing
constexpr ErrorCode kWorkbookDamagedError = 0x5502;     // a needed part is damaged or encrypted
constexpr ErrorCode kWorkbookTooLargeError = 0x5503;    // a part inflates past the caps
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

#pragma once
// The two host calls of the workbook import: the sheet to place, set in the
// host's import preference by script, and placing a workbook against a frame.

#include "host/base/PMString.h"
#include "host/base/UID.h"
#include "host/model/Links.h"

// Runs the one-statement script that names the sheet the host's spreadsheet
// filter places; the host's error code.
[[nodiscard]] ErrorCode SetExcelImportSheet(const PMString& sheetName);
// The sheet name as that script's double-quoted literal.
std::string SheetNameLiteral(const WideString& name);
// Places the file against the frame: 0 with the placed text's story in
// `story` and the frame the host made for it in `placedFrame`; 1 otherwise,
// with the host's reason in `why` when the place command refused.
[[nodiscard]] ErrorCode PlaceFileGetStory(const IDFile& file, const UIDRef& frame, UIDRef& story,
                                          UIDRef* placedFrame, ErrorCode* why);

#pragma once
// The `style` command's forms for tables: cell and table styles made, and
// applied to the first table of a frame's story.

#include "ScriptCommands.h"

#include "host/base/UID.h"

class IDocument;

namespace qshell {

// The first table of the named frame's story, as `cell` and `select cells`
// take it; the reason in `error` when there is none.
UIDRef FirstTableOf(IDocument* doc, const std::string& frame, std::string& error);

// style new cell NAME [FILL [TINT]] | style new table NAME [RULE]: `a` from "new".
std::string NewTableOrCellStyle(IDocument* doc, const CommandArgs& a);
// style cells NAME FRAME ROW COL [ROWS COLS]: `a` from "cells".
std::string StyleCellsCommand(IDocument* doc, const CommandArgs& a);
// style table NAME FRAME: `a` from "table".
std::string StyleTableCommand(IDocument* doc, const CommandArgs& a);
// expect cellstyle NAME ROW COL STYLE, expect tablestyle NAME STYLE ("" for
// none; NAME a frame): `a` after the check's name.
std::string ExpectCellStyle(IDocument* doc, const CommandArgs& a);
std::string ExpectTableStyle(IDocument* doc, const CommandArgs& a);

} // namespace qshell

#pragma once
// The workbook import of the table toolbox, as its dialog (tables/ui) calls
// it: the dialog's observer keeps an ExcelImportState and hands it to the
// three buttons' operations.

#include "host/base/K2Vector.h"
#include "host/base/Types.h"
#include "host/base/WideString.h"

class IPanelControlData;

struct ExcelImportState {
    K2Vector<WideString> chosenFiles;            // the last chosen files, as slash paths
    K2Vector<WideString> listedFiles;            // the readable ones of the last listing
    K2Vector<K2Vector<WideString>> listedSheets; // per listed file, its sheets with rows
    bool16 sheetsListed = kFalse;
};

// When the dialog opens: the state emptied and the file list cleared.
void ResetExcelImport(IPanelControlData* panel, ExcelImportState& state);
// The chooser of several files; the picked files, last first, into the list.
void ChooseExcelFiles(IPanelControlData* panel, ExcelImportState& state);
// Reads each chosen file and shows, line by line, which can be imported.
void ListExcelSheets(IPanelControlData* panel, ExcelImportState& state);
// Imports every listed sheet (or, without a listing, the sheets of the
// workbooks chosen now) into the story of the selected text frame. 0 when
// the import went through; 1 otherwise, after a message where the user can
// act on it: the caller rolls its sequence back.
[[nodiscard]] ErrorCode ImportExcelSheets(ExcelImportState& state);

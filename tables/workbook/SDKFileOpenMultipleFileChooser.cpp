/*
 * Runs the multiple-file chooser and keeps the picked paths as files, emptying the list first so a
 * cancelled dialog leaves none.
 */
#include "tables/workbook/SDKFileOpenMultipleFileChooser.h"

void SDKFileOpenMultipleFileChooser::ShowDialogMultiple() {
    files_.clear();
    ShowMultipleDialog();
    if (!IsChosen()) return;
    for (const std::string& path : GetPaths())
        files_.push_back(IDFile(path));
}

IDFile SDKFileOpenMultipleFileChooser::GetNthFile(int32 n) const {
    return n >= 0 && n < GetFileCount() ? files_[static_cast<std::size_t>(n)] : IDFile();
}

#pragma once
// The open-file chooser extended to pick several files at once.

#include "host/ui/Alerts.h"

class SDKFileOpenMultipleFileChooser : public SDKFileOpenChooser {
public:
    // Shows the chooser; the picked files, in the order it returns them, are kept.
    void ShowDialogMultiple();
    int32 GetFileCount() const { return static_cast<int32>(files_.size()); }
    // The n-th picked file, from 0; an empty file past the end.
    IDFile GetNthFile(int32 n) const;

private:
    SysFileList files_;
};

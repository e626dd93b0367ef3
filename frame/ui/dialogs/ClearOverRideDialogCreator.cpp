#include "frame/FrameIDs.h"
#include "frame/ui/SelectableDialogFamily.h"
#include "plugin/ImplementationList.h"

// Creates the clear overrides dialog; the host builds its panels from the panel list.
class ClearOverRideDialogCreator : public SelectableDialogCreator<7100, 1, 7110> {};

CREATE_PMINTERFACE(ClearOverRideDialogCreator, kClearOverRideDialogCreatorImpl);

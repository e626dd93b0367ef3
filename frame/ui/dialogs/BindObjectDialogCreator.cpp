#include "frame/FrameIDs.h"
#include "frame/ui/SelectableDialogFamily.h"
#include "plugin/ImplementationList.h"

// Creates the object binding dialog; the host builds its panels from the panel list.
class BindObjectDialogCreator : public SelectableDialogCreator<30510, 2, 30500> {};

CREATE_PMINTERFACE(BindObjectDialogCreator, kBindObjectDialogCreatorImpl);

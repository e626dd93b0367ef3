#include "frame/FrameIDs.h"
#include "frame/ui/SelectableDialogFamily.h"
#include "plugin/ImplementationList.h"

// Creates the geometric drawing dialog; the host builds its panels from the panel list.
class DuvuZodDialogCreator : public SelectableDialogCreator<8910, 2, 8900> {};

CREATE_PMINTERFACE(DuvuZodDialogCreator, kDuvuZodDialogCreatorImpl);

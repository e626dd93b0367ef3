#include "frame/FrameIDs.h"
#include "frame/ui/SelectableDialogFamily.h"
#include "plugin/ImplementationList.h"
#include "tables/ui/TableDialogIDs.h"

// Creates the table dialog; the host builds its panels from the panel list.
class TableDialogCreator : public SelectableDialogCreator<6250, 2, 6240> {};

CREATE_PMINTERFACE(TableDialogCreator, kTableDialogCreatorImpl);

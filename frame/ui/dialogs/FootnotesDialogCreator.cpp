#include "frame/FrameIDs.h"
#include "frame/ui/SelectableDialogFamily.h"
#include "plugin/ImplementationList.h"

// Creates the footnotes dialog; the host builds its panels from the panel list.
class FootnotesDialogCreator : public SelectableDialogCreator<6230, 2, 8100> {};

CREATE_PMINTERFACE(FootnotesDialogCreator, kFootnotesDialogCreatorImpl);

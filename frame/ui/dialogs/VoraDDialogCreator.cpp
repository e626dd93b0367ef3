#include "frame/FrameIDs.h"
#include "frame/ui/SelectableDialogFamily.h"
#include "plugin/ImplementationList.h"

// Creates the barcodes dialog; the host builds its panels from the panel list.
class VoraDDialogCreator : public SelectableDialogCreator<30010, 1, 30000> {};

CREATE_PMINTERFACE(VoraDDialogCreator, kVoraDDialogCreatorImpl);

#include "frame/FrameIDs.h"
#include "frame/ui/SelectableDialogFamily.h"
#include "plugin/ImplementationList.h"

// Creates the chinese index dialog; the host builds its panels from the panel list.
class ChineseIndexDialogCreator : public SelectableDialogCreator<6000, 1, 6010> {};

CREATE_PMINTERFACE(ChineseIndexDialogCreator, kChineseIndexDialogCreatorImpl);

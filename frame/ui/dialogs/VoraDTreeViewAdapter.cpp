/*
 * Registers PanelListTreeViewAdapter, unchanged, for the barcodes dialog's panel list.
 */
#include "frame/FrameIDs.h"
#include "frame/ui/SelectableDialogFamily.h"
#include "plugin/ImplementationList.h"

class VoraDTreeViewAdapter : public PanelListTreeViewAdapter {};

CREATE_PMINTERFACE(VoraDTreeViewAdapter, kVoraDTreeViewAdapterImpl);

/*
 * Ties the panel creator for view resource 30610 to its implementation ID.
 */
#include "frame/FrameIDs.h"
#include "frame/ui/SelectableDialogFamily.h"
#include "plugin/ImplementationList.h"

class BindObjectPanel_1_Creator : public PanelCreator<30610> {};

CREATE_PMINTERFACE(BindObjectPanel_1_Creator, kBindObjectPanel_1_CreatorImpl);

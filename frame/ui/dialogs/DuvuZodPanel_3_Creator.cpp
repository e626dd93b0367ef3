/*
 * Registers a panel creator whose template argument binds it to 9260.
 */
#include "frame/FrameIDs.h"
#include "frame/ui/SelectableDialogFamily.h"
#include "plugin/ImplementationList.h"

class DuvuZodPanel_3_Creator : public PanelCreator<9260> {};

CREATE_PMINTERFACE(DuvuZodPanel_3_Creator, kDuvuZodPanel_3_CreatorImpl);

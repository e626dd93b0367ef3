/*
 * Registers a panel creator whose template argument binds it to 9110.
 */
#include "frame/FrameIDs.h"
#include "frame/ui/SelectableDialogFamily.h"
#include "plugin/ImplementationList.h"

class DuvuZodPanel_1_Creator : public PanelCreator<9110> {};

CREATE_PMINTERFACE(DuvuZodPanel_1_Creator, kDuvuZodPanel_1_CreatorImpl);

/*
 * Registers a panel creator whose template argument binds it to 9240.
 */
#include "frame/FrameIDs.h"
#include "frame/ui/SelectableDialogFamily.h"
#include "plugin/ImplementationList.h"

class DuvuZodPanel_2_Creator : public PanelCreator<9240> {};

CREATE_PMINTERFACE(DuvuZodPanel_2_Creator, kDuvuZodPanel_2_CreatorImpl);

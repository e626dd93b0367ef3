/*
 * Registers a panel creator whose template argument binds it to 9320.
 */
#include "frame/FrameIDs.h"
#include "frame/ui/SelectableDialogFamily.h"
#include "plugin/ImplementationList.h"

class DuvuZodPanel_6_Creator : public PanelCreator<9320> {};

CREATE_PMINTERFACE(DuvuZodPanel_6_Creator, kDuvuZodPanel_6_CreatorImpl);

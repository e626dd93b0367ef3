/*
 * Registers a panel creator whose template argument binds it to 9300.
 */
#include "frame/FrameIDs.h"
#include "frame/ui/SelectableDialogFamily.h"
#include "plugin/ImplementationList.h"

class DuvuZodPanel_5_Creator : public PanelCreator<9300> {};

CREATE_PMINTERFACE(DuvuZodPanel_5_Creator, kDuvuZodPanel_5_CreatorImpl);

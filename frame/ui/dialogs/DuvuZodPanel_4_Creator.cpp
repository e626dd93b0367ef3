/*
 * Registers a panel creator whose template argument binds it to 9280.
 */
#include "frame/FrameIDs.h"
#include "frame/ui/SelectableDialogFamily.h"
#include "plugin/ImplementationList.h"

class DuvuZodPanel_4_Creator : public PanelCreator<9280> {};

CREATE_PMINTERFACE(DuvuZodPanel_4_Creator, kDuvuZodPanel_4_CreatorImpl);

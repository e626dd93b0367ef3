/*
 * Registers a panel creator whose template argument binds it to 8190.
 */
#include "frame/FrameIDs.h"
#include "frame/ui/SelectableDialogFamily.h"
#include "plugin/ImplementationList.h"

class FootnotesPanel_5_Creator : public PanelCreator<8190> {};

CREATE_PMINTERFACE(FootnotesPanel_5_Creator, kFootnotesPanel_5_CreatorImpl);

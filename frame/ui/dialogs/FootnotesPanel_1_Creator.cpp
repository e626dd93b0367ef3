/*
 * Registers a panel creator whose template argument binds it to 8110.
 */
#include "frame/FrameIDs.h"
#include "frame/ui/SelectableDialogFamily.h"
#include "plugin/ImplementationList.h"

class FootnotesPanel_1_Creator : public PanelCreator<8110> {};

CREATE_PMINTERFACE(FootnotesPanel_1_Creator, kFootnotesPanel_1_CreatorImpl);

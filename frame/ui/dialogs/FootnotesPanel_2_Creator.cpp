/*
 * Registers a panel creator whose template argument binds it to 8130.
 */
#include "frame/FrameIDs.h"
#include "frame/ui/SelectableDialogFamily.h"
#include "plugin/ImplementationList.h"

class FootnotesPanel_2_Creator : public PanelCreator<8130> {};

CREATE_PMINTERFACE(FootnotesPanel_2_Creator, kFootnotesPanel_2_CreatorImpl);

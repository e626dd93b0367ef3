/*
 * Registers a panel creator whose template argument binds it to 8150.
 */
#include "frame/FrameIDs.h"
#include "frame/ui/SelectableDialogFamily.h"
#include "plugin/ImplementationList.h"

class FootnotesPanel_3_Creator : public PanelCreator<8150> {};

CREATE_PMINTERFACE(FootnotesPanel_3_Creator, kFootnotesPanel_3_CreatorImpl);

/*
 * Registers a panel creator whose template argument binds it to 8170.
 */
#include "frame/FrameIDs.h"
#include "frame/ui/SelectableDialogFamily.h"
#include "plugin/ImplementationList.h"

class FootnotesPanel_4_Creator : public PanelCreator<8170> {};

CREATE_PMINTERFACE(FootnotesPanel_4_Creator, kFootnotesPanel_4_CreatorImpl);

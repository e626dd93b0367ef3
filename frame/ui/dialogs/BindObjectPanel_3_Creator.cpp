/*
 * Registers PanelCreator<30760>, with nothing added, as the implementation
 * kBindObjectPanel_3_CreatorImpl.
 */
#include "frame/FrameIDs.h"
#include "frame/ui/SelectableDialogFamily.h"
#include "plugin/ImplementationList.h"

class BindObjectPanel_3_Creator : public PanelCreator<30760> {};

CREATE_PMINTERFACE(BindObjectPanel_3_Creator, kBindObjectPanel_3_CreatorImpl);

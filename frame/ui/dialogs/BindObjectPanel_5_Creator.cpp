/*
 * Registers PanelCreator<30800>, with nothing added, as the implementation
 * kBindObjectPanel_5_CreatorImpl.
 */
#include "frame/FrameIDs.h"
#include "frame/ui/SelectableDialogFamily.h"
#include "plugin/ImplementationList.h"

class BindObjectPanel_5_Creator : public PanelCreator<30800> {};

CREATE_PMINTERFACE(BindObjectPanel_5_Creator, kBindObjectPanel_5_CreatorImpl);

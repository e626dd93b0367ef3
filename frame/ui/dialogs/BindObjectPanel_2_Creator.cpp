/*
 * Registers PanelCreator<30740>, with nothing added, as the implementation
 * kBindObjectPanel_2_CreatorImpl.
 */
#include "frame/FrameIDs.h"
#include "frame/ui/SelectableDialogFamily.h"
#include "plugin/ImplementationList.h"

class BindObjectPanel_2_Creator : public PanelCreator<30740> {};

CREATE_PMINTERFACE(BindObjectPanel_2_Creator, kBindObjectPanel_2_CreatorImpl);

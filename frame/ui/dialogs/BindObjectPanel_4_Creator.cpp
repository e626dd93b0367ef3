/*
 * Registers PanelCreator<30780>, with nothing added, as the implementation
 * kBindObjectPanel_4_CreatorImpl.
 */
#include "frame/FrameIDs.h"
#include "frame/ui/SelectableDialogFamily.h"
#include "plugin/ImplementationList.h"

class BindObjectPanel_4_Creator : public PanelCreator<30780> {};

CREATE_PMINTERFACE(BindObjectPanel_4_Creator, kBindObjectPanel_4_CreatorImpl);

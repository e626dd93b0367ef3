#include "frame/FrameIDs.h"
#include "plugin/ImplementationList.h"
#include "frame/ui/SelectableDialogFamily.h"

class BindObjectPanel_4_Creator : public PanelCreator<30780> {};

CREATE_PMINTERFACE(BindObjectPanel_4_Creator, kBindObjectPanel_4_CreatorImpl);

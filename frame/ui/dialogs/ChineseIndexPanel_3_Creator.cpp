#include "frame/FrameIDs.h"
#include "plugin/ImplementationList.h"
#include "frame/ui/SelectableDialogFamily.h"

class ChineseIndexPanel_3_Creator : public PanelCreator<6140> {};

CREATE_PMINTERFACE(ChineseIndexPanel_3_Creator, kChineseIndexPanel_3_CreatorImpl);

#include "frame/FrameIDs.h"
#include "plugin/ImplementationList.h"
#include "frame/ui/SelectableDialogFamily.h"

class ChineseIndexPanel_2_Creator : public PanelCreator<6130> {};

CREATE_PMINTERFACE(ChineseIndexPanel_2_Creator, kChineseIndexPanel_2_CreatorImpl);

#include "frame/FrameIDs.h"
#include "plugin/ImplementationList.h"
#include "frame/ui/SelectableDialogFamily.h"

class ChineseIndexPanel_1_Creator : public PanelCreator<6120> {};

CREATE_PMINTERFACE(ChineseIndexPanel_1_Creator, kChineseIndexPanel_1_CreatorImpl);

/*
 * Registers PanelCreator<6130>, with nothing added, as the implementation
 * kChineseIndexPanel_2_CreatorImpl.
 */
#include "frame/FrameIDs.h"
#include "frame/ui/SelectableDialogFamily.h"
#include "plugin/ImplementationList.h"

class ChineseIndexPanel_2_Creator : public PanelCreator<6130> {};

CREATE_PMINTERFACE(ChineseIndexPanel_2_Creator, kChineseIndexPanel_2_CreatorImpl);

/*
 * Registers PanelCreator<6120>, with nothing added, as the implementation
 * kChineseIndexPanel_1_CreatorImpl.
 */
#include "frame/FrameIDs.h"
#include "frame/ui/SelectableDialogFamily.h"
#include "plugin/ImplementationList.h"

class ChineseIndexPanel_1_Creator : public PanelCreator<6120> {};

CREATE_PMINTERFACE(ChineseIndexPanel_1_Creator, kChineseIndexPanel_1_CreatorImpl);

/*
 * Registers PanelCreator<6140>, with nothing added, as the implementation
 * kChineseIndexPanel_3_CreatorImpl.
 */
#include "frame/FrameIDs.h"
#include "frame/ui/SelectableDialogFamily.h"
#include "plugin/ImplementationList.h"

class ChineseIndexPanel_3_Creator : public PanelCreator<6140> {};

CREATE_PMINTERFACE(ChineseIndexPanel_3_Creator, kChineseIndexPanel_3_CreatorImpl);

/*
 * Registers PanelCreator<6150>, with nothing added, as the implementation
 * kChineseIndexPanel_4_CreatorImpl.
 */
#include "frame/FrameIDs.h"
#include "frame/ui/SelectableDialogFamily.h"
#include "plugin/ImplementationList.h"

class ChineseIndexPanel_4_Creator : public PanelCreator<6150> {};

CREATE_PMINTERFACE(ChineseIndexPanel_4_Creator, kChineseIndexPanel_4_CreatorImpl);

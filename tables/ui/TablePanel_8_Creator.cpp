/*
 * An empty subclass fixes PanelCreator's argument at 6520; the macro registers it as
 * kTablePanel_8_CreatorImpl.
 */
#include "frame/FrameIDs.h"
#include "frame/ui/SelectableDialogFamily.h"
#include "plugin/ImplementationList.h"
#include "tables/ui/TableDialogIDs.h"

class TablePanel_8_Creator : public PanelCreator<6520> {};

CREATE_PMINTERFACE(TablePanel_8_Creator, kTablePanel_8_CreatorImpl);

/*
 * An empty subclass fixes PanelCreator's argument at 6260; the macro registers it as
 * kTablePanel_1_CreatorImpl.
 */
#include "frame/FrameIDs.h"
#include "frame/ui/SelectableDialogFamily.h"
#include "plugin/ImplementationList.h"
#include "tables/ui/TableDialogIDs.h"

class TablePanel_1_Creator : public PanelCreator<6260> {};

CREATE_PMINTERFACE(TablePanel_1_Creator, kTablePanel_1_CreatorImpl);

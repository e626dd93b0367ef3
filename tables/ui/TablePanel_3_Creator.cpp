/*
 * An empty subclass fixes PanelCreator's argument at 6420; the macro registers it as
 * kTablePanel_3_CreatorImpl.
 */
#include "frame/FrameIDs.h"
#include "frame/ui/SelectableDialogFamily.h"
#include "plugin/ImplementationList.h"
#include "tables/ui/TableDialogIDs.h"

class TablePanel_3_Creator : public PanelCreator<6420> {};

CREATE_PMINTERFACE(TablePanel_3_Creator, kTablePanel_3_CreatorImpl);

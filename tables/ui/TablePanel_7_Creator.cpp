/*
 * An empty subclass fixes PanelCreator's argument at 6500; the macro registers it as
 * kTablePanel_7_CreatorImpl.
 */
#include "frame/FrameIDs.h"
#include "frame/ui/SelectableDialogFamily.h"
#include "plugin/ImplementationList.h"
#include "tables/ui/TableDialogIDs.h"

class TablePanel_7_Creator : public PanelCreator<6500> {};

CREATE_PMINTERFACE(TablePanel_7_Creator, kTablePanel_7_CreatorImpl);

/*
 * An empty subclass fixes PanelCreator's argument at 6560; the macro registers it as
 * kTablePanel_10_CreatorImpl.
 */
#include "frame/FrameIDs.h"
#include "frame/ui/SelectableDialogFamily.h"
#include "plugin/ImplementationList.h"
#include "tables/ui/TableDialogIDs.h"

class TablePanel_10_Creator : public PanelCreator<6560> {};

CREATE_PMINTERFACE(TablePanel_10_Creator, kTablePanel_10_CreatorImpl);

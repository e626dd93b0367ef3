/*
 * An empty subclass fixes PanelCreator's argument at 31620; the macro registers it as
 * kTablePanel_13_CreatorImpl.
 */
#include "frame/FrameIDs.h"
#include "frame/ui/SelectableDialogFamily.h"
#include "plugin/ImplementationList.h"
#include "tables/ui/TableDialogIDs.h"

class TablePanel_13_Creator : public PanelCreator<31620> {};

CREATE_PMINTERFACE(TablePanel_13_Creator, kTablePanel_13_CreatorImpl);

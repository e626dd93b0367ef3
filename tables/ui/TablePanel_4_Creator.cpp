/*
 * An empty subclass fixes PanelCreator's argument at 6440; the macro registers it as
 * kTablePanel_4_CreatorImpl.
 */
#include "frame/FrameIDs.h"
#include "frame/ui/SelectableDialogFamily.h"
#include "plugin/ImplementationList.h"
#include "tables/ui/TableDialogIDs.h"

class TablePanel_4_Creator : public PanelCreator<6440> {};

CREATE_PMINTERFACE(TablePanel_4_Creator, kTablePanel_4_CreatorImpl);

/*
 * An empty subclass fixes PanelCreator's argument at 31640; the macro registers it as
 * kTablePanel_14_CreatorImpl.
 */
#include "frame/FrameIDs.h"
#include "frame/ui/SelectableDialogFamily.h"
#include "plugin/ImplementationList.h"
#include "tables/ui/TableDialogIDs.h"

class TablePanel_14_Creator : public PanelCreator<31640> {};

CREATE_PMINTERFACE(TablePanel_14_Creator, kTablePanel_14_CreatorImpl);

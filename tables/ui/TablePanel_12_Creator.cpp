/*
 * An empty subclass fixes PanelCreator's argument at 6600; the macro registers it as
 * kTablePanel_12_CreatorImpl.
 */
#include "frame/FrameIDs.h"
#include "frame/ui/SelectableDialogFamily.h"
#include "plugin/ImplementationList.h"
#include "tables/ui/TableDialogIDs.h"

class TablePanel_12_Creator : public PanelCreator<6600> {};

CREATE_PMINTERFACE(TablePanel_12_Creator, kTablePanel_12_CreatorImpl);

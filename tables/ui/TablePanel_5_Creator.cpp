/*
 * An empty subclass fixes PanelCreator's argument at 6460; the macro registers it as
 * kTablePanel_5_CreatorImpl.
 */
#include "frame/FrameIDs.h"
#include "frame/ui/SelectableDialogFamily.h"
#include "plugin/ImplementationList.h"
#include "tables/ui/TableDialogIDs.h"

class TablePanel_5_Creator : public PanelCreator<6460> {};

CREATE_PMINTERFACE(TablePanel_5_Creator, kTablePanel_5_CreatorImpl);

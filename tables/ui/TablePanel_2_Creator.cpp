/*
 * An empty subclass fixes PanelCreator's argument at 6400; the macro registers it as
 * kTablePanel_2_CreatorImpl.
 */
#include "frame/FrameIDs.h"
#include "frame/ui/SelectableDialogFamily.h"
#include "plugin/ImplementationList.h"
#include "tables/ui/TableDialogIDs.h"

class TablePanel_2_Creator : public PanelCreator<6400> {};

CREATE_PMINTERFACE(TablePanel_2_Creator, kTablePanel_2_CreatorImpl);

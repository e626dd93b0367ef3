/*
 * An empty subclass fixes PanelCreator's argument at 6580; the macro registers it as
 * kTablePanel_11_CreatorImpl.
 */
#include "frame/FrameIDs.h"
#include "frame/ui/SelectableDialogFamily.h"
#include "plugin/ImplementationList.h"
#include "tables/ui/TableDialogIDs.h"

class TablePanel_11_Creator : public PanelCreator<6580> {};

CREATE_PMINTERFACE(TablePanel_11_Creator, kTablePanel_11_CreatorImpl);

/*
 * An empty subclass fixes PanelCreator's argument at 6540; the macro registers it as
 * kTablePanel_9_CreatorImpl.
 */
#include "frame/FrameIDs.h"
#include "frame/ui/SelectableDialogFamily.h"
#include "plugin/ImplementationList.h"
#include "tables/ui/TableDialogIDs.h"

class TablePanel_9_Creator : public PanelCreator<6540> {};

CREATE_PMINTERFACE(TablePanel_9_Creator, kTablePanel_9_CreatorImpl);

/*
 * An empty subclass fixes PanelCreator's argument at 6480; the macro registers it as
 * kTablePanel_6_CreatorImpl.
 */
#include "frame/FrameIDs.h"
#include "frame/ui/SelectableDialogFamily.h"
#include "plugin/ImplementationList.h"
#include "tables/ui/TableDialogIDs.h"

class TablePanel_6_Creator : public PanelCreator<6480> {};

CREATE_PMINTERFACE(TablePanel_6_Creator, kTablePanel_6_CreatorImpl);

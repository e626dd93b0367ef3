#pragma once
// The table toolbox's starting state, set at every opening before its
// observer attaches: nothing chosen in an earlier opening survives.

class IPanelControlData;
class TableDialogObserver;

void InitTableDialogWidgets(TableDialogObserver* observer, IPanelControlData* panel);

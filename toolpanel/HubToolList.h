#pragma once
// The hub dialog's tool list and notice widget, filled from the session's
// settings.

class IObserver;
class IPanelControlData;

// Rebuilds the four lists of the tool list from the user's shown tools, in
// the stored order, two tools a row.
void FillHubToolList(IObserver* observer, IPanelControlData* panel);
// Enables the notice widget exactly when the session's HubIndicatorFlag is set.
void UpdateHubIndicatorWidget(IObserver* observer, IPanelControlData* panel);
// Closes the dialog whose panel carries the observer.
void CloseOwnDialog(const IObserver* observer);

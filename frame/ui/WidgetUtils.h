#pragma once
// Reading and changing widgets by ID. Each function finds the widget anywhere
// below the panel, asks it for one facet and does one thing; a missing widget
// or facet is never an error: the function does nothing, or answers the
// neutral value (false, 0, 0.0, -1, an empty text).

#include "host/base/PMString.h"
#include "host/base/UID.h"
#include "host/command/ISubject.h"
#include "host/object/InterfacePtr.h"
#include "host/ui/Dialogs.h"
#include "host/ui/TreeView.h"
#include "host/ui/Widgets.h"

#include <utility>
#include <vector>

// The widget ID its control view gives the widget (a subject of a widget
// message, say); kInvalidWidgetID for anything without a control view.
WidgetID WidgetIDOf(const IPMUnknown* widget);

void AttachWidgetObserver(IPanelControlData* panel, IObserver* observer, WidgetID id,
                          PMIID protocol);
void DetachWidgetObserver(IPanelControlData* panel, IObserver* observer, WidgetID id,
                          PMIID protocol);
// The widgets a dialog's observer listens to, each with its protocol.
using ObservedWidgetList = std::vector<std::pair<WidgetID, PMIID>>;
void AttachWidgetObservers(IPanelControlData* panel, IObserver* observer,
                           const ObservedWidgetList& widgets);
void DetachWidgetObservers(IPanelControlData* panel, IObserver* observer,
                           const ObservedWidgetList& widgets);
void AttachToSubject(IObserver* observer, ISubject* subject, PMIID protocol);
void DetachFromSubject(IObserver* observer, ISubject* subject, PMIID protocol);

void SelectWidget(IPanelControlData* panel, WidgetID id, bool16 notify);
void DeselectWidget(IPanelControlData* panel, WidgetID id, bool16 notify);
void SelectOnlyWidget(IPanelControlData* panel, const WidgetID& chosen, const WidgetID* ids,
                      int32 count);
void UpdateRadioGroup(IPanelControlData* panel, const WidgetID& changed, const ClassID& change,
                      const WidgetID* ids, int32 count);
bool16 IsWidgetSelected(IPanelControlData* panel, WidgetID id);

void EnableWidget(IPanelControlData* panel, WidgetID id);
void DisableWidget(IPanelControlData* panel, WidgetID id);
bool16 IsWidgetEnabled(IPanelControlData* panel, WidgetID id);

PMString GetWidgetText(IPanelControlData* panel, WidgetID id);
void SetWidgetText(IPanelControlData* panel, WidgetID id, const PMString& text);
void SetWidgetTextTranslated(IPanelControlData* panel, WidgetID id, const PMString& text);
PMReal GetWidgetValue(IPanelControlData* panel, WidgetID id);
void SetWidgetValue(IPanelControlData* panel, WidgetID id, const PMReal& value,
                    const bool16& notify);
void SetWidgetRange(IPanelControlData* panel, WidgetID id, const PMReal& minimum,
                    const PMReal& maximum);

int32 GetDropdownIndex(IPanelControlData* panel, WidgetID id);
void SelectDropdownIndex(IPanelControlData* panel, WidgetID id, int32 index);
void RefreshTreeView(IPanelControlData* panel, WidgetID id);

// Binds the drop-down to the front workspace's paragraph or character style
// table (IID_IPARASTYLETABLE, IID_ICHARSTYLETABLE) and chooses the style, or
// the table's default when the table does not hold it (or none is given).
void InitStyleDropDown(IPanelControlData* panel, WidgetID id, PMIID styleTable,
                       const UID* selected);
// Lists the front workspace's table, cell or object styles (IID_ITABLESTYLETABLE
// …) in the drop-down itself: groups and styles in pre-order, each group before
// its contents, groups marked as group entries. A null or 0 style chooses the
// first entry.
void FillStyleDropDown(IPanelControlData* panel, WidgetID id, PMIID styleTable,
                       const UID* selected);
UID GetStyleDropDownSelection(IPanelControlData* panel, WidgetID id);
// Sets the drop-down up on the front document's swatch list, offering the
// None swatch when `flag` is 0, and chooses the list's default swatch.
void InitSwatchDropdown(IPanelControlData* panel, WidgetID id, int32 flag);
void SelectWidgetSwatch(IPanelControlData* panel, WidgetID id, const UID* swatch, bool16 notify);
UID GetWidgetSwatch(IPanelControlData* panel, WidgetID id);
// The front document's default (fill) swatch; kInvalidUIDRef without a front
// document, workspace or swatch list.
UIDRef GetDocumentDefaultSwatch();

int16 GetWidgetReferencePoint(IPanelControlData* panel, const WidgetID& id);
void SetWidgetReferencePoint(IPanelControlData* panel, const WidgetID& id, int32 point);

// Moves `moved` horizontally so that its left edge lines up with `guide`'s.
void AlignWidgetLeftEdges(IPanelControlData* panel, const WidgetID& moved, const WidgetID& guide);
// The view must not be null.
void UpdateAndInvalidateView(IControlView* view);
// The panel a panel observer watches, its view redrawn for the panel being
// shown; null for an observer without a panel.
InterfacePtr<IPanelControlData> ShownPanel(IPMUnknown* observer);
// Shows the floating panel, creating and centring it the first time.
// Shows the plug-in's panel, registering it from its resource first when the
// host does not know it yet; a newly registered panel is centred on the screen
// unless `centre` is false.
void ShowPanel(PluginID plugin, const RsrcID& resource, WidgetID panel, bool centre = true);

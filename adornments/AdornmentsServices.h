#pragma once
// What the adornments' code offers the rest of the plug-in: the font checks
// and font drop-downs of the tool panel and the barcode dialog, and the two
// point operations the geometric drawings use. The font functions ask the
// session's font manager; a missing widget, facet or font manager makes them
// do nothing (or answer false).

#include "host/base/Geometry.h"
#include "host/base/K2Vector.h"
#include "host/base/Types.h"
#include "host/base/UID.h"
#include "host/base/WideString.h"
#include "host/ui/Widgets.h"

// Whether the session's font manager has the font of that family and style.
bool16 IsFontAvailable(const WideString& family, const WideString& style);
// Chooses again, in a drop-down with a text field, the entry whose text is
// the chosen entry's without its trailing spaces plus one space, and shows
// it in the field. A drop-down with nothing chosen is left as it is.
void GetDropdownSelectedText(IPanelControlData* panel, WidgetID dropDown);
// Fills the style drop-down with the faces of the family typed in the family
// field and chooses the first; empty when no such family is installed.
void FillFontStyleDropdown(IPanelControlData* panel, WidgetID familyField, WidgetID styleDropDown);
// Shows the family of the font manager's default font in the field.
void SetWidgetToDefaultFont(IPanelControlData* panel, WidgetID field);

// Moves every point by to − from.
void TranslatePoints(K2Vector<PMPoint>& points, const PMPoint& from, const PMPoint& to);
// The anchor of that point of that path, in inner coordinates or on the
// pasteboard; (0, 0) when the item has no path geometry or no such point.
PMPoint GetPathAnchorPoint(const UIDRef& item, int32 pathIndex, int32 pointIndex,
                           bool16 toPasteboard);

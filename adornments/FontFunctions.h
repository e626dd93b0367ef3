#pragma once
// Font functions shared by the adornments, the glyph dialog, the tool panel's
// check for the stroke-order fonts and the barcode dialog. They ask the
// session's font manager; a missing widget, facet or font manager makes them
// do nothing (or answer false).

#include "host/base/WideString.h"
#include "host/ui/Widgets.h"

// Whether the session's font manager has the font of that family and style.
bool16 IsFontAvailable(const WideString& family, const WideString& style);
// The text without the spaces (U+0020) at its end; other blanks stay.
WideString TrimTrailingSpaces(const WideString& text);
// Chooses again, in a drop-down with a text field, the entry whose text is
// the chosen entry's without its trailing spaces plus one space, and shows
// it in the field. A drop-down with nothing chosen is left as it is.
void GetDropdownSelectedText(IPanelControlData* panel, WidgetID dropDown);
// Fills the style drop-down with the faces of the family typed in the family
// field and chooses the first; empty when no such family is installed.
void FillFontStyleDropdown(IPanelControlData* panel, WidgetID familyField, WidgetID styleDropDown);
// Shows the family of the font manager's default font in the field.
void SetWidgetToDefaultFont(IPanelControlData* panel, WidgetID field);

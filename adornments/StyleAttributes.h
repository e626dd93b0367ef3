#pragma once
// A text style's plug-in attributes, as the glyph dialog reads and writes
// them. The style is a reference into the front document's database; a style,
// list or attribute that is missing reads as false, 0, empty or no UID, and
// a write to it does nothing.

#include "host/base/UID.h"
#include "host/base/WideString.h"

bool16 GetStyleBoolAttr(const UIDRef& style, ClassID attr);
PMReal GetStyleRealAttr(const UIDRef& style, ClassID attr);
WideString GetStyleWideStringAttr(const UIDRef& style, ClassID attr);
UID GetStyleUIDAttr(const UIDRef& style, ClassID attr);

void SetStyleBoolAttr(const UIDRef& style, ClassID attr, bool16 value);
void SetStyleRealAttr(const UIDRef& style, ClassID attr, PMReal value);
void SetStyleWideStringAttr(const UIDRef& style, ClassID attr, const WideString& value);
void SetStyleUIDAttr(const UIDRef& style, ClassID attr, UID value);

// Whether the style lists an attribute of the class.
bool16 StyleHasAttr(const UIDRef& style, ClassID attr);
// Lists an attribute of the class with its value implementation's default.
void AddDefaultStyleAttr(const UIDRef& style, ClassID attr);
// Takes the attribute of the class off the style.
void RemoveStyleAttr(const UIDRef& style, ClassID attr);

// Commits the style's edit, so that the text using it is set again with the
// new values; 1 without the style or the command.
ErrorCode CommitStyleEdit(const UIDRef& style);

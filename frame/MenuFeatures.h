#pragma once
// Reading and changing the session's tool settings (IMenuSetData). Every
// helper tolerates a missing session or interface: readers answer "shown" or
// -1, writers do nothing.

#include "host/base/K2Vector.h"
#include "host/base/PMString.h"
#include "host/base/WideString.h"

// Whether the tool of that name is shown. Tools beyond the end of the flag
// string, and names the stored list does not hold, count as shown.
bool16 IsMenuFeatureShown(const PMString& name);
// The tool's position in the stored name list (exact match), -1 when absent.
int32 FindMenuFeatureIndex(const PMString& name);
// Sets the flag of the tool at `index` of the name list and stores the flags.
void SetMenuFeatureFlag(int32 index, bool16 shown);

// Splits at each delimiter: every delimiter ends one piece (empty pieces
// included); characters after the last delimiter form no piece.
K2Vector<WideString> SplitToWideStrings(const WideString& text, UTF32TextChar delimiter);
// The same with the delimiter ",".
K2Vector<PMString> SplitToPMStrings(const WideString& text);

// Writes the default tool list and flags unless both strings are stored already.
void WriteDefaultMenuSet();

#pragma once
// Clearing local formatting: wherever a chosen style is applied, it is applied
// again so that the local values that override it go. One function per kind
// of style; 0 on success, 1 on a failure or the user's cancel.

#include "host/base/IDs.h"
#include "host/base/UID.h"
#include "styles/StyleServices.h"

#include <utility>
#include <vector>

class ITextModel;

[[nodiscard]] ErrorCode ClearParagraphStyleOverrides(const UIDList& chosen);
[[nodiscard]] ErrorCode ClearCharacterStyleOverrides(const UIDList& chosen);
[[nodiscard]] ErrorCode ClearTableStyleOverrides(const UIDList& chosen);
[[nodiscard]] ErrorCode ClearCellStyleOverrides(const UIDList& chosen);
[[nodiscard]] ErrorCode ClearObjectStyleOverrides(const UIDList& chosen);

// Re-applies every run of the strand whose style is chosen.
[[nodiscard]] ErrorCode ClearRunStyleOverridesInStory(ITextModel* model, const UIDList& chosen,
                                                      ClassID strandClass);
// Re-applies the table style of every table whose style is chosen.
[[nodiscard]] ErrorCode ClearTableOverridesInStory(ITextModel* model, const UIDList& chosen);
// Re-applies the cell style of every cell whose style is chosen, clearing the
// cell's local values.
[[nodiscard]] ErrorCode ClearCellOverridesInStory(ITextModel* model, const UIDList& chosen);

// The kind's name as its progress bar shows it.
const char* OverrideKindTitle(OverrideKind kind);

#pragma once
// Editing a text style's plug-in attributes: the text that uses the style is
// set again with the new values. The command changes nothing of its own; it
// marks the composition of every story of the style's document as stale, also
// when it is undone or redone, so that the composer calls the attribute
// reports again with the style's values of the moment.

#include "host/command/ICommand.h"
#include "host/compose/TextAdornmentIDs.h"

#include <memory>

class IPMUnknown;

namespace TextStyleUtils {
// The command that commits an edit of the style (an interface on the style's
// boss); null without a style. The trailing arguments are accepted and change
// nothing.
std::unique_ptr<ICommand> CreateEditTextStyleCmd(const IPMUnknown* style, int32 = 0, int32 = 0);
} // namespace TextStyleUtils

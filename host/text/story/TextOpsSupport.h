#pragma once
// What the story, thread, table, footnote and clipping operations share: each
// runs its change as a command, inside the caller's sequence or as an undo
// step of its own. Host-internal.

#include "host/object/InterfacePtr.h"
#include "host/text/story/IAttributeStrand.h"
#include "host/text/story/ITextModel.h"

#include <functional>

namespace qhost::text::ops {

[[nodiscard]] ErrorCode Run(const char* name, ClassID message, const UIDRef& item,
                            std::function<ErrorCode()> f);

// An edit of a story's text that its observers hear with the range it touched,
// as they hear the text model's own commands (vertical ruby lays out that range).
[[nodiscard]] ErrorCode RunTextEdit(const char* name, const UIDRef& story, const TextRange& touched,
                                    std::function<ErrorCode()> f);

InterfacePtr<IAttributeStrand> Strand(const ITextModel& model, ClassID cls);

} // namespace qhost::text::ops

/*
 * Hands the question to the text model's implementation; the cast fails for other models, which
 * get 0.
 */
#include "host/text/story/StoryQueries.h"

#include "host/text/story/TextInternal.h"

namespace qhost::text {

int32 TableOrdinal(const ITextModel& model, int32 anchorIndex) {
    const auto* impl = dynamic_cast<const TextModelImpl*>(&model);
    return impl ? impl->TableOrdinal(anchorIndex) : 0;
}

} // namespace qhost::text

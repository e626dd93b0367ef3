#pragma once
// Text copied out of a story and held for pasting (PasteTextScrapCmd): its
// characters with their character, paragraph and ruby attributes, and the
// tables, footnotes and anchored items standing in it, each of which a paste
// makes anew. Copying changes no document, so it is no command.

#include "host/base/Types.h"
#include "host/text/story/TextTypes.h"

#include <memory>

class ITextModel;
class PasteTextScrapCmd;
namespace qhost::text {
struct TextClipping;
}

class TextScrap {
public:
    TextScrap();
    ~TextScrap();
    TextScrap(const TextScrap& other);
    TextScrap& operator=(const TextScrap& other);

    // Copies the range, which lies inside one thread of the story, replacing
    // what the scrap held. kInvalidParameterError for an empty range, one
    // outside the story or across threads; the scrap then keeps what it held.
    [[nodiscard]] ErrorCode CopyFrom(const ITextModel* model, const TextRange& range);
    // Text units held.
    int32 GetLength() const;
    bool16 IsEmpty() const { return GetLength() == 0; }

private:
    friend class PasteTextScrapCmd;
    std::unique_ptr<qhost::text::TextClipping> clip_;
};

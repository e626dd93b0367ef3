#pragma once
// Paragraph queries over a story's text. A paragraph ends with and includes
// its paragraph end (U+000D); paragraphs never cross a thread's end.

#include "host/object/IPMUnknown.h"
#include "host/text/story/Attributes.h"
#include "host/text/story/TextIDs.h"

#include <optional>

class IComposeScanner : public IPMUnknown {
public:
    static constexpr PMIID kDefaultIID = IID_ICOMPOSESCANNER;
    // The start of the paragraph holding the index; `length` receives its
    // units (paragraph end included). -1 outside the text.
    virtual int32 FindParagraphStart(int32 index, int32* length = nullptr) const = 0;
    // The value of a character attribute in effect at the index: the local
    // value, else the character style's, else the paragraph style's, else the
    // paragraph's local value; null when none sets it.
    virtual std::optional<AttrValue> QueryAttributeAt(int32 index, ClassID attr) const = 0;
};

#pragma once
// Where the anchored-object dialog places its copies: every occurrence of a
// text in the front document, optionally only where it carries a paragraph
// style and a character style, found by the host's find service.

#include "host/base/K2Vector.h"
#include "host/base/PMString.h"
#include "host/base/UID.h"

// One occurrence: the story it is in and its text range (0 <= start <= end).
struct AnchorTarget {
    UID story;
    int32 start = 0;
    int32 end = 0;
    bool operator==(const AnchorTarget&) const = default;
};

// Appends every occurrence of `text` (a plain-text search, case-sensitive,
// over every story of the front document with its footnotes and table cells)
// in story order and text order. kInvalidUIDRef (or UID 0) is any style.
// 0 when the search ran to its end; 1 on a failure (no front document, no
// find service, an empty text), keeping the occurrences found before it. The
// user's find/change options are as they were afterwards.
[[nodiscard]] int32 FindAnchorTargets(K2Vector<AnchorTarget>& hits, const PMString& text,
                                      const UIDRef& paragraphStyle, const UIDRef& characterStyle);
// Clears the session's find and change texts (both modes); 1 without options.
int32 ResetAnchorFindOptions(bool flag);

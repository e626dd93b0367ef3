#pragma once
// What the script commands need of documents: page items by name, the story
// of a text frame, the layer new items go on.

#include <cstddef>

#include "host/base/PMRect.h"
#include "host/base/PMString.h"
#include "host/base/UID.h"

#include <functional>
#include <vector>

#include <string>

class IDocument;

namespace qshell {

// The page item of the document with that name (the Layers panel's name),
// looked for in every spread and group; the invalid reference when none.
UIDRef FindItemByName(const IDocument* doc, const std::string& name);
// The story of a text frame; the invalid reference for anything else.
UIDRef FrameStory(const UIDRef& frame);
// The spread layer of the active layer on the first spread.
UIDRef FirstSpreadLayer(const IDocument* doc);
// The spread layer of the active layer on the spread of page `page` (0 is the
// first page), and the page's top-left corner on the pasteboard; the invalid
// reference when the document has no such page.
UIDRef PageSpreadLayer(const IDocument* doc, int page, PMPoint& pageTopLeft);

// Reads a new item's NAME X Y W H from a[0..4] (points from the page's
// top-left corner) and the front document; a reason when the numbers are
// wrong, there is no document or an item already has the name.
std::string ReadNewItem(const struct ScriptContext& c, const std::vector<std::string>& a,
                        IDocument*& doc, PMRect& box);

// A script's text as a host string, never translated.
PMString Plain(const std::string& s);
// Runs `work` as one undo step named `name`; a failure (a non-empty reason)
// takes back everything it did.
std::string RunAsOneStep(const char* name, const std::function<std::string()>& work);
// The story's primary text without its final paragraph end, as UTF-8, with
// paragraph ends as line breaks.
std::string StoryText(const UIDRef& story);

// A whole number from a script word; false when the word is not one.
[[nodiscard]] bool ParseInt(const std::string& word, int& out);
[[nodiscard]] bool ParseReal(const std::string& word, double& out);
// A point size as every command that sets one takes it: above 0, at most
// kMaxPointSize (the largest the host's text takes).
constexpr double kMaxPointSize = 1296;
[[nodiscard]] bool ParsePointSize(const std::string& word, double& out);
inline const char* kPointSizeRange = "a point size above 0 and at most 1296";

} // namespace qshell

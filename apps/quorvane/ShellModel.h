#pragma once
// What the script commands need of documents: page items by name, the story
// of a text frame, the layer new items go on.

#include <cstddef>

#include "host/base/UID.h"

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
// The story's primary text without its final paragraph end, as UTF-8, with
// paragraph ends as line breaks.
std::string StoryText(const UIDRef& story);

// A whole number from a script word; false when the word is not one.
bool ParseInt(const std::string& word, int& out);
bool ParseReal(const std::string& word, double& out);

} // namespace qshell

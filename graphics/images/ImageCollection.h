#pragma once
// The placed images the image panel converts: those of the layout selection
// or of the front document's page items, each listed once.

#include "host/base/UID.h"

#include <filesystem>

// Placed image content linked to exactly one file that is there, and that
// the host can draw from the bytes it keeps.
bool IsConvertibleImage(const UIDRef& item);

// The linked file of a convertible image; empty for anything else.
std::filesystem::path LinkedFileOf(const UIDRef& image);

// Depth-first from the item with an explicit stack: the item, then its
// children pushed in order, so the last child is visited first. Images
// already in `images` are not added again.
void CollectImagesInItem(const UIDRef& item, UIDList& images);

// The images inside the layout selection's items, in selection order.
UIDList CollectSelectedImages();

// The images among the page items of every spread of the front document
// (pasteboard included), spread by spread, each item before its children.
UIDList CollectDocumentImages();

#pragma once
// Resources and widgets of the dialogs that arrange many page items at once:
// moving the items of even and odd pages, and transforming the selection.

#include "frame/FrameIDs.h"
#include "host/base/IDs.h"
#include "items/ItemsIDs.h"

// Move items.
constexpr RsrcID kMoveItemsDialogResourceID = 5750;

// Transform items.
constexpr RsrcID kTransformDialogResourceID = 5700;

// Remove the frames of short stories.
constexpr RsrcID kRemoveFramesDialogResourceID = 5300;

// The frame-creation panel: named frames filled from a table column, fitted
// and widened; named items exchanged, arrows laid along lines, shapes put
// behind named items.
constexpr RsrcID kCreatFramesPanelResourceID = 9400;

// Anchored copies of the selected item at every occurrence of a text.
constexpr RsrcID kAnchoredObjectDialogResourceID = 5400;

#pragma once
// Page-item, frame and widget helpers of the table tools that are not about
// tables: a frame on a document layer, an item anchored at a text index and
// taken out again, small keyed values on items, an item's object style, and
// a button placed at the right edge of its parent. They work inside the
// caller's command sequence and show nothing.

#include "host/base/IDs.h"
#include "host/base/PMRect.h"
#include "host/base/UID.h"

class IDataBase;
class IPanelControlData;
class ITextModel;

// A frame with the bounds (pasteboard points) on the spread under the
// bounds' centre, in that spread's part of the document layer at
// `layerIndex`; kInvalidUIDRef when there is no such spread or layer.
UIDRef CreateFrameOnLayer(int32 layerIndex, const PMRect& bounds);
// Inserts an anchored-object character at the index and anchors the item
// there; the object that holds it in the text goes to `anchored` when given.
// After a failure the character may stay until the caller rolls back.
[[nodiscard]] ErrorCode AnchorItemAtTextIndex(ITextModel* model, int32 index, const UIDRef& item,
                                              UIDRef* anchored);
// Deletes the anchor character of an anchored item (the object that holds
// it in the text), and the item with it.
[[nodiscard]] ErrorCode DeleteAnchoredItem(const UIDRef& anchored);
// Keeps the 2-byte value under the key on the item (read back with
// ReadItemFlag); an item without keyed data is left alone.
void SetItemTaggedValue(const UIDRef& item, uint32 key, const uint16* value);
// The same with a 4-byte value (a UID), kept whole.
void SetItemTaggedValue32(const UIDRef& item, uint32 key, const uint32* value);
// The object style applied to the item; 0 when missing.
UID GetItemObjectStyle(const UIDRef& item);
// Whether the style is one of the document's four built-in object styles
// (or the document has no object styles at all).
bool16 IsDefaultObjectStyle(IDataBase* db, const UID* style);
// Gives the widget the frame, then moves it so that its right edge stands 10
// units inside its parent's right edge and its vertical centre on the
// parent's.
void PlaceWidgetAtParentRight(IPanelControlData* panel, WidgetID widget, const PMRect& frame);

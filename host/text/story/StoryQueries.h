#pragma once
// What the composer and the drawers ask of a story beyond its text model
// interface, answered by the text area so that no one outside it needs the
// model's implementation.

#include "host/base/AttrValue.h"
#include "host/base/IDs.h"
#include "host/base/UID.h"

#include <optional>

class IDataBase;
class ITextModel;

namespace qhost::text {

// How many table anchors the story's primary thread holds before the index:
// the table's place in the story's table list. 0 for a model of another kind.
int32 TableOrdinal(const ITextModel& model, int32 anchorIndex);

// Whether the database has changed since its change count was `since` only
// by the story's own text edits (text and attribute runs), so that its
// frames stand as they were then. False for a model of another kind.
bool OnlyOwnTextEditsSince(const ITextModel& model, uint64 since);

// The value a style gives an attribute, through its based-on chain.
std::optional<AttrValue> StyleValue(IDataBase* db, UID style, ClassID attr);

} // namespace qhost::text

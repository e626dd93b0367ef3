#pragma once
// Polyphonic characters: the readings of a selected ruby character, another
// reading as its ruby, and the walk to the previous or next character of the
// document that has ruby and more than one reading.

#include "chinese/ChineseIDs.h"
#include "chinese/MutiRubyData.h"
#include "host/base/IDs.h"
#include "host/base/UID.h"
#include "host/base/WideString.h"

class ITextModel;

constexpr RsrcID kMultitonePanelResource = 31760;
constexpr RsrcID kMultitoneRowResource = 31860;

enum class WalkDirection { kBackward = 0, kForward = 1 };

// The readings of the one selected character when it has ruby; else none.
MutiRubyData::Readings GetSelectedCharReadings();
// Whether the character at the index has ruby on and several readings.
bool IsPolyphonicRubyChar(ITextModel* model, int32 index);
// Selects the next (or previous) such character after the selection, going
// round the document's stories at most once; false when there is none.
bool MoveToPolyphonicRubyChar(WalkDirection direction);
// Makes the reading the ruby of the selected text, as one group.
[[nodiscard]] int32 ApplyReadingToSelection(const WideString& reading);

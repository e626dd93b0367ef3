#pragma once
// What the stroke-order tool does to text: choosing a character's
// stroke-order font, writing its stroke-order stages into a story, setting
// fonts and the stroke-order attributes on ranges, and listing the stories of
// a document. Each runs inside the caller's command sequence and shows no
// alert; the caller decides what a failure means.

#include "host/base/IDs.h"
#include "host/base/K2Vector.h"
#include "host/base/Types.h"
#include "host/base/UID.h"
#include "host/base/WideString.h"
#include "host/text/story/TextTypes.h"

class IDocument;
class ITextModel;
class UIDList;

// Whether the font of that family and style exists and has a glyph for c.
bool16 FontHasGlyph(const WideString& family, const WideString& style, const UTF32TextChar& c);

// The stroke-order family for c (song or kai series) when that font is
// installed and covers c; empty otherwise.
WideString GetStrokeFontName(const UTF32TextChar& c, bool16 song);

// Writes the N stages of c, as the font maps them to characters, at the
// position and sets them in the family's "Regular" face. Fails with 1, having
// changed nothing, when the font, its glyph for c or any stage glyph is
// missing, when N < 1, or when the family is unknown; other errors of the
// text model are returned as they are.
ErrorCode InsertStrokeSequence(ITextModel* model, int32 position, const UTF32TextChar& c,
                               const WideString& family, int32 n);

// Writes c's stages at the start of the story, in its family of the series,
// with c's stroke count; 0 without writing anything when c has no
// stroke-order glyph (not an ideograph of U+4E00..U+9FA5, or not covered).
ErrorCode ReinsertStrokeSequence(ITextModel* model, const UTF32TextChar& c, bool16 song,
                                 bool16 unused);

// Sets the range in the family and style, on the strand of that class (the
// character strand's own font values give way when another strand is
// asked). True on failure: no model, an empty range, an unknown family.
bool ApplyFontToRange(ITextModel* model, int32 position, int32 length, const WideString& family,
                      const WideString& style, const ClassID& strand);

// The family name as the document's text names it: the family of that name,
// else the family of the font of that name; empty when neither is known.
WideString GetDocumentFontFamilyName(const WideString& family);

// Sets the stroke-order attributes of one adornment (its switch on, its
// colour, tint and ideograph) over the range of the story in one command.
// True on failure.
bool ApplyStrokeAttributes(const ClassID& onOff, const ClassID& colorClass,
                           const ClassID& tintClass, const ClassID& stringClass,
                           const UIDRef& story, const TextRange& range, const UIDRef& color,
                           const PMReal& tint, const WideString& string);

// Turns the adornment's switch off over the range, its other values kept.
// True on failure.
bool SetStrokeAttributeOff(const ClassID& onOff, const UIDRef& story, const TextRange& range);

// Every story of the document, and, when asked, each story's whole range
// (0, length), the two lists parallel.
void CollectDocumentStories(IDocument* document, UIDList& stories, K2Vector<TextRange>* ranges);

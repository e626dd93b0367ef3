#pragma once
// The five conversions between footnotes, text between two markers and text
// frames anchored in the text. Each works from the end of its range towards
// the start, so that the indexes of the pieces still to come stay valid; each
// returns 0 or 1, runs inside the caller's sequence and leaves the roll-back
// of a failure to it. Markers are literal text: characters that mean
// something in a GREP pattern are matched as themselves.

#include "host/base/IDs.h"
#include "host/base/PMString.h"
#include "host/base/UID.h"
#include "host/base/WideString.h"
#include "host/text/story/TextTypes.h"
#include "styles/FindChangeSearch.h"
#include "styles/FootnoteDialogIDs.h"
#include "styles/StyleServices.h"
#include "styles/StylesIDs.h"

class IPanelControlData;
class IPMUnknown;
class ITextModel;

// How the conversions search for marked text: in table cells, on hidden
// layers, in locked stories and on master pages, never in notes; width- and
// kana-sensitive.
inline constexpr FindChangeFlags kMarkedTextSearchFlags{.includeTableCells = kTrue,
                                                        .includeHiddenLayers = kTrue,
                                                        .includeLockedStories = kTrue,
                                                        .includeMasterPages = kTrue,
                                                        .widthSensitive = kTrue,
                                                        .kanaSensitive = kTrue};

// The GREP pattern that finds text from the opening to the nearest closing
// marker within one paragraph; empty when both markers are empty.
WideString MarkedTextPattern(const WideString& openingMarker, const WideString& closingMarker);

// Text between markers becomes footnotes, markers and all; unless kept, the
// markers are then taken out of each note.
[[nodiscard]] ErrorCode MarkedTextToFootnotesInRange(const UIDRef& story, const TextRange& range,
                                                     const UIDRef& paragraphStyle,
                                                     const UIDRef& characterStyle,
                                                     const WideString& openingMarker,
                                                     const WideString& closingMarker,
                                                     bool16 keepMarkers);
[[nodiscard]] ErrorCode
MarkedTextToFootnotesInStory(const UIDRef& story, const UIDRef& paragraphStyle,
                             const UIDRef& characterStyle, const WideString& openingMarker,
                             const WideString& closingMarker, bool16 keepMarkers);

// Each footnote referenced in the range gives way to its text between the
// markers; a character style (when not 0) covers markers and text.
[[nodiscard]] ErrorCode FootnotesToMarkedTextInRange(ITextModel* story, const TextRange& range,
                                                     const UID* characterStyle,
                                                     const WideString& openingMarker,
                                                     const WideString& closingMarker);

// Text between markers moves (or is copied) into copies of the template frame
// anchored where the text began.
[[nodiscard]] ErrorCode MarkedTextToInlineFramesInRange(
    const UIDRef& templateFrame, const UIDRef& story, const TextRange& range,
    const UIDRef& paragraphStyle, const UIDRef& characterStyle, const WideString& openingMarker,
    const WideString& closingMarker, bool16 keepMarkers, bool16 moveText);
[[nodiscard]] ErrorCode
MarkedTextToInlineFramesInStory(const UIDRef& templateFrame, const UIDRef& story,
                                const UIDRef& paragraphStyle, const UIDRef& characterStyle,
                                const WideString& openingMarker, const WideString& closingMarker,
                                bool16 keepMarkers, bool16 moveText);

// Anchored text frames of the chosen object style become footnotes with
// their story's plain text.
[[nodiscard]] ErrorCode InlineFramesToFootnotesInRange(const UIDRef& story, const TextRange& range,
                                                       const UID* objectStyle);
// Footnotes become copies of the template frame anchored at their references.
[[nodiscard]] ErrorCode FootnotesToInlineFramesInRange(const UIDRef& story,
                                                       const UIDRef& templateFrame,
                                                       const TextRange& range);

// The template frame of conversions 3 and 5: a text frame outside every
// spread carrying the object style.
[[nodiscard]] ErrorCode MakeTemplateFrame(IDataBase* db, UID objectStyle, UIDRef* frame);

// The dialog's conversions, reading their options from the panel.
[[nodiscard]] ErrorCode ConvertMarkedTextToFootnotes(IPMUnknown* observer,
                                                     IPanelControlData* panel);
[[nodiscard]] ErrorCode ConvertFootnotesToMarkedText(IPMUnknown* observer,
                                                     IPanelControlData* panel);
[[nodiscard]] ErrorCode ConvertMarkedTextToInlineFrames(IPMUnknown* observer,
                                                        IPanelControlData* panel);
[[nodiscard]] ErrorCode ConvertInlineFramesToFootnotes(IPMUnknown* observer,
                                                       IPanelControlData* panel);
[[nodiscard]] ErrorCode ConvertFootnotesToInlineFrames(IPMUnknown* observer,
                                                       IPanelControlData* panel);

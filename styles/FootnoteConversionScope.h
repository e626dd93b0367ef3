#pragma once
// What the footnote conversions share: the scope the user chose, the walk over
// the front document's stories, and the alerts that say why a run stopped.

#include "host/base/K2Vector.h"
#include "host/base/UID.h"
#include "host/base/WideString.h"
#include "host/text/story/TextTypes.h"
#include "styles/FootnoteDialogIDs.h"

#include <functional>

class IPanelControlData;
class ITextModel;

enum class FootnoteScope { kDocument, kStory, kSelection };

// Reads a scope group of three radio buttons. The selection wins, then the story.
FootnoteScope ReadFootnoteScope(IPanelControlData* panel, const FootnoteScopeRadios& radios);

// The story and range of the text selection; an invalid story without one.
struct SelectedText {
    UIDRef story;
    TextRange range;
};
SelectedText GetSelectedText();

// The whole of the story's text, threads included.
TextRange WholeStoryRange(ITextModel* model);

// Runs `convert` on every story of the front document that is not excluded,
// under a cancellable progress bar "Document"; the first failure, a cancel or
// a missing text model stops the walk with 1. `recount`: read the number of
// stories again before every step.
[[nodiscard]] ErrorCode
ForEachDocumentStory(bool recount,
                     const std::function<ErrorCode(const UIDRef&, ITextModel*)>& convert);

// The alert of conversions 1 and 3 when marked text stands inside a note.
inline constexpr const char* kMarkedTextInFootnoteAlert =
    "A marked note stands inside a footnote's text; a footnote cannot hold a footnote or a "
    "frame, so nothing was converted.";
// True when neither the range searched nor a piece found in it starts inside
// a footnote's text.
bool OutsideFootnotes(ITextModel* model, const TextRange& range, const K2Vector<TextRange>& hits);

// Shows an information alert with the system's own text.
void ShowFootnoteAlert(const char* text);

// The markers a conversion looks for, read from its panel's widgets (plug-in
// widget numbers), and whether to keep them.
struct FootnoteMarkers {
    WideString opening, closing;
    bool16 keep = kFalse;
};
// False, after the alert `refusal`, when both markers are empty: text between
// no markers would be every paragraph.
[[nodiscard]] bool ReadFootnoteMarkers(IPanelControlData* panel, WidgetID opening, WidgetID closing,
                                       WidgetID keep, const char* refusal, FootnoteMarkers& out);

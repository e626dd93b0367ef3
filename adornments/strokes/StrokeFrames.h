#pragma once
// The stroke-order tool's work on the document: beside every chosen ideograph
// a new text frame holding its stroke-order stages, tagged so that the tool
// can find it again, and the in-place updates of those frames while the
// dialog's preview is on. All run inside the dialog's held sequence and
// return 0 on success, 1 on failure or cancel; the dialog rolls back then.

#include "adornments/strokes/StrokesToolState.h"

#include "host/base/K2Vector.h"
#include "host/base/PMRect.h"
#include "host/text/story/TextTypes.h"

#include <string>

class IPanelControlData;
class ITextModel;

// Why the frames' size or offsets cannot be used (shown to the user), empty
// when they can: the size (1 to 1000 points) and the offsets (up to 1000
// points either way) the dialog's boxes offer. Outside them a frame would be
// drawn as wide as a building, or far off the pasteboard.
std::string StrokeFrameOptionsProblem(const PMReal& size, const PMReal& dx, const PMReal& dy);

// Reads the options from the dialog's widgets, refuses sizes and offsets out
// of range with a message before anything changes, then makes the frames and
// gives their text the stroke-order attributes.
int32 RunStrokesTool(StrokesToolState& state, IPanelControlData* panel);

// Finds the target text (selection, selected frames, or every story when a
// style to find is set) and makes the frames of every range; tags them all
// once every range succeeded.
int32 CreateStrokeFrames(StrokesToolState& state);

// The frames of one range of one story; the frames, ideographs and boxes are
// appended to as each frame is made (the last two may be null).
int32 CreateStrokeFramesInRange(ITextModel* model, const TextRange& range, const PMReal& size,
                                const PMReal& dx, const PMReal& dy, bool16 song, UIDList& frames,
                                bool16 vertical, const UIDRef& paraStyle, WideString* ideographs,
                                K2Vector<PMRect>* boxes);

// The box of the character at the index as composed, in pasteboard
// coordinates: its advance along the line, and one em across it (from the
// font's ascent above the baseline on a horizontal line, centred on the
// centre line of a vertical one). The
// frame's transform is applied, so a character on any page or in a rotated
// frame gets the box it shows at (the bounding box of its turned corners).
// The empty rectangle when the character is not composed.
PMRect GetCharacterBounds(ITextModel* model, int32 index);

// The stroke-order attributes (or their switches off) on every created frame.
int32 ApplyStrokeAdornments(const StrokesToolState& state);

// The attributes of one side or both on created frame i.
int32 ApplyStrokeAdornmentsTo(const StrokesToolState& state, int32 i, bool background,
                              bool foreground);

// The in-place updates of the created frames, one per option.
int32 UpdateStrokeOrientation(const StrokesToolState& state);
int32 UpdateStrokeFontFamily(const StrokesToolState& state);
int32 UpdateStrokeParagraphStyle(const StrokesToolState& state);
int32 UpdateBackgroundStrokes(const StrokesToolState& state);
int32 UpdateForegroundStrokes(const StrokesToolState& state);
int32 UpdateStrokeFrameOffsets(const StrokesToolState& state);
int32 UpdateStrokeFrameSize(const StrokesToolState& state);

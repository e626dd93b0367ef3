#pragma once
// The notes set at the foot of a frame under a short rule: the notes of the
// references the frame shows, each "n text" wrapped to the frame's width, in
// a size from the text of the frame's first reference. A vertical frame sets
// them as vertical books do: in columns as tall as the frame at its left end,
// after the body's last column, beside a short rule. The composer keeps this
// depth (a width in a vertical frame) free of lines and the renderer draws
// the notes in it, both from this one layout, so that text and notes never meet.

#include "host/base/WideString.h"
#include "host/text/story/IComposedLineStrand.h"

#include <optional>
#include <vector>

class Font;
class ITextModel;

// A reference as set in a line: where it stands and in what text. In a
// vertical line `x` is the line's centre and `baseline` the top of the
// reference's place along it.
struct SetFootnoteReference {
    int32 anchor = 0;
    PMReal x = 0, baseline = 0, pointSize = 12;
    const Font* font = nullptr;
    bool vertical = false;
};

// The references set in one line (a table's line: those in its cells, row
// by row), `dx`, `dy` from the frame's inner origin.
void AppendLineReferences(const WideString& text, const ComposedLine& line, PMReal dx, PMReal dy,
                          std::vector<SetFootnoteReference>& refs);

class FootnoteArea {
public:
    explicit FootnoteArea(PMReal measure) : measure_(measure) {}

    // Adds the note of the reference numbered `number`, its text in `thread`;
    // the first note sets the notes' font and size from its reference's text.
    void AddNote(const ITextModel& model, const SetFootnoteReference& ref, int32 thread,
                 int32 number);

    bool IsEmpty() const { return lines_.empty(); }
    // From the frame's foot up to the rule; 0 without notes.
    PMReal Depth() const;
    // Of the rule, from the area's top.
    PMReal RuleOffset() const;
    // Of the first note line's top, from the area's top.
    PMReal NotesOffset() const;
    PMReal Leading() const { return size_ * kLeadingScale; }
    PMReal Size() const { return size_; }
    const Font* NoteFont() const { return font_; }
    const std::vector<WideString>& Lines() const { return lines_; }

private:
    static constexpr PMReal kSizeScale = 0.75;   // of the first reference's text size
    static constexpr PMReal kLeadingScale = 1.3; // of the notes' size

    PMReal measure_ = 0;
    PMReal size_ = 0;
    const Font* font_ = nullptr;
    std::vector<WideString> lines_;
};

// The notes of the frame being filled, from the lines set in it so far.
class FrameFootnotes {
public:
    explicit FrameFootnotes(const ITextModel& model) : model_(model), area_(0) {}

    // Starts a frame of `measure` along its lines (its height when vertical)
    // that already holds `lines`.
    void Start(PMReal measure, const std::vector<const ComposedLine*>& lines);
    // The depth the notes take with those of `line` too, kept by Accept.
    PMReal DepthWith(const ComposedLine& line);
    void Accept();

private:
    void AddReferences(const std::vector<SetFootnoteReference>& refs, FootnoteArea& area,
                       int32& count);

    const ITextModel& model_;
    FootnoteArea area_;
    std::optional<FootnoteArea> pending_;
    // The frame's references so far (counting on from the first's number),
    // and with the pending line's.
    int32 firstNumber_ = 0, count_ = 0, pendingCount_ = 0;
};

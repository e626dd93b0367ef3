#pragma once
// How the composer sets ruby: the resolved ruby of a stretch of text and the
// measures of a group on its line.

#include "host/text/IComposedLineStrand.h"
#include "host/text/RubyAttributes.h"

// The ruby in effect over a run of text; group 0: no ruby.
struct RubyStyle {
    int32 group = 0;
    WideString text;
    const Font* font = nullptr;
    PMReal pointSize = 6;
    PMReal xScale = 1, yScale = 1;
    PMReal shift = 0;
};

// The group a ruby-strand run shows: 0 when ruby is off there or its text is empty.
int32 RubyGroupOf(const AttributeRun& run);
// A set size, or (negative: auto) half the base size.
PMReal ResolveRubySize(PMReal set, PMReal baseSize);
// A percentage as a factor; a missing or non-positive scale is 100 %.
PMReal ResolveRubyScale(PMReal percent);
// The group over [start, start + span) whose base stands at `offset` over `width`.
ComposedRuby MakeComposedRuby(const RubyStyle& style, int32 start, int32 span, PMReal offset,
                              PMReal width);
// The room the ruby takes across the line.
PMReal RubyDepth(const ComposedRuby& ruby);
// The length along the line a group needs so that neighbouring readings keep
// a little space between them.
PMReal RubySlot(const ComposedRuby& ruby);
// Characters (code points) in [start, start + span) of the text; at least 1.
int32 CountCharacters(const WideString& text, int32 start, int32 span);

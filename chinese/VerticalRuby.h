#pragma once
// Vertical ruby: each story in scope keeps a mode (IVRubyData) that moves the
// ruby of its characters along the vertical line by half the ruby's own
// length one way (1), the other way (2), or leaves it where the styles put it
// (0). The offsets are written as local ruby-offset overrides; the global
// document observer lays a watched story out again after each edit.

#include "chinese/ChineseIDs.h"
#include "chinese/ChineseServices.h"
#include "host/base/IDs.h"
#include "host/base/Types.h"
#include "host/base/UID.h"
#include "host/base/WideString.h"
#include "host/text/story/TextTypes.h"

class IPanelControlData;
class ITextModel;
class IComposeScanner;

constexpr RsrcID kVRubyPanelResource = 31500;

// What the ruby of one character is set in, and its text.
struct RubyRunInfo {
    WideString family;
    WideString style;
    PMReal pointSize = 0;
    PMReal xScale = 1, yScale = 1;
    WideString text;
};

[[nodiscard]] int32 ApplyVerticalRuby(IPanelControlData* panel);
UIDList CollectVerticalRubyStories(IPanelControlData* panel);
// Stores the mode on each story and lays it out; 1 on cancel or failure.
[[nodiscard]] int32 ApplyVerticalRubyMode(int32 mode, const UIDList& stories);
[[nodiscard]] int32 LayOutStoryVerticalRuby(const UIDRef& story);
bool16 ReadRubyRun(ITextModel* model, IComposeScanner* scanner, int32 index, RubyRunInfo& info);
// The ruby's length along the line, as the composer sets it.
PMReal MeasureRubyLength(const RubyRunInfo& info);
PMReal GetStyleRubyOffset(ITextModel* model, int32 index);
void DetachGlobalObserverFromStory(const UIDRef& story);
void AttachGlobalObserverToStory(const UIDRef& story);

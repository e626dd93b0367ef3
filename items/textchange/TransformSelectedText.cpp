/*
 * Applies the chosen attribute series to the selected text, one character at a time.
 * CheckTransformValues comes first, outside the undoable step, and tests what was typed.
 * TransformSelectedText then has MakeSeries compute every enabled group's values for the whole
 * selection, and only afterwards walks the characters, gathering each one's attributes in a list
 * for a single command. Any failure or cancel ends the walk at once with kFailure, leaving the
 * characters already changed for the caller's sequence to deal with.
 */
#include "frame/document/FrontDocumentUtils.h"
#include "frame/ui/WidgetUtils.h"
#include "host/command/CmdUtils.h"
#include "host/object/InterfacePtr.h"
#include "host/text/story/Attributes.h"
#include "host/text/story/ITextModelCmds.h"
#include "host/text/story/TextIDs.h"
#include "host/ui/Alerts.h"
#include "items/series/ValueSeries.h"
#include "items/textchange/TextTransform.h"

#include <cmath>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

// The attribute of each group. The host draws size, leading, tracking and
// colour; the others it keeps with the text.
constexpr ClassID kHorizontalScaleAttr = 6933;
constexpr ClassID kVerticalScaleAttr = 6918;
constexpr ClassID kBaselineShiftAttr = 16999;
constexpr ClassID kFillTintAttr = 6978;
// Indexed by group number. The order must match kTransformGroupWidgets, kTransformValueRanges and
// kGroupDivisor, with colour at 6 and tint at 7.
constexpr ClassID kGroupAttribute[kTextTransformGroups] = {
    kTextAttrPointSizeBoss, kHorizontalScaleAttr, kVerticalScaleAttr,     kTextAttrLeadingBoss,
    kTextAttrTrackingBoss,  kBaselineShiftAttr,   kTextAttrFillColorBoss, kFillTintAttr};
// Groups 1 and 2 are typed as percentages.
constexpr double kGroupDivisor[kTextTransformGroups] = {1, 100, 100, 1, 1, 1, 1, 1};

// One group's results, indexed by character: the colour group fills swatches, the others fill
// values, and a group that is off leaves both empty.
struct GroupSeries {
    K2Vector<double> values;
    UIDList swatches;
};

bool MakeSeries(const TextTransformState& state, IPanelControlData* panel, int32 n,
                std::vector<GroupSeries>& series) {
    // One generator serves all groups, so two random groups with the same ends still draw
    // different stretches of the stream.
    SeriesRandom random;
    // Sized for all groups, so that k indexes this list directly even when some groups are off.
    series.resize(kTextTransformGroups);
    for (int32 k = 0; k < kTextTransformGroups; ++k) {
        if (!state.enabled[k]) continue;
        const WidgetID from = GroupWidgets(k).start;
        const WidgetID to = GroupWidgets(k).end;
        if (k == kColorGroup) {
            if (GradedColorSeries(series[k].swatches, state.kind[k], panel, from, to, n, random) !=
                kSuccess)
                return false;
        } else {
            GradedValueSeries(series[k].values, state.kind[k], panel, from, to, n, random);
        }
    }
    return true;
}

// Call it only for an enabled group, since the lists of the others are empty. The divisor turns a
// typed percentage into a factor: 150 for horizontal scale becomes 1.5.
Attribute GroupAttribute(int32 k, const GroupSeries& s, int32 i) {
    if (k == kColorGroup) return {kGroupAttribute[k], s.swatches.At(i)};
    return {kGroupAttribute[k], PMReal(s.values[static_cast<size_t>(i)] / kGroupDivisor[k])};
}

// Covers exactly one character, as the next one has other values. A command that could not be made
// counts as a failure.
bool ApplyToCharacter(ITextModelCmds* cmds, int32 at, const AttributeBossListPtr& attrs) {
    auto cmd = cmds->ApplyAttributesCmd(at, 1, attrs, kCharAttrStrandBoss);
    return cmd && CmdUtils::ProcessCommand(cmd.get()) == kSuccess;
}

// Stream output drops trailing zeros, so the alert says 0.1 and 1296 where std::to_string would
// give 0.100000 and 1296.000000.
std::string Number(double v) {
    std::ostringstream out;
    out << v;
    return out.str();
}

} // namespace

bool CheckTransformValues(const TextTransformState& state, IPanelControlData* panel) {
    for (int32 k = 0; k < kTextTransformGroups; ++k) {
        // The colour group's ends are swatches, not numbers, so there is no range to test.
        if (!state.enabled[k] || k == kColorGroup) continue;
        const TransformValueRange& range = kTransformValueRanges[static_cast<size_t>(k)];
        for (const WidgetID field : {GroupWidgets(k).start, GroupWidgets(k).end}) {
            const double v = GetWidgetValue(panel, field);
            // Both limits are allowed: a tint of 0 or 100 passes and 101 is refused. The first bad
            // field raises the alert and ends the check.
            if (std::isfinite(v) && v >= range.low && v <= range.high) continue;
            ShowInfoAlert(PMString("Enter a " + std::string(range.what) + " from " +
                                       Number(range.low) + " to " + Number(range.high) + "; " +
                                       Number(v) + " is out of range.",
                                   PMString::kDontTranslateDuringCall));
            return false;
        }
    }
    return true;
}

int32 TransformSelectedText(const TextTransformState& state, IPanelControlData* panel) {
    UIDRef story;
    const TextRange range = GetSelectedTextRange(&story);
    const int32 n = range.end - range.start;
    if (n < 1) return kFailure;
    InterfacePtr<ITextModelCmds> cmds(story, IID_ITEXTMODELCMDS);
    if (!story.GetDataBase() || !cmds) return kFailure;
    std::vector<GroupSeries> series;
    // Done before any character is touched, so a series that fails leaves the text as it was.
    if (!MakeSeries(state, panel, n, series)) return kFailure;

    RangeProgressBar progress(PMString("Text Transform", PMString::kDontTranslateDuringCall), 0, n,
                              kTrue, kTrue);
    // Colour and tint go into the same list below, so with both on the tint is applied once more
    // by a command of its own, after the colour. Three characters then take six commands.
    const bool tintAgain = state.enabled[kColorGroup] && state.enabled[kTintGroup];
    for (int32 i = 0; i < n; ++i) {
        // Cancelling is noticed between characters, before the next one is changed.
        progress.SetPosition(i);
        if (progress.WasCancelled()) return kFailure;
        auto attrs = std::make_shared<AttributeBossList>();
        for (int32 k = 0; k < kTextTransformGroups; ++k)
            if (state.enabled[k]) attrs->ApplyAttribute(GroupAttribute(k, series[k], i));
        if (!ApplyToCharacter(cmds, range.start + i, attrs)) return kFailure;
        // A tint goes with the colour it is given after.
        if (tintAgain) {
            auto tint = std::make_shared<AttributeBossList>();
            tint->ApplyAttribute(GroupAttribute(kTintGroup, series[kTintGroup], i));
            if (!ApplyToCharacter(cmds, range.start + i, tint)) return kFailure;
        }
    }
    // The loop's last position is n - 1; this moves the bar to its end.
    progress.SetPosition(progress.GetMaximum());
    return kSuccess;
}

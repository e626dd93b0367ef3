/*
 * Shifts ruby along the column in vertical stories by writing a ruby offset on the characters,
 * according to a mode kept with each story. From the panel, ApplyVerticalRuby collects the
 * stories, and ApplyVerticalRubyMode stores the mode in each and lays it out. After an edit,
 * RelayoutVerticalRuby does the same for a whole story or just the touched paragraphs, using the
 * stored mode. Both ways meet in LayOut, which reads the mode back from the story, so it has to be
 * stored first. The observer is detached while offsets are written, since they are themselves
 * edits to the story.
 */
#include "chinese/VerticalRuby.h"

#include "frame/document/FrontDocumentUtils.h"
#include "frame/document/StoryParagraphUtils.h"
#include "frame/ui/WidgetUtils.h"
#include "host/command/CmdUtils.h"
#include "host/command/ISubject.h"
#include "host/compose/FontManager.h"
#include "host/compose/RubyLayout.h"
#include "host/model/ModelIDs.h"
#include "host/model/StyleInterfaces.h"
#include "host/object/InterfacePtr.h"
#include "host/session/IDocument.h"
#include "host/session/ISession.h"
#include "host/text/story/IAttributeStrand.h"
#include "host/text/story/IComposeScanner.h"
#include "host/text/story/ITextModel.h"
#include "host/text/story/ITextModelCmds.h"
#include "host/text/story/StoryInterfaces.h"
#include "host/ui/Alerts.h"

#include <cmath>
#include <vector>

namespace {

// The result can be null when the model gives no such strand, so callers test it before use.
InterfacePtr<IAttributeStrand> Strand(ITextModel* model, ClassID cls) {
    return InterfacePtr<IAttributeStrand>(
        static_cast<IAttributeStrand*>(model->QueryStrand(cls, IID_IATTRIBUTESTRAND)));
}

// The ruby text at the index when ruby is on there, else nothing.
std::optional<WideString> RubyTextAt(IAttributeStrand* ruby, int32 index) {
    const AttributeRun run = ruby->GetRunAt(index);
    if (!run.value) return std::nullopt;
    const bool* on = AttrAs<bool>(run.value->overrides.QueryByClassID(kTextAttrRubyFlagBoss));
    if (!on || !*on) return std::nullopt;
    const WideString* text =
        AttrAs<WideString>(run.value->overrides.QueryByClassID(kTextAttrRubyStringBoss));
    // Ruby that is on but has no string gives an empty text, not nullopt, so ReadRubyRun still
    // treats the character as having ruby.
    return text ? *text : WideString();
}

// A group that gives each of its characters a reading sets each beside its
// own character: the reading of the character at the index is its own item.
WideString ReadingOfCharacter(ITextModel* model, const AttributeRun& group, int32 index,
                              const WideString& text) {
    // The text is cut at each space, starting with one item, so text without spaces is one item
    // and two spaces in a row leave an empty one between them.
    std::vector<WideString> items(1);
    int32 n = 1;
    for (int32 i = 0; i < text.Length(); i += n) {
        const char32_t c = text.CharAt(i, &n);
        // A step of 0 would keep the loop on the same index for ever.
        if (n <= 0) n = 1;
        if (c == U' ')
            items.emplace_back();
        else
            items.back().Append(c);
    }
    const WideString& base = model->GetText();
    size_t characters = 0, at = 0;
    // Counts the group's characters by code point, and at ends as the position of the one that
    // holds the index.
    for (int32 i = group.start; i < group.End() && i < base.Length(); i += n) {
        base.CharAt(i, &n);
        if (n <= 0) n = 1;
        if (i <= index) at = characters;
        ++characters;
    }
    // Over two characters, "zhōng guó" gives "zhōng" for the first and "guó" for the second. Over
    // three, the counts differ, so the whole text belongs to the group and is returned for each of
    // them.
    return characters > 1 && items.size() == characters ? items[at] : text;
}

template <class T> std::optional<T> ValueAt(IComposeScanner* scanner, int32 index, ClassID attr) {
    // An attribute that is missing or of another type gives nullopt, so callers supply their own
    // default. A real number may also be stored as an integer, which is converted.
    const auto v = scanner->QueryAttributeAt(index, attr);
    if (!v) return std::nullopt;
    if (const T* t = std::get_if<T>(&*v)) return *t;
    if constexpr (std::is_same_v<T, PMReal>)
        if (const int32* n = std::get_if<int32>(&*v)) return PMReal(*n);
    return std::nullopt;
}

int32 StoryMode(const UIDRef& story) {
    InterfacePtr<IVRubyData> data(story, IID_IVRUBYDATA);
    // -1 tells LayOut that the story carries no mode data. Any stored value other than 0 and 2
    // counts as mode 1.
    if (!data) return -1;
    return data->IsMode0() ? 0 : data->IsMode2() ? 2 : 1;
}

PMReal OffsetFor(int32 mode, PMReal base, PMReal length) {
    // With a base of 3 and a ruby length of 10, mode 0 gives 3, mode 1 gives 8 and mode 2 gives
    // -2.
    if (mode == 0) return base;
    return mode == 2 ? base - length * 0.5 : base + length * 0.5;
}

// A character without a local offset never counts as equal, even if its style gives the same
// value. The tolerance absorbs rounding in the computed offset.
bool SameOffset(const AttrValue* local, PMReal value) {
    const PMReal* current = AttrAs<PMReal>(local);
    return current && std::abs(*current - value) < 1e-9;
}

int32 ApplyOffset(ITextModelCmds* cmds, int32 start, int32 length, PMReal value) {
    // The list holds the offset alone, so it is the one attribute this command sets.
    auto attrs = std::make_shared<AttributeBossList>(
        AttributeBossList{{kTextAttrRubyOffsetBoss, AttrValue(value)}});
    auto cmd = cmds->ApplyAttributesCmd(start, length, attrs, kCharAttrStrandBoss);
    return cmd ? CmdUtils::ProcessCommand(cmd.get()) : kFailure;
}

// Lays out the ruby of the characters in the range; characters with an equal
// offset next to each other get one command.
[[nodiscard]] int32 LayOutRange(const UIDRef& story, ITextModel* model, int32 mode,
                                const TextRange& range) {
    InterfacePtr<ITextModelCmds> cmds(story, IID_ITEXTMODELCMDS);
    InterfacePtr<IComposeScanner> scanner(story, IID_ICOMPOSESCANNER);
    if (!cmds || !scanner) return kFailure;
    auto ruby = Strand(model, kRubyStrandBoss);
    auto chars = Strand(model, kCharAttrStrandBoss);
    if (!ruby) return kSuccess; // a story without ruby has nothing to lay out
    const WideString& text = model->GetText();
    // A start of -1 means that no run is waiting. flush writes the waiting run and clears it, and
    // does nothing when there is none.
    int32 pendingStart = -1, pendingEnd = -1;
    PMReal pendingValue = 0;
    auto flush = [&]() -> int32 {
        if (pendingStart < 0) return kSuccess;
        const int32 result =
            ApplyOffset(cmds, pendingStart, pendingEnd - pendingStart, pendingValue);
        pendingStart = -1;
        return result;
    };
    int32 n = 1;
    for (int32 i = std::max(0, range.start); i < std::min(range.end, model->TotalLength());
         i += n) {
        text.CharAt(i, &n);
        if (n <= 0) n = 1;
        RubyRunInfo info;
        // A character skipped here or below leaves a gap, so the next one no longer meets
        // pendingEnd and starts a new run.
        if (!ReadRubyRun(model, scanner, i, info)) continue;
        // The base comes from the styles, not from the character's present offset, which may be
        // the result of an earlier layout. Starting from that would add up: base 3 and length 10
        // would give 8, then 13 the next time.
        const PMReal value = OffsetFor(mode, GetStyleRubyOffset(model, i), MeasureRubyLength(info));
        // Characters that already have the right offset get no command, so laying out an unchanged
        // story again writes nothing.
        if (chars && SameOffset(chars->GetLocalValue(i, kTextAttrRubyOffsetBoss), value)) continue;
        // If characters 4 and 5 need 8 and character 6 needs 3, the first two share one command
        // and the third starts a new run.
        if (pendingStart >= 0 && pendingEnd == i && std::abs(pendingValue - value) < 1e-9) {
            pendingEnd = i + n;
            continue;
        }
        if (flush() != kSuccess) return kFailure;
        pendingStart = i;
        pendingEnd = i + n;
        pendingValue = value;
    }
    // The last run has no following character to push it out.
    return flush();
}

// The paragraphs an edit touched, within the story.
TextRange TouchedParagraphs(ITextModel* model, const TextRange& touched) {
    const int32 total = model->TotalLength();
    // An edit at the very end still has to find a paragraph: in a story of length 10, a touched
    // range of 10 to 10 becomes 9 to 10. The inner max keeps the upper bound from falling below 0
    // in an empty story.
    const int32 start = std::clamp(touched.start, 0, std::max(0, total - 1));
    const int32 end = std::clamp(std::max(touched.end, start + 1), 0, total);
    K2Vector<TextRange> paragraphs;
    CollectParagraphRanges(model, TextRange(start, end), paragraphs);
    // Without paragraphs the clamped range itself is used.
    if (paragraphs.empty()) return TextRange(start, end);
    return TextRange(paragraphs.front().start, paragraphs.back().end);
}

[[nodiscard]] int32 LayOut(const UIDRef& story, const TextRange* touched) {
    InterfacePtr<ITextModel> model(story, IID_ITEXTMODEL);
    if (!model) return kFailure;
    if (GetStoryOrientation(model) == 0) return kSuccess; // horizontal stories stay as they are
    const int32 mode = StoryMode(story);
    if (mode < 0) return kFailure;
    // A null touched means the whole story.
    const TextRange range =
        touched ? TouchedParagraphs(model, *touched) : TextRange(0, model->TotalLength());
    return LayOutRange(story, model, mode, range);
}

IObserver* GlobalObserver() {
    InterfacePtr<IObserver> observer(GetExecutionContextSession(), IID_IOBSERVER);
    return observer.get(); // the session keeps it
}

[[nodiscard]] int32 Relayout(IObserver* observer, const UIDRef& story, const TextRange* touched) {
    InterfacePtr<ISubject> subject(story, IID_ISUBJECT);
    if (!subject) return kFailure;
    // Our own offsets must not come back to the observer as an edit.
    DetachFromSubject(observer, subject, IID_ITEXTMODEL);
    const int32 result = LayOut(story, touched);
    if (result == kSuccess) AttachToSubject(observer, subject, IID_ITEXTMODEL);
    return result;
}

} // namespace

bool16 ReadRubyRun(ITextModel* model, IComposeScanner* scanner, int32 index, RubyRunInfo& info) {
    if (!model || !scanner) return kFalse;
    auto ruby = Strand(model, kRubyStrandBoss);
    const auto text = ruby ? RubyTextAt(ruby, index) : std::nullopt;
    if (!text) return kFalse;
    // The ruby strand cannot be null here, because text would then have been empty and the
    // function would have returned.
    info.text = ReadingOfCharacter(model, ruby->GetRunAt(index), index, *text);
    const WideString baseFamily =
        ValueAt<WideString>(scanner, index, kTextAttrFontFamilyBoss).value_or(WideString());
    const WideString baseStyle =
        ValueAt<WideString>(scanner, index, kTextAttrFontStyleBoss).value_or(WideString());
    PMReal baseSize = ValueAt<PMReal>(scanner, index, kTextAttrPointSizeBoss).value_or(12);
    // A size of 0 or less is treated like a missing one, so the automatic ruby size below has a
    // positive size to work from.
    if (baseSize <= 0) baseSize = 12;
    info.family =
        ValueAt<WideString>(scanner, index, kTextAttrRubyFontFamilyBoss).value_or(WideString());
    // Family and style go together: if the ruby names no family, it takes both from the character,
    // and a ruby style set alone is ignored. With a family of its own, the character's style is
    // not borrowed.
    info.style = info.family.empty()
                     ? baseStyle
                     : ValueAt<WideString>(scanner, index, kTextAttrRubyFontStyleBoss)
                           .value_or(WideString());
    if (info.family.empty()) info.family = baseFamily;
    // What the composer draws: a missing or automatic size is half the
    // character's, a missing scale is 100 %.
    info.pointSize = ResolveRubySize(
        ValueAt<PMReal>(scanner, index, kTextAttrRubySizeBoss).value_or(-1), baseSize);
    info.xScale =
        ResolveRubyScale(ValueAt<PMReal>(scanner, index, kTextAttrRubyXScaleBoss).value_or(100));
    info.yScale =
        ResolveRubyScale(ValueAt<PMReal>(scanner, index, kTextAttrRubyYScaleBoss).value_or(100));
    return kTrue;
}

PMReal MeasureRubyLength(const RubyRunInfo& info) {
    // Down the column: zhuyin's tone marks stand beside the symbols and take
    // no room along it.
    const Font& font = FontManager::Instance().GetFontOrDefault(info.family, info.style);
    return RubyTextLength(info.text, font, info.pointSize, info.xScale, true);
}

// The character style wins over the paragraph style, and 0 is used when neither sets an offset.
// Local offsets are left out on purpose, since LayOutRange writes its results there.
PMReal GetStyleRubyOffset(ITextModel* model, int32 index) {
    IDataBase* db = ::GetDataBase(model);
    for (ClassID strandClass : {kCharAttrStrandBoss, kParaAttrStrandBoss}) {
        auto strand = Strand(model, strandClass);
        if (!strand) continue;
        InterfacePtr<IStyleAttributes> style(db, strand->GetStyleUID(index), IID_ISTYLEATTRIBUTES);
        if (style && style->Has(kTextAttrRubyOffsetBoss.Get()))
            return style->Get(kTextAttrRubyOffsetBoss.Get());
    }
    return 0;
}

// Does nothing when the session has no observer or the story no subject. ApplyVerticalRubyMode
// pairs it with AttachGlobalObserverToStory around the layout.
void DetachGlobalObserverFromStory(const UIDRef& story) {
    InterfacePtr<ISubject> subject(story, IID_ISUBJECT);
    if (IObserver* observer = GlobalObserver(); observer && subject)
        DetachFromSubject(observer, subject, IID_ITEXTMODEL);
}

void AttachGlobalObserverToStory(const UIDRef& story) {
    InterfacePtr<ISubject> subject(story, IID_ISUBJECT);
    if (IObserver* observer = GlobalObserver(); observer && subject)
        AttachToSubject(observer, subject, IID_ITEXTMODEL);
}

// Does not touch the observer itself; ApplyVerticalRubyMode detaches it before this call.
int32 LayOutStoryVerticalRuby(const UIDRef& story) {
    return LayOut(story, nullptr);
}

int32 RelayoutVerticalRuby(IObserver* observer, const UIDRef& story) {
    return Relayout(observer, story, nullptr);
}

int32 RelayoutVerticalRuby(IObserver* observer, const UIDRef& story, const TextRange& touched) {
    return Relayout(observer, story, &touched);
}

void DetachFromRubyStories(IObserver* observer, IDocument* document) {
    InterfacePtr<IStoryList> stories(document, IID_ISTORYLIST);
    if (!observer || !stories) return;
    // Every story, mode 0 included: the panel attaches to each story it lays out.
    for (int32 i = 0; i < stories->GetUserAccessibleStoryCount(); ++i) {
        InterfacePtr<ISubject> subject(stories->GetNthUserAccessibleStoryUID(i), IID_ISUBJECT);
        if (subject) DetachFromSubject(observer, subject, IID_ITEXTMODEL);
    }
}

int32 ApplyVerticalRubyMode(int32 mode, const UIDList& stories) {
    if (stories.Length() == 0) return kSuccess;
    RangeProgressBar progress(PMString("Ruby", PMString::kDontTranslateDuringCall), 0,
                              stories.Length());
    for (int32 i = 0; i < stories.Length(); ++i) {
        progress.SetPosition(i);
        // A cancel counts as a failure, so the caller sees non-zero even though earlier stories
        // have been laid out.
        if (progress.WasCancelled()) return kFailure;
        const UIDRef story = stories.GetRef(i);
        InterfacePtr<IVRubyData> data(story, IID_IVRUBYDATA);
        // Stories that cannot hold a mode are passed over without failing the rest.
        if (!story.GetDataBase() || !data) continue;
        // Horizontal stories get the mode too, though LayOut then leaves their ruby alone.
        data->SetMode(mode);
        DetachGlobalObserverFromStory(story);
        if (LayOutStoryVerticalRuby(story) != kSuccess) return kFailure;
        AttachGlobalObserverToStory(story);
    }
    progress.SetPosition(progress.GetMaximum());
    return kSuccess;
}

UIDList CollectVerticalRubyStories(IPanelControlData* panel) {
    IDocument* document = GetFrontDocument();
    UIDList stories(GetDatabaseOrFront(nullptr));
    if (!document) return stories;
    // All stories are taken unless the selection button is chosen. Then a text selection comes
    // first, and the selected frames are used only when there is none.
    if (!IsWidgetSelected(panel, kVRubySelectionWidgetID)) {
        InterfacePtr<IStoryList> list(document, IID_ISTORYLIST);
        for (int32 i = 0; list && i < list->GetUserAccessibleStoryCount(); ++i) {
            const UIDRef story = list->GetNthUserAccessibleStoryUID(i);
            if (InterfacePtr<ITextModel>(story, IID_ITEXTMODEL)) stories.Append(story.GetUID());
        }
        return stories;
    }
    UIDRef selected;
    const TextRange range = GetSelectedTextRange(&selected);
    // A bare caret does not count as a text selection and falls through to the selected items.
    if (selected.GetDataBase() && range.start != range.end) {
        stories.Append(selected.GetUID());
        return stories;
    }
    const UIDList items = GetSelectedItems(IID_ILAYOUTSELECTION);
    for (int32 i = 0; i < items.Length(); ++i) {
        const UIDRef story = GetFrameStory(items.GetRef(i), nullptr, nullptr);
        // Several selected frames can show the same story, which must be listed once. Items that
        // lead to no story are skipped.
        if (story.GetDataBase() && stories.Location(story.GetUID()) < 0)
            stories.Append(story.GetUID());
    }
    return stories;
}

int32 ApplyVerticalRuby(IPanelControlData* panel) {
    const UIDList stories = CollectVerticalRubyStories(panel);
    // Mode 1 is what remains when neither of the other two buttons is selected.
    const int32 mode = IsWidgetSelected(panel, kVRubyMode0WidgetID)   ? 0
                       : IsWidgetSelected(panel, kVRubyMode2WidgetID) ? 2
                                                                      : 1;
    return ApplyVerticalRubyMode(mode, stories);
}

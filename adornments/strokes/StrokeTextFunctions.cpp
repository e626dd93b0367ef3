/*
 * Turns one ideograph into the characters of its stroke-order stages, writes them into a story,
 * and sets fonts and adornment attributes on ranges. A font instance from the session's font
 * manager maps the ideograph to its glyph g; glyphs g+N+1 to g+2N are mapped back to characters,
 * inserted, and then set in the same font, because their meaning as stages comes from that font.
 * Attribute changes are gathered in a list and run as commands on the story. No state is kept
 * between calls. Functions returning plain bool answer true on failure.
 */
#include "adornments/strokes/StrokeTextFunctions.h"

#include "adornments/strokes/StrokeFontTable.h"
#include "chinese/ChineseServices.h"
#include "host/base/PMString.h"
#include "host/command/CmdUtils.h"
#include "host/compose/IFontMgr.h"
#include "host/object/IDataBase.h"
#include "host/object/InterfacePtr.h"
#include "host/session/IDocument.h"
#include "host/session/ISession.h"
#include "host/text/story/ITextModel.h"
#include "host/text/story/ITextModelCmds.h"
#include "host/text/story/StoryInterfaces.h"

#include <memory>

namespace {

// Fonts and instances are reference-counted objects, not bosses.
template <class T> struct FontObjectRelease {
    void operator()(const T* p) const {
        if (p) p->Release();
    }
};
// Gives the reference from a font manager query back when the holder goes, so that the early
// returns below need no Release of their own.
template <class T> using FontRef = std::unique_ptr<const T, FontObjectRelease<T>>;

// The instance is declared last and so destroyed first, before the font it was made from.
struct StrokeFontInstance {
    FontRef<IPMFont> font;
    FontRef<IFontInstance> instance;
};

// The font of the family and style at the identity matrix; empty parts when
// the session, its font manager, the font or the instance is missing.
StrokeFontInstance QueryStrokeFontInstance(const WideString& family, const WideString& style) {
    StrokeFontInstance result;
    InterfacePtr<IFontMgr> fonts(GetExecutionContextSession(), IID_IFONTMGR);
    if (!fonts) return result;
    result.font.reset(fonts->QueryFont(PMString(family), PMString(style)));
    if (!result.font) return result;
    // The instance is asked for glyph numbers alone, which do not depend on size, so the identity
    // matrix will do.
    result.instance.reset(fonts->QueryFontInstance(result.font.get(), PMMatrix()));
    return result;
}

ErrorCode ProcessTextCommand(ITextModelCmds::Cmd cmd) {
    return cmd ? CmdUtils::ProcessCommand(cmd.get()) : kFailure;
}

// The characters the font maps to glyphs g+N+1 .. g+2N; empty when one of
// them is mapped from no character.
WideString StageCharacters(const IFontInstance& instance, uint32 g, int32 n) {
    WideString stages;
    for (int32 k = 1; k <= n; ++k) {
        // Added in 64 bits, so that a sum past the 32-bit range is caught below and does not wrap
        // round to a small glyph. With g = 100 and n = 3 the loop asks for glyphs 104, 105 and
        // 106.
        const uint64 glyph = uint64(g) + uint64(n) + uint64(k);
        const UTF32TextChar c = glyph > 0xFFFFFFFFu
                                    ? UTF32TextChar(0)
                                    : instance.GetUnicodeForGlyphID(static_cast<uint32>(glyph));
        // One gap voids the whole result: a shorter string would shift the later stages, and the
        // caller takes empty as failure.
        if (c.GetValue() == 0) return {};
        stages.Append(c);
    }
    return stages;
}

// Applies the list over the range of the story on the character strand, in
// one command. True on failure.
bool ApplyToStoryRange(const UIDRef& story, const TextRange& range, AttributeBossListPtr list) {
    if (!story.GetDataBase()) return true;
    InterfacePtr<ITextModelCmds> cmds(story, IID_ITEXTMODELCMDS);
    if (!cmds) return true;
    return ProcessTextCommand(
               cmds->ApplyAttributesCmd(range, std::move(list), kCharAttrStrandBoss)) != kSuccess;
}

} // namespace

bool16 FontHasGlyph(const WideString& family, const WideString& style, const UTF32TextChar& c) {
    const StrokeFontInstance font = QueryStrokeFontInstance(family, style);
    // Glyph 0 is the font's missing glyph, so a character mapped to it is not covered.
    return font.instance && font.instance->GetGlyphID(c) != 0 ? kTrue : kFalse;
}

WideString GetStrokeFontName(const UTF32TextChar& c, bool16 song) {
    const WideString family = ChooseStrokeFontFamily(c, song);
    if (family.IsEmpty()) return {};
    return FontHasGlyph(family, WideString::FromUTF8(kStrokeFontStyle), c) ? family : WideString();
}

ErrorCode InsertStrokeSequence(ITextModel* model, int32 position, const UTF32TextChar& c,
                               const WideString& family, int32 n) {
    if (!model || n < 1) return kFailure;
    const WideString style = WideString::FromUTF8(kStrokeFontStyle);
    const StrokeFontInstance font = QueryStrokeFontInstance(family, style);
    if (!font.instance) return kFailure;
    const uint32 g = font.instance->GetGlyphID(c);
    if (g == 0) return kFailure;
    const WideString stages = StageCharacters(*font.instance, g, n);
    // Checked before anything is written, so that a failure leaves the text as it was.
    if (stages.IsEmpty() || GetDocumentFontFamilyName(family).IsEmpty()) return kFailure;
    if (const ErrorCode error = model->Insert(position, &stages); error != kSuccess) return error;
    // The stages take one text unit each in the fonts made for this, but the
    // font decides: the range is what was inserted.
    const int32 length = stages.Length();
    // True means failure, so the negated call is the way out with the text kept. Otherwise the
    // stages are deleted again; the result of the delete is dropped because kFailure is returned
    // either way.
    if (!ApplyFontToRange(model, position, length, family, style, kCharAttrStrandBoss))
        return kSuccess;
    (void)model->Delete(position, length);
    return kFailure;
}

// kSuccess does not prove that text was written, since a character without a family or glyph
// passes quietly. A stroke count below 1 for a covered character, however, is kFailure from
// InsertStrokeSequence.
ErrorCode ReinsertStrokeSequence(ITextModel* model, const UTF32TextChar& c, bool16 song,
                                 bool16 /*unused*/) {
    const WideString family = ChooseStrokeFontFamily(c, song);
    if (family.IsEmpty()) return kSuccess;
    if (!FontHasGlyph(family, WideString::FromUTF8(kStrokeFontStyle), c)) return kSuccess;
    return InsertStrokeSequence(model, 0, c, family, GetStrokeCount(c));
}

WideString GetDocumentFontFamilyName(const WideString& family) {
    if (family.IsEmpty()) return {};
    InterfacePtr<IFontMgr> fonts(GetExecutionContextSession(), IID_IFONTMGR);
    if (!fonts) return {};
    FontRef<IFontFamily> found(fonts->QueryFontFamily(PMString(family)));
    if (!found) {
        // The name may be that of a font and not of a family: the font is looked up with an empty
        // style, and the family name it reports leads to the family.
        const FontRef<IPMFont> font(fonts->QueryFont(PMString(family), PMString()));
        if (font) found.reset(fonts->QueryFontFamily(font->GetFamilyName()));
    }
    return found ? found->GetFamilyName().ToWideString() : WideString();
}

bool ApplyFontToRange(ITextModel* model, int32 position, int32 length, const WideString& family,
                      const WideString& style, const ClassID& strand) {
    const WideString name = GetDocumentFontFamilyName(family);
    // An unknown family must not become whatever an empty name resolves to.
    if (name.IsEmpty() || !model || length < 1) return true;
    InterfacePtr<ITextModelCmds> cmds(model, IID_ITEXTMODELCMDS);
    if (!cmds) return true;
    auto list = std::make_shared<AttributeBossList>();
    // Family and style travel in one list, so that a single command sets both.
    list->ApplyAttribute({kTextAttrFontFamilyBoss, AttrValue(name)});
    list->ApplyAttribute({kTextAttrFontStyleBoss, AttrValue(style)});
    // The character strand's own values would hide values set on another strand.
    if (strand != kCharAttrStrandBoss &&
        ProcessTextCommand(cmds->ClearOverridesCmd(position, length, list, kCharAttrStrandBoss)) !=
            kSuccess)
        return true;
    return ProcessTextCommand(cmds->ApplyAttributesCmd(position, length, list, strand)) != kSuccess;
}

bool ApplyStrokeAttributes(const ClassID& onOff, const ClassID& colorClass,
                           const ClassID& tintClass, const ClassID& stringClass,
                           const UIDRef& story, const TextRange& range, const UIDRef& color,
                           const PMReal& tint, const WideString& string) {
    // Checked before the list is built, so a missing class means that nothing is applied, not that
    // the switch goes on without its values.
    for (ClassID cls : {colorClass, tintClass, onOff, stringClass})
        if (cls == kInvalidClass) return true;
    auto list = std::make_shared<AttributeBossList>();
    // Just the UID is stored, without its database, so the swatch has to belong to the story's
    // document.
    list->ApplyAttribute({colorClass, AttrValue(color.GetUID())});
    list->ApplyAttribute({tintClass, AttrValue(tint)});
    list->ApplyAttribute({onOff, AttrValue(true)});
    list->ApplyAttribute({stringClass, AttrValue(string)});
    return ApplyToStoryRange(story, range, std::move(list));
}

bool SetStrokeAttributeOff(const ClassID& onOff, const UIDRef& story, const TextRange& range) {
    if (onOff == kInvalidClass) return true;
    auto list = std::make_shared<AttributeBossList>();
    list->ApplyAttribute({onOff, AttrValue(false)});
    return ApplyToStoryRange(story, range, std::move(list));
}

void CollectDocumentStories(IDocument* document, UIDList& stories, K2Vector<TextRange>* ranges) {
    if (!document) return;
    InterfacePtr<IStoryList> list(document, IID_ISTORYLIST);
    if (!list) return;
    for (int32 n = 0; n < list->GetUserAccessibleStoryCount(); ++n) {
        const UIDRef story = list->GetNthUserAccessibleStoryUID(n);
        stories.Append(story);
        if (!ranges) continue;
        // A story without a database or model still gets an entry, (0, 0), so that ranges[n] goes
        // with stories[n]. Both lists are appended to, so they are parallel only if their lengths
        // were equal before the call.
        InterfacePtr<ITextModel> model(story.GetDataBase() ? story : UIDRef(), IID_ITEXTMODEL);
        const int32 length = model ? model->TotalLength() : 0;
        ranges->push_back(TextRange(0, length > 0 ? length : 0, 0));
    }
}

/*
 * Asks the session's font manager about fonts and fills the font widgets of a panel from its
 * answers. The widget functions share one path: find the widget by id, take its list, controller
 * and text interfaces, and leave quietly when a needed piece is missing. Font names written to a
 * widget go through Untranslated, so that they are not taken for translatable text. Fonts and
 * families that the Query calls return are released by hand, while interfaces sit in an
 * InterfacePtr.
 */
#include "adornments/FontFunctions.h"

#include "host/base/PMString.h"
#include "host/compose/IFontMgr.h"
#include "host/object/InterfacePtr.h"
#include "host/session/ISession.h"

namespace {

constexpr int32 kAnyDepth = 9999;

InterfacePtr<IFontMgr> SessionFontMgr() {
    return InterfacePtr<IFontMgr>(GetExecutionContextSession(), IID_IFONTMGR);
}

IControlView* FindFontWidget(IPanelControlData* panel, WidgetID id) {
    return panel ? panel->FindWidget(id, kAnyDepth) : nullptr;
}

PMString Untranslated(const PMString& text) {
    return PMString(text.GetPlatformString(), PMString::kDontTranslateDuringCall);
}

// The family of that name, or the family of the font that name gives with
// an empty style (a family known by another name); null when neither is.
IFontFamily* QueryFamilyNamed(const IFontMgr& fonts, const PMString& name) {
    // The family returned is the caller's to release; FillFontStyleDropdown does so after its
    // loop.
    if (IFontFamily* family = fonts.QueryFontFamily(name)) return family;
    IPMFont* font = fonts.QueryFont(name, PMString("", PMString::kDontTranslateDuringCall));
    if (!font) return nullptr;
    // The font is released only after this lookup, because the family name is asked from it.
    IFontFamily* family = fonts.QueryFontFamily(font->GetFamilyName());
    font->Release();
    return family;
}

} // namespace

bool16 IsFontAvailable(const WideString& family, const WideString& style) {
    InterfacePtr<IFontMgr> fonts = SessionFontMgr();
    if (!fonts) return kFalse;
    // The font is queried just to learn whether it exists, so it is released at once.
    IPMFont* font = fonts->QueryFont(PMString(family), PMString(style));
    if (!font) return kFalse;
    font->Release();
    return kTrue;
}

WideString TrimTrailingSpaces(const WideString& text) {
    // Spaces are one unit each, so trimming units trims characters.
    int32 end = text.Length();
    // For "Ab" followed by two spaces, end goes from 4 to 2; a text of nothing but spaces gives an
    // empty result.
    while (end > 0 && text.CharAt(end - 1) == UTF32TextChar(U' '))
        --end;
    WideString out;
    // CharAt puts the number of units of the character into n, so a character of two units is
    // copied whole and i moves on by 2.
    for (int32 i = 0, n = 1; i < end; i += n)
        out.Append(text.CharAt(i, &n));
    return out;
}

// Returns no text: it moves the selection to the entry that has the same name with exactly one
// space at its end, and shows that entry. With "Abc" chosen it looks for "Abc "; when no entry
// matches, selection and text stay as they are.
void GetDropdownSelectedText(IPanelControlData* panel, WidgetID dropDown) {
    IControlView* widget = FindFontWidget(panel, dropDown);
    if (!widget) return;
    InterfacePtr<IDropDownListController> controller(widget, IID_IDROPDOWNLISTCONTROLLER);
    InterfacePtr<IStringListControlData> list(widget, IID_ISTRINGLISTCONTROLDATA);
    if (!controller || !list) return;
    const int32 chosen = controller->GetSelected();
    if (chosen < 0 || chosen >= list->Length()) return;
    WideString wanted = TrimTrailingSpaces(list->GetString(chosen).ToWideString());
    wanted.Append(UTF32TextChar(U' '));
    for (int32 i = 0; i < list->Length(); ++i) {
        if (list->GetString(i).ToWideString() != wanted) continue;
        controller->Select(i, kTrue, kFalse);
        InterfacePtr<ITextControlData> text(widget, IID_ITEXTCONTROLDATA);
        if (text) text->SetString(Untranslated(list->GetString(i)), kTrue, kTrue, kTrue);
        return;
    }
}

void FillFontStyleDropdown(IPanelControlData* panel, WidgetID familyField, WidgetID styleDropDown) {
    IControlView* styles = FindFontWidget(panel, styleDropDown);
    if (!styles) return;
    InterfacePtr<IDropDownListController> controller(styles, IID_IDROPDOWNLISTCONTROLLER);
    InterfacePtr<ITextControlData> styleText(styles, IID_ITEXTCONTROLDATA);
    if (!controller || !styleText) return;
    // Text and list are emptied before the family is looked up, so an unknown family leaves no
    // styles of the former one behind.
    styleText->SetString(PMString("", PMString::kDontTranslateDuringCall), kTrue, kFalse, kTrue);
    InterfacePtr<IStringListControlData> list(styles, IID_ISTRINGLISTCONTROLDATA);
    if (list) list->Clear(kTrue, kTrue);

    IControlView* familyWidget = FindFontWidget(panel, familyField);
    InterfacePtr<ITextControlData> familyText(familyWidget, IID_ITEXTCONTROLDATA);
    InterfacePtr<IFontMgr> fonts = SessionFontMgr();
    if (!familyText || !fonts) return;
    const PMString name(TrimTrailingSpaces(familyText->GetString().ToWideString()));
    IFontFamily* family = QueryFamilyNamed(*fonts, name);
    if (!family) return;
    for (int32 i = 0; list && i < family->GetNumFaces(); ++i) {
        IPMFont* face = fonts->QueryFace(family, i, 0.7, 0, 0);
        // A face that cannot be had is skipped, so a position in the list need not equal the face
        // index i.
        if (!face) continue;
        list->AddString(Untranslated(face->GetStyleName()), -1, kTrue, kTrue);
        face->Release();
    }
    // Released before the check for an empty list, so that the early return does not leak the
    // family.
    family->Release();
    if (!list || list->Length() == 0) return;
    controller->Select(0, kTrue, kFalse);
    styleText->SetString(Untranslated(list->GetString(0)), kTrue, kFalse, kTrue);
}

void SetWidgetToDefaultFont(IPanelControlData* panel, WidgetID field) {
    InterfacePtr<IFontMgr> fonts = SessionFontMgr();
    if (!fonts) return;
    // The widget gets the family name of the font that was found, not the default name that was
    // asked for.
    IPMFont* font =
        fonts->QueryFont(fonts->GetDefaultFontName(),
                         PMString("", PMString::kDontTranslateDuringCall), 0, 0x40000000, 0, 0.7);
    if (!font) return;
    InterfacePtr<ITextControlData> text(FindFontWidget(panel, field), IID_ITEXTCONTROLDATA);
    if (text) text->SetString(Untranslated(font->GetFamilyName()), kTrue, kFalse, kTrue);
    font->Release();
}

// The session's font manager: the composer's fonts seen through IFontMgr, so
// that plug-ins find exactly the fonts text is composed with.

#include "host/compose/FontManager.h"
#include "host/compose/IFontMgr.h"
#include "host/object/ImplementationRegistry.h"
#include "host/object/ObjectModel.h"
#include "host/session/HostModule.h"
#include "host/session/SessionIDs.h"

namespace {

// Names go out marked as not to be translated, because they come back as lookup keys:
// QueryFontFamily by index passes one to the lookup by name, and a translated name would not match
// there.
PMString Untranslated(const WideString& s) {
    return PMString(s.ToUTF8(), PMString::kDontTranslateDuringCall);
}

// Fonts live as long as the application that knows them; these only point.
class PMFont : public IPMFont {
public:
    explicit PMFont(const Font& font) : font_(font) {}
    PMString GetFamilyName() const override { return Untranslated(font_.GetFamilyName()); }
    PMString GetStyleName() const override { return Untranslated(font_.GetStyleName()); }
    PMString GetPostScriptName() const override {
        return PMString(font_.GetPostScriptName(), PMString::kDontTranslateDuringCall);
    }
    const Font& Get() const { return font_; }

private:
    const Font& font_;
};

// A snapshot of names taken when the family was queried. It holds no font, so faces registered
// afterwards do not appear in it.
class FontFamily : public IFontFamily {
public:
    FontFamily(WideString name, std::vector<WideString> faces)
        : name_(std::move(name)), faces_(std::move(faces)) {}
    PMString GetFamilyName() const override { return Untranslated(name_); }
    int32 GetNumFaces() const override { return static_cast<int32>(faces_.size()); }
    PMString GetFaceName(int32 index) const override {
        return index >= 0 && index < GetNumFaces()
                   ? Untranslated(faces_[static_cast<size_t>(index)])
                   : PMString("", PMString::kDontTranslateDuringCall);
    }

private:
    WideString name_;
    std::vector<WideString> faces_;
};

// Pairs a font with its own copy of a matrix. The matrix is only handed back; glyph IDs and
// characters come from the font alone.
class FontInstance : public IFontInstance {
public:
    FontInstance(const Font& font, const PMMatrix& matrix) : font_(font), matrix_(matrix) {}
    const PMMatrix& GetMatrix() const override { return matrix_; }
    uint32 GetGlyphID(UTF32TextChar c) const override { return font_.GlyphID(c); }
    UTF32TextChar GetUnicodeForGlyphID(uint32 glyph) const override {
        return font_.CharOfGlyph(glyph);
    }
    IPMFont* QueryFont() const override { return new PMFont(font_); }

private:
    const Font& font_;
    PMMatrix matrix_;
};

class FontMgr : public IFontMgr {
public:
    // Only family and style decide the result; the other arguments are ignored. A font that is not
    // found gives null here, with no default put in its place, and each hit makes a new PMFont.
    IPMFont* QueryFont(const PMString& family, const PMString& style, int32, int32, int32,
                       PMReal) const override {
        const Font* font =
            FontManager::Instance().QueryFont(family.ToWideString(), style.ToWideString());
        return font ? new PMFont(*font) : nullptr;
    }
    IFontFamily* QueryFontFamily(const PMString& family) const override {
        std::vector<WideString> faces = FontManager::Instance().FacesOf(family.ToWideString());
        if (faces.empty()) return nullptr;
        return new FontFamily(family.ToWideString(), std::move(faces));
    }
    int32 GetNumFamilies() const override {
        return static_cast<int32>(FontManager::Instance().Families().size());
    }
    // The list is built anew at each call, so an index holds only until fonts are registered or
    // cleared: a new family that sorts first moves the others up by one.
    IFontFamily* QueryFontFamily(int32 index) const override {
        const std::vector<WideString> families = FontManager::Instance().Families();
        if (index < 0 || index >= static_cast<int32>(families.size())) return nullptr;
        return QueryFontFamily(Untranslated(families[static_cast<size_t>(index)]));
    }
    IPMFont* QueryFace(const IFontFamily* family, int32 index, PMReal, int32,
                       int32) const override {
        // The bounds are checked first because GetFaceName answers a bad index with an empty name,
        // which the lookup would take as Regular.
        if (!family || index < 0 || index >= family->GetNumFaces()) return nullptr;
        return QueryFont(family->GetFamilyName(), family->GetFaceName(index), 0, 0, 0, 0);
    }
    PMString GetDefaultFontName() const override {
        return Untranslated(FontManager::Instance().DefaultTextFont().GetFamilyName());
    }
    IFontInstance* QueryFontInstance(const IPMFont* font, const PMMatrix& matrix,
                                     int32) const override {
        // Only a PMFont carries the Font needed here, so null or another IPMFont implementation
        // gives null. The instance refers to the Font itself and does not need the PMFont
        // afterwards.
        const auto* ours = dynamic_cast<const PMFont*>(font);
        return ours ? new FontInstance(ours->Get(), matrix) : nullptr;
    }
};

// Puts the interface on the session boss under kFontMgrImpl, the same ID that HOST_IMPLEMENTATION
// ties to the class below; the two must agree.
void InstallFontMgr(ObjectModel& model) {
    model.classes.AddIn(kSessionBoss, IID_IFONTMGR, kFontMgrImpl);
}

} // namespace

HOST_IMPLEMENTATION(FontMgr, kFontMgrImpl);
HOST_MODULE(fontMgr, InstallFontMgr);

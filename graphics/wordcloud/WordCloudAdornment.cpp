// The word-cloud adornment: draws the first word of an item's word-cloud
// record over the item, at the centre of the item's bounds, 12 points high,
// in the first font family and style at the first tint, once for each point
// of the record. It keeps nothing: every drawing reads the record afresh, so
// a moved item or a changed record shows at the next redraw.

#include "frame/document/ItemGeometry.h"
#include "graphics/GraphicsIDs.h"
#include "graphics/GraphicsServices.h"
#include "graphics/wordcloud/WordCloudRecord.h"
#include "host/base/UnicodeClass.h"
#include "host/compose/IFontMgr.h"
#include "host/model/SwatchInterfaces.h"
#include "host/object/IDataBase.h"
#include "host/object/InterfacePtr.h"
#include "host/render/IAdornmentShape.h"
#include "host/render/SwatchPortColor.h"
#include "host/session/IDocument.h"
#include "host/session/ISession.h"
#include "plugin/ImplementationList.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

namespace {

constexpr PMReal kWordCloudPointSize = 12;

struct FontRelease {
    void operator()(const FontObject* f) const {
        if (f) f->Release();
    }
};
template <class T> using FontRef = std::unique_ptr<T, FontRelease>;

// Nothing to draw without a word, a family, a style and a tint to draw it
// with: a record the user never filled, or one read from an older document.
bool HasFirstEntries(const WordCloudRecord& r) {
    return !r.WordList.empty() && !r.fontnameList.empty() && !r.StylenameList.empty() &&
           !r.TintList.empty();
}

// Whether the font has a glyph for every character of the word that shows ink.
bool CoversWord(const IFontMgr& fonts, const IPMFont& font, const WideString& word) {
    FontRef<IFontInstance> instance(fonts.QueryFontInstance(&font, PMMatrix()));
    if (!instance) return false;
    for (UTF32TextChar c : word)
        if (!UnicodeClass::IsWhiteSpace(c) && instance->GetGlyphID(c) == 0) return false;
    return true;
}

// The family and style stored (or the family's regular face); where that
// family is not installed, the first installed family that has every glyph
// of the word, so that the word is read, not shown as missing-glyph boxes;
// the default font when none has. The stored record keeps the family it names.
FontRef<IPMFont> QueryCloudFont(const IFontMgr& fonts, const WideString& family,
                                const WideString& style, const WideString& word) {
    const PMString familyName(family), styleName(style);
    if (IPMFont* font = fonts.QueryFont(familyName, styleName)) return FontRef<IPMFont>(font);
    if (IPMFont* font = fonts.QueryFont(familyName, PMString())) return FontRef<IPMFont>(font);
    for (int32 i = 0; i < fonts.GetNumFamilies(); ++i) {
        FontRef<IFontFamily> candidate(fonts.QueryFontFamily(i));
        if (!candidate || candidate->GetNumFaces() == 0) continue;
        FontRef<IPMFont> font(fonts.QueryFont(candidate->GetFamilyName(), styleName));
        if (!font) font.reset(fonts.QueryFont(candidate->GetFamilyName(), PMString()));
        if (!font) font.reset(fonts.QueryFace(candidate.get(), 0));
        if (font && CoversWord(fonts, *font, word)) return font;
    }
    return FontRef<IPMFont>(fonts.QueryFont(fonts.GetDefaultFontName(), PMString()));
}

// The default fill swatch of the document that holds the item.
UIDRef ItemDocumentDefaultSwatch(const UIDRef& item) {
    IDataBase* db = item.GetDataBase();
    InterfacePtr<IDocument> doc(db, db->GetRootUID(), IID_IDOCUMENT);
    if (!doc) return kInvalidUIDRef;
    InterfacePtr<ISwatchList> swatches(doc->GetDocWorkSpace(), IID_ISWATCHLIST);
    return swatches ? UIDRef(db, swatches->GetDefaultFillSwatchUID()) : kInvalidUIDRef;
}

std::vector<uint32> WordGlyphs(const IFontInstance& instance, const WideString& word) {
    std::vector<uint32> glyphs;
    for (UTF32TextChar c : word)
        glyphs.push_back(instance.GetGlyphID(c));
    return glyphs;
}

// Tints are fractions of full ink; anything outside 0..1 is taken as the
// nearest end.
PMReal CloudInkTint(PMReal stored) {
    return std::clamp<PMReal>(stored, 0, 1);
}

} // namespace

class WordCloudAdornment : public CPMUnknown<IAdornmentShape> {
public:
    void DrawAdornment(const UIDRef& item, IGraphicsPort& port) override {
        if (!item.GetDataBase()) return;
        InterfacePtr<IWordCloudData> data(item, IID_IWORDCLOUDDATA);
        if (!data) return;
        const WordCloudRecord record = *data->GetData();
        if (!record.WordCloudOpen || !HasFirstEntries(record)) return;
        if (!std::isfinite(record.TintList[0])) return;
        port.gsave();
        std::ignore = SwatchUtils::SetPortColor(&port, ItemDocumentDefaultSwatch(item));
        DrawFirstWord(item, record, port);
        port.grestore();
    }

private:
    static void DrawFirstWord(const UIDRef& item, const WordCloudRecord& record,
                              IGraphicsPort& port) {
        InterfacePtr<IFontMgr> fonts(GetExecutionContextSession(), IID_IFONTMGR);
        if (!fonts) return;
        FontRef<IPMFont> font = QueryCloudFont(*fonts, record.fontnameList[0],
                                               record.StylenameList[0], record.WordList[0]);
        if (!font) return;
        FontRef<IFontInstance> instance(fonts->QueryFontInstance(font.get(), PMMatrix()));
        if (!instance) return;
        port.settint(CloudInkTint(record.TintList[0]), kFalse);
        const PMPoint centre = GetItemBounds(item, 0).GetCenter();
        const std::vector<uint32> glyphs = WordGlyphs(*instance, record.WordList[0]);
        port.selectfont(font->GetFamilyName().GetPlatformString(),
                        font->GetStyleName().GetPlatformString(),
                        PortMatrix::Scale(kWordCloudPointSize, kWordCloudPointSize));
        // Every point draws the same run at the same place: the points say
        // how often the word is drawn, not where.
        for (int32 i = 0; i < record.ptlist.Length(); ++i)
            port.show(centre.X(), centre.Y(), static_cast<int32>(glyphs.size()), glyphs.data());
    }
};

CREATE_PMINTERFACE(WordCloudAdornment, kWordCloudAdornmentImpl);

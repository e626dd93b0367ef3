#pragma once
// The session's font manager as plug-ins query it: fonts by family and
// style, the faces of a family, the default font, and font instances (a font
// at a matrix) that map characters to glyph IDs and back through the font's
// own character map. Fonts, families and instances are reference-counted;
// every Query answer carries a reference the caller releases, and a font,
// family or face that is not there is answered with null.

#include "host/base/PMMatrix.h"
#include "host/base/PMString.h"
#include "host/base/WideString.h"
#include "host/compose/TextAdornmentIDs.h"
#include "host/object/IPMUnknown.h"

#include <atomic>

// Reference counting for the font manager's answers, which are not bosses.
class FontObject {
public:
    virtual ~FontObject() = default;
    void AddRef() const { ++refs_; }
    void Release() const {
        if (--refs_ == 0) delete this;
    }

private:
    mutable std::atomic<int32> refs_{1};
};

class IPMFont : public FontObject {
public:
    virtual PMString GetFamilyName() const = 0;
    virtual PMString GetStyleName() const = 0;
    virtual PMString GetPostScriptName() const = 0;
};

class IFontFamily : public FontObject {
public:
    virtual PMString GetFamilyName() const = 0;
    virtual int32 GetNumFaces() const = 0;
    // The face's style name; empty outside the family.
    virtual PMString GetFaceName(int32 index) const = 0;
};

class IFontInstance : public FontObject {
public:
    virtual const PMMatrix& GetMatrix() const = 0;
    // 0 (the missing glyph) for a character the font does not map.
    virtual uint32 GetGlyphID(UTF32TextChar c) const = 0;
    // The character the font maps to the glyph, the lowest when several do;
    // 0 for a glyph no character maps to.
    virtual UTF32TextChar GetUnicodeForGlyphID(uint32 glyph) const = 0;
    // The instance's font, with a reference.
    virtual IPMFont* QueryFont() const = 0;
};

class IFontMgr : public IPMUnknown {
public:
    static constexpr PMIID kDefaultIID = IID_IFONTMGR;
    // The font of the family and style (an empty style: the family's regular
    // face). The trailing arguments are accepted for callers that pass them
    // and change nothing.
    virtual IPMFont* QueryFont(const PMString& family, const PMString& style, int32 = 0, int32 = 0,
                               int32 = 0, PMReal = 0) const = 0;
    virtual IFontFamily* QueryFontFamily(const PMString& family) const = 0;
    // The installed font families, for font menus: their number, and family
    // `index` of them (null outside 0 .. GetNumFamilies() - 1).
    virtual int32 GetNumFamilies() const = 0;
    virtual IFontFamily* QueryFontFamily(int32 index) const = 0;
    // The face `index` of the family, as a font. The trailing arguments are
    // accepted and change nothing.
    virtual IPMFont* QueryFace(const IFontFamily* family, int32 index, PMReal = 0, int32 = 0,
                               int32 = 0) const = 0;
    // The family name of the font text falls back to when its font is missing.
    virtual PMString GetDefaultFontName() const = 0;
    // The font at the matrix (glyph space to text space; the identity is one
    // unit per em). The flag is accepted and changes nothing.
    virtual IFontInstance* QueryFontInstance(const IPMFont* font, const PMMatrix& matrix,
                                             int32 = 0) const = 0;
};

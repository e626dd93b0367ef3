#pragma once
// Swatches and colours. Every swatch is a kColorBoss: process colours carry
// IColorData (colour space and component values); tints name their base
// colour; None, Paper, Black and Registration are swatches of their own kinds.
// The swatch list lives on the document (its workspace).

#include <cstddef>

#include "host/base/K2Vector.h"
#include "host/base/PMString.h"
#include "host/model/ModelIDs.h"
#include "host/object/IPMStream.h"
#include "host/object/IPMUnknown.h"

// Colour-space codes. Component values are fractions 0..1.
constexpr int32 kPMCsCalRGB = 5;  // r, g, b
constexpr int32 kPMCsCalCMYK = 6; // c, m, y, k

class IColorData : public IPMUnknown {
public:
    static constexpr PMIID kDefaultIID = IID_ICOLORDATA;
    int32 GetColorSpace() const { return space_; }
    const K2Vector<PMReal>& GetColorData() const { return values_; }
    void SetColorData(int32 space, const K2Vector<PMReal>& values) {
        PreDirty();
        space_ = space;
        values_ = values;
    }
    void ReadWrite(IPMStream* s, ImplementationID) override;

private:
    int32 space_ = kPMCsCalCMYK;
    K2Vector<PMReal> values_;
};

enum class SwatchKind : int32 { kProcess = 0, kTint, kNone, kPaper, kBlack, kRegistration };

class ISwatchInfo : public IPMUnknown {
public:
    static constexpr PMIID kDefaultIID = IID_ISWATCHINFO;
    const PMString& GetName() const { return name_; }
    SwatchKind GetKind() const { return kind_; }
    // Tints: the base colour and the tint in percent.
    UID GetBaseColor() const { return base_; }
    PMReal GetTintPercent() const { return tint_; }
    // The rendering setting a new colour is given (0 for the plug-in's colours).
    int32 GetRendering() const { return rendering_; }
    bool IsEditable() const { return kind_ == SwatchKind::kProcess || kind_ == SwatchKind::kTint; }
    void Set(const PMString& name, SwatchKind kind, UID base = kInvalidUID, PMReal tint = 100,
             int32 rendering = 0) {
        PreDirty();
        name_ = name;
        kind_ = kind;
        base_ = base;
        tint_ = tint;
        rendering_ = rendering;
    }
    void ReadWrite(IPMStream* s, ImplementationID) override;

private:
    PMString name_{"", PMString::kDontTranslateDuringCall};
    SwatchKind kind_ = SwatchKind::kProcess;
    UID base_;
    PMReal tint_ = 100;
    int32 rendering_ = 0;
};

class IColorGroup : public IPMUnknown {
public:
    static constexpr PMIID kDefaultIID = IID_ICOLORGROUP;
    const PMString& GetName() const { return name_; }
    const K2Vector<UID>& GetMembers() const { return members_; }
    void SetName(const PMString& name) {
        PreDirty();
        name_ = name;
    }
    void AddMember(UID swatch) {
        PreDirty();
        members_.push_back(swatch);
    }
    void ReadWrite(IPMStream* s, ImplementationID) override;

private:
    PMString name_{"", PMString::kDontTranslateDuringCall};
    K2Vector<UID> members_;
};

// The document's swatches in panel order, its colour groups, and the special swatches.
class ISwatchList : public IPMUnknown {
public:
    static constexpr PMIID kDefaultIID = IID_ISWATCHLIST;
    const K2Vector<UID>& GetSwatches() const { return swatches_; }
    int32 GetNumSwatches() const { return swatches_.Length(); }
    bool Contains(UID swatch) const { return swatches_.Location(swatch) >= 0; }
    const K2Vector<UID>& GetColorGroups() const { return groups_; }
    UID GetNoneSwatchUID() const { return none_; }
    UID GetBlackSwatchUID() const { return black_; }
    UID GetPaperSwatchUID() const { return paper_; }
    UID GetRegistrationSwatchUID() const { return registration_; }
    UID GetDefaultFillSwatchUID() const { return defaultFill_; }
    UID GetDefaultStrokeSwatchUID() const { return defaultStroke_; }
    // The swatch with that name, or kInvalidUID.
    UID FindByName(const PMString& name) const;

    void AddSwatch(UID swatch) {
        PreDirty();
        swatches_.push_back(swatch);
    }
    void AddColorGroup(UID group) {
        PreDirty();
        groups_.push_back(group);
    }
    void SetSpecial(UID none, UID black, UID paper, UID registration) {
        PreDirty();
        none_ = none;
        black_ = black;
        paper_ = paper;
        registration_ = registration;
    }
    void SetDefaults(UID fill, UID stroke) {
        PreDirty();
        defaultFill_ = fill;
        defaultStroke_ = stroke;
    }
    void ReadWrite(IPMStream* s, ImplementationID) override;

private:
    K2Vector<UID> swatches_;
    K2Vector<UID> groups_;
    UID none_, black_, paper_, registration_, defaultFill_, defaultStroke_;
};

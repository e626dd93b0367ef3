/*
 * Resolves a document swatch to a port colour and sets colours on a graphics port. SwatchColor
 * first asks the swatch's kind, follows tints down to their base colour, and falls back to stored
 * colour data for other kinds. SetColor picks the port call that matches the colour space. The
 * SetPortColor overloads check their input before touching the port, then set the colour and the
 * port's tint in that order.
 */
#include "host/render/SwatchPortColor.h"

#include "host/model/SwatchInterfaces.h"
#include "host/object/IDataBase.h"
#include "host/object/InterfacePtr.h"

namespace qhost {

// The colour a swatch paints; nothing for None or a swatch that is not there.
std::optional<PortColor> SwatchColor(IDataBase* db, UID swatch) {
    if (!swatch.IsValid()) return std::nullopt;
    InterfacePtr<ISwatchInfo> info(db, swatch, IID_ISWATCHINFO);
    if (info) {
        switch (info->GetKind()) {
        case SwatchKind::kNone:
            return std::nullopt;
        case SwatchKind::kPaper:
            return PortColor::Gray(1);
        case SwatchKind::kBlack:
        case SwatchKind::kRegistration:
            return PortColor::CMYK(0, 0, 0, 1);
        case SwatchKind::kTint: {
            // The base may itself be a tint, so the percentages multiply: 50% of a 50% tint of
            // black gives K = 0.25. A base without a colour leaves the tint without one.
            std::optional<PortColor> base = SwatchColor(db, info->GetBaseColor());
            if (!base) return std::nullopt;
            const PMReal t = info->GetTintPercent() / 100;
            PortColor c = *base;
            // CMYK values are amounts of ink and shrink towards 0. RGB and gray values are amounts
            // of light, so their distance from 1 shrinks instead: 0.2 at 50% becomes 1 - 0.8 * 0.5
            // = 0.6.
            if (c.space == ColorSpace::kCMYK)
                for (PMReal& v : c.values)
                    v *= t;
            else if (c.space == ColorSpace::kRGB)
                for (int i = 0; i < 3; ++i)
                    c.values[i] = 1 - (1 - c.values[i]) * t;
            else
                c.values[0] = 1 - (1 - c.values[0]) * t;
            return c;
        }
        default:
            break;
        }
    }
    // Reached by kinds not handled above and by swatches without ISwatchInfo.
    InterfacePtr<IColorData> data(db, swatch, IID_ICOLORDATA);
    if (!data) return std::nullopt;
    const K2Vector<PMReal>& v = data->GetColorData();
    // Extra components are ignored; too few, or another colour space, end in no colour.
    if (data->GetColorSpace() == kPMCsCalRGB && v.Length() >= 3)
        return PortColor::RGB(v[0], v[1], v[2]);
    if (data->GetColorSpace() == kPMCsCalCMYK && v.Length() >= 4)
        return PortColor::CMYK(v[0], v[1], v[2], v[3]);
    return std::nullopt;
}

void SetColor(IGraphicsPort& port, const PortColor& c) {
    switch (c.space) {
    case ColorSpace::kRGB:
        port.setrgbcolor(c.values[0], c.values[1], c.values[2]);
        break;
    case ColorSpace::kCMYK:
        port.setcmykcolor(c.values[0], c.values[1], c.values[2], c.values[3]);
        break;
    case ColorSpace::kGray:
        port.setgray(c.values[0]);
        break;
    }
}

} // namespace qhost

namespace SwatchUtils {

ErrorCode SetPortColor(IGraphicsPort* port, const UIDRef& swatch, PMReal tint) {
    IDataBase* db = swatch.GetDataBase();
    if (!port || !db || !db->IsValidUID(swatch.GetUID())) return kInvalidParameterError;
    const std::optional<qhost::PortColor> color = qhost::SwatchColor(db, swatch.GetUID());
    if (!color) return kInvalidParameterError;
    qhost::SetColor(*port, *color);
    // A tint swatch's own percentage is already worked into the colour, so this argument is a
    // separate tint.
    port->settint(tint, kFalse);
    return kSuccess;
}

ErrorCode SetPortColor(IGraphicsPort* port, int32 space, const K2Vector<PMReal>& values,
                       PMReal tint, const UIDList&) {
    // No swatch is looked up here, so the values go to the port unchanged and without a range
    // check.
    if (!port) return kInvalidParameterError;
    if (space == kPMCsCalRGB && values.Length() >= 3)
        port->setrgbcolor(values[0], values[1], values[2]);
    else if (space == kPMCsCalCMYK && values.Length() >= 4)
        port->setcmykcolor(values[0], values[1], values[2], values[3]);
    else
        return kInvalidParameterError;
    port->settint(tint, kFalse);
    return kSuccess;
}

} // namespace SwatchUtils

#include "adornments/PortColor.h"

#include "host/graphics/IGraphicsPort.h"
#include "host/model/SwatchInterfaces.h"
#include "host/model/SwatchUtils.h"
#include "host/object/IDataBase.h"
#include "host/object/InterfacePtr.h"
#include "host/render/SwatchPortColor.h"

#include <tuple>

void SetPortColorFromSwatch(const UIDRef& swatch, IGraphicsPort* port) {
    IDataBase* db = swatch.GetDataBase();
    if (!db || !port || !db->IsValidUID(swatch.GetUID())) return;
    // The swatch's tint and colour; a swatch lacking either is no colour.
    InterfacePtr<ISwatchInfo> tint(swatch, IID_ISWATCHINFO);
    if (!tint) return;
    InterfacePtr<IColorData> color(swatch, IID_ICOLORDATA);
    if (!color) return;
    int32 space = 0;
    K2Vector<PMReal> values;
    if (SwatchUtils::GetColorSpaceAndValues(swatch, space, values) != kSuccess) return;
    // A tint swatch's values are its base colour already lightened by its
    // tint, so the port paints them as they are; a failure (None's empty
    // values) leaves the port's colour untouched.
    std::ignore = SwatchUtils::SetPortColor(port, space, values, 1, UIDList(swatch));
}

#pragma once
// What an adornment class draws: the host makes an object of the class each
// time it draws an item that carries it, and hands it the item and the port.

#include "host/base/UID.h"
#include "host/graphics/IGraphicsPort.h"
#include "host/object/IPMUnknown.h"
#include "host/render/RenderIDs.h"

class IAdornmentShape : public IPMUnknown {
public:
    static constexpr PMIID kDefaultIID = IID_IADORNMENTSHAPE;
    // Paints in pasteboard coordinates, as the item's drawer does; the port's
    // state is restored after it.
    virtual void DrawAdornment(const UIDRef& item, IGraphicsPort& port) = 0;
};

#pragma once
// What a text adornment draws with a composed run. The host makes an object
// of the adornment's class (the class a report attached to the run) each time
// it draws the run and calls Draw inside a saved graphics state, in the
// coordinates the run's frame draws its text in: adornments with a negative
// priority before the run's glyphs, the others after, each side in rising
// priority.

#include "host/base/PMRect.h"
#include "host/compose/TextAdornmentIDs.h"
#include "host/object/IPMUnknown.h"

class IComposedRun;
class IGlyphList;
class IGraphicsPort;
class ITextAdornmentData;

// The drawing context the host hands to adornments.
class GraphicsData {
public:
    explicit GraphicsData(IGraphicsPort* port) : port_(port) {}
    IGraphicsPort* GetGraphicsPort() const { return port_; }

private:
    IGraphicsPort* port_;
};

class ITextAdornment : public IPMUnknown {
public:
    static constexpr PMIID kDefaultIID = IID_ITEXTADORNMENT;
    virtual PMReal GetDrawPriority() const = 0;
    // Called when the run is recomposed; the host calls it nowhere yet.
    virtual void Inval(const IComposedRun* run, ITextAdornmentData* data) = 0;
    // `area`: the part of the page being drawn, in the same coordinates;
    // `flags`: none are defined yet (0).
    virtual void Draw(GraphicsData* gd, const IComposedRun* run, const IGlyphList* glyphs,
                      ITextAdornmentData* data, const PMRect& area, int32 flags) = 0;
    // The adornment's own ink box beyond the run, for hit tests; the host
    // asks nothing of it yet.
    virtual IPMUnknown* QueryInkBounds(const IComposedRun* run) const = 0;
};

#pragma once
// Tooltips: a widget's boss may carry a tip provider, which the host asks for
// the text to show while the pointer rests on the widget.

#include "host/base/Geometry.h"
#include "host/base/PMString.h"
#include "host/object/IPMUnknown.h"
#include "host/ui/UIIDs.h"

class ITip : public IPMUnknown {
public:
    static constexpr PMIID kDefaultIID = IID_ITIP;
    // The text for the pointer at that place; empty: no tip.
    virtual PMString GetTipText(const PMPoint& mouseLocation) = 0;
    // Whether the tip follows the pointer while it moves over the widget.
    virtual bool16 UpdateToolTipOnMouseMove() { return kFalse; }
    // Told when the tip has been taken down.
    virtual void TipHidden() {}
};

class AbstractTip : public ITip {};

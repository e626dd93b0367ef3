#pragma once
// Ruler guides: page items (kGuideItemBoss) that are children of a spread
// layer, so that they belong to a document layer, are saved with the document
// and are made and removed inside command sequences like any other item.
// A guide has no IGeometry: it is no content, so page-item walks, hit tests
// and printed output never meet it. The screen view draws it over the page
// (host/render/GuideDrawing.h).
//
// Position: a horizontal guide lies `position` points below the centre of its
// spread's pages, a vertical one `position` points right of that centre.

#include "host/base/PMRect.h"
#include "host/command/ICommand.h"
#include "host/model/ModelIDs.h"
#include "host/object/IPMStream.h"
#include "host/object/IPMUnknown.h"

constexpr ClassID kGuideItemBoss = qhost::ids::M + 0xB0; // child of kPageItemBoss
constexpr PMIID IID_IGUIDEDATA = qhost::ids::M + 0xB1;
constexpr ImplementationID kGuideDataImpl = qhost::ids::M + 0xB1;
constexpr ClassID kNewGuideCmdBoss = qhost::ids::M + 0xB2;

// The screen colours of guides, by colour index.
constexpr int32 kGuideColorCount = 9;
struct GuideColor {
    const char* name;
    PMReal r, g, b;
};
const GuideColor& GetGuideColor(int32 index);

class IGuideData : public IPMUnknown {
public:
    static constexpr PMIID kDefaultIID = IID_IGUIDEDATA;
    bool IsHorizontal() const { return horizontal_; }
    PMReal GetPosition() const { return position_; }
    // Across the spread's pages only; otherwise across its whole pasteboard.
    bool FitsPages() const { return fitPages_; }
    // The smallest zoom at which a view shows the guide.
    PMReal GetViewThreshold() const { return threshold_; }
    int32 GetColorIndex() const { return color_; }
    // The line width in points as the screen shows it; 0 is a hairline.
    int32 GetWeight() const { return weight_; }
    void Set(bool horizontal, PMReal position, bool fitPages, PMReal threshold, int32 color,
             int32 weight);
    void ReadWrite(IPMStream* s, ImplementationID) override;

private:
    bool horizontal_ = true;
    PMReal position_ = 0;
    bool fitPages_ = false;
    PMReal threshold_ = 0;
    int32 color_ = 0;
    int32 weight_ = 0;
};

// What the new-guide command is given.
class NewGuideCmdData {
public:
    void Set(const UIDRef& parent, bool16 horizontal, PMReal position, UID spread, bool16 fitPages,
             const PMReal& viewThreshold, int32 colorIndex, int32 weight) {
        parent_ = parent;
        horizontal_ = horizontal != 0;
        position_ = position;
        spread_ = spread;
        fitPages_ = fitPages != 0;
        threshold_ = viewThreshold;
        color_ = colorIndex;
        weight_ = weight;
    }
    void SetLocked(bool16 locked) { locked_ = locked != 0; }

private:
    friend class NewGuideCmd;
    UIDRef parent_;
    bool horizontal_ = true;
    PMReal position_ = 0;
    UID spread_;
    bool fitPages_ = false;
    PMReal threshold_ = 0;
    int32 color_ = 0;
    int32 weight_ = 0;
    bool locked_ = false;
};

// Makes one guide in front of the parent's children. The parent must be a
// spread layer of a document layer (not the pages layer) of the named spread;
// the position and threshold finite, the threshold not negative, the colour
// index one of the guide colours and the weight from 0 to 100; otherwise
// kInvalidParameterError. Item list afterwards: the guide.
class NewGuideCmd : public ICommand {
public:
    NewGuideCmd();
    NewGuideCmdData* GetData() { return &data_; }
    [[nodiscard]] ErrorCode Do() override;

private:
    NewGuideCmdData data_;
};

namespace GuideUtils {
// The guides of the spread, on every layer, in stacking order.
UIDList GetSpreadGuides(IDataBase* db, UID spread);
// The guide's line in pasteboard coordinates (its two ends); false when the
// reference is no guide on a spread.
bool GetPasteboardLine(const UIDRef& guide, PMPoint& from, PMPoint& to);
} // namespace GuideUtils

/*
 * Supplies the two inputs an adornment's drawing needs: a run, which tells where the text starts
 * and which characters it covers, and a glyph list, which gives each glyph's offset from that
 * start. A glyph's place on the page is the run's origin plus its offset, so a test can work it
 * out by hand. Both objects return pointers to themselves for the line and the drawing style, and
 * the run borrows its text model, so the objects and the model must outlive the drawing call.
 */
#pragma once
// A composed run and its glyph list made by hand over a real story, so that
// placement and drawing can be checked against points and matrices worked
// out beforehand.

#include "host/compose/IComposedRun.h"
#include "host/compose/IDrawingStyle.h"
#include "host/compose/IGlyphList.h"
#include "host/object/InterfacePtr.h"
#include "host/text/story/ITextModel.h"

#include <vector>

namespace atest {

// The run is its own line, which saves a second object. Adornments cannot be attached: attaching
// stores nothing, and a lookup reports an invalid class and no data.
class HandRun : public IComposedRun, public IComposedLine {
public:
    // Keeps the model pointer without adding a reference, so the story must stay alive as long as
    // the run.
    HandRun(ITextModel* model, int32 start, int32 count, PMPoint origin, bool vertical = false)
        : model_(model), start_(start), count_(count), origin_(origin), vertical_(vertical) {}
    const IComposedLine* GetLine() const override { return hasLine_ ? this : nullptr; }
    IDataBase* GetDataBase() const override { return ::GetDataBase(model_); }
    int32 GetTextIndex() const override { return start_; }
    int32 GetCharCount() const override { return count_; }
    PMPoint GetOrigin() const override { return origin_; }
    void AttachAdornment(ClassID, ClassID, ITextAdornmentData*) override {}
    void LookupAdornment(ClassID, ClassID* a, ITextAdornmentData** d) const override {
        if (a) *a = kInvalidClass;
        if (d) *d = nullptr;
    }
    // Adds a reference before returning, as the caller is expected to release what it queried. A
    // run made without a model returns null.
    ITextModel* QueryTextModel() const override {
        if (model_) model_->AddRef();
        return model_;
    }
    bool16 IsVertical() const override { return vertical_; }
    // From here on GetLine returns null, for trying out code that has to cope with a run that has
    // no line.
    void DropLine() { hasLine_ = false; }

private:
    ITextModel* model_;
    int32 start_, count_;
    PMPoint origin_;
    bool vertical_;
    bool hasLine_ = true;
};

// Glyph i stands `offsets[i]` from the run's origin.
class HandGlyphs : public IGlyphList, public IDrawingStyle {
public:
    explicit HandGlyphs(std::vector<PMPoint> offsets) : offsets_(std::move(offsets)) {}
    int32 GetGlyphCount() const override { return static_cast<int32>(offsets_.size()); }
    uint32 GetGlyphID(int32) const override { return 1; }
    PMMatrix GetGlyphMatrix(int32 i) const override {
        // An index outside the list gives a default matrix, so a caller that counts too far reads
        // no memory beyond the offsets.
        if (i < 0 || i >= GetGlyphCount()) return {};
        const PMPoint& p = offsets_[static_cast<size_t>(i)];
        // Translation alone, without scaling: the size comes from the drawing style, which reports
        // 12 points at a scale of 1.
        return PMMatrix(1, 0, 0, 1, p.X(), p.Y());
    }
    const IDrawingStyle* GetDrawingStyle() const override { return this; }
    PMString GetFontName() const override { return {}; }
    PMString GetFontFamilyName() const override { return {}; }
    PMString GetFontStyleName() const override { return {}; }
    PMReal GetPointSize() const override { return 12; }
    PMReal GetXScale() const override { return 1; }
    PMReal GetYScale() const override { return 1; }
    PMReal GetSkewAngle() const override { return 0; }
    void GetFontMatrix(PMMatrix* m) const override {
        if (m) *m = PMMatrix();
    }

private:
    std::vector<PMPoint> offsets_;
};

// Glyphs one em apart along the line.
inline HandGlyphs EvenGlyphs(int32 count, PMReal em, bool vertical) {
    // With an em of 12, horizontal glyphs stand at (0, 0), (12, 0) and so on. Vertical ones stand
    // at (-6, 9.6), (-6, 21.6) and so on: half an em to the left of the line and 0.8 em down into
    // each cell.
    std::vector<PMPoint> offsets;
    for (int32 i = 0; i < count; ++i)
        offsets.push_back(vertical ? PMPoint(-em / 2, em * i + em * 0.8) : PMPoint(em * i, 0));
    return HandGlyphs(offsets);
}

} // namespace atest

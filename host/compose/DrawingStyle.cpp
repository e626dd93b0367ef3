/*
 * Gives a drawing style's font names and matrix, and finds the style in force at a character of a
 * story. The lookup sits on the text model's own boss, reads the run at the index through an
 * AttrCursor and copies its values into a DrawingStyle, whose getters then answer from that copy.
 * A style without a font gives empty names.
 */
#include "host/compose/DrawingStyle.h"

#include "host/compose/AttrCursor.h"
#include "host/object/InterfacePtr.h"
#include "host/object/ObjectModel.h"
#include "host/session/HostModule.h"
#include "host/text/story/ITextModel.h"

#include <memory>

namespace qhost::compose {

namespace {

PMString Untranslated(const std::string& s) {
    return PMString(s, PMString::kDontTranslateDuringCall);
}

} // namespace

PMString DrawingStyle::GetFontName() const {
    return Untranslated(font_ ? font_->GetPostScriptName() : std::string());
}
PMString DrawingStyle::GetFontFamilyName() const {
    return Untranslated(font_ ? font_->GetFamilyName().ToUTF8() : std::string());
}
PMString DrawingStyle::GetFontStyleName() const {
    return Untranslated(font_ ? font_->GetStyleName().ToUTF8() : std::string());
}

void DrawingStyle::GetFontMatrix(PMMatrix* m) const {
    if (m) *m = PMMatrix::Compose(xScale_, yScale_, -skew_, 0, PMPoint(0, 0));
}

namespace {

// On the text model: resolves the style at an index as the composer does.
class DrawingStyleLookup : public IDrawingStyleLookup {
public:
    // Null for an index outside 0 to TotalLength() - 1, or when the model or database is not
    // there. The result points at style_, which the next call overwrites, so a caller must copy
    // what it needs before asking again.
    const IDrawingStyle* GetDrawingStyle(int32 textIndex) override {
        InterfacePtr<ITextModel> model(this, IID_ITEXTMODEL);
        IDataBase* db = ::GetDataBase(this);
        if (!model || !db || textIndex < 0 || textIndex >= model->TotalLength()) return nullptr;
        AttrCursor attrs(db, *model);
        const RunStyle& s = attrs.At(textIndex);
        style_ = DrawingStyle(s.font, s.pointSize, s.xScale, s.yScale, s.skew);
        return &style_;
    }

private:
    DrawingStyle style_;
};

void InstallDrawingStyleLookup(ObjectModel& model) {
    model.classes.AddIn(kTextStoryBoss, IID_IDRAWINGSTYLELOOKUP, kDrawingStyleLookupImpl);
}

} // namespace
} // namespace qhost::compose

using qhost::compose::DrawingStyleLookup;
HOST_IMPLEMENTATION(DrawingStyleLookup, kDrawingStyleLookupImpl);
HOST_MODULE(drawingStyleLookup, qhost::compose::InstallDrawingStyleLookup);

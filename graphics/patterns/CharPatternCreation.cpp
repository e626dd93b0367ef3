/*
 * Assigns character styles to a frame's text by testing each glyph's centre against flattened
 * shape outlines. CreateCharPattern collects the frame, shapes, row styles and settings from the
 * selection and the dialog, and ApplyCharPattern does the work. Shapes and styles become two
 * arrays of equal length, so one index serves both. The character loop either styles at once or
 * gathers runs that are applied after it. A non-zero result can leave some text restyled, so the
 * call belongs inside a sequence that can be undone.
 */
#include "graphics/patterns/CharPatternCreation.h"

#include "frame/document/FrontDocumentUtils.h"
#include "frame/document/ItemCommands.h"
#include "frame/ui/WidgetUtils.h"
#include "geometry/GeometryServices.h"
#include "graphics/GraphicsIDs.h"
#include "graphics/patterns/CharPatternShapes.h"
#include "graphics/pie/ListData.h"
#include "host/model/StyleInterfaces.h"
#include "host/model/WorkspaceStyleTables.h"
#include "host/object/IDataBase.h"
#include "host/object/InterfacePtr.h"
#include "host/session/IDocument.h"
#include "host/text/story/IComposedLineStrand.h"
#include "host/text/story/ITextModel.h"
#include "host/ui/Alerts.h"

#include <cmath>
#include <optional>
#include <vector>

namespace {

constexpr PMReal kTolerance = 1e-8;

// One item's outline: areas[i] is the polygon area of lists[i]. IsPointInShape is given both, so
// they must keep the same length and order.
struct Shape {
    K2Vector<K2Vector<PMPoint>> lists;
    K2Vector<PMReal> areas;
};

struct Run {
    int32 start, end;
    UID style;
};

// Gives one entry per item, which keeps shape k lined up with style k. The step is the reciprocal
// of the precision: 10 gives 0.1.
std::vector<Shape> FlattenShapes(const UIDList& shapes, double step) {
    std::vector<Shape> out(static_cast<size_t>(shapes.Length()));
    for (int32 k = 0; k < shapes.Length(); ++k) {
        Shape& shape = out[static_cast<size_t>(k)];
        FlattenPathToPoints(shapes.GetRef(k), shape.lists, step);
        for (const auto& list : shape.lists)
            shape.areas.push_back(ComputePolygonArea(list));
    }
    return out;
}

// The glyph's centre; nothing for a glyph without a box (a space, a break),
// which no shape holds.
std::optional<PMPoint> GlyphCentre(const ITextModel* model, int32 index) {
    const PMRect box = GetCharacterQuad(model, index).GetContainingRect();
    // Both sides must be within the tolerance; a box thin in one direction only still has a usable
    // centre.
    if (box.Width() <= kTolerance && box.Height() <= kTolerance) return std::nullopt;
    return box.GetCenter();
}

int32 FirstShapeHolding(const std::vector<Shape>& shapes, const PMPoint& p) {
    for (size_t k = 0; k < shapes.size(); ++k)
        if (IsPointInShape(shapes[k].lists, shapes[k].areas, p)) return static_cast<int32>(k);
    return -1;
}

// What an unchosen row's drop-down shows: the first character style.
UID ShownCharacterStyle(IDataBase* db) {
    InterfacePtr<IDocument> doc(db, db ? db->GetRootUID() : kInvalidUID, IID_IDOCUMENT);
    if (!doc) return kInvalidUID;
    InterfacePtr<IStyleTable> table(
        StyleTableUtils::QueryStyleTable(doc->GetDocWorkSpace(), IID_ICHARSTYLETABLE));
    if (!table) return kInvalidUID;
    for (UID style : table->GetAllStyles())
        if (InterfacePtr<IStyleInfo> info(db, style, IID_ISTYLEINFO); info) return style;
    return kInvalidUID;
}

// Pads or cuts the row styles to count entries. Rows {invalid, 57} with a count of 3 give the
// shown style, 57, and the shown style again.
std::vector<UID> ShapeStyles(const UIDList& rowStyles, int32 count, IDataBase* db) {
    const UID shown = ShownCharacterStyle(db);
    std::vector<UID> styles;
    for (int32 k = 0; k < count; ++k) {
        const UID row = k < rowStyles.Length() ? rowStyles[k] : kInvalidUID;
        styles.push_back(row.IsValid() ? row : shown);
    }
    return styles;
}

ErrorCode ApplyStyle(ITextModel* model, UID style, int32 start, int32 end) {
    return ApplyStyleToRange(model, style, TextRange(start, end), kCharAttrStrandBoss);
}

void Recompose(ITextModel* model) {
    InterfacePtr<IComposedLineStrand> lines(static_cast<IComposedLineStrand*>(
        model->QueryStrand(kComposedLineStrandBoss, IID_ICOMPOSEDLINESTRAND)));
    if (lines) lines->Recompose();
}

void Alert(const char* text) {
    ShowInfoAlert(PMString(text, PMString::kDontTranslateDuringCall));
}

} // namespace

bool IsValidPatternPrecision(PMReal precision) {
    // NaN and infinity are refused too. The lower bound keeps 1 / precision from dividing by zero.
    return std::isfinite(precision) && precision > kTolerance && precision <= kMaxPatternPrecision;
}

int32 ApplyCharPattern(const UIDRef& frame, const UIDList& shapeItems, const UIDList& rowStyles,
                       const CharPatternSettings& settings) {
    if (!IsValidPatternPrecision(settings.precision)) {
        Alert("The precision must be above 0 and at most 1000.");
        return 1;
    }
    int32 start = 0, end = 0;
    const UIDRef story = GetFrameStory(frame, &start, &end);
    InterfacePtr<ITextModel> model(story, IID_ITEXTMODEL);
    if (!model) return 1;
    const int32 span = end - start;

    RangeProgressBar progress(PMString("Creat", PMString::kDontTranslateDuringCall), 0, span);
    const std::vector<Shape> shapes = FlattenShapes(shapeItems, 1.0 / settings.precision);
    const std::vector<UID> styles =
        ShapeStyles(rowStyles, shapeItems.Length(), frame.GetDataBase());
    // An empty text or an empty set of shapes counts as success with nothing changed, so the
    // caller has nothing to roll back.
    if (span <= 0 || shapes.empty()) return 0;

    std::vector<Run> runs;
    for (int32 i = start, n = 0; i < end; ++i, ++n) {
        progress.SetPosition(n);
        // When runs are gathered nothing has been styled yet at this point; in one-by-one mode
        // earlier characters have been, and the caller must undo them.
        if (progress.WasCancelled()) return 1;
        const std::optional<PMPoint> centre = GlyphCentre(model, i);
        const int32 k = centre ? FirstShapeHolding(shapes, *centre) : -1;
        if (k < 0) continue;
        const UID style = styles[static_cast<size_t>(k)];
        if (settings.oneByOne) {
            if (ApplyStyle(model, style, i, i + 1) != kSuccess) {
                ShowNumberAlert(static_cast<int32>(style.Get()));
                return 1;
            }
            // The next glyph is measured from the composed text, so the lines have to catch up
            // with the new style before the loop goes on.
            Recompose(model);
        } else if (!runs.empty() && runs.back().end == i && runs.back().style == style) {
            // Ends are exclusive. If characters 4, 5 and 6 take style A, 7 lies in no shape and 8
            // takes A, the runs are 4 to 7 and 8 to 9: the gap leaves the last end at 7, which is
            // not 8.
            runs.back().end = i + 1;
        } else {
            runs.push_back({i, i + 1, style});
        }
    }
    progress.SetPosition(progress.GetMaximum());
    // There are no runs in one-by-one mode. Applying them only after all measuring keeps a
    // restyled run from moving glyphs still to be tested.
    for (const Run& run : runs)
        if (ApplyStyle(model, run.style, run.start, run.end) != kSuccess) return 1;
    return 0;
}

int32 CreateCharPattern(IPanelControlData* panel) {
    UIDList selection = GetSelectedItems(IID_ILAYOUTSELECTION);
    const UIDRef key = GetSelectionKeyItem(nullptr);
    if (!key.GetDataBase()) return 1;
    InterfacePtr<IUIDListData> rows(
        panel ? panel->FindWidget(kCharPatternRowListWidgetID, 9999) : nullptr, IID_IUIDLISTDATA);
    // A null panel also ends here, before the settings are read from it.
    if (!rows) return 1;
    CharPatternSettings settings;
    settings.oneByOne = IsWidgetSelected(panel, kCharPatternOneByOneWidgetID);
    settings.precision = GetWidgetValue(panel, kCharPatternPrecisionWidgetID);
    // Sorting with the same function as the dialog's list makes row k answer shape k, provided the
    // selection and key are still those the rows were built from.
    return ApplyCharPattern(key, SortPatternShapes(selection, key), rows->GetList(), settings);
}

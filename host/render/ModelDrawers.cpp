/*
 * Draws page items from the document model into a graphics port and, separately, the frame edges,
 * ports and thread lines of the screen view. RegisterModelDrawers ties each item class to a
 * function; those that paint do so under the item's inner-to-pasteboard matrix, and children go
 * back through the context in pasteboard coordinates. Text frames recompose their story first,
 * then paint their own lines through TextPainter, along with tables, footnotes and anchored items.
 * DrawScreenMarks walks the items by a recursion of its own, without the registered drawers.
 */
#include "host/render/ModelDrawers.h"

#include "host/render/GuideDrawing.h"
#include "host/render/RubyPainter.h"

#include "host/render/AnchoredItemDrawing.h"
#include "host/render/FootnoteDrawing.h"
#include "host/render/PictureFiles.h"
#include "host/render/SwatchPortColor.h"
#include "host/render/TableGridLines.h"
#include "host/render/TextAdornmentDrawing.h"
#include "host/render/VerticalGlyphs.h"

#include "host/compose/ComposedGlyphs.h"
#include "host/compose/FontManager.h"
#include "host/compose/FrameLines.h"
#include "host/model/GeometryUtils.h"
#include "host/model/ModelIDs.h"
#include "host/model/PageItemInterfaces.h"
#include "host/model/PageItemUtils.h"
#include "host/model/SwatchInterfaces.h"
#include "host/object/IDataBase.h"
#include "host/object/InterfacePtr.h"
#include "host/text/story/IAttributeStrand.h"
#include "host/text/story/IComposedLineStrand.h"
#include "host/text/story/ITextFrameColumn.h"
#include "host/text/story/ITextModel.h"
#include "host/text/story/StoryInterfaces.h"
#include "host/text/story/StoryQueries.h"
#include "host/text/table/ITableModel.h"
#include "host/text/table/TableOverrides.h"

#include <algorithm>
#include <filesystem>
#include <optional>

namespace qhost {

namespace {

PortMatrix ToPort(const PMMatrix& m) {
    return {m.A(), m.B(), m.C(), m.D(), m.Tx(), m.Ty()};
}

// ---- colours ------------------------------------------------------------

// ---- paths --------------------------------------------------------------

void AppendSegment(IGraphicsPort& port, const PMPathPoint& from, const PMPathPoint& to) {
    // A segment is straight when neither handle is pulled out of its anchor; a single handle is
    // enough to need a curve.
    if (from.GetRightDirPoint() == from.GetAnchor() && to.GetLeftDirPoint() == to.GetAnchor()) {
        port.lineto(to.GetAnchor().X(), to.GetAnchor().Y());
        return;
    }
    port.curveto(from.GetRightDirPoint().X(), from.GetRightDirPoint().Y(), to.GetLeftDirPoint().X(),
                 to.GetLeftDirPoint().Y(), to.GetAnchor().X(), to.GetAnchor().Y());
}

// The item's paths in its inner coordinates; false when it has none.
bool BuildPath(IGraphicsPort& port, const IPathGeometry* geometry) {
    if (!geometry) return false;
    bool any = false;
    port.newpath();
    for (const PMPathData& path : geometry->GetPaths()) {
        const auto& pts = path.points;
        // Empty paths are passed over, since pts[0] below needs a point. When all are empty the
        // result is false, though newpath has run.
        if (pts.Length() == 0) continue;
        any = true;
        port.moveto(pts[0].GetAnchor().X(), pts[0].GetAnchor().Y());
        for (int32 i = 1; i < pts.Length(); ++i)
            AppendSegment(port, pts[static_cast<std::size_t>(i - 1)],
                          pts[static_cast<std::size_t>(i)]);
        if (path.closed) {
            // Closing needs a real segment from the last point to the first: closepath alone would
            // draw a straight line and lose the handles of those two points.
            AppendSegment(port, pts[static_cast<std::size_t>(pts.Length() - 1)], pts[0]);
            port.closepath();
        }
    }
    return any;
}

// Fills and strokes the item's own shape with its graphic attributes.
void PaintShape(const UIDRef& item, IGraphicsPort& port) {
    InterfacePtr<IPathGeometry> path(item, IID_IPATHGEOMETRY);
    InterfacePtr<IGraphicAttributes> attrs(item, IID_IGRAPHICATTRIBUTES);
    if (!path || !attrs) return;
    const GraphicAttributes& a = attrs->Get();
    IDataBase* db = item.GetDataBase();
    // The path is built afresh for fill and for stroke, because painting uses it up, as in
    // PostScript. A swatch that gives no colour skips its own paint alone, so an item may have a
    // stroke without a fill.
    if (std::optional<PortColor> fill = SwatchColor(db, a.fillSwatch);
        fill && BuildPath(port, path)) {
        SetColor(port, *fill);
        // Tints are stored as percentages: 40 becomes 0.4.
        port.settint(a.fillTint / 100, kFalse);
        port.fill();
    }
    if (a.strokeWeight <= 0) return;
    if (std::optional<PortColor> stroke = SwatchColor(db, a.strokeSwatch);
        stroke && BuildPath(port, path)) {
        SetColor(port, *stroke);
        port.settint(a.strokeTint / 100, kFalse);
        port.setlinewidth(a.strokeWeight);
        port.stroke();
    }
}

// Asks the context to draw each child in hierarchy order, so later children lie over earlier ones,
// and stops at the first error. An item without a hierarchy has no children to draw and counts as
// success.
[[nodiscard]] ErrorCode DrawChildren(const UIDRef& item, const ItemDrawContext& context) {
    InterfacePtr<IHierarchy> h(item, IID_IHIERARCHY);
    if (!h) return kSuccess;
    for (int32 i = 0; i < h->GetChildCount(); ++i)
        if (ErrorCode e = context.DrawItem(UIDRef(item.GetDataBase(), h->GetChildUID(i)));
            e != kSuccess)
            return e;
    return kSuccess;
}

// The shape in the item's own coordinates, then its children.
[[nodiscard]] ErrorCode DrawPathItem(const UIDRef& item, const ItemDrawContext& context) {
    IGraphicsPort& port = context.Port();
    port.gsave();
    port.concat(ToPort(InnerToPasteboardMatrix(item)));
    PaintShape(item, port);
    // Children apply their own full matrix to the pasteboard, so this item's matrix must be gone
    // before they are drawn; otherwise it would be applied on top of theirs.
    port.grestore();
    return DrawChildren(item, context);
}

// A spline whose children (placed content) show only inside its shape.
[[nodiscard]] ErrorCode DrawSplineItem(const UIDRef& item, const ItemDrawContext& context) {
    IGraphicsPort& port = context.Port();
    const PMMatrix toPasteboard = InnerToPasteboardMatrix(item);
    port.gsave();
    port.concat(ToPort(toPasteboard));
    PaintShape(item, port);
    port.grestore();
    InterfacePtr<IHierarchy> h(item, IID_IHIERARCHY);
    if (!h || h->GetChildCount() == 0) return kSuccess;
    port.gsave();
    port.concat(ToPort(toPasteboard));
    InterfacePtr<IPathGeometry> path(item, IID_IPATHGEOMETRY);
    // A shape without paths sets no clip, and the children then show whole.
    if (BuildPath(port, path)) port.clip();
    // Clipping leaves the path current, as in PostScript, so it is cleared before the children
    // draw.
    port.newpath();
    // Undoes the matrix used for the clip while the clip itself stays: children bring their own
    // inner-to-pasteboard matrix and need the port in pasteboard coordinates.
    port.concat(ToPort(toPasteboard.Inverse()));
    const ErrorCode result = DrawChildren(item, context);
    port.grestore();
    return result;
}

// ---- placed content -------------------------------------------------------

[[nodiscard]] ErrorCode DrawPlacedContent(const UIDRef& item, const ItemDrawContext& context) {
    InterfacePtr<IGeometry> geometry(item, IID_IGEOMETRY);
    if (!geometry) return kSuccess;
    const PMRect r = geometry->GetInnerBounds();
    IGraphicsPort& port = context.Port();
    port.gsave();
    port.concat(ToPort(InnerToPasteboardMatrix(item)));
    InterfacePtr<IPlacedContent> placed(item, IID_IPLACEDCONTENT);
    const std::string link = placed ? placed->GetLinkPath() : std::string();
    // The empty path is tested first, so that SniffPicture is not asked about it.
    if (!link.empty() && SniffPicture(link) != PictureKind::kNone) {
        port.drawimage(link, r.Left(), r.Top(), r.Width(), r.Height());
    } else {
        // A placed file that is not a picture: a box with the file's name.
        port.setgray(0.93);
        port.newpath();
        port.rectpath(r.Left(), r.Top(), r.Width(), r.Height());
        port.fill();
        port.setgray(0.45);
        port.setlinewidth(0.75);
        // The fill used the path up, so the rectangle is laid again for the stroke.
        port.rectpath(r.Left(), r.Top(), r.Width(), r.Height());
        port.stroke();
        const std::string name =
            link.empty() ? "(no link)" : std::filesystem::path(link).filename().string();
        port.selectfont("DejaVu Sans", "Book", 9);
        port.setgray(0.2);
        port.showtext(r.Left() + 4, r.Top() + 13, WideString::FromUTF8(name));
    }
    port.grestore();
    return DrawChildren(item, context);
}

// ---- text -----------------------------------------------------------------

// What one run shows: glyph IDs and where each stands along the line.
struct GlyphRun {
    // The three lists run in step, one entry per visible character; blanks leave no entry, only a
    // wider gap between positions.
    std::vector<uint32> glyphs;
    std::vector<char32_t> chars;   // what each glyph shows
    std::vector<PMReal> positions; // from the run's start
};

// Paints the composed lines of one story. It keeps references to the model, its text and the font
// library, so all of them must outlive the painter; DrawTextFrame makes one for each drawing of a
// frame. The character and paragraph strands are queried once, in the constructor, for the colour
// lookups of RunColor.
class TextPainter {
public:
    TextPainter(IDataBase* db, const ITextModel& model, FontLibrary& fonts)
        : db_(db), model_(model), text_(model.GetText()), fonts_(fonts) {
        chars_.reset(static_cast<IAttributeStrand*>(
            model.QueryStrand(kCharAttrStrandBoss, IID_IATTRIBUTESTRAND)));
        paras_.reset(static_cast<IAttributeStrand*>(
            model.QueryStrand(kParaAttrStrandBoss, IID_IATTRIBUTESTRAND)));
    }

    // Table cells go through here too, so a cell's line gets its number, adornments and ruby the
    // same way as a line of the frame.
    void PaintLine(IGraphicsPort& port, const ComposedLine& line) {
        PaintNumber(port, line);
        for (const ComposedRun& run : line.runs)
            PaintRun(port, line, run);
        PaintLineRuby(port, line);
    }

private:
    // A numbered paragraph's number, in the font and colour of its first run.
    void PaintNumber(IGraphicsPort& port, const ComposedLine& line) {
        // Without a first run and its font there is nothing to borrow, so the number is left out.
        // A run without a colour falls back to black, at full tint.
        if (line.number.Length() == 0 || line.runs.empty() || !line.runs.front().font) return;
        const ComposedRun& run = line.runs.front();
        SetColor(port, RunColor(run.start).value_or(PortColor::Gray(0)));
        port.settint(1, kFalse);
        port.selectfont(run.font->GetFamilyName().ToUTF8(), run.font->GetStyleName().ToUTF8(),
                        RunFontMatrix(run));
        port.showtext(line.bounds.Left(), line.baseline, line.number);
    }

    void PaintRun(IGraphicsPort& port, const ComposedLine& line, const ComposedRun& run) {
        if (!run.font || run.span <= 0) return;
        // Runs without adornments skip the glyph list, which only adornments need. For the others
        // the order matters: what lies under the text is drawn before the glyphs, the rest over
        // them.
        if (!run.adornments) return PaintGlyphs(port, line, run);
        FT_Face face =
            fonts_.Face(run.font->GetFamilyName().ToUTF8(), run.font->GetStyleName().ToUTF8());
        // Without a face every character maps to glyph 0, as it does in Shape.
        const RunGlyphList glyphs(text_, line, run, [face](char32_t c) {
            return face ? static_cast<uint32>(FT_Get_Char_Index(face, c)) : 0u;
        });
        DrawRunAdornments(port, db_, model_, line, run, glyphs, AdornmentSide::kBeforeGlyphs);
        PaintGlyphs(port, line, run);
        DrawRunAdornments(port, db_, model_, line, run, glyphs, AdornmentSide::kAfterGlyphs);
    }

    // The font matrix of the run's glyphs: its size, scale and skew.
    static PortMatrix RunFontMatrix(const ComposedRun& run) {
        PMMatrix shape;
        compose::DrawingStyle(run.font, run.pointSize, run.xScale, run.yScale, run.skew)
            .GetFontMatrix(&shape);
        // The point size is multiplied in last, on top of what DrawingStyle gives.
        return ToPort(shape.Scale(run.pointSize, run.pointSize));
    }

    void PaintGlyphs(IGraphicsPort& port, const ComposedLine& line, const ComposedRun& run) {
        const std::string family = run.font->GetFamilyName().ToUTF8();
        const std::string style = run.font->GetStyleName().ToUTF8();
        const GlyphRun glyphs = Shape(run, family, style);
        // A run of blanks shows nothing, and positions[0] below needs an entry.
        if (glyphs.glyphs.empty()) return;
        SetColor(port, RunColor(run.start).value_or(PortColor::Gray(0)));
        port.settint(1, kFalse);
        const bool plain = run.xScale == 1 && run.yScale == 1 && run.skew == 0;
        if (plain)
            port.selectfont(family, style, run.pointSize);
        else
            port.selectfont(family, style, RunFontMatrix(run));
        if (!line.vertical) {
            const PMReal x0 = line.bounds.Left() + run.offset;
            // An advance is the distance to the next glyph shown, so spaces left out by Shape
            // still count: with positions 0, 5 and 12 the advances are 5, 7 and 0, the last glyph
            // having nothing to lead to. Leading blanks are taken up by adding positions[0] to the
            // start.
            std::vector<PMReal> advances(glyphs.glyphs.size(), 0);
            for (std::size_t i = 0; i + 1 < advances.size(); ++i)
                advances[i] = glyphs.positions[i + 1] - glyphs.positions[i];
            port.show(x0 + glyphs.positions[0], line.baseline,
                      static_cast<int32>(glyphs.glyphs.size()), glyphs.glyphs.data(),
                      advances.data());
            return;
        }
        PaintVerticalGlyphs(port, line, run, glyphs, fonts_.Face(family, style));
    }

    // Each glyph on its own, centred on the line's centre line: upright,
    // moved to the top right of its square, or turned a quarter clockwise
    // with its baseline down the line.
    void PaintVerticalGlyphs(IGraphicsPort& port, const ComposedLine& line, const ComposedRun& run,
                             const GlyphRun& glyphs, FT_Face face) {
        const std::string family = run.font->GetFamilyName().ToUTF8();
        const std::string style = run.font->GetStyleName().ToUTF8();
        // On a vertical line xScale widens a glyph across the line and yScale lengthens it along
        // the line, turned or not; line.baseline is the x of the centre line.
        const PMReal em = run.pointSize, across = em * run.xScale, along = em * run.yScale;
        const PMReal ascent = run.font->Ascent(), descent = run.font->Descent();
        // PaintGlyphs has already selected the upright font, so the font changes only where the
        // setting flips between upright and turned.
        bool turned = false;
        for (std::size_t i = 0; i < glyphs.glyphs.size(); ++i) {
            const char32_t c = glyphs.chars[i];
            const VerticalGlyph v = vertical_.Glyph(face, c);
            // Without a face there is no vertical form to take, so the index from Shape stays.
            const uint32 glyph = face ? v.glyph : glyphs.glyphs[i];
            const PMReal top = line.bounds.Top() + run.offset + glyphs.positions[i];
            const bool turn = v.setting == VerticalSetting::kRotated;
            if (turn != turned) {
                if (turn)
                    port.selectfont(family, style, PortMatrix{0, along, -across, 0, 0, 0});
                else
                    port.selectfont(family, style, RunFontMatrix(run));
                turned = turn;
            }
            if (turn) {
                // The glyph's body, from descent to ascent, centred across the line.
                const PMReal x = v.centreInk ? line.baseline + across * InkMiddle(face, glyph)
                                             : line.baseline - across * (ascent - descent) / 2;
                port.show(x, top, 1, &glyph);
                continue;
            }
            // An upright glyph stands in a square centred on the line, its baseline one ascent
            // below the square's top: at size 10, unscaled, with ascent 0.8, x is 5 left of the
            // centre and y is 8 below top.
            PMReal x = line.baseline - across / 2, y = top + ascent * along;
            if (v.setting == VerticalSetting::kCentred)
                x += CentringOffset(face, glyph, run.font->Advance(c)) * across;
            if (v.setting == VerticalSetting::kTopRight) {
                const EmOffset move =
                    TopRightOffset(face, glyph, run.font->Advance(c), ascent, descent);
                x += move.x * across;
                y += move.y * along;
            }
            port.show(x, y, 1, &glyph);
        }
    }

    GlyphRun Shape(const ComposedRun& run, const std::string& family, const std::string& style) {
        FT_Face face = fonts_.Face(family, style);
        const std::vector<PMReal> positions = GetRunCharacterPositions(text_, run);
        GlyphRun out;
        int32 n = 1;
        for (int32 i = run.start; i < run.start + run.span && i < text_.Length(); i += n) {
            const char32_t c = text_.CharAt(i, &n);
            // The loop steps by the number of text units the character takes; the floor of 1 keeps
            // it from standing still.
            if (n <= 0) n = 1;
            if (FontManager::IsBlank(c)) continue;
            out.glyphs.push_back(face ? FT_Get_Char_Index(face, c) : 0u);
            out.chars.push_back(c);
            // Positions are counted by text unit from the run's start, so the index is i -
            // run.start and not the number of glyphs so far: blanks and two-unit characters would
            // put the two out of step.
            out.positions.push_back(positions[static_cast<size_t>(i - run.start)]);
        }
        return out;
    }

    std::optional<PortColor> RunColor(int32 at) {
        // The character strand is asked before the paragraph strand. In each, a local override
        // beats the style's value; where neither gives a swatch the search goes on. Once a swatch
        // is found its answer is final, even if SwatchColor has no colour for it, and the callers
        // then fall back to black.
        for (IAttributeStrand* strand : {chars_.get(), paras_.get()}) {
            if (!strand) continue;
            const AttributeRun run = strand->GetRunAt(at);
            if (!run.value) continue;
            std::optional<AttrValue> v;
            if (const AttrValue* local =
                    run.value->overrides.QueryByClassID(kTextAttrFillColorBoss))
                v = *local;
            else
                v = text::StyleValue(db_, run.value->style, kTextAttrFillColorBoss);
            if (const UID* swatch = v ? std::get_if<UID>(&*v) : nullptr)
                return SwatchColor(db_, *swatch);
        }
        return std::nullopt;
    }

    IDataBase* db_;
    const ITextModel& model_;
    const WideString& text_;
    FontLibrary& fonts_;
    VerticalGlyphs vertical_;
    InterfacePtr<IAttributeStrand> chars_, paras_;
};

// A table's anchor line: the table's grid from the line's top-left corner,
// its rows as the composer grew them to fit their cells.
// The fills the cells' styles and local values give, under the grid.
void FillTableCells(IGraphicsPort& port, const UIDRef& table, const ComposedLine& line) {
    for (const ComposedCell& cell : line.cells) {
        const auto swatch = qhost::EffectiveCellAttribute(table, cell.cell, kCellAttrFillSwatch);
        // The attribute's value is turned into the swatch's UID. No swatch, or one without a
        // colour, leaves the cell unfilled.
        const auto color = swatch
                               ? SwatchColor(table.GetDataBase(), UID(static_cast<uint32>(*swatch)))
                               : std::nullopt;
        if (!color) continue;
        // A cell without a tint counts as 100, which is passed on as 1; 40 would be 0.4.
        const PMReal tint =
            qhost::EffectiveCellAttribute(table, cell.cell, kCellAttrFillTint).value_or(100);
        SetColor(port, *color);
        port.settint(tint / 100, kFalse);
        port.newpath();
        // Cell bounds are measured from the table's corner, so the line's corner is added: a cell
        // at 20, 10 in a line at 50, 100 is filled from 70, 110.
        port.rectpath(line.bounds.Left() + cell.bounds.Left(),
                      line.bounds.Top() + cell.bounds.Top(), cell.bounds.Width(),
                      cell.bounds.Height());
        port.fill();
    }
}

// The rows a table's line shows, top to bottom, and their heights: its part's
// rows as composed, or every row at its set height where the composer did
// not set the rows (vertical stories).
std::vector<std::pair<int32, PMReal>> ShownRows(const ITableModel& table,
                                                const ComposedLine& line) {
    std::vector<std::pair<int32, PMReal>> rows;
    // Rows and heights are paired by index, so the composed values count only when both lists have
    // the same length.
    if (!line.tableRows.empty() && line.rowHeights.size() == line.tableRows.size()) {
        for (size_t i = 0; i < line.tableRows.size(); ++i)
            rows.emplace_back(line.tableRows[i], line.rowHeights[i]);
        return rows;
    }
    for (int32 r = 0; r < table.GetTotalRows(); ++r)
        rows.emplace_back(r, table.GetRowHeight(r));
    return rows;
}

void DrawTableGrid(IGraphicsPort& port, const UIDRef& tableRef, const ComposedLine& line) {
    InterfacePtr<ITableModel> tableModel(tableRef, IID_ITABLEMODEL);
    const ITableModel* table = tableModel.get();
    if (!table || table->GetTotalRows() <= 0 || table->GetTotalCols() <= 0) return;
    // Fills come before the rules; drawn later, they would cover part of the lines.
    FillTableCells(port, tableRef, line);
    const PMReal left = line.bounds.Left(), top = line.bounds.Top();
    port.setgray(0.3);
    port.settint(1, kFalse);
    port.setlinewidth(
        qhost::EffectiveTableAttribute(tableRef, kTableAttrBorderWeight).value_or(0.5));
    port.newpath();
    // Each cell's own edges: a merged cell (a sheet's title across every
    // column) shows no rule of the grid beneath it.
    for (const GridLine& rule : TableGridLines(*table, ShownRows(*table, line))) {
        port.moveto(left + rule.from.X(), top + rule.from.Y());
        port.lineto(left + rule.to.X(), top + rule.to.Y());
    }
    port.stroke();
}

// The text of a table's cells, each cell's lines from the table's corner.
void PaintTableCells(IGraphicsPort& port, TextPainter& painter, const ComposedLine& line) {
    if (line.cells.empty()) return;
    // Cell lines are composed relative to the table's corner; moving the port there lets PaintLine
    // treat them like the frame's own lines.
    port.gsave();
    port.concat(PortMatrix::Translate(line.bounds.Left(), line.bounds.Top()));
    for (const ComposedCell& cell : line.cells)
        for (const ComposedLine& l : cell.lines)
            painter.PaintLine(port, l);
    port.grestore();
}

[[nodiscard]] ErrorCode DrawTextFrame(const UIDRef& item, const ItemDrawContext& context,
                                      const std::shared_ptr<FontLibrary>& fonts) {
    IGraphicsPort& port = context.Port();
    port.gsave();
    port.concat(ToPort(InnerToPasteboardMatrix(item)));
    PaintShape(item, port);
    InterfacePtr<IGraphicFrameData> frameData(item, IID_IGRAPHICFRAMEDATA);
    IDataBase* db = item.GetDataBase();
    InterfacePtr<ITextFrameColumn> column(
        db, frameData ? frameData->GetTextContentUID() : kInvalidUID, IID_ITEXTFRAMECOLUMN);
    // A missing link leaves an index of -1 or no model. The text is then skipped, but the shape
    // has been painted, and anchored items and children are still drawn.
    const int32 frameIndex = column ? column->GetFrameIndex() : -1;
    InterfacePtr<ITextModel> model(db, column ? column->GetStoryUID() : kInvalidUID,
                                   IID_ITEXTMODEL);
    if (model && frameIndex >= 0) {
        InterfacePtr<IComposedLineStrand> lines(static_cast<IComposedLineStrand*>(
            model->QueryStrand(kComposedLineStrandBoss, IID_ICOMPOSEDLINESTRAND)));
        if (lines) {
            // Must come before any line is read, so that the frame shows the story as it now
            // stands.
            lines->Recompose();
            TextPainter painter(db, *model, *fonts);
            InterfacePtr<ITableList> tables(model, IID_ITABLELIST);
            // Only this frame's lines: a long story's other frames cost nothing here.
            const int32 first = compose::FirstLineOfFrame(*lines, frameIndex);
            // When first is negative the loop does not run at all. Lines stand in frame order, so
            // the first line of a later frame ends it.
            for (int32 i = std::max(first, 0); first >= 0 && i < lines->GetLineCount(); ++i) {
                const ComposedLine* line = lines->GetLine(i);
                if (!line) continue;
                if (line->frameIndex > frameIndex) break;
                if (line->frameIndex != frameIndex) continue;
                const bool isTable = line->isTable;
                // Tables come in the order of their anchors in the text.
                const int32 table =
                    isTable ? text::TableOrdinal(*model, compose::TableAnchorOf(*line)) : -1;
                if (!isTable) {
                    painter.PaintLine(port, *line);
                } else if (tables) {
                    // The table's place among the story's anchors picks its model. Fills and grid
                    // go down before the cells' text, which they would otherwise cover.
                    DrawTableGrid(port, UIDRef(db, tables->GetNthModelUID(table)), *line);
                    PaintTableCells(port, painter, *line);
                }
            }
            if (InterfacePtr<IGeometry> shape(item, IID_IGEOMETRY); shape)
                DrawFrameFootnotes(port, *model, *lines, frameIndex, shape->GetInnerBounds());
        }
    }
    // Footnotes are drawn while the frame's matrix still holds; children come after it is gone.
    port.grestore();
    if (ErrorCode e = DrawFrameAnchoredItems(item, context); e != kSuccess) return e;
    return DrawChildren(item, context);
}

[[nodiscard]] ErrorCode DrawChildrenOnly(const UIDRef& item, const ItemDrawContext& context) {
    return DrawChildren(item, context);
}

// ---- screen marks ---------------------------------------------------------

// The default colour of a document's first layer on screen.
constexpr PMReal kEdgeRed = 0.31, kEdgeGreen = 0.6, kEdgeBlue = 1.0;
constexpr PMReal kEdgeWidth = 1;
constexpr PMReal kPortSize = 6;   // a port's side
constexpr PMReal kPortInset = 10; // from the frame's top (in) or bottom (out) corner

// The item's paths, mapped to pasteboard coordinates so that the stroke keeps
// its hairline width whatever the item's scale.
bool BuildPasteboardPath(IGraphicsPort& port, const UIDRef& item) {
    InterfacePtr<IPathGeometry> geometry(item, IID_IPATHGEOMETRY);
    if (!geometry) return false;
    const PMMatrix m = InnerToPasteboardMatrix(item);
    auto at = [&m](const PMPoint& p) { return m.Transform(p); };
    bool any = false;
    port.newpath();
    for (const PMPathData& path : geometry->GetPaths()) {
        const auto& pts = path.points;
        if (pts.Length() == 0) continue;
        any = true;
        const PMPoint first = at(pts[0].GetAnchor());
        port.moveto(first.X(), first.Y());
        const int32 n = pts.Length();
        // The last round, with i equal to n, joins the last point back to the first through i % n:
        // with four points it draws from point 3 to point 0. An open path stops before it. Curves
        // are used throughout; a segment without handles comes out straight.
        for (int32 i = 1; i <= n; ++i) {
            if (i == n && !path.closed) break;
            const PMPathPoint& from = pts[static_cast<std::size_t>(i - 1)];
            const PMPathPoint& to = pts[static_cast<std::size_t>(i % n)];
            const PMPoint a = at(from.GetRightDirPoint()), b = at(to.GetLeftDirPoint()),
                          c = at(to.GetAnchor());
            port.curveto(a.X(), a.Y(), b.X(), b.Y(), c.X(), c.Y());
        }
        if (path.closed) port.closepath();
    }
    return any;
}

void SetEdgeColor(IGraphicsPort& port) {
    port.setrgbcolor(kEdgeRed, kEdgeGreen, kEdgeBlue);
    port.settint(1, kFalse);
    port.setlinewidth(kEdgeWidth);
}

struct Ports {
    PMPoint in, out; // centres, pasteboard coordinates
};

// The in port sits on the left edge near the top, the out port on the right
// edge near the bottom (the other way round for vertical stories).
Ports PortsOf(const UIDRef& frameItem, bool vertical) {
    InterfacePtr<IGeometry> geometry(frameItem, IID_IGEOMETRY);
    const PMRect r = geometry ? geometry->GetInnerBounds() : PMRect();
    const PMMatrix m = InnerToPasteboardMatrix(frameItem);
    // Half the height is the limit, so that neither port runs past the middle of a low frame: at
    // height 12 both stand 6 from their corners, at height 100 they stand 10.
    const PMReal down = std::min(kPortInset, r.Height() / 2);
    if (vertical)
        return {m.Transform(PMPoint(r.Right(), r.Top() + down)),
                m.Transform(PMPoint(r.Left(), r.Bottom() - down))};
    return {m.Transform(PMPoint(r.Left(), r.Top() + down)),
            m.Transform(PMPoint(r.Right(), r.Bottom() - down))};
}

void PortBox(IGraphicsPort& port, const PMPoint& c) {
    port.newpath();
    port.rectpath(c.X() - kPortSize / 2, c.Y() - kPortSize / 2, kPortSize, kPortSize);
}

// An empty port is a hollow square; a threaded one shows an arrow inside; an
// overset out port is red with a plus.
void DrawPort(IGraphicsPort& port, const PMPoint& c, bool threaded, bool overset) {
    // The square is filled white first, which hides the end of the thread line that DrawItemMarks
    // draws before the ports.
    port.setgray(1);
    PortBox(port, c);
    port.fill();
    if (overset)
        port.setrgbcolor(0.9, 0.1, 0.1);
    else
        SetEdgeColor(port);
    port.setlinewidth(kEdgeWidth);
    PortBox(port, c);
    port.stroke();
    // Half the size of the sign inside: 6 / 2 - 1.2 = 1.8. The outline, 1 wide, reaches in to 2.5
    // from the centre, so the sign stays clear of it.
    const PMReal h = kPortSize / 2 - 1.2;
    if (overset) {
        port.newpath();
        port.moveto(c.X() - h, c.Y());
        port.lineto(c.X() + h, c.Y());
        port.moveto(c.X(), c.Y() - h);
        port.lineto(c.X(), c.Y() + h);
        port.stroke();
    } else if (threaded) {
        port.newpath();
        port.moveto(c.X() - h, c.Y() - h);
        port.lineto(c.X() + h, c.Y());
        port.lineto(c.X() - h, c.Y() + h);
        port.closepath();
        port.fill();
    }
}

struct FrameMarks {
    Ports ports;
    bool threadedIn = false, threadedOut = false, overset = false;
    // Set only when threadedOut is true and the next frame's column was found; otherwise it stays
    // empty, which DrawThread checks by its database.
    UIDRef next; // the next frame's page item
};

// Where the text frame item stands in its story's thread.
std::optional<FrameMarks> TextFrameMarks(const UIDRef& item) {
    IDataBase* db = item.GetDataBase();
    InterfacePtr<IGraphicFrameData> data(item, IID_IGRAPHICFRAMEDATA);
    if (!data || !data->IsTextFrame()) return std::nullopt;
    InterfacePtr<ITextFrameColumn> column(db, data->GetTextContentUID(), IID_ITEXTFRAMECOLUMN);
    if (!column) return std::nullopt;
    InterfacePtr<IFrameList> frames(db, column->GetStoryUID(), IID_IFRAMELIST);
    InterfacePtr<IStoryOrientation> orientation(db, column->GetStoryUID(), IID_ISTORYORIENTATION);
    InterfacePtr<ITextModel> model(db, column->GetStoryUID(), IID_ITEXTMODEL);
    FrameMarks marks;
    marks.ports = PortsOf(item, orientation && orientation->GetOrientation() != 0);
    const int32 index = column->GetFrameIndex();
    const int32 count = frames ? frames->GetFrameCount() : 0;
    marks.threadedIn = index > 0;
    marks.threadedOut = index >= 0 && index + 1 < count;
    // Overset is asked only at the end of the thread, since text that does not fit in an earlier
    // frame flows on. With three frames, indexes 0 and 1 are threaded out and only index 2 can be
    // overset.
    if (marks.threadedOut) {
        InterfacePtr<ITextFrameColumn> next(db, frames->GetFrameUID(index + 1),
                                            IID_ITEXTFRAMECOLUMN);
        if (next) marks.next = UIDRef(db, next->GetPageItemUID());
    } else if (model && index >= 0) {
        InterfacePtr<IComposedLineStrand> lines(static_cast<IComposedLineStrand*>(
            model->QueryStrand(kComposedLineStrandBoss, IID_ICOMPOSEDLINESTRAND)));
        marks.overset = lines && lines->IsOverset();
    }
    return marks;
}

void DrawThread(IGraphicsPort& port, const FrameMarks& marks) {
    // Works out all the marks of the next frame just to find its in port. If that item yields
    // none, no line is drawn.
    const auto next = marks.next.GetDataBase() ? TextFrameMarks(marks.next) : std::nullopt;
    if (!next) return;
    SetEdgeColor(port);
    port.newpath();
    port.moveto(marks.ports.out.X(), marks.ports.out.Y());
    port.lineto(next->ports.in.X(), next->ports.in.Y());
    port.stroke();
}

// Under each part of a table that runs on into another frame, a small
// arrow at its foot; red when the rows after it are overset.
void DrawTableContinuations(const UIDRef& item, IGraphicsPort& port) {
    IDataBase* db = item.GetDataBase();
    InterfacePtr<IGraphicFrameData> data(item, IID_IGRAPHICFRAMEDATA);
    InterfacePtr<ITextFrameColumn> column(db, data ? data->GetTextContentUID() : kInvalidUID,
                                          IID_ITEXTFRAMECOLUMN);
    const int32 frameIndex = column ? column->GetFrameIndex() : -1;
    InterfacePtr<ITextModel> model(db, column ? column->GetStoryUID() : kInvalidUID,
                                   IID_ITEXTMODEL);
    if (!model || frameIndex < 0) return;
    InterfacePtr<IComposedLineStrand> lines(static_cast<IComposedLineStrand*>(
        model->QueryStrand(kComposedLineStrandBoss, IID_ICOMPOSEDLINESTRAND)));
    if (!lines) return;
    const PMMatrix m = InnerToPasteboardMatrix(item);
    const int32 first = compose::FirstLineOfFrame(*lines, frameIndex);
    for (int32 i = std::max(first, 0); i < lines->GetLineCount(); ++i) {
        const ComposedLine* line = lines->GetLine(i);
        if (!line || line->frameIndex > frameIndex) break;
        if (line->frameIndex != frameIndex || !line->isTable || !line->tableContinues) continue;
        const ComposedLine* after = lines->GetLine(i + 1);
        // The rows go on only when the very next line is the following part of the table: after
        // part 0 it must be a table line of part 1. Anything else, or no line at all, means that
        // they found no room.
        const bool overset = !after || !after->isTable || after->tablePart != line->tablePart + 1;
        PMReal right = line->bounds.Left();
        for (const ComposedCell& cell : line->cells)
            right = std::max(right, line->bounds.Left() + cell.bounds.Right());
        // With right at 200 and the line's bottom at 100, the tip is at 194, 106 before the
        // matrix. The triangle's base is laid 4.8 above the tip after the matrix, so the arrow
        // keeps its size and points down whatever the item's scale or turn.
        const PMPoint tip =
            m.Transform(PMPoint(right - kPortSize, line->bounds.Bottom() + kPortSize));
        if (overset)
            port.setrgbcolor(0.9, 0.1, 0.1);
        else
            SetEdgeColor(port);
        port.newpath();
        port.moveto(tip.X() - kPortSize / 2, tip.Y() - kPortSize * 0.8);
        port.lineto(tip.X() + kPortSize / 2, tip.Y() - kPortSize * 0.8);
        port.lineto(tip.X(), tip.Y());
        port.closepath();
        port.fill();
    }
}

void DrawItemMarks(const UIDRef& item, IGraphicsPort& port, int32 depth) {
    if (depth > 64) return; // a hierarchy this deep is damaged
    // An anchored item's marks stand where its frame draws it, as below.
    if (PageItemUtils::IsInlineWrapper(item)) return;
    // Set anew for every item, since the one before may have left the port red.
    // DrawFrameColumnGuides also draws with this colour and width, so it must run before the
    // ports.
    SetEdgeColor(port);
    if (BuildPasteboardPath(port, item)) port.stroke();
    if (auto marks = TextFrameMarks(item)) {
        DrawFrameColumnGuides(item, port);
        DrawThread(port, *marks);
        DrawPort(port, marks->ports.in, marks->threadedIn, false);
        DrawPort(port, marks->ports.out, marks->threadedOut, marks->overset);
        DrawTableContinuations(item, port);
        for (const PlacedAnchoredItem& p : PlacedAnchoredItems(item)) {
            port.gsave();
            // The item's marks are worked out from its own matrix, then shifted to where the frame
            // placed it; whatever is nested in the item moves along.
            port.concat(PortMatrix::Translate(p.dx, p.dy));
            DrawItemMarks(p.item, port, depth + 1);
            port.grestore();
        }
    }
    // A group's members have edges of their own; a frame's content does not.
    if (!PageItemUtils::IsGroup(item)) return;
    InterfacePtr<IHierarchy> h(item, IID_IHIERARCHY);
    for (int32 i = 0; h && i < h->GetChildCount(); ++i)
        DrawItemMarks(UIDRef(item.GetDataBase(), h->GetChildUID(i)), port, depth + 1);
}

} // namespace

void DrawScreenMarks(const UIDList& items, IGraphicsPort& port) {
    port.gsave();
    for (int32 i = 0; i < items.Length(); ++i)
        DrawItemMarks(items.GetRef(i), port, 0);
    port.grestore();
}

FontFileFinder ModelFontFinder() {
    // The finder captures nothing and asks FontManager anew at each call. An unknown font, or one
    // without a file path, gives an empty FontFile.
    return [](const std::string& family, const std::string& style) -> FontFile {
        const Font* font = FontManager::Instance().QueryFont(WideString::FromUTF8(family),
                                                             WideString::FromUTF8(style));
        if (!font || font->GetFilePath().empty()) return {};
        return {font->GetFilePath(), 0};
    };
}

void RegisterModelDrawers(PageItemDrawers& drawers) {
    // One font library serves all text frames of this registration. The text drawer's closure
    // shares its ownership, so the library lives on after this function returns, as long as any
    // copy of that drawer.
    auto fonts = std::make_shared<FontLibrary>(ModelFontFinder());
    drawers.Register(kPageItemBoss, DrawPathItem);
    drawers.Register(kSplineItemBoss, DrawSplineItem);
    drawers.Register(kGroupItemBoss, DrawChildrenOnly);
    // Anchored items are drawn by the frames that show their lines.
    drawers.Register(kInlineBoss, [](const UIDRef&, const ItemDrawContext&) { return kSuccess; });
    drawers.Register(kImageItemBoss, DrawPlacedContent);
    drawers.Register(kTextFrameItemBoss,
                     [fonts](const UIDRef& item, const ItemDrawContext& context) {
                         return DrawTextFrame(item, context, fonts);
                     });
}

PageItemDrawers ModelDrawers() {
    PageItemDrawers drawers;
    RegisterModelDrawers(drawers);
    return drawers;
}

} // namespace qhost

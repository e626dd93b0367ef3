// Character patterns on a frame of 20 x 20 characters under a circle, a
// compound "O" (an outline with its counter) and a box over the pasteboard's
// origin: exactly the characters whose glyph centres lie inside a shape take
// that shape's style, as shapely finds on the same flattened outlines; the
// two modes agree, spaces are never styled, bad precisions are refused, and
// the dialog lists the shapes in a stable order under their names.

#include "frame/FrameIDs.h"
#include "frame/ui/SelectableDialogFamily.h"
#include "frame/ui/WidgetUtils.h"
#include "geometry/GeometryServices.h"
#include "geometry/PathFlattening.h"
#include "graphics/GraphicsIDs.h"
#include "graphics/patterns/CharPatternCreation.h"
#include "graphics/patterns/CharPatternShapes.h"
#include "graphics/pie/ListData.h"
#include "host/compose/FontManager.h"
#include "host/model/GeometryUtils.h"
#include "host/model/ModelCommands.h"
#include "host/text/story/IAttributeStrand.h"
#include "host/ui/Dialogs.h"
#include "host/ui/UIDriver.h"
#include "support/ScratchDir.h"
#include "support/TextFixture.h"
#include "toolpanel/ToolDispatch.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <array>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <numbers>

namespace {

using qtest::W;

constexpr double kPi = std::numbers::pi;
const PMRect kFrame(100, 100, 500, 600);

// A closed bézier ellipse of four points, clockwise on the page or not.
PMPathData Ellipse(PMPoint c, double rx, double ry, bool clockwise) {
    const double k = 4.0 / 3 * std::tan(kPi / 8);
    K2Vector<PMPathPoint> p;
    const PMPoint l(c.X() - rx, c.Y()), t(c.X(), c.Y() - ry), r(c.X() + rx, c.Y()),
        b(c.X(), c.Y() + ry);
    p.push_back(PMPathPoint(PMPoint(l.X(), l.Y() + k * ry), l, PMPoint(l.X(), l.Y() - k * ry)));
    p.push_back(PMPathPoint(PMPoint(t.X() - k * rx, t.Y()), t, PMPoint(t.X() + k * rx, t.Y())));
    p.push_back(PMPathPoint(PMPoint(r.X(), r.Y() - k * ry), r, PMPoint(r.X(), r.Y() + k * ry)));
    p.push_back(PMPathPoint(PMPoint(b.X() + k * rx, b.Y()), b, PMPoint(b.X() - k * rx, b.Y())));
    if (!clockwise) {
        K2Vector<PMPathPoint> q;
        for (size_t i = p.size(); i-- > 0;)
            q.push_back(
                PMPathPoint(p[i].GetRightDirPoint(), p[i].GetAnchor(), p[i].GetLeftDirPoint()));
        p = q;
    }
    return PMPathData{p, true};
}

class CharPatternTest : public qtest::TextFixture {
protected:
    void SetUp() override {
        TextFixture::SetUp();
        FixedFontMetrics metrics;
        metrics.ascent = 0.8;
        metrics.descent = 0.2;
        FontManager::Instance().RegisterFont(W("Pattern Test"), W("Regular"), metrics);
        // 20 lines of 20 ideographs, some of them spaces.
        std::string text;
        for (int line = 0; line < 20; ++line)
            for (int k = 0; k < 20; ++k)
                text += (line * 20 + k) % 7 == 3 ? "\u3000" : "字";
        story = t->Story(text);
        const int32 length = t->Model(story)->GetPrimaryStoryThreadSpan();
        t->ApplyAttributes(
            story, 0, length,
            {{kTextAttrFontFamilyBoss, W("Pattern Test")}, {kTextAttrPointSizeBoss, PMReal(20)}},
            kParaAttrStrandBoss); // kept under the character styles
        frame = t->Frame(story, kFrame);
        circle = Item({Ellipse(PMPoint(250, 260), 120, 120, true)}, "Circle");
        letterO = Item(
            {Ellipse(PMPoint(380, 440), 100, 130, true), Ellipse(PMPoint(380, 440), 55, 85, false)},
            "O");
        origin = Item({Ellipse(PMPoint(0, 0), 40, 40, true)}, "");
        ring = b->Style(StyleKind::kCharacter, "RingStyle");
        oStyle = b->Style(StyleKind::kCharacter, "OStyle");
        originStyle = b->Style(StyleKind::kCharacter, "OriginStyle");
        b->Select({circle, frame, letterO, origin}, frame);
    }
    UIDRef Item(std::vector<PMPathData> paths, const char* name) {
        NewPageItemCmd make(kSplineItemBoss, b->SpreadLayer(), std::move(paths),
                            InnerToPasteboardMatrix(b->SpreadLayer()).Inverse());
        EXPECT_EQ(Process(make), kSuccess);
        const UIDRef item = make.GetItemList().GetRef(0);
        if (*name) b->Name(item, name);
        return item;
    }
    UIDList Shapes() const {
        UIDList selection(db);
        for (const UIDRef& r : {circle, frame, letterO, origin})
            selection.Append(r.GetUID());
        return SortPatternShapes(selection, frame);
    }
    UIDList RowStyles() const {
        UIDList styles(db);
        for (UID s : {originStyle, oStyle, ring}) // the shapes' order: origin, O, circle
            styles.Append(s);
        return styles;
    }
    int32 Run(bool oneByOne, PMReal precision = 10) {
        return qtest::InSequence([&] {
            return ApplyCharPattern(frame, Shapes(), RowStyles(), {oneByOne, precision});
        });
    }
    std::vector<UID> CharStyles() const {
        auto model = t->Model(story);
        InterfacePtr<IAttributeStrand> chars(static_cast<IAttributeStrand*>(
            model->QueryStrand(kCharAttrStrandBoss, IID_IATTRIBUTESTRAND)));
        std::vector<UID> out;
        for (int32 i = 0; i < 400; ++i)
            out.push_back(chars->GetStyleUID(i));
        return out;
    }

    UIDRef story, frame, circle, letterO, origin;
    UID ring, oStyle, originStyle;
};

// What shapely says of each glyph centre: the index of the first shape that
// contains it (-1: none), on the outlines the creation flattens.
std::vector<int> ShapelyFirstShape(const nlohmann::json& input, const qtest::ScratchDir& dir) {
    const std::string in = dir.file("input.json"), out = dir.file("output.json");
    std::ofstream(in) << input.dump();
    const std::string script = R"(
import json, sys
from shapely.geometry import Point, Polygon
data = json.load(open(sys.argv[1]))
shapes = []
for rings in data['shapes']:
    polys = [Polygon(r) for r in rings]
    # An outline with its counters: the first ring, the others cut out of it.
    shapes.append(Polygon(rings[0], rings[1:]) if len(rings) > 1 else polys[0])
result = []
for c in data['centres']:
    hit = -1
    if c is not None:
        for k, s in enumerate(shapes):
            if s.contains(Point(c)):
                hit = k
                break
    result.append(hit)
json.dump(result, open(sys.argv[2], 'w'))
)";
    const std::string py = dir.file("check.py");
    std::ofstream(py) << script;
    const std::string command = "/usr/bin/python3 '" + py + "' '" + in + "' '" + out + "'";
    EXPECT_EQ(std::system(command.c_str()), 0) << "python3-shapely is needed: " << command;
    std::ifstream result(out);
    return nlohmann::json::parse(result).get<std::vector<int>>();
}

TEST_F(CharPatternTest, ExactlyTheCharactersWhoseCentresLieInsideAShapeAreStyled) {
    ASSERT_EQ(std::system("/usr/bin/python3 -c 'import shapely' 2>/dev/null"), 0)
        << "python3-shapely is not installed";
    // The centres and outlines as they are before any style changes.
    nlohmann::json input;
    auto model = t->Model(story);
    for (int32 i = 0; i < 400; ++i) {
        const PMRect box = GetCharacterQuad(model.get(), i).GetContainingRect();
        if (box.Width() <= 1e-8 && box.Height() <= 1e-8)
            input["centres"].push_back(nullptr);
        else
            input["centres"].push_back({box.GetCenter().X(), box.GetCenter().Y()});
    }
    const UIDList shapes = Shapes();
    for (int32 k = 0; k < shapes.Length(); ++k) {
        K2Vector<K2Vector<PMPoint>> lists;
        FlattenPathToPoints(shapes.GetRef(k), lists, 1.0 / 10);
        nlohmann::json rings = nlohmann::json::array();
        for (const auto& list : lists) {
            nlohmann::json ring_ = nlohmann::json::array();
            for (const PMPoint& p : list)
                ring_.push_back({p.X(), p.Y()});
            rings.push_back(ring_);
        }
        input["shapes"].push_back(rings);
    }
    qtest::ScratchDir dir;
    const std::vector<int> expected = ShapelyFirstShape(input, dir);
    ASSERT_EQ(expected.size(), 400u);

    const UID none = CharStyles()[0];
    const std::string before = Saved();
    const size_t steps = b->UndoCount();
    ASSERT_EQ(Run(false), 0);
    EXPECT_EQ(b->UndoCount(), steps + 1);
    const std::vector<UID> byRuns = CharStyles();
    const UID styles[] = {originStyle, oStyle, ring};
    int counts[3] = {0, 0, 0};
    for (int32 i = 0; i < 400; ++i) {
        const int k = expected[static_cast<size_t>(i)];
        EXPECT_EQ(byRuns[static_cast<size_t>(i)], k < 0 ? none : styles[k]) << "character " << i;
        if (k >= 0) ++counts[k];
    }
    // The circle and the O both style characters (the O's counter none); the
    // box over the origin holds no glyph centre and styles nothing, not even
    // the spaces, whose empty glyph boxes are centred there.
    EXPECT_EQ(counts[0], 0);
    EXPECT_GT(counts[1], 20);
    EXPECT_GT(counts[2], 60);
    EXPECT_EQ(byRuns[static_cast<size_t>(20 * 14 + 14)], none); // inside the O's counter
    ASSERT_EQ(app->Processor().Undo(db), kSuccess);
    EXPECT_EQ(Saved(), before);

    // One by one, each character measured after the last change, agrees.
    ASSERT_EQ(Run(true), 0);
    EXPECT_EQ(CharStyles(), byRuns);
}

TEST_F(CharPatternTest, PrecisionsOutsideTheFieldAreRefusedAndChangeNothing) {
    const std::string before = Saved();
    for (PMReal bad : {-1.0, 0.0, 1e-9, 1001.0, std::nan("")}) {
        EXPECT_EQ(ApplyCharPattern(frame, Shapes(), RowStyles(), {false, bad}), 1) << bad;
        EXPECT_EQ(Saved(), before);
    }
    EXPECT_EQ(qtest::InformationAlerts().size(), 5u);
    EXPECT_EQ(qtest::InformationAlerts().front(),
              "The precision must be above 0 and at most 1000.");
}

// The dialog from the tool panel's button: one row per shape, the shape in
// front first, each row named by its shape; never-chosen rows style with the
// style their drop-down shows. Without a text frame as key it refuses.
TEST_F(CharPatternTest, TheDialogListsTheShapesInFrontFirstUnderTheirNames) {
    DispatchToolClick(kCharPatternToolID, false, false);
    IDialog* dialog = qhost::ui::FrontDialog();
    ASSERT_TRUE(dialog);
    IControlView* list =
        qhost::ui::FindWidget(dialog->GetDialogPanel(), kCharPatternRowListWidgetID);
    ASSERT_EQ(qhost::ui::TreeRowCount(list), 3);
    std::vector<std::string> labels, numbers;
    for (int32 row = 0; row < 3; ++row) {
        InterfacePtr<IPanelControlData> r(qhost::ui::TreeRow(list, row), IID_IPANELCONTROLDATA);
        labels.push_back(GetWidgetText(r, kCharPatternRowShapeWidgetID).GetPlatformString());
        numbers.push_back(GetWidgetText(r, kCharPatternRowNumberWidgetID).GetPlatformString());
    }
    EXPECT_EQ(labels, (std::vector<std::string>{"Item at -40, -40", "O", "Circle"}));
    EXPECT_EQ(numbers, (std::vector<std::string>{"1", "2", "3"}));
    InterfacePtr<IStyleDropDown> second(
        qhost::ui::FindWidget(qhost::ui::TreeRow(list, 1), kCharPatternRowStyleWidgetID),
        IID_ISTYLEDROPDOWN);
    ASSERT_TRUE(second);
    second->SelectStyle(oStyle, kTrue, kTrue);
    InterfacePtr<IUIDListData> rows(list, IID_IUIDLISTDATA);
    EXPECT_EQ(rows->GetList()[1], oStyle);
    EXPECT_FALSE(rows->GetList()[2].IsValid());
    const size_t steps = b->UndoCount();
    ASSERT_TRUE(qhost::ui::Click(dialog->GetDialogPanel(), kOKButtonWidgetID));
    EXPECT_EQ(b->UndoCount(), steps + 1);
    EXPECT_EQ(app->Processor().UndoSteps(db).back().name.GetPlatformString(), "CharPattern");
    EXPECT_FALSE(dialog->IsOpen());
    // Characters in the circle took the style its row's drop-down showed.
    const UID shown = CharStyles()[static_cast<size_t>(20 * 7 + 7)];
    EXPECT_TRUE(shown.IsValid());
    EXPECT_NE(shown, oStyle);

    b->Select({circle, letterO}, circle);
    DispatchToolClick(kCharPatternToolID, false, false);
    EXPECT_EQ(qtest::InformationAlerts().back(),
              "The key object of the selection must be a text frame.");
    EXPECT_EQ(qhost::ui::FrontDialog(), nullptr);
}

} // namespace

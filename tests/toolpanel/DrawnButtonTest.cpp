// The drawn buttons painted by the host: all five artworks in the normal,
// pointer-over and pressed states, written to test-pictures/drawn-buttons.png
// in the build folder and checked for ink where each artwork and background is.

#include "ToolPanelFixture.h"
#include "host/object/Boss.h"
#include "host/object/ClassRegistry.h"
#include "host/render/DisplayListPort.h"
#include "host/render/Renderer.h"
#include "host/ui/DVControlView.h"
#include "render/RenderTestSupport.h"
#include "support/PlugInNumbers.h"

#include <algorithm>
#include <filesystem>

namespace {

using namespace qhost::ui;

// The pitch is the side plus a gap of 10 points, so neighbouring buttons do not touch and their
// edges can be probed separately.
constexpr PMReal kSide = 64, kPitch = 74, kMargin = 10;
constexpr PMReal kResolution = 144; // two pixels a point
constexpr RsrcID kSheetResource = 99001;

// One place to check inside an artwork's square, with the colour expected there in all three
// states.
struct Probe {
    uint32 artwork;
    // Fractions of the square's side, measured from its top left corner, so 0.5, 0.5 is the
    // centre.
    PMReal u, v;
    int r, g, b; // the colour painted there
};

// Sets up the button sheet as a view resource, brings buttons into a state by sending them events,
// and renders the sheet through a display list into a PNG file. A test must define the resource
// before creating the view from it, and set the states before rendering.
class DrawnButtonTest : public qtest::ToolPanelFixture {
protected:
    // A panel of drawn buttons: artwork `a` in column a, state s in row s.
    static void DefineSheet() {
        nlohmann::json children = nlohmann::json::array();
        for (int s = 0; s < 3; ++s)
            for (int a = 0; a < 5; ++a) {
                const PMReal x = kMargin + a * kPitch, y = kMargin + s * kPitch;
                // The widget number must agree with Button(): state 2 and artwork 3 give 0x3700 +
                // 13 in both. The "int" value selects the artwork.
                children.push_back({{"class", "kQuorvaneDrawnButtonBoss"},
                                    {"widget", "P+" + std::to_string(0x3700 + s * 5 + a)},
                                    {"int", a},
                                    {"frame", {x, y, x + kSide, y + kSide}}});
            }
        // The frame leaves the same margin on all four sides: 380 points wide and 232 high for
        // five columns and three rows.
        nlohmann::json view = {
            {"resource", kSheetResource},
            {"class", "kPanelWidgetBoss"},
            {"frame", {0, 0, 2 * kMargin + 4 * kPitch + kSide, 2 * kMargin + 2 * kPitch + kSide}},
            {"children", children}};
        std::string error;
        qhost::ResourceSectionHandlers()["views"](nlohmann::json::array({view}), error);
    }
    static WidgetID Button(int state, int artwork) {
        return WidgetID(QuorvaneID(0x3700 + state * 5 + artwork));
    }
    // Pointer over the button (1) or the left button held down on it (2).
    static void PutInState(IControlView* button, int state) {
        // State 2 also passes through here, so a press is preceded by the pointer moving on to the
        // button. State 0 sends no event at all.
        if (state >= 1) {
            IEvent move(IEvent::kMouseMove);
            DispatchEvent(button, &move);
        }
        if (state == 2) {
            IEvent down(IEvent::kLButtonDn);
            DispatchEvent(button, &down);
        }
    }
    static std::string Render(IControlView* sheet, const std::string& path) {
        DisplayListPort port;
        // Three rows of five buttons make 15; the enclosing panel is not counted.
        EXPECT_EQ(DrawWidgetTree(sheet, port), 15);
        qhost::RenderOptions options;
        // The page has the size of the sheet's frame in points, so a position on the sheet maps to
        // a pixel by the resolution alone.
        options.width = sheet->GetFrame().Width();
        options.height = sheet->GetFrame().Height();
        options.resolution = kResolution;
        EXPECT_EQ(qhost::RenderDisplayList(port.GetDisplayList(), options, path), kSuccess);
        return path;
    }
};

TEST_F(DrawnButtonTest, AllArtworksInEveryStateHaveInkWhereTheirArtworkIs) {
    DefineSheet();
    InterfacePtr<IControlView> sheet(CreateViewFromResource(kSheetResource));
    ASSERT_TRUE(sheet);
    for (int s = 0; s < 3; ++s)
        for (int a = 0; a < 5; ++a) {
            IControlView* button = FindWidget(sheet, Button(s, a));
            ASSERT_TRUE(button);
            // The events go straight to one button, which must keep its state while the others are
            // set, because a single picture is taken of all fifteen.
            PutInState(button, s);
        }
    const std::filesystem::path out = std::filesystem::path(QUORVANE_BINARY_DIR) / "test-pictures";
    // Succeeds as well when the folder is left from an earlier run.
    std::filesystem::create_directories(out);
    rtest::PngImage image(Render(sheet, (out / "drawn-buttons.png").string()));
    ASSERT_TRUE(image.Ok());

    // Turns a place in an artwork into a pixel of the sheet. For state 1, artwork 3 at 0.5, 0.42
    // the point is 264, 110.88, which at two pixels a point is pixel 528, 221 after the fraction
    // is cut off.
    const auto pixel = [&](int state, uint32 artwork, PMReal u, PMReal v) {
        const PMReal x = kMargin + artwork * kPitch + u * kSide,
                     y = kMargin + state * kPitch + v * kSide;
        return image.At(int(x * kResolution / 72), int(y * kResolution / 72));
    };
    // Solid places of each artwork: ring, black disc and wave of the emblem;
    // lid and bow of the gift; cover edge and head of the address book;
    // bubble edge and text line; arrow band and middle row of the list.
    const std::vector<Probe> artworkInk = {
        {0, 0.5, 0.096, 255, 54, 0},    {0, 0.5, 0.25, 0, 0, 0},
        {0, 0.5, 0.515, 255, 54, 0},    {1, 0.26, 0.38, 102, 102, 102},
        {1, 0.31, 0.15, 102, 102, 102}, {1, 0.30, 0.70, 102, 102, 102},
        {2, 0.21, 0.5, 102, 102, 102},  {2, 0.53, 0.38, 102, 102, 102},
        {2, 0.53, 0.65, 102, 102, 102}, {3, 0.5, 0.19, 102, 102, 102},
        {3, 0.5, 0.36, 102, 102, 102},  {3, 0.32, 0.78, 102, 102, 102},
        {4, 0.5, 0.135, 102, 102, 102}, {4, 0.5, 0.865, 102, 102, 102},
        {4, 0.5, 0.5, 102, 102, 102},
    };
    // The expected ink does not depend on the state: hovering and pressing change the background,
    // not the artwork's colours. A channel may differ by up to 3 levels.
    for (int s = 0; s < 3; ++s)
        for (const Probe& p : artworkInk) {
            const rtest::Pixel px = pixel(s, p.artwork, p.u, p.v);
            EXPECT_NEAR(px.r, p.r, 3)
                << "state " << s << " artwork " << p.artwork << " at " << p.u << "," << p.v;
            EXPECT_NEAR(px.g, p.g, 3) << "state " << s << " artwork " << p.artwork;
            EXPECT_NEAR(px.b, p.b, 3) << "state " << s << " artwork " << p.artwork;
        }
    // Between the artwork's parts: white in the normal state, the hover or
    // pressed grey behind the button otherwise; beyond the rounded corner,
    // white in every state.
    const int background[3] = {255, 51, 128};
    // Indexed by state. The backgrounds are neutral greys, so testing a single channel is enough
    // below.
    for (int s = 0; s < 3; ++s)
        for (uint32 a = 0; a < 5; ++a) {
            // Close to the left edge at half height, where the background reaches but no artwork
            // does.
            EXPECT_NEAR(pixel(s, a, 0.03, 0.5).r, background[s], 3)
                << "state " << s << " art " << a;
            // Close to the bottom edge in the middle, again outside the artwork.
            EXPECT_NEAR(pixel(s, a, 0.5, 0.98).g, background[s], 3)
                << "state " << s << " art " << a;
            // Less than one point from the corner in both directions, so the rounding leaves it
            // outside the background. It must be exactly white, with no tolerance.
            EXPECT_EQ(pixel(s, a, 0.01, 0.01).g, 255) << "state " << s << " art " << a;
        }
    // The bubble is drawn as an outline with lines in it: between the lines the background shows
    // through, white or the hover grey.
    EXPECT_NEAR(pixel(0, 3, 0.5, 0.42).r, 255, 3) << "inside the bubble";
    EXPECT_NEAR(pixel(1, 3, 0.5, 0.42).r, 51, 3) << "inside the bubble, pointer over";
}

TEST_F(DrawnButtonTest, TheArtworkSquareIsTheShorterSideFromTheTopLeft) {
    // Frames wider or higher than a square leave the strip beyond it unpainted;
    // an artwork index outside 0..4 paints only the background.
    nlohmann::json view = {{"resource", kSheetResource + 1},
                           {"class", "kPanelWidgetBoss"},
                           {"frame", {0, 0, 200, 100}},
                           {"children",
                            {{{"class", "kQuorvaneDrawnButtonBoss"},
                              {"widget", "P+0x3710"},
                              {"int", 3},
                              {"frame", {10, 10, 50, 40}}},
                             {{"class", "kQuorvaneDrawnButtonBoss"},
                              {"widget", "P+0x3711"},
                              {"int", 3},
                              {"frame", {60, 10, 90, 50}}},
                             {{"class", "kQuorvaneDrawnButtonBoss"},
                              {"widget", "P+0x3712"},
                              {"int", 7},
                              {"frame", {100, 10, 140, 50}}},
                             {{"class", "kQuorvaneDrawnButtonBoss"},
                              {"widget", "P+0x3713"},
                              {"int", -1},
                              {"frame", {150, 10, 190, 50}}}}}};
    std::string error;
    qhost::ResourceSectionHandlers()["views"](nlohmann::json::array({view}), error);
    InterfacePtr<IControlView> sheet(CreateViewFromResource(kSheetResource + 1));
    ASSERT_TRUE(sheet);
    // The button 0x3713 is left out and stays in the normal state, which has no background to
    // paint. The other three are pressed, so their background counts as ink.
    for (uint32 id : {0x3710u, 0x3711u, 0x3712u})
        PutInState(FindWidget(sheet, WidgetID(QuorvaneID(id))), 2);
    rtest::ScratchFolder folder;
    DisplayListPort port;
    DrawWidgetTree(sheet, port);
    qhost::RenderOptions options;
    // No resolution is set here, and the checks below use frame coordinates directly as pixels, so
    // they rely on a default of one pixel a point.
    options.width = 200;
    options.height = 100;
    ASSERT_EQ(qhost::RenderDisplayList(port.GetDisplayList(), options, folder.File("s.png")),
              kSuccess);
    rtest::PngImage image(folder.File("s.png"));
    // The square has 900 pixels. Requiring more than 700 shows that it is mostly filled while
    // leaving room for the rounded corners.
    EXPECT_GT(image.InkIn(10, 10, 40, 40), 700) << "the 30 by 30 square";
    // The frame is 40 wide and 30 high, so the square ends at x = 40. Counting starts one pixel
    // further on, clear of the square's edge.
    EXPECT_EQ(image.InkIn(41, 10, 50, 40), 0) << "the strip right of it";
    EXPECT_GT(image.InkIn(60, 10, 90, 40), 700);
    // Here the frame is 30 wide and 40 high, so the square ends at y = 40 and the strip lies below
    // it.
    EXPECT_EQ(image.InkIn(60, 41, 90, 50), 0) << "the strip below it";
    // The middle of the button with artwork index 7. Its background is painted although the index
    // selects no artwork.
    EXPECT_EQ(image.At(120, 30).r, 128) << "pressed background, no artwork";
    EXPECT_EQ(image.InkIn(150, 10, 190, 50), 0) << "no state, no artwork";
}

TEST_F(DrawnButtonTest, WithoutAButtonStateNothingIsPaintedAndNoClickIsSent) {
    // Apart from its ID and name, this class differs from 0x3F11 further down in one point: it has
    // no IID_IBUTTONSTATE. The two halves of the test can therefore be compared directly.
    EXPECT_EQ(app->Model().classes.Define({ClassID(QuorvaneID(0x3F10)),
                                           kDrawnButtonWidgetBoss,
                                           "kTestStatelessDrawnButtonBoss",
                                           {{IID_ICONTROLVIEW, kVuskWidgetControlViewImpl},
                                            {IID_IEVENTHANDLER, kButtonHandlerImpl}}}),
              kSuccess);
    InterfacePtr<IControlView> button(static_cast<IControlView*>(
        CreateObject(app->Model(), ClassID(QuorvaneID(0x3F10)), IID_ICONTROLVIEW)));
    ASSERT_TRUE(button);
    button->SetKind("drawn-button");
    button->SetFrame({0, 0, 40, 40}, kFalse);
    // A valid artwork index, so the lack of fills cannot be put down to an artwork that does not
    // exist.
    InterfacePtr<IIntData>(button, IID_IINTDATA)->Set(1);
    DisplayListPort port;
    DrawWidgetTree(button, port);
    const auto& ops = port.GetDisplayList().ops;
    // Looks for fills alone; other operations may be in the list.
    EXPECT_TRUE(std::none_of(ops.begin(), ops.end(), [](const qhost::DrawOp& o) {
        return std::holds_alternative<qhost::op::Fill>(o);
    })) << "nothing filled, not even the artwork";
    // Every event still counts as handled; a release sends no click.
    auto counter = MakeMessageCounter();
    InterfacePtr<ISubject> subject(button, IID_ISUBJECT);
    subject->AttachObserver(counter, IID_IBOOLEANCONTROLDATA);
    // A complete click, from the pointer's arrival to the release, so a click message would have
    // had its chance.
    for (IEvent::EventType type : {IEvent::kMouseMove, IEvent::kLButtonDn, IEvent::kLButtonUp}) {
        IEvent e(type);
        EXPECT_TRUE(DispatchEvent(button, &e));
    }
    EXPECT_EQ(counter->Count(kTrueStateMessage), 0);
    // The same button with a state sends one click per release.
    EXPECT_EQ(app->Model().classes.Define({ClassID(QuorvaneID(0x3F11)),
                                           kDrawnButtonWidgetBoss,
                                           "kTestDrawnButtonBoss",
                                           {{IID_ICONTROLVIEW, kVuskWidgetControlViewImpl},
                                            {IID_IEVENTHANDLER, kButtonHandlerImpl},
                                            {IID_IBUTTONSTATE, kIntDataImpl}}}),
              kSuccess);
    InterfacePtr<IControlView> stateful(static_cast<IControlView*>(
        CreateObject(app->Model(), ClassID(QuorvaneID(0x3F11)), IID_ICONTROLVIEW)));
    InterfacePtr<ISubject> statefulSubject(stateful, IID_ISUBJECT);
    statefulSubject->AttachObserver(counter, IID_IBOOLEANCONTROLDATA);
    // Two releases without a move or a press before them. The counter is the one used above and
    // still stands at 0, so the 2 expected below comes from this button.
    for (IEvent::EventType type : {IEvent::kLButtonUp, IEvent::kLButtonUp}) {
        IEvent e(type);
        EXPECT_TRUE(DispatchEvent(stateful, &e));
    }
    EXPECT_EQ(counter->Count(kTrueStateMessage), 2) << "no button-down needed, no click count";
    // The counter is attached to both subjects and is taken off each of them while they still
    // exist.
    statefulSubject->DetachObserver(counter, IID_IBOOLEANCONTROLDATA);
    subject->DetachObserver(counter, IID_IBOOLEANCONTROLDATA);
}

TEST_F(DrawnButtonTest, ADisabledDrawnButtonShowsThePointerButSendsNoClick) {
    OpenHub();
    IControlView* shop = FindWidget(hubDialog->GetDialogPanel(), kHubShopButtonWidgetID);
    ASSERT_TRUE(shop);
    shop->Disable(kTrue);
    // The events are handled although the button is disabled; what is held back is the click, and
    // with it the web page.
    for (IEvent::EventType type : {IEvent::kMouseMove, IEvent::kLButtonDn, IEvent::kLButtonUp}) {
        IEvent e(type);
        EXPECT_TRUE(DispatchEvent(shop, &e));
    }
    // After the release the state is back at pointer over, not at normal, because the pointer has
    // not moved away.
    EXPECT_EQ(InterfacePtr<IIntData>(shop, IID_IBUTTONSTATE)->Get(), 1);
    EXPECT_TRUE(qhost::RequestedWebPages().empty());
    shop->Enable(kTrue, kTrue);
    ASSERT_TRUE(Click(hubDialog->GetDialogPanel(), kHubShopButtonWidgetID));
    // One request in total: the enabled click made it, and the release on the disabled button
    // added none.
    EXPECT_EQ(qhost::RequestedWebPages().size(), 1u);
    EXPECT_EQ(InterfacePtr<IIntData>(shop, IID_IBUTTONSTATE)->Get(), 0) << "the pointer left";
}

} // namespace

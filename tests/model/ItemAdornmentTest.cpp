// Adornments of page items: ensured once per class and order, drawn with the
// item under or over it by their draw order, saved with the document and
// undone with it; an item that already has one is only drawn again.

#include "graphics/GraphicsServices.h"
#include "host/model/LayoutInterfaces.h"
#include "host/model/PageItemInterfaces.h"
#include "host/object/Boss.h"
#include "host/object/ImplementationRegistry.h"
#include "host/object/InterfacePtr.h"
#include "host/object/ObjectModel.h"
#include "host/render/DisplayListPort.h"
#include "host/render/IAdornmentShape.h"
#include "host/render/ModelDrawers.h"
#include "support/ModelFixture.h"

namespace {

constexpr ClassID kMarkAdornmentBoss = 0x7F0100;
constexpr ImplementationID kMarkAdornmentImpl = 0x7F0100;
constexpr ClassID kShapelessAdornmentBoss = 0x7F0101;

// Draws a grey square of 5 points at the item's pasteboard origin.
class MarkAdornment : public IAdornmentShape {
public:
    void DrawAdornment(const UIDRef&, IGraphicsPort& port) override {
        port.setgray(0.5);
        port.rectpath(0, 0, 5, 5);
        port.fill();
    }
};

class ItemAdornmentTest : public qtest::ModelFixture {
protected:
    void SetUp() override {
        ModelFixture::SetUp();
        EXPECT_EQ(app->Model().implementations.Register(
                      0x7F0000, qhost::MakeRecord<MarkAdornment>(kMarkAdornmentImpl, false)),
                  kSuccess);
        EXPECT_EQ(app->Model().classes.Define({kMarkAdornmentBoss,
                                               {},
                                               "kMarkAdornmentBoss",
                                               {{IID_IADORNMENTSHAPE, kMarkAdornmentImpl}}}),
                  kSuccess);
        EXPECT_EQ(app->Model().classes.Define(
                      {kShapelessAdornmentBoss, {}, "kShapelessAdornmentBoss", {}}),
                  kSuccess);
    }
    InterfacePtr<ILayoutView> View() { return InterfacePtr<ILayoutView>(doc, IID_ILAYOUTVIEW); }
    InterfacePtr<IPageItemAdornmentList> Adornments(const UIDRef& item) {
        return InterfacePtr<IPageItemAdornmentList>(item, IID_IPAGEITEMADORNMENTLIST);
    }
    // Where, among the item's operations, the adornment's grey fill comes:
    // -1 when it is not drawn.
    struct Drawn {
        int32 mark = -1, shape = -1;
    };
    Drawn Draw(const UIDRef& item) {
        DisplayListPort port;
        EXPECT_EQ(qhost::ModelDrawers().Draw(item, port), kSuccess);
        const auto& ops = port.GetDisplayList().ops;
        Drawn d;
        for (int32 i = 0; i < static_cast<int32>(ops.size()); ++i) {
            if (const auto* c = std::get_if<qhost::op::SetColor>(&ops[static_cast<size_t>(i)]);
                c && c->color == qhost::PortColor::Gray(0.5))
                d.mark = i;
            // The item's drawer places its shape by its matrix; the mark does not.
            if (std::holds_alternative<qhost::op::Concat>(ops[static_cast<size_t>(i)]) &&
                d.shape < 0)
                d.shape = i;
        }
        return d;
    }
    size_t Steps() { return app->Processor().UndoSteps(db).size(); }
    // A rectangle without the adornment the plug-in gives every new one (the
    // word cloud's, which draws nothing until a cloud is stored), and a view
    // that has drawn it: only what a test adds is there.
    UIDRef BareRect(const PMRect& r) {
        const UIDRef item = b->Rect(r);
        qtest::InSequence([&] {
            Adornments(item)->Remove(kWordCloudAdornmentBoss);
            return 0;
        });
        View()->Validate();
        return item;
    }
};

TEST_F(ItemAdornmentTest, EnsureAddsOnceThenOnlyRedraws) {
    const UIDRef a = BareRect(PMRect(0, 0, 50, 50));
    const UIDRef c = BareRect(PMRect(100, 0, 150, 50));
    const std::string bare = Saved();
    EXPECT_EQ(Draw(a).mark, -1);

    const auto steps = Steps();
    ASSERT_EQ(EnsureItemAdornment(UIDList(a), kMarkAdornmentBoss, 4096), kSuccess);
    EXPECT_EQ(Steps(), steps + 1);
    EXPECT_EQ(app->Processor().UndoSteps(db).back().name, PMString("Add Adornment"));
    EXPECT_EQ(Adornments(a)->GetAdornments(4096), K2Vector<ClassID>{kMarkAdornmentBoss});
    EXPECT_EQ(Adornments(c)->GetCount(), 0);
    EXPECT_EQ(View()->GetFullRedrawCount(), 1);
    EXPECT_TRUE(View()->GetInvalidItems().empty());
    // Order 4096 is over the item: after its shape.
    const Drawn over = Draw(a);
    ASSERT_GE(over.shape, 0);
    EXPECT_GT(over.mark, over.shape);

    // Again: nothing is added, the item is drawn again through its parent.
    View()->Validate();
    const std::string once = Saved();
    ASSERT_EQ(EnsureItemAdornment(UIDList(a), kMarkAdornmentBoss, 4096), kSuccess);
    EXPECT_EQ(Steps(), steps + 1);
    EXPECT_EQ(Saved(), once);
    EXPECT_EQ(View()->GetInvalidItems(), K2Vector<UID>{a.GetUID()});
    EXPECT_EQ(View()->GetFullRedrawCount(), 1);

    // Saved and loaded with the item; undone with its step.
    auto loaded = qhost::ParseDataBase(once, "document", app->Model(), nullptr);
    ASSERT_TRUE(loaded.db) << loaded.error;
    EXPECT_EQ(qhost::SerializeDataBase(*loaded.db, "document"), once);
    ASSERT_EQ(app->Processor().Undo(db), kSuccess);
    EXPECT_EQ(Saved(), bare);
    EXPECT_EQ(Draw(a).mark, -1);
}

TEST_F(ItemAdornmentTest, DrawOrderPutsTheAdornmentUnderOrOverTheItem) {
    const UIDRef low = BareRect(PMRect(0, 0, 50, 50));
    const UIDRef both = BareRect(PMRect(100, 0, 150, 50));
    ASSERT_EQ(EnsureItemAdornment(UIDList(low), kMarkAdornmentBoss, 100), kSuccess);
    const Drawn under = Draw(low);
    ASSERT_GE(under.mark, 0);
    ASSERT_GE(under.shape, 0);
    EXPECT_LT(under.mark, under.shape);
    // A class that draws nothing is carried and passed over when drawing;
    // a second order for the same class moves it rather than doubling it.
    ASSERT_EQ(EnsureItemAdornment(UIDList(both), kShapelessAdornmentBoss, 4096), kSuccess);
    ASSERT_EQ(EnsureItemAdornment(UIDList(both), kMarkAdornmentBoss, 100), kSuccess);
    ASSERT_EQ(EnsureItemAdornment(UIDList(both), kMarkAdornmentBoss, 4096), kSuccess);
    EXPECT_EQ(Adornments(both)->GetCount(), 2);
    EXPECT_EQ(Adornments(both)->GetAdornments(100).Length(), 0);
    const Drawn over = Draw(both);
    EXPECT_GT(over.mark, over.shape);
}

TEST_F(ItemAdornmentTest, AnUnknownClassIsRefusedAndChangesNothing) {
    const UIDRef a = BareRect(PMRect(0, 0, 50, 50));
    const std::string before = Saved();
    const auto steps = Steps();
    EXPECT_NE(EnsureItemAdornment(UIDList(a), ClassID(0x7F01FF), 4096), kSuccess);
    EXPECT_EQ(Saved(), before);
    EXPECT_EQ(Adornments(a)->GetCount(), 0);
    EXPECT_EQ(Steps(), steps);
}

} // namespace

// The document responder as the session signals it: registered for its four
// signals, fonts copied beside the base path after a save (never replacing a
// file, never anywhere with an empty base path), and page-item signals.

#include "frame/observer/DocumentResponder.h"
#include "adornments/AdornmentsIDs.h"
#include "host/compose/FontManager.h"
#include "host/model/Place.h"
#include "host/model/StyleInterfaces.h"
#include "host/model/WorkspaceObjects.h"
#include "host/object/ObjectModel.h"
#include "host/session/Signals.h"
#include "host/text/story/Attributes.h"
#include "support/ScratchDir.h"
#include "support/TextFixture.h"

#include <filesystem>
#include <fstream>

namespace {

namespace fs = std::filesystem;

class DocumentResponderTest : public qtest::TextFixture {
protected:
    void SetUp() override { TextFixture::SetUp(); }
    void TearDown() override {
        DocumentFontsBasePath() = PMString("", PMString::kDontTranslateDuringCall);
        TextFixture::TearDown();
    }
    // A story set in an installed font; its file, or empty when there is none.
    std::string StoryInInstalledFont() {
        const WideString family = qtest::W("DejaVu Sans"), style = qtest::W("Book");
        const Font* font = FontManager::Instance().QueryFont(family, style);
        if (!font || font->GetFilePath().empty()) return {};
        UIDRef story = t->Story("text\r");
        t->ApplyAttributes(
            story, 0, 4,
            AttributeBossList{{kTextAttrFontFamilyBoss, family}, {kTextAttrFontStyleBoss, style}});
        return font->GetFilePath();
    }
    qtest::ScratchDir scratch;
    fs::path dir = scratch.path();
};

TEST_F(DocumentResponderTest, SavingCopiesTheFontsIntoDocumentFontsOnce) {
    const std::string fontFile = StoryInInstalledFont();
    ASSERT_FALSE(fontFile.empty()) << "no DejaVu Sans installed (fonts-dejavu-core, scripts/setup)";
    DocumentFontsBasePath() =
        PMString((dir / "base.indd").string(), PMString::kDontTranslateDuringCall);
    ASSERT_EQ(app->SaveDocument(doc, (dir / "doc.json").string()), kSuccess);
    const fs::path copied = dir / "Document fonts" / fs::path(fontFile).filename();
    ASSERT_TRUE(fs::exists(copied));
    EXPECT_EQ(fs::file_size(copied), fs::file_size(fontFile));

    // A file already there is kept as it is.
    std::ofstream(copied, std::ios::trunc) << "mine";
    ASSERT_EQ(app->SaveDocument(doc, (dir / "doc.json").string()), kSuccess);
    EXPECT_EQ(fs::file_size(copied), 4u);
}

TEST_F(DocumentResponderTest, NoBasePathOrNoParentFolderCopiesNothing) {
    const std::string fontFile = StoryInInstalledFont();
    const fs::path cwd = fs::current_path();
    fs::current_path(dir);
    for (const char* base : {"", "base.indd", "missing/folder/base.indd"}) {
        DocumentFontsBasePath() = PMString(base, PMString::kDontTranslateDuringCall);
        EXPECT_EQ(app->SaveDocument(doc, (dir / "doc.json").string()), kSuccess);
        EXPECT_FALSE(fs::exists(dir / "Document fonts")) << base;
        EXPECT_FALSE(fs::exists(dir / "missing")) << base;
    }
    fs::current_path(cwd);
    (void)fontFile;
}

TEST_F(DocumentResponderTest, RespondsToItsFourSignalsAndLeavesDocumentsUnchanged) {
    for (ServiceID service :
         {kAfterNewDocSignalResponderService, kAfterOpenDocSignalResponderService,
          kAfterSaveDocSignalResponderService, kNewPageItemSignalResponderService})
        EXPECT_EQ(qhost::SignalResponders(service, doc->GetDocWorkSpace()), 1) << service.Get();
    EXPECT_EQ(qhost::SignalResponders(ServiceID(12345), doc->GetDocWorkSpace()), 0);

    // A new document is signalled and still counts as unchanged afterwards.
    IDocument* fresh = app->NewDocument("fresh");
    EXPECT_FALSE(fresh->IsModified());
    // A page item without word-cloud data: nothing happens to it.
    const auto steps = b->UndoCount();
    UIDRef item = b->Rect(PMRect(0, 0, 10, 10));
    EXPECT_EQ(
        qhost::SignalResponders(kNewPageItemSignalResponderService, doc->GetDocWorkSpace(), item),
        1);
    EXPECT_EQ(b->UndoCount(), steps + 1); // the rectangle's own step only
}

constexpr ClassID kPerDocumentClasses[] = {kBGStrokesAttrBoss, kBGStrokesColorAttrBoss,
                                           kBGStrokesWSAttrBoss, kBGStrokesTintAttrBoss,
                                           kTestGGAttrBoss};

// The per-document classes as the plug-in's attribute classes will define them.
void DefinePerDocumentClasses(const ObjectModel& model) {
    auto& classes = const_cast<ObjectModel&>(model).classes;
    for (ClassID cls : kPerDocumentClasses) {
        if (!classes.Find(cls)) {
            EXPECT_EQ(classes.Define(
                          {cls, kInvalidClass, "", {{IID_IATTRBOOLVALUE, kAttrBoolValueImpl}}}),
                      kSuccess);
        }
    }
}

bool ListsEveryPerDocumentObject(IDocument* document) {
    const UIDRef workspace = document->GetDocWorkSpace();
    InterfacePtr<IStyleGroupManager> holder(workspace, IID_IPARASTYLEGROUPMANAGER);
    if (!holder) return false;
    InterfacePtr<IObjectList> list(workspace.GetDataBase(), holder->GetRootStyleUID(),
                                   IID_IOBJECTLIST);
    if (!list) return false;
    for (ClassID cls : kPerDocumentClasses)
        if (!list->FindByClass(cls)) return false;
    return true;
}

// The objects come with the document: no step of the user's history adds
// them, so no Undo can take one away, on a new document as on an opened one.
TEST_F(DocumentResponderTest, PerDocumentObjectsComeWithoutAnUndoStep) {
    DefinePerDocumentClasses(app->Model());
    IDocument* fresh = app->NewDocument("fresh");
    ASSERT_TRUE(fresh);
    IDataBase* freshDb = fresh->GetDocDataBase();
    EXPECT_TRUE(ListsEveryPerDocumentObject(fresh));
    EXPECT_TRUE(app->Processor().UndoSteps(freshDb).empty());
    EXPECT_FALSE(fresh->IsModified());
    EXPECT_NE(app->Processor().Undo(freshDb), kSuccess); // nothing to undo
    EXPECT_TRUE(ListsEveryPerDocumentObject(fresh));

    // A document saved before the classes existed gets them when opened.
    const std::string path = (dir / "older.json").string();
    ASSERT_EQ(app->SaveDocument(doc, path), kSuccess);
    IDocument* opened = app->OpenDocument(path);
    ASSERT_TRUE(opened);
    EXPECT_TRUE(ListsEveryPerDocumentObject(opened));
    EXPECT_TRUE(app->Processor().UndoSteps(opened->GetDocDataBase()).empty());
    EXPECT_FALSE(opened->IsModified());
}

} // namespace

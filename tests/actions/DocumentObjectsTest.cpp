// The document responder's per-document objects (the plug-in's attributes
// listed on the root paragraph style, each once, without making the document
// count as changed) and the fonts it collects through styles.

#include "adornments/AdornmentsIDs.h"
#include "frame/observer/DocumentResponder.h"
#include "host/compose/FontManager.h"
#include "host/model/ModelCommands.h"
#include "host/model/WorkspaceObjects.h"
#include "host/object/Boss.h"
#include "host/object/IDataBase.h"
#include "host/session/Signals.h"
#include "support/PlugInNumbers.h"
#include "support/TextFixture.h"

namespace {

// The five per-document classes with the value each lists by default (style
// attributes keep booleans and UIDs as reals).
struct PerDocumentClass {
    ClassID cls;
    // The interface under which the class keeps its value. DefineClasses uses it as the key into
    // kValueImpls, so a row naming another interface needs an entry there too.
    PMIID value;
    // Compared with the listed value by equality, so the variant has to match as well as the
    // content: a real for four of the rows and a string for kBGStrokesWSAttrBoss.
    AttrValue expected;
};
const std::vector<PerDocumentClass> kClasses = {
    {kBGStrokesAttrBoss, IID_IATTRBOOLVALUE, AttrValue(PMReal(0))},
    {kBGStrokesColorAttrBoss, IID_IATTRUIDVALUE, AttrValue(PMReal(0))},
    {kBGStrokesWSAttrBoss, IID_IATTRSTRINGVALUE, AttrValue(WideString())},
    {kBGStrokesTintAttrBoss, IID_IATTRREALVALUE, AttrValue(PMReal(0))},
    {kTestGGAttrBoss, IID_IATTRBOOLVALUE, AttrValue(PMReal(0))},
};
// Read through at(), which throws for an absent key, so each interface named in kClasses must
// appear here.
const std::map<PMIID, ImplementationID> kValueImpls = {{IID_IATTRBOOLVALUE, kAttrBoolValueImpl},
                                                       {IID_IATTRUIDVALUE, kAttrUIDValueImpl},
                                                       {IID_IATTRSTRINGVALUE, kAttrStringValueImpl},
                                                       {IID_IATTRREALVALUE, kAttrRealValueImpl}};

// Classes the plug-in does not define.
ClassID TestClass(uint32 n) {
    return ClassID(QuorvaneID(n));
}

class DocumentObjectsTest : public qtest::TextFixture {
protected:
    // The attribute classes, as the adornments' resources define them.
    void DefineClasses() {
        for (const auto& c : kClasses) {
            // Lets a test call this whether or not the model already defines some of the classes.
            // The assertion below leaves only this helper when it fails; the calling test carries
            // on.
            if (app->Model().classes.Find(c.cls)) continue;
            ASSERT_EQ(app->Model().classes.Define(
                          {c.cls, {}, "attr", {{c.value, kValueImpls.at(c.value)}}}),
                      kSuccess);
        }
    }
    // Takes the classes off the document's root style, as a document saved
    // before they existed has them.
    void Unlist(IDocument* d) {
        InterfacePtr<IStyleGroupManager> holder(d->GetDocWorkSpace(), IID_IPARASTYLEGROUPMANAGER);
        for (const auto& c : kClasses) {
            // The empty optional means "no value": the command then removes the attribute from the
            // root style instead of setting it. One command is run for each class, inside a
            // sequence of its own.
            SetStyleAttributeCmd remove(c.cls.Get(), std::optional<PMReal>());
            remove.SetItemList(UIDList(UIDRef(d->GetDocDataBase(), holder->GetRootStyleUID())));
            ASSERT_EQ(qtest::InSequence([&] { return CmdUtils::ProcessCommand(&remove); }),
                      kSuccess);
        }
    }
    InterfacePtr<IObjectList> RootList(IDocument* d) {
        InterfacePtr<IStyleGroupManager> holder(d->GetDocWorkSpace(), IID_IPARASTYLEGROUPMANAGER);
        // The result is null when the workspace has no paragraph style holder, a state one test
        // creates on purpose, so callers have to check it before use.
        if (!holder) return {};
        return InterfacePtr<IObjectList>(d->GetDocDataBase(), holder->GetRootStyleUID(),
                                         IID_IOBJECTLIST);
    }
    int32 Listed(IDocument* d) {
        auto list = RootList(d);
        int32 n = 0;
        // Counts the classes that are found, not the list's entries, so the result lies between 0
        // and 5. A null list gives 0.
        for (const auto& c : kClasses)
            n += list && list->FindByClass(c.cls) ? 1 : 0;
        return n;
    }
    // Runs the after-open responders directly on the document in memory, so no file has to be
    // saved and read back.
    void SignalOpen(IDocument* d) {
        qhost::SignalResponders(kAfterOpenDocSignalResponderService, d->GetDocWorkSpace());
    }
};

TEST_F(DocumentObjectsTest, NewDocumentsListEachClassOnceWithItsDefault) {
    // The classes have to exist before NewDocument, because the new document is expected to list
    // them without any further call from the test.
    DefineClasses();
    IDocument* fresh = app->NewDocument("fresh");
    ASSERT_TRUE(RootList(fresh));
    for (const auto& c : kClasses) {
        const auto value = RootList(fresh)->FindByClass(c.cls);
        ASSERT_TRUE(value) << c.cls.Get();
        EXPECT_EQ(*value, c.expected) << c.cls.Get();
    }
    EXPECT_FALSE(fresh->IsModified());

    // Signalled again: nothing to add, nothing changed.
    fresh->GetDocDataBase()->SetModified(false);
    // The serialized content and the number of undo steps are taken together: the first shows an
    // added or altered object, the second a command that ran but left the same content.
    const std::string before = qhost::SerializeDataBase(*fresh->GetDocDataBase(), "document");
    const auto steps = app->Processor().UndoSteps(fresh->GetDocDataBase()).size();
    SignalOpen(fresh);
    EXPECT_EQ(qhost::SerializeDataBase(*fresh->GetDocDataBase(), "document"), before);
    EXPECT_EQ(app->Processor().UndoSteps(fresh->GetDocDataBase()).size(), steps);
    EXPECT_FALSE(fresh->IsModified());
}

TEST_F(DocumentObjectsTest, OpeningADocumentThatLacksThemAddsThemQuietly) {
    DefineClasses();
    Unlist(doc);
    EXPECT_EQ(Listed(doc), 0);
    // Unlist has changed the document through commands, so the flag is cleared here. Otherwise the
    // last check on doc could not tell those changes from the responder's.
    db->SetModified(false);
    SignalOpen(doc);
    EXPECT_EQ(Listed(doc), 5);
    EXPECT_FALSE(doc->IsModified());

    // A document with unsaved changes keeps counting as changed.
    IDocument* other = app->NewDocument("other");
    EXPECT_EQ(Listed(other), 5);
    // The flag is set by hand although the classes are already listed. A responder that simply
    // cleared it after its work, instead of leaving the earlier state in place, would fail here.
    other->GetDocDataBase()->SetModified(true);
    SignalOpen(other);
    EXPECT_TRUE(other->IsModified());
}

TEST_F(DocumentObjectsTest, NothingWithoutTheHolderOrAClassWithAValue) {
    DefineClasses();
    // This class is defined with an empty interface list, so there is no value interface from
    // which a listed object could take its default.
    ASSERT_EQ(app->Model().classes.Define({TestClass(0x7F0), {}, "novalue", {}}), kSuccess);
    // Without this interface RootList has no root style to start from. The snapshot is taken after
    // the removal, so it shows only what the signal does.
    db->GetBoss(db->GetRootUID())->RemoveInterface(IID_IPARASTYLEGROUPMANAGER);
    const std::string before = Saved();
    SignalOpen(doc);
    EXPECT_EQ(Saved(), before);

    // Restores the interface removed above. The calls below then get a real list, and each is
    // refused for its own reason: no value interface, no class definition, or no list.
    db->GetBoss(db->GetRootUID())->CompleteInterfaces();
    ASSERT_TRUE(RootList(doc));
    FindOrCreateListedObject(TestClass(0x7F0), RootList(doc));
    FindOrCreateListedObject(TestClass(0x7F1), RootList(doc)); // no such class
    FindOrCreateListedObject(kBGStrokesAttrBoss, nullptr);
    EXPECT_EQ(Saved(), before);
}

TEST_F(DocumentObjectsTest, FontsComeFromTextCharacterAndParagraphStyles) {
    auto& fonts = FontManager::Instance();
    const Font* sans = fonts.QueryFont(qtest::W("DejaVu Sans"), qtest::W("Book"));
    const Font* serif = fonts.QueryFont(qtest::W("DejaVu Serif"), qtest::W("Bold"));
    const Font* mono = fonts.QueryFont(qtest::W("DejaVu Sans Mono"), qtest::W("Book"));
    ASSERT_TRUE(sans && serif && mono)
        << "the DejaVu fonts are not installed (fonts-dejavu-core, scripts/setup)";

    // A font takes two attributes, family and face, so each style gets two commands, each in its
    // own sequence. A failed assertion leaves only the lambda, not the test.
    auto fontStyle = [&](UID style, const char* family, const char* face) {
        for (auto [key, text] : {std::pair{kTextAttrFontFamilyBoss, family},
                                 std::pair{kTextAttrFontStyleBoss, face}}) {
            SetStyleAttributeCmd cmd(key.Get(), PMString(text, PMString::kDontTranslateDuringCall));
            cmd.SetItemList(UIDList(UIDRef(db, style)));
            ASSERT_EQ(qtest::InSequence([&] { return CmdUtils::ProcessCommand(&cmd); }), kSuccess);
        }
    };
    const UID para = t->ParaStyle("Body");
    const UID chars = t->CharStyle("Code");
    const UID unused = t->ParaStyle("Unused");
    fontStyle(para, "DejaVu Serif", "Bold");
    fontStyle(chars, "DejaVu Sans Mono", "Book");
    // No text uses this style. If the collector walked the style list instead of the text, this
    // font could enter the result, which must hold exactly three paths.
    fontStyle(unused, "DejaVu Sans", "ExtraLight");

    const UIDRef story = t->Story("abc def");
    // The range 0 to 8 covers the seven characters of "abc def" and the position after them, so
    // the whole text starts from the serif font.
    t->ApplyParaStyle(story, 0, 8, para);
    t->ApplyCharStyle(story, 4, 7, chars);
    // Attributes set directly on "a" override its paragraph style. The runs are now "a" in sans,
    // "bc " in serif and "def" in mono, which is the order the paths are expected in.
    t->ApplyAttributes(story, 0, 1,
                       AttributeBossList{{kTextAttrFontFamilyBoss, qtest::W("DejaVu Sans")},
                                         {kTextAttrFontStyleBoss, qtest::W("Book")}});

    K2Vector<PMString> paths;
    CollectDocumentFontFiles(doc, paths);
    ASSERT_EQ(paths.size(), 3u);
    EXPECT_EQ(paths[0].GetPlatformString(), sans->GetFilePath());
    EXPECT_EQ(paths[1].GetPlatformString(), serif->GetFilePath());
    EXPECT_EQ(paths[2].GetPlatformString(), mono->GetFilePath());
}

} // namespace

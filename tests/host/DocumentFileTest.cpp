// Document files: save then load gives back the same document; a damaged or
// truncated file is refused with a clear error and nothing is half-loaded.

#include "TestObjects.h"

#include "host/session/IDocument.h"
#include "host/session/ISession.h"
#include "support/ScratchDir.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>

namespace {

using namespace qtest;
using json = nlohmann::json;

class DocumentFileTest : public DocumentTest {
protected:
    std::string Write(const std::string& name, const std::string& text) {
        std::filesystem::create_directories(dir);
        const std::string path = dir + "/" + name;
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }
    qtest::ScratchDir scratch;
    std::string dir = scratch.path().string();
};

TEST_F(DocumentFileTest, SaveThenOpenGivesBackTheSameDocument) {
    UID a = NewCounter(-7);
    UID b = NewCounter(1 << 30);
    ICommandSequence* seq = CmdUtils::BeginCommandSequence();
    InterfacePtr<ITextData>(db, b, IID_ITEXTDATA)->Set("漢字 and 𠀀 beyond the BMP");
    EXPECT_EQ(db->DeleteUID(a), kSuccess); // a gap in the UIDs
    EXPECT_EQ(CmdUtils::EndCommandSequence(seq), kSuccess);

    const std::string path = dir + "/doc.qvd";
    std::filesystem::create_directories(dir);
    std::string error;
    ASSERT_EQ(app->SaveDocument(doc, path, &error), kSuccess) << error;
    EXPECT_FALSE(doc->IsModified());
    IDocument* opened = app->OpenDocument(path, &error);
    ASSERT_NE(opened, nullptr) << error;
    IDataBase* loaded = opened->GetDocDataBase();
    EXPECT_EQ(qhost::SerializeDataBase(*loaded, "document"), Saved());
    EXPECT_EQ(opened->GetName(), PMString("t"));
    EXPECT_EQ(opened->GetFilePath(), path);
    EXPECT_FALSE(loaded->IsValidUID(a));
    EXPECT_EQ(InterfacePtr<ICounter>(loaded, b, IID_ICOUNTER)->Get(), 1 << 30);
    EXPECT_EQ(InterfacePtr<ITextData>(loaded, b, IID_ITEXTDATA)->Get(),
              "漢字 and 𠀀 beyond the BMP");
    // A loaded document has no history and is undoable from here on.
    EXPECT_FALSE(app->Processor().CanUndo(loaded));
    ICommandSequence* edit = CmdUtils::BeginCommandSequence();
    InterfacePtr<ICounter>(loaded, b, IID_ICOUNTER)->Set(2);
    EXPECT_EQ(CmdUtils::EndCommandSequence(edit), kSuccess);
    ASSERT_EQ(app->Processor().Undo(loaded), kSuccess);
    EXPECT_EQ(InterfacePtr<ICounter>(loaded, b, IID_ICOUNTER)->Get(), 1 << 30);
}

// A file in the format with the document root (uid 1) and objects given.
json FileWith(const std::vector<json>& items, json root = 1) {
    json docRoot = {
        {"uid", 1},
        {"class", kDocBoss.Get()},
        {"data",
         {{{"iid", IID_IDOCUMENT.Get()}, {"impl", kDocumentImpl.Get()}, {"bytes", "00000000"}}}}};
    json objects = json::array({docRoot});
    for (const json& item : items)
        objects.push_back(item);
    return {{"format", "quorvane-document"},
            {"version", 1},
            {"name", "damaged"},
            {"root", root},
            {"objects", objects}};
}
json CounterJson(uint64_t uid, const std::string& bytes, uint64_t impl = kCounterImpl.Get()) {
    return {{"uid", uid},
            {"class", kCounterBoss.Get()},
            {"data", {{{"iid", IID_ICOUNTER.Get()}, {"impl", impl}, {"bytes", bytes}}}}};
}

struct Damage {
    const char* what;
    std::string text;
    const char* error; // part of the message
};

std::vector<Damage> DamagedFiles() {
    const std::string good = FileWith({CounterJson(2, "05000000")}).dump();
    auto with = [](auto change) {
        json j = FileWith({CounterJson(2, "05000000")});
        change(j);
        return j.dump();
    };
    return {
        {"empty", "", "damaged or truncated"},
        {"truncated JSON", good.substr(0, good.size() / 2), "damaged or truncated"},
        {"not an object", "[1, 2]", "damaged or truncated"},
        {"another format", with([](json& j) { j["format"] = "quorvane-session"; }),
         "not a document file"},
        {"format not text", with([](json& j) { j["format"] = 7; }), "not a document file"},
        {"newer version", with([](json& j) { j["version"] = 2; }), "version"},
        {"no objects", with([](json& j) { j.erase("objects"); }), "lacks its objects or root"},
        {"no root", with([](json& j) { j.erase("root"); }), "lacks its objects or root"},
        {"root missing", FileWith({CounterJson(2, "05000000")}, 9).dump(),
         "root object is missing"},
        {"root beyond 32 bits", FileWith({}, 1ull << 32).dump(), "lacks its objects or root"},
        {"bad hex", FileWith({CounterJson(2, "05zz0000")}).dump(), "not hexadecimal"},
        {"odd hex", FileWith({CounterJson(2, "0500000")}).dump(), "not hexadecimal"},
        {"duplicate uid", FileWith({CounterJson(2, "05000000"), CounterJson(2, "06000000")}).dump(),
         "appears twice"},
        {"uid 0", FileWith({CounterJson(0, "05000000")}).dump(), "uid 0"},
        {"uid beyond 32 bits", FileWith({CounterJson((1ull << 32) + 2, "05000000")}).dump(),
         "not 32-bit numbers"},
        {"unknown class", with([](json& j) { j["objects"][1]["class"] = 0x7FFFFF; }),
         "unknown class"},
        {"bytes too short", FileWith({CounterJson(2, "0500")}).dump(), "too short or too long"},
        {"bytes too long", FileWith({CounterJson(2, "0500000000")}).dump(),
         "too short or too long"},
        {"text count beyond the bytes",
         FileWith({{{"uid", 2},
                    {"class", kCounterBoss.Get()},
                    {"data",
                     {{{"iid", IID_ITEXTDATA.Get()},
                       {"impl", kTextImpl.Get()},
                       {"bytes", "ffffff7f4100"}}}}}})
             .dump(),
         "too short or too long"},
        {"unknown implementation", FileWith({CounterJson(2, "05000000", 0x7F0099)}).dump(),
         "does not have"},
        {"data twice", with([](json& j) {
             j["objects"][1]["data"].push_back(
                 {{"iid", IID_ICOUNTER.Get()}, {"impl", kCounterImpl.Get()}, {"bytes", "00"}});
         }),
         "has data twice"},
        {"data not a list", with([](json& j) { j["objects"][1]["data"] = "05000000"; }),
         "not a list"},
        {"root not a document", FileWith({CounterJson(2, "05000000")}, 2).dump(), "not a document"},
    };
}

TEST_F(DocumentFileTest, DamagedFilesAreRefusedWithAClearErrorAndNothingLoaded) {
    // The valid base of the table loads.
    const std::string good = FileWith({CounterJson(2, "05000000")}).dump();
    ASSERT_NE(app->OpenDocument(Write("good.qvd", good)), nullptr);
    const auto documents = app->Documents();
    IDocument* front = app->GetFrontDocument();

    std::vector<ClassID> broadcasts;
    InterfacePtr<Watcher> w = MakeWatcher();
    w->onUpdate = [&](const ClassID& c, auto&&...) { broadcasts.push_back(c); };
    InterfacePtr<ISubject> session(app->GetSession(), IID_ISUBJECT);
    session->AttachObserver(w, IID_IDOCUMENTLIST);
    session->AttachObserver(w, IID_IACTIVECONTEXT);

    for (const Damage& d : DamagedFiles()) {
        SCOPED_TRACE(d.what);
        std::string error;
        EXPECT_EQ(app->OpenDocument(Write("damaged.qvd", d.text), &error), nullptr);
        EXPECT_NE(error.find(d.error), std::string::npos) << error;
        EXPECT_NE(error.find("damaged.qvd"), std::string::npos) << error;
    }
    EXPECT_EQ(app->Documents(), documents);
    EXPECT_EQ(app->GetFrontDocument(), front);
    EXPECT_TRUE(broadcasts.empty());
    std::string error;
    EXPECT_EQ(app->OpenDocument(dir + "/absent.qvd", &error), nullptr);
    EXPECT_NE(error.find("cannot open"), std::string::npos);
    session->DetachObserver(w, IID_IDOCUMENTLIST);
    session->DetachObserver(w, IID_IACTIVECONTEXT);
}

TEST_F(DocumentFileTest, AFailedSaveLeavesNoFileAndKeepsTheDocumentModified) {
    NewCounter(1);
    std::string error;
    EXPECT_EQ(app->SaveDocument(doc, dir + "/no/such/folder/doc.qvd", &error), kFailure);
    EXPECT_NE(error.find("cannot write"), std::string::npos);
    EXPECT_TRUE(doc->IsModified());
    EXPECT_EQ(doc->GetFilePath(), "");
}

TEST_F(DocumentFileTest, NamesThatAreNotUTF8AreSavedWithReplacementCharacters) {
    db->SetName("bad \xff name");
    const std::string text = Saved();
    auto loaded = qhost::ParseDataBase(text, "document", app->Model(), nullptr);
    ASSERT_NE(loaded.db, nullptr) << loaded.error;
    EXPECT_EQ(loaded.db->GetName(), "bad \xEF\xBF\xBD name");
}

} // namespace

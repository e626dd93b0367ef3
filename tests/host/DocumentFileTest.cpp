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

// Writes document files, both good and damaged, and checks what the application makes of them. A
// loaded document is serialized again and compared with the text of the saved one, which covers
// its objects, UIDs and data together. Damaged files are put together by hand as JSON, optionally
// followed by a zero byte and a binary part from which the blob entries take their data in order.
// Format 1 holds data as hexadecimal text only, while format 2 may keep large entries in the
// binary part. The last tests cover the size bound shared by saving and opening, and saves that
// fail.
class DocumentFileTest : public DocumentTest {
protected:
    std::string Write(const std::string& name, const std::string& text) {
        std::filesystem::create_directories(dir);
        const std::string path = dir + "/" + name;
        // Binary mode keeps zero bytes and line ends as given. An existing file is replaced, so
        // one name can serve a whole table of texts, and the temporary stream closes with this
        // statement, so the file is complete when its path is returned.
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }
    // The change runs in a sequence of its own and so becomes one undo step. ASSERT_EQ needs a
    // function that returns void, and when it fails it leaves only this method, not the test that
    // called it.
    void SetText(UID uid, const std::string& text) {
        ICommandSequence* seq = CmdUtils::BeginCommandSequence();
        InterfacePtr<ITextData>(db, uid, IID_ITEXTDATA)->Set(text);
        ASSERT_EQ(CmdUtils::EndCommandSequence(seq), kSuccess);
    }
    // Must stay ahead of dir: members are initialized in the order of their declaration, and dir
    // takes its path from scratch.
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
    // doc is still open, so the same file is now open as a second document with a database of its
    // own.
    IDocument* opened = app->OpenDocument(path, &error);
    ASSERT_NE(opened, nullptr) << error;
    IDataBase* loaded = opened->GetDocDataBase();
    EXPECT_EQ(qhost::SerializeDataBase(*loaded, "document"), Saved());
    // The name is the one the document had, "t", and does not come from the file name doc.qvd.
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
    // Leads from 2 back to 1 << 30, the value that came from the file.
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
    // The document object with uid 1 is always present; root only sets which uid the file names. A
    // case can thus point it at 9, which no object has, or at 2, a counter.
    return {{"format", "quorvane-document"},
            {"version", 1},
            {"name", "damaged"},
            {"root", root},
            {"objects", objects}};
}
// uid is 64 bits wide so that a case can write a number too large for a UID, and impl can name an
// implementation the class does not have.
json CounterJson(uint64_t uid, const std::string& bytes, uint64_t impl = kCounterImpl.Get()) {
    return {{"uid", uid},
            {"class", kCounterBoss.Get()},
            {"data", {{{"iid", IID_ICOUNTER.Get()}, {"impl", impl}, {"bytes", bytes}}}}};
}

// A counter whose 4 bytes are in the binary part, in a file of the version.
json BlobCounter(int version) {
    // A blob entry gives only its length. Where its bytes lie follows from the lengths of the blob
    // entries before it.
    json j = FileWith(
        {{{"uid", 2},
          {"class", kCounterBoss.Get()},
          {"data", {{{"iid", IID_ICOUNTER.Get()}, {"impl", kCounterImpl.Get()}, {"blob", 4}}}}}});
    j["version"] = version;
    return j;
}
// The zero byte parts the JSON from the binary data. It cannot occur within the JSON, where dump()
// escapes control characters, so the first one in a file ends the text.
std::string WithBinary(const json& j, const std::string& binary) {
    return j.dump() + '\0' + binary;
}

struct Damage {
    const char* what;
    std::string text;
    const char* error; // part of the message
};

// with() builds the valid file anew for each row and changes it in one place, so the error can be
// tied to that change. The uids beyond 32 bits would look valid if they were cut short: (1ull <<
// 32) + 2 would turn into 2, so the range has to be checked before the number is narrowed.
std::vector<Damage> DamagedFiles() {
    const std::string good = FileWith({CounterJson(2, "05000000")}).dump();
    auto with = [](auto change) {
        json j = FileWith({CounterJson(2, "05000000")});
        change(j);
        return j.dump();
    };
    // Binary parts are given with their length, because a string made from the bare literal would
    // end at its first zero byte.
    return {
        {"empty", "", "damaged or truncated"},
        {"truncated JSON", good.substr(0, good.size() / 2), "damaged or truncated"},
        {"not an object", "[1, 2]", "damaged or truncated"},
        {"another format", with([](json& j) { j["format"] = "quorvane-session"; }),
         "not a document file"},
        {"format not text", with([](json& j) { j["format"] = 7; }), "not a document file"},
        {"newer version", with([](json& j) { j["version"] = 3; }), "version"},
        {"binary part in a text-only file",
         WithBinary(BlobCounter(1), std::string("\x05\0\0\0", 4)), "bytes after its JSON"},
        {"blob in a text-only file", BlobCounter(1).dump(), "damaged data entry"},
        {"blob past the end", WithBinary(BlobCounter(2), std::string("\x05\0", 2)),
         "runs past the end"},
        {"binary bytes no entry names", WithBinary(BlobCounter(2), std::string(6, '\0')),
         "no entry names"},
        {"both bytes and blob",
         WithBinary(
             [] {
                 // Starts from the valid blob form and adds hexadecimal bytes, which gives the
                 // entry two sources for its data.
                 json j = BlobCounter(2);
                 j["objects"][1]["data"][0]["bytes"] = "05000000";
                 return j;
             }(),
             std::string(4, '\0')),
         "damaged data entry"},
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
             // Repeats the interface ID of the entry already there. Its data is also too short for
             // a counter, but the expected message is the one about the repetition.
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
    // If this file did not load, the refusals below would prove nothing about the damage.
    ASSERT_NE(app->OpenDocument(Write("good.qvd", good)), nullptr);
    // Taken with good.qvd already open, so a difference later on can only come from a refused
    // file.
    const auto documents = app->Documents();
    IDocument* front = app->GetFrontDocument();

    std::vector<ClassID> broadcasts;
    InterfacePtr<Watcher> w = MakeWatcher();
    w->onUpdate = [&](const ClassID& c, auto&&...) { broadcasts.push_back(c); };
    InterfacePtr<ISubject> session(app->GetSession(), IID_ISUBJECT);
    // Watches the document list and the active context, since a refused open may announce neither
    // a new document nor a change of the front one.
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
    // The callback writes to broadcasts by reference and the session outlives this test, so the
    // watcher is detached before both go out of scope.
    session->DetachObserver(w, IID_IDOCUMENTLIST);
    session->DetachObserver(w, IID_IACTIVECONTEXT);
}

// Text of 30,000 characters: 60,000 bytes of UTF-16, well past where an
// entry goes into the binary part.
std::string LongText() {
    // Every seventh of the first 10,000 characters, beginning with the very first, is a line
    // break; 20,000 plain letters follow. All lie within the BMP, so each takes one UTF-16 unit.
    std::string text;
    for (int i = 0; i < 10000; ++i)
        text += i % 7 ? "字" : "\n";
    return text + std::string(20000, 'a');
}

std::size_t FileSize(const std::string& path) {
    return static_cast<std::size_t>(std::filesystem::file_size(path));
}

TEST_F(DocumentFileTest, LargeDataIsStoredInBinaryAndReadBack) {
    const UID text = NewCounter(3);
    SetText(text, LongText());
    const std::string path = dir + "/doc.qvd";
    std::string error;
    ASSERT_EQ(app->SaveDocument(doc, path, &error), kSuccess) << error;
    const std::string saved = Saved();
    EXPECT_EQ(FileSize(path), saved.size());
    const std::size_t end = saved.find('\0');
    ASSERT_NE(end, std::string::npos);
    EXPECT_EQ(json::parse(saved.substr(0, end))["version"], 2);
    // After the JSON, the text's count and its 30,000 UTF-16 units, as they
    // are: not in hexadecimal, which would take twice as much.
    EXPECT_EQ(saved.size() - end - 1, 4u + 2 * 30000);
    // The JSON must stay small: in hexadecimal the 60,004 bytes alone would need 120,008
    // characters.
    EXPECT_LT(end, 30000u);
    IDocument* opened = app->OpenDocument(path, &error);
    ASSERT_NE(opened, nullptr) << error;
    EXPECT_EQ(InterfacePtr<ITextData>(opened->GetDocDataBase(), text, IID_ITEXTDATA)->Get(),
              LongText());
    EXPECT_EQ(qhost::SerializeDataBase(*opened->GetDocDataBase(), "document"), saved);
}

// A document saved before the binary part existed holds the same data in
// hexadecimal, as format 1: it opens as it always did.
TEST_F(DocumentFileTest, ATextOnlyDocumentOfTheFirstFormatStillOpens) {
    const UID text = NewCounter(3);
    SetText(text, LongText());
    const std::string saved = Saved();
    const std::size_t end = saved.find('\0');
    ASSERT_NE(end, std::string::npos);
    // Rebuilds the saved document as format 1: the JSON is kept, each blob becomes hexadecimal
    // text, and the binary part is left out.
    json old = json::parse(saved.substr(0, end));
    // Walks through the binary part in step with the entries, which must be visited in file order
    // because a blob holds no offset.
    std::size_t at = end + 1;
    for (json& object : old["objects"])
        for (json& entry : object["data"])
            if (entry.contains("blob")) {
                const std::size_t length = entry["blob"].get<std::size_t>();
                std::string hex;
                for (std::size_t i = 0; i < length; ++i) {
                    // Room for two digits and the closing zero. Without the cast to unsigned char,
                    // a byte such as 0x80 could be widened as a negative number, print as ffffff80
                    // and be cut to "ff".
                    char two[3];
                    std::snprintf(two, sizeof two, "%02x",
                                  static_cast<unsigned char>(saved[at + i]));
                    hex += two;
                }
                at += length;
                entry.erase("blob");
                entry["bytes"] = hex;
            }
    // Each binary byte has been taken by an entry, so nothing was lost on the way to the old
    // format.
    ASSERT_EQ(at, saved.size());
    old["version"] = 1;
    std::string error;
    // dump(1) spreads the JSON over indented lines, so the reader also has to accept white space
    // between its tokens.
    IDocument* opened = app->OpenDocument(Write("old.qvd", old.dump(1)), &error);
    ASSERT_NE(opened, nullptr) << error;
    EXPECT_EQ(InterfacePtr<ITextData>(opened->GetDocDataBase(), text, IID_ITEXTDATA)->Get(),
              LongText());
    // Serializing the loaded document gives the current format again, binary part included,
    // whatever format it was read from.
    EXPECT_EQ(qhost::SerializeDataBase(*opened->GetDocDataBase(), "document"), saved);
}

// The save checks the file's size against what the reader opens, before it
// writes anything; the same bound, made small, stands for the 1 GB one.
TEST_F(DocumentFileTest, ASaveTheReaderWouldRefuseIsRefusedBeforeAnythingIsWritten) {
    const UID text = NewCounter(3);
    SetText(text, LongText());
    // A file already stands at the path, so the test can see that a refused save leaves its
    // contents alone.
    const std::string path = Write("doc.qvd", "the file as it was");
    const std::size_t size = Saved().size();
    EXPECT_EQ(qhost::DataBaseFileSize(*db, "document"), size);
    std::string error;
    // One byte less than the file needs, which is the smallest excess that must be refused.
    EXPECT_EQ(qhost::SaveDataBaseFile(*db, path, "document", &error, size - 1), kFileTooLargeError);
    EXPECT_NE(error.find("a document file may be at most"), std::string::npos) << error;
    EXPECT_NE(error.find(path), std::string::npos) << error;
    std::ifstream in(path);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "the file as it was");
    // The old file is still the only entry, so no partly written file was left beside it.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir), {}), 1);
    // At the bound exactly it is written, and the reader with that bound opens it.
    ASSERT_EQ(qhost::SaveDataBaseFile(*db, path, "document", &error, size), kSuccess) << error;
    EXPECT_EQ(FileSize(path), size);
    qhost::LoadOptions options;
    options.maxFileSize = size;
    const qhost::LoadResult loaded =
        qhost::LoadDataBaseFile(path, "document", app->Model(), nullptr, options);
    EXPECT_TRUE(loaded.db) << loaded.error;
    // One byte lower, the same file is refused, so the reader's bound includes the size itself
    // just as the writer's does.
    options.maxFileSize = size - 1;
    EXPECT_FALSE(qhost::LoadDataBaseFile(path, "document", app->Model(), nullptr, options).db);
    // The session's bound holds for its saves and opens alike.
    app->SetMaxDocumentFileSize(size - 1);
    EXPECT_EQ(app->SaveDocument(doc, path, &error), kFileTooLargeError);
    EXPECT_EQ(app->OpenDocument(path, &error), nullptr);
    // Still the file from the save that was allowed; the refused one did not shorten or remove it.
    EXPECT_EQ(FileSize(path), size);
}

TEST_F(DocumentFileTest, AFailedSaveLeavesNoFileAndKeepsTheDocumentModified) {
    NewCounter(1);
    std::string error;
    // The save does not create missing folders, so there is nowhere to write.
    EXPECT_EQ(app->SaveDocument(doc, dir + "/no/such/folder/doc.qvd", &error), kFailure);
    EXPECT_NE(error.find("cannot write"), std::string::npos);
    // A failed save may neither mark the document as saved nor give it the path that was tried.
    EXPECT_TRUE(doc->IsModified());
    EXPECT_EQ(doc->GetFilePath(), "");
}

TEST_F(DocumentFileTest, NamesThatAreNotUTF8AreSavedWithReplacementCharacters) {
    // The byte 0xFF never occurs in UTF-8. Saving puts U+FFFD in its place, which is EF BF BD in
    // UTF-8, so the file can be parsed, though the loaded name is no longer the one held in
    // memory.
    db->SetName("bad \xff name");
    const std::string text = Saved();
    auto loaded = qhost::ParseDataBase(text, "document", app->Model(), nullptr);
    ASSERT_NE(loaded.db, nullptr) << loaded.error;
    EXPECT_EQ(loaded.db->GetName(), "bad \xEF\xBF\xBD name");
}

} // namespace

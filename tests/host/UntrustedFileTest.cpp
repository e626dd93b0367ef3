// Files from outside: a loaded document's page items must form a tree, and
// counts and spans read from a file are checked before anything adds them up.
// Saves go through a unique temporary file: nothing planted beside the target
// is written through, the target keeps its permissions, and saves that race
// each leave a whole file.

#include "TestObjects.h"

#include "host/io/DocumentFile.h"
#include "host/model/ModelIDs.h"
#include "host/model/PageItemInterfaces.h"
#include "host/object/IPMStream.h"
#include "host/session/IDocument.h"
#include "host/text/editing/TextOps.h"
#include "host/text/story/ITextFrameColumn.h"
#include "host/text/story/StoryInterfaces.h"
#include "host/text/story/TextIDs.h"
#include "host/text/table/ITableModel.h"
#include "support/ScratchDir.h"

#include <sys/stat.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

namespace {

using namespace qtest;
namespace fs = std::filesystem;

// Page items whose hierarchy the test sets by hand, as a damaged file would hold it.
class ObjectGraphTest : public DocumentTest {
protected:
    UID NewItem() {
        ICommandSequence* seq = CmdUtils::BeginCommandSequence();
        const UID uid = db->NewUID(kPageItemBoss);
        EXPECT_EQ(CmdUtils::EndCommandSequence(seq), kSuccess);
        return uid;
    }
    void SetTree(UID uid, UID parent, std::vector<UID> children) {
        ICommandSequence* seq = CmdUtils::BeginCommandSequence();
        InterfacePtr<IHierarchy> h(db, uid, IID_IHIERARCHY);
        h->SetParentUID(parent);
        for (UID child : children)
            h->AddChild(child);
        EXPECT_EQ(CmdUtils::EndCommandSequence(seq), kSuccess);
    }
    qhost::LoadResult Reload() {
        return qhost::ParseDataBase(Saved(), "document", app->Model(), nullptr);
    }
};

TEST_F(ObjectGraphTest, ASoundTreeLoads) {
    const UID group = NewItem(), a = NewItem(), b = NewItem();
    SetTree(group, kInvalidUID, {a, b});
    SetTree(a, group, {});
    SetTree(b, group, {});
    auto loaded = Reload();
    EXPECT_NE(loaded.db, nullptr) << loaded.error;
}

TEST_F(ObjectGraphTest, CyclesAndDanglingReferencesAreRefusedNamingTheObjects) {
    const UID a = NewItem(), b = NewItem(), c = NewItem();
    const auto n = [](UID u) { return "object " + std::to_string(u.Get()); };
    struct Case {
        const char* what;
        std::function<void()> damage;
        std::vector<std::string> named;
    };
    const std::vector<Case> cases = {
        {"an item inside itself", [&] { SetTree(a, a, {a}); }, {n(a), "itself"}},
        {"an item listing a partner that belongs to another",
         [&] {
             SetTree(a, kInvalidUID, {b, c});
             SetTree(b, a, {c});
             SetTree(c, a, {});
         },
         {n(b), n(c)}},
        {"two items inside each other",
         [&] {
             SetTree(a, b, {b});
             SetTree(b, a, {a});
         },
         {std::to_string(a.Get()), std::to_string(b.Get()), "each other"}},
        {"a chain that closes on itself",
         [&] {
             SetTree(a, c, {b});
             SetTree(b, a, {c});
             SetTree(c, b, {a});
         },
         {"each other"}},
        {"a missing child",
         [&] { SetTree(a, kInvalidUID, {UID(90000)}); },
         {n(a), n(UID(90000)), "missing"}},
        {"a missing parent", [&] { SetTree(a, UID(90001), {}); }, {n(a), n(UID(90001)), "missing"}},
        {"a child that is not a page item",
         [&] { SetTree(a, kInvalidUID, {db->GetRootUID()}); },
         {n(db->GetRootUID()), "not a page item"}},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.what);
        const std::string before = Saved();
        test.damage();
        auto loaded = Reload();
        EXPECT_EQ(loaded.db, nullptr);
        for (const auto& word : test.named)
            EXPECT_NE(loaded.error.find(word), std::string::npos) << loaded.error;
        // Back to a flat, sound state for the next case.
        for (UID u : {a, b, c}) {
            ICommandSequence* seq = CmdUtils::BeginCommandSequence();
            InterfacePtr<IHierarchy> h(db, u, IID_IHIERARCHY);
            h->SetParentUID(kInvalidUID);
            while (h->GetChildCount())
                h->RemoveChild(h->GetChildUID(0));
            EXPECT_EQ(CmdUtils::EndCommandSequence(seq), kSuccess);
        }
        EXPECT_NE(Reload().db, nullptr);
    }
}

// A story threaded into one frame object, then one reference of the text
// model bent the way a damaged file would hold it.
TEST_F(ObjectGraphTest, TextObjectsNamingMissingOrWrongObjectsAreRefused) {
    struct Case {
        const char* what;
        std::function<void(UID story, UID frame)> damage;
        const char* named;
    } cases[] = {
        {"a frame list naming a missing object",
         [&](UID story, UID) {
             InterfacePtr<IFrameList> frames(db, story, IID_IFRAMELIST);
             frames->InsertFrame(UID(90002), -1);
         },
         "object 90002"},
        {"a frame object naming a missing story",
         [&](UID, UID frame) {
             InterfacePtr<ITextFrameColumn> column(db, frame, IID_ITEXTFRAMECOLUMN);
             column->SetStoryUID(UID(90003));
         },
         "90003"},
        {"a story list naming a page item",
         [&](UID, UID) {
             InterfacePtr<IStoryList> stories(db, db->GetRootUID(), IID_ISTORYLIST);
             stories->AddStory(NewItem());
         },
         "not a story"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ICommandSequence* seq = CmdUtils::BeginCommandSequence();
        const UID story = qhost::text::NewStory(db);
        const UID frame = qhost::text::NewTextFrameObject(db, kInvalidUID);
        EXPECT_EQ(qhost::text::ThreadFrame(UIDRef(db, story), frame), kSuccess);
        EXPECT_EQ(CmdUtils::EndCommandSequence(seq), kSuccess);
        EXPECT_NE(Reload().db, nullptr) << Reload().error;
        seq = CmdUtils::BeginCommandSequence();
        c.damage(story, frame);
        EXPECT_EQ(CmdUtils::EndCommandSequence(seq), kSuccess);
        auto loaded = Reload();
        EXPECT_EQ(loaded.db, nullptr);
        EXPECT_NE(loaded.error.find(c.named), std::string::npos) << loaded.error;
        EXPECT_EQ(app->Processor().Undo(db), kSuccess);
        EXPECT_NE(Reload().db, nullptr);
    }
}

// The committed example opened after the one-line damage a user might make
// by hand: a frame that lists its partner as its child.
TEST_F(ObjectGraphTest, TheExampleWithAFrameListingItsPartnerIsRefused) {
    std::ifstream in(fs::path(QUORVANE_SOURCE_DIR) / "examples" / "welcome.qvd");
    std::stringstream text;
    text << in.rdbuf();
    std::string damaged = text.str();
    const std::string was = "\"2100000000000000\"";
    const auto at = damaged.find(was);
    ASSERT_NE(at, std::string::npos);
    damaged.replace(at, was.size(), "\"210000000100000023000000\"");
    EXPECT_NE(qhost::ParseDataBase(text.str(), "document", app->Model(), nullptr).db, nullptr);
    auto loaded = qhost::ParseDataBase(damaged, "document", app->Model(), nullptr);
    EXPECT_EQ(loaded.db, nullptr);
    EXPECT_NE(loaded.error.find("object 35"), std::string::npos) << loaded.error;
}

// Readers of the text and table models, fed bytes whose counts add up past 2^31.
class ModelReaderTest : public DocumentTest {
protected:
    bool Reads(ClassID cls, PMIID iid, const std::function<void(IPMStream&)>& write) {
        ICommandSequence* seq = CmdUtils::BeginCommandSequence();
        const UID uid = db->NewUID(cls);
        EXPECT_EQ(CmdUtils::EndCommandSequence(seq), kSuccess);
        IPMStream out;
        write(out);
        IPMStream in(out.TakeBytes());
        InterfacePtr<IPMUnknown> data(db, uid, iid);
        data->ReadWrite(&in, ImplementationID());
        return !in.Failed() && in.AtEnd();
    }
    static void Int(IPMStream& s, int32 v) { s.XferInt32(v); }
};

TEST_F(ModelReaderTest, ThreadSpansThatWrapAroundAreRefused) {
    const auto story = [&](std::vector<int32> spans) {
        return Reads(kTextStoryBoss, IID_ITEXTMODEL, [&](IPMStream& s) {
            WideString text(std::u16string(u"a\r"));
            text.ReadWrite(&s);
            Int(s, static_cast<int32>(spans.size()));
            for (int32 span : spans) {
                Int(s, 0); // primary
                Int(s, 1); // owner
                Int(s, 0); // cell row
                Int(s, 0); // cell column
                Int(s, span);
            }
            Int(s, 0); // strands
        });
    };
    EXPECT_TRUE(story({2}));
    EXPECT_TRUE(story({1, 1}));
    EXPECT_FALSE(story({3}));
    // 2^31 − 1 twice and 4 add up to 2 when they wrap around in 32 bits.
    EXPECT_FALSE(story({0x7FFFFFFF, 0x7FFFFFFF, 4}));
}

TEST_F(ModelReaderTest, TableCountsAndCellsOutsideTheGridAreRefused) {
    struct Cell {
        int32 row, col, rows, cols;
    };
    const auto table = [&](int32 header, int32 footer, std::vector<Cell> cells) {
        return Reads(kTableModelBoss, IID_ITABLEMODEL, [&](IPMStream& s) {
            Int(s, 0); // story
            for (int list = 0; list < 2; ++list) {
                Int(s, 2); // two rows, then two columns
                for (PMReal size : {PMReal(20), PMReal(20)})
                    s.XferReal(size);
            }
            Int(s, header);
            Int(s, footer);
            Int(s, 0); // table style
            Int(s, static_cast<int32>(cells.size()));
            for (const Cell& c : cells) {
                Int(s, c.row);
                Int(s, c.col);
                Int(s, c.rows);
                Int(s, c.cols);
                Int(s, 0);
            }
        });
    };
    EXPECT_TRUE(table(1, 1, {{0, 0, 1, 1}, {1, 0, 1, 2}}));
    EXPECT_FALSE(table(0x7FFFFFFF, 1, {}));             // the sum wraps to a negative count
    EXPECT_FALSE(table(3, 0, {}));                      // more header rows than rows
    EXPECT_FALSE(table(0, 0, {{5, 0, 1, 1}}));          // an anchor outside the grid
    EXPECT_FALSE(table(0, 0, {{1, 1, 0x7FFFFFFF, 1}})); // a span past the last row
    EXPECT_FALSE(table(0, 0, {{0, 0, 1, 0}}));          // an empty span
}

class SafeSaveTest : public DocumentTest {
protected:
    static std::string Read(const fs::path& path) {
        std::ifstream in(path, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    qtest::ScratchDir scratch;
    fs::path dir = scratch.path();
};

TEST_F(SafeSaveTest, APlantedPartLinkIsNeverWrittenThrough) {
    NewCounter(5);
    const fs::path victim = dir / "victim.txt", target = dir / "out.qvd";
    std::ofstream(victim) << "keep me";
    fs::create_symlink(victim, dir / "out.qvd.part");
    std::string error;
    ASSERT_EQ(app->SaveDocument(doc, target.string(), &error), kSuccess) << error;
    EXPECT_EQ(Read(victim), "keep me");
    EXPECT_TRUE(fs::is_symlink(dir / "out.qvd.part"));
    EXPECT_EQ(Read(target), Saved());
    // Nothing but the target, the victim and the planted link is left behind.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 3);
}

TEST_F(SafeSaveTest, SavingOverAFileKeepsItsPermissions) {
    NewCounter(5);
    const fs::path target = dir / "private.qvd";
    const mode_t umaskWas = ::umask(022);
    for (auto mode : {fs::perms::owner_read | fs::perms::owner_write,
                      fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read}) {
        std::ofstream(target) << "old";
        fs::permissions(target, mode);
        std::string error;
        ASSERT_EQ(app->SaveDocument(doc, target.string(), &error), kSuccess) << error;
        EXPECT_EQ(fs::status(target).permissions(), mode);
    }
    // A new file gets what the umask leaves.
    ASSERT_EQ(app->SaveDocument(doc, (dir / "new.qvd").string()), kSuccess);
    EXPECT_EQ(fs::status(dir / "new.qvd").permissions() & fs::perms::others_read,
              fs::perms::others_read);
    ::umask(umaskWas);
}

// Saves of two different documents race to one path while a reader keeps
// opening it: every save reports success, every read finds a whole file, and
// the file ends as one of the saves that succeeded.
TEST_F(SafeSaveTest, ConcurrentSavesNeverLoseAReportedSuccess) {
    NewCounter(1);
    auto first = qhost::ParseDataBase(Saved(), "document", app->Model(), nullptr);
    NewCounter(2);
    auto second = qhost::ParseDataBase(Saved(), "document", app->Model(), nullptr);
    ASSERT_TRUE(first.db && second.db);
    const std::string texts[2] = {qhost::SerializeDataBase(*first.db, "document"),
                                  qhost::SerializeDataBase(*second.db, "document")};
    const std::string target = (dir / "shared.qvd").string();
    ASSERT_EQ(qhost::SaveDataBaseFile(*first.db, target, "document"), kSuccess);
    std::atomic<int> failures = 0, torn = 0;
    std::atomic<bool> saving = true;
    std::thread reader([&] {
        while (saving)
            if (const std::string now = Read(target); now != texts[0] && now != texts[1]) ++torn;
    });
    std::vector<std::thread> savers;
    for (int i = 0; i < 4; ++i)
        savers.emplace_back([&, i] {
            const IDataBase& mine = i % 2 ? *second.db : *first.db;
            for (int n = 0; n < 25; ++n)
                if (qhost::SaveDataBaseFile(mine, target, "document") != kSuccess) ++failures;
        });
    for (auto& t : savers)
        t.join();
    saving = false;
    reader.join();
    EXPECT_EQ(failures, 0);
    EXPECT_EQ(torn, 0);
    const std::string last = Read(target);
    EXPECT_TRUE(last == texts[0] || last == texts[1]);
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1);
}

} // namespace

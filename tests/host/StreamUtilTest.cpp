// A file written through a write stream replaces the file only when the
// stream is closed; otherwise the file stays as it was.

#include "host/io/StreamUtil.h"
#include "support/ScratchDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include <sys/stat.h>

namespace {

namespace fs = std::filesystem;

class StreamUtilTest : public ::testing::Test {
protected:
    static std::string Read(const fs::path& p) {
        std::ifstream in(p, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    std::size_t Entries() const {
        return static_cast<std::size_t>(
            std::distance(fs::directory_iterator(folder), fs::directory_iterator()));
    }
    const qtest::ScratchDir scratch;
    const fs::path folder = scratch.path();
    const fs::path file = folder / "out.bin";
};

TEST_F(StreamUtilTest, AClosedStreamReplacesTheFile) {
    std::ofstream(file) << "old";
    auto stream = StreamUtil::CreateFileStreamWrite(file);
    ASSERT_TRUE(stream);
    std::fputs("new bytes", stream->GetFILE());
    EXPECT_EQ(Read(file), "old") << "nothing reaches the file before Close";
    ASSERT_EQ(stream->Close(), kSuccess);
    EXPECT_EQ(Read(file), "new bytes");
    EXPECT_EQ(Entries(), 1u);
    EXPECT_EQ(stream->GetFILE(), nullptr);
    EXPECT_NE(stream->Close(), kSuccess); // once only
    EXPECT_EQ(Read(file), "new bytes");
}

TEST_F(StreamUtilTest, AStreamDroppedUnclosedLeavesTheFileAsItWas) {
    std::ofstream(file) << "old";
    {
        auto stream = StreamUtil::CreateFileStreamWrite(file);
        ASSERT_TRUE(stream);
        std::fputs("half", stream->GetFILE());
    }
    EXPECT_EQ(Read(file), "old");
    EXPECT_EQ(Entries(), 1u) << "no temporary file is left behind";

    const fs::path fresh = folder / "fresh.bin";
    StreamUtil::CreateFileStreamWrite(fresh).reset();
    EXPECT_FALSE(fs::exists(fresh));
}

TEST_F(StreamUtilTest, AFileThatCannotBeWrittenGivesNoStreamAndAReason) {
    for (const fs::path& bad : {folder / "no folder" / "out.bin", fs::path(), folder / ""}) {
        std::string why;
        EXPECT_FALSE(StreamUtil::CreateFileStreamWrite(bad, &why)) << bad;
        EXPECT_FALSE(why.empty()) << bad;
    }
    EXPECT_EQ(Entries(), 0u);
}

// Until Close, a batch's files exist only under temporary names: a crash
// leaves no empty or partial file under a file's name.
TEST_F(StreamUtilTest, ABatchPutsItsFilesInPlaceOnlyWhenClosed) {
    std::ofstream(file) << "old";
    WriteFileBatch batch(folder);
    ASSERT_EQ(batch.Write("out.bin", "new"), kSuccess);
    ASSERT_EQ(batch.Write("b.eps", "b"), kSuccess);
    EXPECT_EQ(Read(file), "old");
    EXPECT_FALSE(fs::exists(folder / "b.eps"));
    EXPECT_EQ(Entries(), 3u) << "the old file and two temporary files";
    ASSERT_EQ(batch.Close(), kSuccess) << batch.GetError();
    EXPECT_EQ(batch.GetPlacedCount(), 2u);
    EXPECT_EQ(Read(file), "new");
    EXPECT_EQ(Read(folder / "b.eps"), "b");
    EXPECT_EQ(Entries(), 2u);

    {
        WriteFileBatch dropped(folder);
        ASSERT_EQ(dropped.Write("out.bin", "dropped"), kSuccess);
    }
    EXPECT_EQ(Read(file), "new");
    EXPECT_EQ(Entries(), 2u) << "a dropped batch leaves no temporary file";
}

TEST_F(StreamUtilTest, ABatchThatCannotPlaceAFileSaysWhyAndLeavesTheRestAsTheyWere) {
    WriteFileBatch batch(folder);
    ASSERT_EQ(batch.Write("a.eps", "a"), kSuccess);
    ASSERT_EQ(batch.Write("b.eps", "b"), kSuccess);
    ASSERT_EQ(batch.Write("c.eps", "c"), kSuccess);
    // A folder made at the second name since it was written stays.
    fs::create_directories(folder / "b.eps" / "kept");
    EXPECT_NE(batch.Write("b.eps", "again"), kSuccess);
    EXPECT_NE(batch.GetError().find((folder / "b.eps").string()), std::string::npos)
        << batch.GetError();
    EXPECT_NE(batch.Close(), kSuccess);
    EXPECT_EQ(batch.GetPlacedCount(), 1u);
    EXPECT_NE(batch.GetError().find((folder / "b.eps").string()), std::string::npos)
        << batch.GetError();
    EXPECT_EQ(Read(folder / "a.eps"), "a");
    EXPECT_TRUE(fs::is_directory(folder / "b.eps" / "kept"));
    EXPECT_FALSE(fs::exists(folder / "c.eps"));
    EXPECT_EQ(Entries(), 2u) << "no temporary file is left behind";
}

// The batch holds its folder open: every file is made, checked and renamed in
// the folder it was given, even once another folder has taken its path.
TEST_F(StreamUtilTest, ABatchWritesIntoTheFolderItOpenedAndOnlyThere) {
    const fs::path run = folder / "run", moved = folder / "moved";
    fs::create_directory(run);
    WriteFileBatch batch(run);
    ASSERT_EQ(batch.Write("a.eps", "a"), kSuccess);
    fs::rename(run, moved);
    fs::create_directory(run);
    ASSERT_EQ(batch.Write("b.eps", "b"), kSuccess);
    for (const std::string bad : {"../out.eps", "sub/c.eps", ""}) {
        EXPECT_NE(batch.Write(bad, "c"), kSuccess) << bad;
        EXPECT_FALSE(batch.GetError().empty()) << bad;
    }
    ASSERT_EQ(batch.Close(), kSuccess) << batch.GetError();
    EXPECT_EQ(Read(moved / "a.eps"), "a");
    EXPECT_EQ(Read(moved / "b.eps"), "b");
    EXPECT_TRUE(fs::is_empty(run));
    EXPECT_EQ(Entries(), 2u) << "nothing was written beside the folders";

    WriteFileBatch gone(folder / "none");
    EXPECT_NE(gone.Write("a.eps", "a"), kSuccess);
    EXPECT_NE(gone.GetError().find((folder / "none").string()), std::string::npos)
        << gone.GetError();
}

// A file replaced keeps its permission bits; a pipe made at a new file's name
// while the run was written stays a pipe, and the files after it are not placed.
TEST_F(StreamUtilTest, ABatchKeepsPermissionsAndNeverReplacesAPipeMadeMeanwhile) {
    std::ofstream(folder / "a.eps") << "old";
    fs::permissions(folder / "a.eps", fs::perms::owner_read | fs::perms::owner_write);
    WriteFileBatch batch(folder);
    ASSERT_EQ(batch.Write("a.eps", "new"), kSuccess);
    ASSERT_EQ(batch.Write("b.eps", "b"), kSuccess);
    ASSERT_EQ(batch.Write("c.eps", "c"), kSuccess);
    ASSERT_EQ(::mkfifo((folder / "b.eps").c_str(), 0600), 0);
    EXPECT_NE(batch.Close(), kSuccess);
    EXPECT_EQ(batch.GetPlacedCount(), 1u);
    EXPECT_NE(batch.GetError().find("a pipe"), std::string::npos) << batch.GetError();
    EXPECT_EQ(Read(folder / "a.eps"), "new");
    EXPECT_EQ(fs::status(folder / "a.eps").permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_TRUE(fs::is_fifo(folder / "b.eps"));
    EXPECT_FALSE(fs::exists(folder / "c.eps"));
    EXPECT_EQ(Entries(), 2u) << "no temporary file is left behind";
}

} // namespace

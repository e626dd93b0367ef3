// A file written through a write stream replaces the file only when the
// stream is closed; otherwise the file stays as it was.

#include "host/io/StreamUtil.h"
#include "support/ScratchDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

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

} // namespace

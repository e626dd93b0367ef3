// The one reader of outside files and the one writer: a file that is not a
// regular file is refused by name and kind before anything waits on it, a
// file larger than its kind allows is refused before it is read, and a write
// never replaces what is not a regular file, also when one is put there while
// the new file is being written. A document whose geometry is not finite is
// refused at load, and a command that would make it so fails.

#include "TestObjects.h"
#include "support/ScratchDir.h"

#include "host/io/AtomicFile.h"
#include "host/io/DocumentFile.h"
#include "host/io/OutsideFile.h"
#include "host/io/StreamUtil.h"
#include "host/model/ModelIDs.h"
#include "host/model/PageItemInterfaces.h"

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <limits>

namespace {

namespace fs = std::filesystem;
using qhost::OutsideFileKind;

bool IsPipe(const fs::path& file) {
    struct stat st {};
    return ::lstat(file.c_str(), &st) == 0 && S_ISFIFO(st.st_mode);
}

class OutsideFileTest : public ::testing::Test {
protected:
    std::string Refusal(const fs::path& file, OutsideFileKind kind) {
        std::string bytes = "stale", error;
        EXPECT_NE(qhost::ReadOutsideFile(file, kind, bytes, &error), kSuccess) << file;
        EXPECT_TRUE(bytes.empty());
        return error;
    }
    qtest::ScratchDir dir;
};

TEST_F(OutsideFileTest, OnlyRegularFilesWithinTheirKindsSizeAreRead) {
    std::ofstream(dir / "list.txt", std::ios::binary) << std::string("a\0b", 3);
    std::string bytes, error;
    ASSERT_EQ(qhost::ReadOutsideFile(dir / "list.txt", OutsideFileKind::kList, bytes, &error),
              kSuccess)
        << error;
    EXPECT_EQ(bytes, std::string("a\0b", 3));

    ASSERT_EQ(::mkfifo(dir.file("pipe").c_str(), 0600), 0);
    fs::create_directory(dir / "folder");
    fs::create_symlink("/dev/zero", dir / "zero");
    fs::create_symlink("list.txt", dir / "link");
    struct Case {
        const char* name;
        OutsideFileKind kind;
        const char* why;
    } cases[] = {
        {"pipe", OutsideFileKind::kScript, "pipe is a pipe, not a script file"},
        {"folder", OutsideFileKind::kDocument, "folder is a folder, not a document file"},
        {"zero", OutsideFileKind::kList, "zero is a device, not a list file"},
        {"missing", OutsideFileKind::kSession, "cannot open"},
    };
    for (const Case& c : cases)
        EXPECT_NE(Refusal(dir / c.name, c.kind).find(c.why), std::string::npos) << c.name;
    EXPECT_TRUE(IsPipe(dir / "pipe"));
    // A link to a regular file is read as opening it would.
    EXPECT_EQ(qhost::ReadOutsideFile(dir / "link", OutsideFileKind::kList, bytes), kSuccess);

    // One byte past the kind's bound, without the room on disk.
    std::ofstream(dir / "big").close();
    const auto cap = qhost::MaxOutsideFileSize(OutsideFileKind::kList);
    ASSERT_EQ(::truncate(dir.file("big").c_str(), static_cast<off_t>(cap + 1)), 0);
    EXPECT_NE(Refusal(dir / "big", OutsideFileKind::kList).find("at most 64 MB"),
              std::string::npos);
    EXPECT_EQ(qhost::ReadOutsideFile(dir / "big", OutsideFileKind::kDocument, bytes), kSuccess);
    EXPECT_EQ(bytes.size(), cap + 1);
}

// A file is read into a buffer of the size it had when opened; its bytes are
// what it holds when read, whatever that size said. The kernel's own files
// stand for files changed while read: a status file is a regular file of
// size 0 with text in it, as one that grew, and a setting of sysfs claims a
// page and holds a line, as one that shrank.
TEST_F(OutsideFileTest, AFileIsReadWholeWhateverItsSizeSaidWhenOpened) {
    const struct {
        fs::path file;
        std::uintmax_t sizeClaimed;
    } cases[] = {{"/proc/self/status", 0}, {"/sys/devices/system/cpu/online", 4096}};
    for (const auto& c : cases) {
        ASSERT_EQ(fs::file_size(c.file), c.sizeClaimed) << c.file;
        std::string bytes, error;
        ASSERT_EQ(qhost::ReadOutsideFile(c.file, OutsideFileKind::kList, bytes, &error), kSuccess)
            << error;
        std::ifstream in(c.file, std::ios::binary);
        const std::string read(std::istreambuf_iterator<char>(in), {});
        ASSERT_FALSE(read.empty()) << c.file;
        EXPECT_NE(bytes.size(), c.sizeClaimed) << c.file;
        // The status file tells this process's memory, which changes from one
        // read to the next: the first lines are compared.
        EXPECT_EQ(bytes.substr(0, bytes.find('\n')), read.substr(0, read.find('\n'))) << c.file;
    }
    // Past the cap while it is read, it is refused as any file too large.
    std::string bytes = "stale", error;
    EXPECT_EQ(qhost::ReadOutsideFile("/proc/self/status", OutsideFileKind::kList, bytes, &error, 8),
              kFileTooLargeError);
    EXPECT_TRUE(bytes.empty());
    EXPECT_NE(error.find("at most 8 bytes"), std::string::npos) << error;

    // A regular file is read as it is, at every size around the buffer's.
    for (const std::size_t size : {std::size_t{0}, std::size_t{1}, std::size_t{65536},
                                   std::size_t{65537}, std::size_t{3 << 20}}) {
        std::string written(size, '\0');
        for (std::size_t i = 0; i < size; ++i)
            written[i] = static_cast<char>(i * 131 + i / 7);
        std::ofstream(dir / "file", std::ios::binary) << written;
        ASSERT_EQ(qhost::ReadOutsideFile(dir / "file", OutsideFileKind::kPicture, bytes), kSuccess);
        EXPECT_EQ(bytes, written) << size;
    }
}

// Pictures are decoded as they are read, from the same opening: a picture
// that is a pipe, a folder or larger than a picture may be is never drawn.
TEST_F(OutsideFileTest, PicturesAreOpenedByTheSameRules) {
    ASSERT_EQ(::mkfifo(dir.file("pipe.png").c_str(), 0600), 0);
    fs::create_directory(dir / "folder.png");
    std::ofstream(dir / "huge.png").close();
    const auto cap = qhost::MaxOutsideFileSize(OutsideFileKind::kPicture);
    ASSERT_EQ(::truncate(dir.file("huge.png").c_str(), static_cast<off_t>(cap + 1)), 0);
    std::ofstream(dir / "small.png") << "\x89PNG";
    const struct {
        const char* name;
        const char* why;
    } refused[] = {{"pipe.png", "is a pipe, not a picture file"},
                   {"folder.png", "is a folder, not a picture file"},
                   {"huge.png", "a picture file may be at most"}};
    for (const auto& c : refused) {
        std::string error;
        EXPECT_EQ(qhost::OpenOutsideFile(dir / c.name, OutsideFileKind::kPicture, &error), -1);
        EXPECT_NE(error.find(c.why), std::string::npos) << c.name << ": " << error;
    }
    const int fd = qhost::OpenOutsideFile(dir / "small.png", OutsideFileKind::kPicture);
    ASSERT_GE(fd, 0);
    char head[4] = {};
    EXPECT_EQ(::read(fd, head, sizeof head), 4) << "the descriptor reads, and blocks no more";
    ::close(fd);
    EXPECT_TRUE(IsPipe(dir / "pipe.png"));
}

TEST_F(OutsideFileTest, AWriteNeverReplacesAPipeAFolderOrALinkToADevice) {
    ASSERT_EQ(::mkfifo(dir.file("pipe").c_str(), 0600), 0);
    fs::create_directory(dir / "folder");
    fs::create_symlink("pipe", dir / "pipe-link");
    for (const char* name : {"pipe", "folder", "pipe-link"}) {
        std::string error;
        EXPECT_EQ(StreamUtil::CreateFileStreamWrite(dir / name, &error), nullptr) << name;
        EXPECT_NE(error.find(std::string(name) + " is a"), std::string::npos) << error;
    }
    EXPECT_TRUE(IsPipe(dir / "pipe"));
    EXPECT_TRUE(fs::is_directory(dir / "folder"));
    EXPECT_TRUE(fs::is_symlink(dir / "pipe-link"));
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 3);
}

// A pipe put at the name while the new file is written stays: the rename
// that would replace it is refused and the new file goes.
TEST_F(OutsideFileTest, APipeMadeDuringTheWriteIsNotReplaced) {
    const fs::path target = dir / "out.qvd";
    qhost::AtomicFile file(target.string());
    ASSERT_EQ(file.Open(), kSuccess) << file.Error();
    std::fputs("new", file.Stream());
    ASSERT_EQ(::mkfifo(target.c_str(), 0600), 0);
    EXPECT_NE(file.Commit(), kSuccess);
    EXPECT_NE(file.Error().find("is a pipe"), std::string::npos) << file.Error();
    EXPECT_TRUE(IsPipe(target));
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 1);
}

// A target whose name is as long as a name may be is written all the same:
// the temporary name beside it must fit too.
TEST_F(OutsideFileTest, ATargetWithTheLongestNameIsWritten) {
    const fs::path target = dir / std::string(255, 'n');
    auto stream = StreamUtil::CreateFileStreamWrite(target);
    ASSERT_TRUE(stream);
    std::fputs("whole", stream->GetFILE());
    ASSERT_EQ(stream->Close(), kSuccess) << stream->GetError();
    std::ifstream in(target);
    std::string text;
    in >> text;
    EXPECT_EQ(text, "whole");
}

class FiniteGeometryTest : public qtest::DocumentTest {
protected:
    UID NewItem() {
        ICommandSequence* seq = CmdUtils::BeginCommandSequence();
        const UID uid = db->NewUID(kPageItemBoss);
        EXPECT_EQ(CmdUtils::EndCommandSequence(seq), kSuccess);
        return uid;
    }
    void SetMatrix(UID uid, const PMMatrix& m) {
        ICommandSequence* seq = CmdUtils::BeginCommandSequence();
        InterfacePtr<ITransform>(db, uid, IID_ITRANSFORM)->SetInnerToParentMatrix(m);
        EXPECT_EQ(CmdUtils::EndCommandSequence(seq), kSuccess);
    }
};

TEST_F(FiniteGeometryTest, ADocumentWithAnInfiniteOrUndefinedPlaceIsRefusedAtLoad) {
    const UID item = NewItem();
    ASSERT_TRUE(InterfacePtr<ITransform>(db, item, IID_ITRANSFORM));
    SetMatrix(item, PMMatrix(1, 0, 0, 1, 1e300, 5));
    EXPECT_NE(qhost::ParseDataBase(Saved(), "document", app->Model(), nullptr).db, nullptr);
    for (double bad :
         {std::numeric_limits<double>::infinity(), std::numeric_limits<double>::quiet_NaN()}) {
        SetMatrix(item, PMMatrix(1, 0, 0, 1, bad, 5));
        auto loaded = qhost::ParseDataBase(Saved(), "document", app->Model(), nullptr);
        EXPECT_EQ(loaded.db, nullptr);
        EXPECT_NE(loaded.error.find("object " + std::to_string(item.Get())), std::string::npos)
            << loaded.error;
        EXPECT_NE(loaded.error.find("not a finite number"), std::string::npos) << loaded.error;
    }
}

} // namespace

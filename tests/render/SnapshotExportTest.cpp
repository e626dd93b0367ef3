// A prepared snapshot written as JPEG, and free file names in a folder.

#include "RenderTestSupport.h"

#include "frame/snapshot/SnapshotExport.h"
#include "host/render/PictureFiles.h"
#include "host/render/SnapshotUtils.h"
#include "support/ModelFixture.h"

#include <gtest/gtest.h>

#include <fstream>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// Checks the search for a free file name in a folder and the export of a snapshot as a JPEG that
// must not damage what is already there. The name tests put files in the way with Touch, call
// Make(), and read the answer from the fixture's out and counter. The export tests render a
// rectangle from the model fixture and then look at the result code and at what the folder holds.
void Touch(const fs::path& p) {
    std::ofstream(p) << "taken";
}

WideString W(const char* s) {
    return WideString::FromUTF8(s);
}

class MakeUniqueFileNameTest : public ::testing::Test {
protected:
    rtest::ScratchFolder folder;
    fs::path out;
    // Goes in as the first number to try and comes out as the number used, so tests set it again
    // before a new search.
    int32 counter = 1;
    bool16 Make() {
        return MakeUniqueFileName(&out, folder.Path(), W("Bitmap"), W("jpg"), &counter);
    }
};

TEST_F(MakeUniqueFileNameTest, FirstNameJoinsWithAnUnderscoreLaterOnesWithASpace) {
    ASSERT_TRUE(Make());
    EXPECT_EQ(out, folder.Path() / "Bitmap_1.jpg");
    EXPECT_EQ(counter, 1);
    EXPECT_FALSE(fs::exists(out)) << "the file is not created";

    Touch(folder.Path() / "Bitmap_1.jpg");
    Touch(folder.Path() / "Bitmap_2.jpg"); // does not stand in the way of "Bitmap 2.jpg"
    counter = 1;
    // Bitmap_1.jpg is taken, so the number moves to 2 and the separator changes to a space.
    ASSERT_TRUE(Make());
    EXPECT_EQ(out, folder.Path() / "Bitmap 2.jpg");
    EXPECT_EQ(counter, 2);

    Touch(folder.Path() / "Bitmap 2.jpg");
    counter = 1;
    ASSERT_TRUE(Make());
    EXPECT_EQ(out, folder.Path() / "Bitmap 3.jpg");
    EXPECT_EQ(counter, 3);
}

TEST_F(MakeUniqueFileNameTest, TheSearchEndsInsteadOfOverflowingTheCounter) {
    // The only name left to try is taken and no higher number fits in an int32, so the search must
    // give up and leave the counter as it is.
    counter = std::numeric_limits<int32>::max();
    Touch(folder.Path() / ("Bitmap_" + std::to_string(counter) + ".jpg"));
    EXPECT_FALSE(Make());
    EXPECT_TRUE(out.empty());
    EXPECT_EQ(counter, std::numeric_limits<int32>::max());
    // A dangling link takes its name like a file does.
    counter = 5;
    // fs::exists follows links and reports this one as missing, so a search relying on it alone
    // would hand out the taken name.
    fs::create_symlink(folder.Path() / "nowhere", folder.Path() / "Bitmap_5.jpg");
    ASSERT_TRUE(Make());
    EXPECT_EQ(out, folder.Path() / "Bitmap 6.jpg");
}

class ExportItemAsJpegTest : public qtest::ModelFixture {
protected:
    rtest::ScratchFolder folder;
};

TEST_F(ExportItemAsJpegTest, WritesAJpegOfTheSnapshot) {
    SnapshotUtils snapshot(b->Rect(PMRect(0, 0, 50, 20)), 1, 1, 72);
    const fs::path file = folder.Path() / "item.jpg";
    ASSERT_EQ(ExportItemAsJpeg(snapshot, file), kSuccess);
    const auto size = qhost::ReadPictureSize(file.string());
    ASSERT_TRUE(size);
    EXPECT_EQ(size->width, 50);
    EXPECT_EQ(size->height, 20);
}

TEST_F(ExportItemAsJpegTest, AFailureLeavesNoFileAndKeepsAnOldOne) {
    SnapshotUtils snapshot(b->Rect(PMRect(0, 0, 50, 20)));
    // A folder without write permission (root may write anywhere: skip then).
    const fs::path locked = folder.Path() / "locked";
    fs::create_directory(locked);
    // Listing the folder still works, but creating a file in it does not.
    fs::permissions(locked, fs::perms::owner_read | fs::perms::owner_exec);
    if (::access(locked.c_str(), W_OK) != 0) {
        EXPECT_EQ(ExportItemAsJpeg(snapshot, locked / "item.jpg"), 1);
        EXPECT_TRUE(fs::is_empty(locked));
    }
    fs::permissions(locked, fs::perms::owner_all);
    EXPECT_EQ(ExportItemAsJpeg(snapshot, folder.Path() / "no folder" / "item.jpg"), 1);

    // The export itself fails (the item is gone): the old file stays as it was.
    const fs::path old = folder.Path() / "old.jpg";
    Touch(old);
    // No item has this UID, so the failure comes from the snapshot and not from the target path.
    SnapshotUtils gone(UIDRef(db, UID(999999)));
    EXPECT_NE(ExportItemAsJpeg(gone, old), kSuccess);
    EXPECT_EQ(rtest::ReadFile(old.string()), "taken");
    // The two entries are the locked folder and old.jpg; the missing folder was not created.
    EXPECT_EQ(std::distance(fs::directory_iterator(folder.Path()), fs::directory_iterator()), 2)
        << "no temporary file is left behind";
}

} // namespace

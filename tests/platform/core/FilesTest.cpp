#include "platform/core/AppHome.h"
#include "platform/core/Files.h"
#include "tests/support/AppTestFixture.h"
#include "tests/support/TestFiles.h"

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace platform;

namespace {

class FilesTest : public testsupport::AppTest {};

constexpr std::size_t kLongEnough = std::size_t{1} << 20;  // longer than any file these tests write

TEST_F(FilesTest, AppHomeFoldersLiveUnderTheRoot) {
    EXPECT_EQ(AppHome::documents(), home() / "Documents");
    EXPECT_EQ(AppHome::caches(), home() / "Library/Caches");
    EXPECT_TRUE(std::filesystem::is_directory(AppHome::documents()));
    EXPECT_TRUE(std::filesystem::is_directory(AppHome::caches()));
}

TEST_F(FilesTest, AtomicWriteReplacesTheWholeFileAndLeavesNoTemporaryBehind) {
    const auto path = AppHome::documents() / "data.plist";
    ASSERT_TRUE(writeFileAtomically(path, bytesOf("first version")));
    ASSERT_TRUE(writeFileAtomically(path, bytesOf("second")));
    EXPECT_EQ(readFileOfAtMost(path, kLongEnough), bytesOf("second"));
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(AppHome::documents()), {}), 1);
}

TEST_F(FilesTest, WriterKilledMidWriteLeavesTheOldFileWhole) {
    const auto path = AppHome::documents() / "list.plist";
    const Bytes old = bytesOf("the old list, complete");
    ASSERT_TRUE(writeFileAtomically(path, old));

    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        atomicWriteMidpointHook = [] { ::_exit(7); };  // dies with half the new bytes on disk
        writeFileAtomically(path, Bytes(1 << 20, 'x'));
        ::_exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_EQ(WEXITSTATUS(status), 7);

    EXPECT_EQ(readFileOfAtMost(path, kLongEnough), old);
}

TEST_F(FilesTest, WriteIntoAMissingFolderFailsAndReadOfAMissingFileGivesNothing) {
    EXPECT_FALSE(writeFileAtomically(home() / "no-such-folder" / "f", bytesOf("x")));
    EXPECT_FALSE(readFileOfAtMost(home() / "missing", kLongEnough).has_value());
    EXPECT_FALSE(readFileOfAtMost(home(), kLongEnough).has_value());  // a folder is not a file
    EXPECT_FALSE(fileSize(home() / "missing").has_value());
}

// A photo's first kilobytes hold its Exif block; a pipe named as a photo must not hold the reader up.
TEST_F(FilesTest, AHeadIsTheFilesFirstBytesAndAPipeGivesNothingAtOnce) {
    const auto path = home() / "photo.jpg";
    Bytes whole(300000);
    for (size_t i = 0; i < whole.size(); ++i) whole[i] = std::uint8_t(i * 7 + i / 256);
    ASSERT_TRUE(writeFileAtomically(path, whole));
    EXPECT_EQ(readFileOfAtMost(path, kLongEnough), whole);
    EXPECT_EQ(readFileHead(path, 10), Bytes(whole.begin(), whole.begin() + 10));
    EXPECT_EQ(readFileHead(path, 0), Bytes());
    EXPECT_EQ(readFileHead(path, 1 << 20), whole);
    const auto pipe = home() / "pipe.jpg";
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    EXPECT_FALSE(readFileOfAtMost(pipe, kLongEnough).has_value());
    EXPECT_FALSE(readFileHead(pipe, 10).has_value());
}

// A user's file is read whole only up to a length; a longer one is refused before any of it is read, so a
// file of 64 GB (sparse here) costs nothing.
TEST_F(FilesTest, AWholeFileIsReadOnlyWhenItIsNoLongerThanAsked) {
    const auto path = home() / "photo.jpg";
    const Bytes bytes = bytesOf("0123456789");
    ASSERT_TRUE(writeFileAtomically(path, bytes));
    EXPECT_EQ(readFileOfAtMost(path, 10), bytes);
    EXPECT_FALSE(readFileOfAtMost(path, 9).has_value());
    const auto huge = home() / "big.jpg";
    ASSERT_TRUE(testsupport::makeHugeFile(huge));
    EXPECT_FALSE(readFileOfAtMost(huge, 64 << 20).has_value());
    EXPECT_FALSE(readFileOfAtMost(home(), 64 << 20).has_value()) << "a folder is not a file";
}

TEST_F(FilesTest, SizesCountFileBytesRecursively) {
    const auto folder = AppHome::caches() / "images";
    std::filesystem::create_directories(folder / "nested");
    ASSERT_TRUE(writeFileAtomically(folder / "a", Bytes(100)));
    ASSERT_TRUE(writeFileAtomically(folder / "nested" / "b", Bytes(23)));
    EXPECT_EQ(fileSize(folder / "a"), 100u);
    EXPECT_EQ(folderSize(folder), 123u);
    EXPECT_EQ(folderSize(home() / "missing"), 0u);
}

// A folder that can be listed but not searched: its files show up in the walk, yet their sizes cannot
// be read. Root could read them, so the walk runs in a child process as an ordinary user.
TEST_F(FilesTest, AFileWhoseSizeCannotBeReadAddsNothingToTheFolderSize) {
    using std::filesystem::perms;
    const auto folder = home() / "images";
    std::filesystem::create_directories(folder / "locked");
    ASSERT_TRUE(writeFileAtomically(folder / "a", Bytes(100)));
    ASSERT_TRUE(writeFileAtomically(folder / "locked" / "b", Bytes(23)));
    std::filesystem::permissions(home(), perms(0711));
    std::filesystem::permissions(folder, perms(0755));
    std::filesystem::permissions(folder / "locked", perms(0444));

    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        const uid_t nobody = 65534;
        if (::geteuid() == 0 && ::setresuid(nobody, nobody, nobody) != 0) ::_exit(2);
        ::_exit(folderSize(folder) == 100 ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    std::filesystem::permissions(folder / "locked", perms(0755));  // so the home can be removed
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

}  // namespace

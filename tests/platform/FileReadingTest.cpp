// Reading outside files: only regular files, never blocking, never more than a format needs.
#include "platform/RecordFile.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vermo {
namespace {

using testing::TempDir;

// A file of the given size that occupies no disk: its bytes read as zeros.
void makeSparse(const std::filesystem::path& file, off_t size) {
    int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::ftruncate(fd, size), 0);
    ::close(fd);
}

TEST(FileReading, OnlyRegularFilesAreReadAndNothingBlocks) {
    TempDir dir;
    ASSERT_EQ(::mkfifo((dir / "pipe").c_str(), 0644), 0); // no writer: a blocking open hangs
    std::filesystem::create_directory(dir / "folder");
    struct Case {
        std::filesystem::path file;
        std::string reason;
    } cases[] = {
        {dir / "pipe", "\"pipe\": не обычный файл"},
        {"/dev/null", "\"null\": не обычный файл"},
        {dir / "folder", "\"folder\": Is a directory"},
        {dir / "missing", "\"missing\": No such file or directory"},
    };
    for (const Case& c : cases) {
        ReadResult whole = readWholeFile(c.file);
        EXPECT_FALSE(whole.status) << c.file;
        EXPECT_EQ(whole.status.error, c.reason);
        EXPECT_TRUE(whole.bytes.empty());
        EXPECT_EQ(readFileStart(c.file, 10).status.error, c.reason);
        EXPECT_FALSE(canOpenForReading(c.file)) << c.file;
        EXPECT_EQ(checkReadable(c.file).error, c.reason);
    }

    dir.write("plain", Bytes{1, 2, 3});
    EXPECT_TRUE(canOpenForReading(dir / "plain"));
    std::filesystem::create_symlink(dir / "plain", dir / "link");
    EXPECT_EQ(readWholeFile(dir / "link").bytes, (Bytes{1, 2, 3})) << "links to files are read";
}

TEST(FileReading, SizeCapAndPrefix) {
    TempDir dir;
    dir.write("eleven", Bytes(11, 7));
    EXPECT_EQ(readWholeFile(dir / "eleven", 11).bytes.size(), 11u);
    ReadResult over = readWholeFile(dir / "eleven", 10);
    EXPECT_EQ(over.status.error, "\"eleven\": File too large");
    EXPECT_TRUE(over.bytes.empty());

    EXPECT_EQ(readFileStart(dir / "eleven", 4).bytes, Bytes(4, 7));
    EXPECT_EQ(readFileStart(dir / "eleven", 100).bytes, Bytes(11, 7));
    dir.write("empty", {});
    ReadResult empty = readFileStart(dir / "empty", 584);
    EXPECT_TRUE(empty.status);
    EXPECT_TRUE(empty.bytes.empty());

    // Six gigabytes on the disk's word only: refused whole, read in part, nothing allocated.
    makeSparse(dir / "huge", off_t{6} << 30);
    EXPECT_EQ(readWholeFile(dir / "huge").status.error, "\"huge\": File too large");
    ReadResult start = readFileStart(dir / "huge", 584);
    EXPECT_TRUE(start.status);
    EXPECT_EQ(start.bytes, Bytes(584, 0));
}

} // namespace
} // namespace vermo

// Laying the shipped files: what is laid, what is left alone, and a replacement by rename.
#include "app/ShippedFiles.h"

#include "support/TempDir.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

namespace vermo {
namespace {

using testing::TempDir;

Bytes text(std::string_view s) {
    return Bytes(s.begin(), s.end());
}

// A file keeps its inode when it is rewritten in place and gets another one when a new file is
// renamed over it. Zero stands for a failed stat.
ino_t inodeOf(const std::filesystem::path& file) {
    struct stat info {};
    return ::stat(file.c_str(), &info) == 0 ? info.st_ino : 0;
}

TEST(ShippedFiles, MissingAndChangedFilesAreLaidAndTheUsersFilesStay) {
    TempDir shipped, home;
    shipped.write("Read_me.txt", text("help\r\n"));
    shipped.write("Istok.vm0", text("dictionary"));
    shipped.write("Сбербанк.htm", text("money"));
    // Only files directly in the shipped folder are laid, so this subfolder must not turn up in
    // the working one.
    std::filesystem::create_directory(shipped / "pictures");
    shipped.write("pictures/README.md", text("picture"));
    const std::filesystem::path working = home / "share" / "vermo";

    ASSERT_TRUE(layShippedFiles(shipped.path(), working)) << "made with its parents";
    for (const char* name : {"Read_me.txt", "Istok.vm0", "Сбербанк.htm"})
        EXPECT_EQ(home.read(std::string("share/vermo/") + name), shipped.read(name)) << name;
    EXPECT_FALSE(std::filesystem::exists(working / "pictures")) << "a subfolder was laid";

    // Unchanged files are not rewritten; the user's own files are not touched.
    home.write("share/vermo/UserSpik.bd", text("mine"));
    // Equal contents could not show whether the dictionary was written again; an unchanged inode
    // shows that no new file took its place.
    const ino_t dictionary = inodeOf(working / "Istok.vm0");
    ASSERT_TRUE(layShippedFiles(shipped.path(), working));
    EXPECT_EQ(inodeOf(working / "Istok.vm0"), dictionary);
    EXPECT_EQ(home.read("share/vermo/UserSpik.bd"), text("mine"));

    // A changed file is laid anew as a new file: a reader of the old one keeps the old bytes.
    home.write("share/vermo/Read_me.txt", text("edited"));
    // The file is opened before it is replaced. The descriptor stays with the old inode, so the
    // bytes read through it later must still be the edited ones, never a mixture of both versions.
    const int old = ::open((working / "Read_me.txt").c_str(), O_RDONLY);
    ASSERT_GE(old, 0);
    ASSERT_TRUE(layShippedFiles(shipped.path(), working));
    EXPECT_EQ(home.read("share/vermo/Read_me.txt"), text("help\r\n"));
    // Six bytes are read into seven zeroed ones, which leaves the terminator the string comparison
    // needs.
    char seen[7] = {};
    EXPECT_EQ(::pread(old, seen, 6, 0), 6);
    EXPECT_STREQ(seen, "edited");
    ::close(old);
    // The new contents pass through a temporary name, and after a successful run none may remain.
    for (const auto& entry : std::filesystem::directory_iterator(working))
        EXPECT_NE(entry.path().extension(), ".tmp") << "a temporary file left behind";
}

TEST(ShippedFiles, AFailureNamesThePlace) {
    TempDir dir;
    dir.write("file", text("x"));
    // The source is missing, so the error has to name it, and the target folder must not be
    // created in vain.
    IoStatus noShipped = layShippedFiles(dir / "no such folder", dir / "work");
    EXPECT_FALSE(noShipped);
    EXPECT_NE(noShipped.error.find((dir / "no such folder").string()), std::string::npos)
        << noShipped.error;
    EXPECT_FALSE(std::filesystem::exists(dir / "work")) << "nothing made when nothing can be laid";

    TempDir shipped;
    shipped.write("Read_me.txt", text("help"));
    // A regular file stands where a parent folder is needed, so the folder cannot be made. The
    // message must contain that path, so the user can tell which place is blocked.
    IoStatus blocked = layShippedFiles(shipped.path(), dir / "file" / "vermo");
    EXPECT_FALSE(blocked);
    EXPECT_NE(blocked.error.find((dir / "file").string()), std::string::npos) << blocked.error;
}

} // namespace
} // namespace vermo

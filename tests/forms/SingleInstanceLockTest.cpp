// SingleInstanceLockTest: the lock lives only in a directory of the user's own and never
// follows a planted link.
#include "forms/SingleInstance.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace vermo::forms {
namespace {

using vermo::testing::TempDir;

// The name ends in the effective user id, so user 1000 gets "vermo-1000" and two users sharing one
// parent directory do not meet on the same name.
std::string privateName() {
    return "vermo-" + std::to_string(::geteuid());
}

TEST(SingleInstanceLock, ThePrivateDirectoryIsMadeOnceAndRefusedWhenOthersCouldReachIt) {
    TempDir parent;
    const std::filesystem::path made = SingleInstance::privateDirectory(parent.path());
    ASSERT_EQ(made, parent / privateName());
    struct stat info {};
    // lstat reports on the entry itself; stat would follow a link and show the mode of its target.
    // The mask 07777 keeps the set-id and sticky bits in the comparison too.
    ASSERT_EQ(::lstat(made.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0700u);
    EXPECT_EQ(SingleInstance::privateDirectory(parent.path()), made) << "found again";

    ::chmod(made.c_str(), 0755);
    EXPECT_TRUE(SingleInstance::privateDirectory(parent.path()).empty()) << "others can enter";
    std::filesystem::remove(made);

    TempDir elsewhere;
    // The name must be free before the link can take it, hence the removal above. The link leads
    // to a real directory, so the refusal has to come from its being a link.
    std::filesystem::create_symlink(elsewhere.path(), made);
    EXPECT_TRUE(SingleInstance::privateDirectory(parent.path()).empty()) << "a planted link";
    // An empty path is what a refusal returns, so passing it on must end in Failed.
    EXPECT_EQ(SingleInstance(std::filesystem::path()).outcome(), SingleInstance::Outcome::Failed);
}

TEST(SingleInstanceLock, APlantedLinkIsNeverFollowed) {
    TempDir dir;
    // The target does not exist yet: an open that followed the link and created the file would
    // leave it behind.
    const std::filesystem::path target = dir / "target";
    std::filesystem::create_symlink(target, dir / "Vermo.exe.lock");
    EXPECT_EQ(SingleInstance(dir.path()).outcome(), SingleInstance::Outcome::Failed);
    EXPECT_FALSE(std::filesystem::exists(target)) << "nothing created through the link";
}

TEST(SingleInstanceLock, TheRuntimeDirectoryServesOnlyWhenItIsPrivate) {
    const char* saved = std::getenv("XDG_RUNTIME_DIR");
    // Copied at once, because setenv may invalidate the pointer that getenv returned.
    const std::string before = saved ? saved : "";
    TempDir runtime;
    ::chmod(runtime.path().c_str(), 0700);
    ::setenv("XDG_RUNTIME_DIR", runtime.path().c_str(), 1);
    EXPECT_EQ(SingleInstance::defaultDirectory(), runtime.path());
    ::chmod(runtime.path().c_str(), 0777);
    const std::filesystem::path fallback = SingleInstance::defaultDirectory();
    EXPECT_NE(fallback, runtime.path());
    EXPECT_EQ(fallback.filename(), privateName());
    EXPECT_TRUE(SingleInstance::isPrivateDirectory(fallback));
    // The checks above are EXPECT, not ASSERT, so a failed one still reaches this restore and
    // later tests see the old environment.
    if (saved)
        ::setenv("XDG_RUNTIME_DIR", before.c_str(), 1);
    else
        ::unsetenv("XDG_RUNTIME_DIR");
}

} // namespace
} // namespace vermo::forms

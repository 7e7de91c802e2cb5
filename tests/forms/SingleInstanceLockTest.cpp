// SingleInstanceLockTest: the lock lives only in a directory of the user's own and never
// follows a planted link; a refused place is named with its reason.
#include "forms/SingleInstance.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>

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

// The refusal a start shows for the place, with the place and the reason in it.
std::string refusalOf(const SingleInstance::Place& place) {
    SingleInstance token(place);
    EXPECT_EQ(token.outcome(), SingleInstance::Outcome::Refused);
    return token.refusal();
}

TEST(SingleInstanceLock, ThePrivateDirectoryIsMadeOnceAndRefusedWhenOthersCouldReachIt) {
    TempDir parent;
    const std::filesystem::path made = SingleInstance::privatePlace(parent.path()).directory;
    ASSERT_EQ(made, parent / privateName());
    struct stat info {};
    ASSERT_EQ(::lstat(made.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0700u);
    EXPECT_EQ(SingleInstance::privatePlace(parent.path()).directory, made) << "found again";

    const std::string named = "место её блокировки " + made.string() + " не годится (";
    ::chmod(made.c_str(), 0755);
    SingleInstance::Place open = SingleInstance::privatePlace(parent.path());
    EXPECT_TRUE(open.directory.empty()) << "others can enter";
    EXPECT_EQ(refusalOf(open), "Не удаётся проверить, не запущена ли уже другая копия программы: " +
                                   named + "в каталог могут войти другие пользователи).");
    std::filesystem::remove(made);

    TempDir elsewhere;
    std::filesystem::create_symlink(elsewhere.path(), made);
    SingleInstance::Place linked = SingleInstance::privatePlace(parent.path());
    EXPECT_TRUE(linked.directory.empty()) << "a planted link";
    EXPECT_NE(refusalOf(linked).find(named + "это символическая ссылка)"), std::string::npos);
    std::filesystem::remove(made);

    // A parent the user cannot write: the system's reason.
    ::chmod(parent.path().c_str(), 0500);
    if (::access(parent.path().c_str(), W_OK) != 0) {
        EXPECT_NE(refusalOf(SingleInstance::privatePlace(parent.path())).find(named),
                  std::string::npos);
    }
    ::chmod(parent.path().c_str(), 0700);
}

TEST(SingleInstanceLock, APlantedLinkIsNeverFollowed) {
    TempDir dir;
    const std::filesystem::path target = dir / "target";
    std::filesystem::create_symlink(target, dir / "Vermo.exe.lock");
    EXPECT_NE(
        refusalOf({dir.path(), {}})
            .find((dir / "Vermo.exe.lock").string() + " не годится (это символическая ссылка)"),
        std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(target)) << "nothing created through the link";
}

// Someone else's directory in the temporary folder refuses the start with its own message;
// only root can make one.
TEST(SingleInstanceLock, AnotherUsersDirectoryIsRefused) {
    if (::geteuid() != 0)
        GTEST_SKIP() << "only root can give a directory to another user";
    TempDir parent;
    const std::filesystem::path planted = parent / privateName();
    std::filesystem::create_directory(planted);
    ::chmod(planted.c_str(), 0700);
    ASSERT_EQ(::chown(planted.c_str(), 65534, 65534), 0);
    EXPECT_NE(
        refusalOf(SingleInstance::privatePlace(parent.path()))
            .find(planted.string() + " не годится (каталог принадлежит другому пользователю)"),
        std::string::npos);
}

// The runtime directory, else the session's directory, else a folder of the user's own in the
// temporary directory: each only when nobody else can reach it.
TEST(SingleInstanceLock, ThePlaceIsTheFirstPrivateOneOfRuntimeSessionAndTemporary) {
    TempDir runtime, session, temp;
    ::chmod(runtime.path().c_str(), 0700);
    ::chmod(session.path().c_str(), 0700);
    const std::string r = runtime.path().string();
    const std::filesystem::path inTemp = temp / privateName();
    const std::filesystem::path none = temp / "no such session";
    struct Case {
        const char* what;
        const char* runtime;
        std::filesystem::path session;
        std::filesystem::path expected;
    } cases[] = {
        {"runtime", r.c_str(), session.path(), runtime.path()},
        {"unset runtime", nullptr, session.path(), session.path()},
        {"empty runtime", "", session.path(), session.path()},
        {"no session", nullptr, none, inTemp},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SingleInstance::placeAmong(c.runtime, c.session, temp.path()).directory,
                  c.expected)
            << c.what;

    ::chmod(runtime.path().c_str(), 0777);
    ::chmod(session.path().c_str(), 0755);
    EXPECT_EQ(SingleInstance::placeAmong(r.c_str(), session.path(), temp.path()).directory, inTemp)
        << "others can reach both";
    EXPECT_EQ(SingleInstance::whyNotPrivate(inTemp), "");
}

} // namespace
} // namespace vermo::forms

/*
 * These tests run `CleanMainDir` and `ClearSourceDir` on a temporary package folder and compare
 * what is left with the expected tree. A second folder, `Outside`, is reachable from it through
 * links, and the fixture's destructor checks after each test that its file has survived and that
 * no error flag was raised.
 */
#include "installation/script/CleanUp.h"
#include "tests/support/Support.h"

namespace quennet::test {
namespace {

struct CleanUp : testing::Test {
    CleanUp()
    {
        State.MainDir = Package.Dir;
        Outside.Write("precious", "kept");
    }
    ~CleanUp() override
    {
        EXPECT_EQ(Outside.Read("precious"), "kept");
        EXPECT_FALSE(State.ErrorFlag);
    }

    Folder Package;
    Folder Outside{"outside"};
    RunState State;
    RecordedFeedback Feedback;
};

TEST_F(CleanUp, TheWorkingFolderKeepsOnlyWhatIsProtected)
{
    // Letter case does not matter for protection. The file "locked" is here only because it cannot
    // be deleted, which gives the second report below.
    const Tree kept{{"QUENNET.INI", ""},   {"Quennet", ""},   {"XP.DLL", ""},
                    {"trace.LOG.old", ""}, {"sub/a.zip", ""}, {"locked", ""}};
    Package.Write(kept);
    Package.MakeReadOnly("locked");
    Package.Write({{"Pellor2.cfg", ""}, {"Old_log.txt", ""}, {"README", ""}, {".hidden", ""}});
    for (int index = 0; index < 250; ++index)
        Package.Write(std::to_string(index) + ".zip", "");
    // The links themselves must go, but not what they point to.
    fs::create_symlink(Outside / "precious", Package / "file link");
    fs::create_directory_symlink(Outside.Root, Package / "folder link");

    CleanMainDir(State, Feedback);
    EXPECT_EQ(Package.Contents(), kept);
    EXPECT_THAT(Feedback.Reports, ElementsAre("1 Clearing old configuration etc files",
                                              "2 IO failure deleting " + Package.Dir + "locked"));
}

TEST_F(CleanUp, SourceGoesWithAllItsFilesButNotWithAFolderOrAMisleadingName)
{
    // The backslash belongs to the second file's name. Read as a separator, it would lead to
    // Pellor.cfg in the main folder.
    const Tree kept{{"source/sub/a", ""}, {"source/..\\Pellor.cfg", ""}, {"Pellor.cfg", ""}};
    Package.Write(kept);
    for (int index = 0; index < 250; ++index)
        Package.Write("source/" + std::to_string(index), "");
    ClearSourceDir(State, Feedback);
    EXPECT_EQ(Package.Contents(), kept);
    EXPECT_EQ(Feedback.Reports.back(), "2 IO failure deleting " + Package.Dir + "Source\\");

    fs::remove_all(Package / "source");
    fs::create_directory_symlink(Outside.Root, Package / "Source");
    ClearSourceDir(State, Feedback);
    // The first call removes the link, so the second finds no folder.
    ClearSourceDir(State, Feedback);
    EXPECT_EQ(Feedback.Reports.back(), "2 \"Source\" subdirectory does not exist");
}

} // namespace
} // namespace quennet::test

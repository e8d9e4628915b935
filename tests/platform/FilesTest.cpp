#include "platform/Files.h"
#include "platform/Paths.h"
#include "tests/support/Support.h"

#include <sys/stat.h>

namespace quennet::test {
namespace {

using namespace platform;

struct Files : testing::Test {
    Files()
    {
        Variables.Set("QUENNET_DRIVE_D", Stick.Root);
        Stick.Write("Top/Sub/", "");
    }

    Lines NamesOf(const std::string& pattern) const
    {
        Lines names;
        const auto entries = Search(pattern);
        // The result must hold a value even for a folder that does not exist, since value() throws
        // otherwise.
        for (const FolderEntry& entry : entries.value())
            names.push_back(entry.Name);
        return names;
    }

    Folder Stick;
    Environment Variables;
};

TEST_F(Files, PathsAreRelativeToTheCurrentDriveAndNeverLeaveIt)
{
    ASSERT_TRUE(SetCurrentFolder("d:/Top"));
    // The refused change has to leave D:\Top current, because the relative cases below start from
    // it.
    EXPECT_FALSE(SetCurrentFolder("Missing"));
    // Surplus ".." steps stop at the drive's root, so ..\..\..\etc from D:\Top becomes D:\etc. A
    // closing slash is kept as a backslash.
    const std::pair<const char*, const char*> cases[] = {
        {"a.tap", R"(D:\Top\a.tap)"},     {R"(.\Sub\\..\x/)", R"(D:\Top\x\)"}, {"/x", R"(D:\x)"},
        {R"(..\..\..\etc)", R"(D:\etc)"}, {"d:a.tap", R"(D:\Top\a.tap)"},      {"c:etc", R"(C:\etc)"},
    };
    for (const auto& [path, full] : cases)
        EXPECT_EQ(FullPath(path), full);

    EXPECT_EQ(ToHostPath(R"(D:\..\..\new)"), Stick / "new");
    EXPECT_EQ(ToHostPath(Stick.Dir + "new"), Stick / "new");
    EXPECT_EQ(ToHostPath(R"(E:\new)"), std::nullopt);
    // The s suffix keeps the NUL and the x after it; a plain literal would end at D:\Top, which is
    // a valid path.
    EXPECT_EQ(ToHostPath("D:\\Top\0x"s), std::nullopt);
}

TEST_F(Files, ANameIsFoundExactlyFirstAndThenWithoutCase)
{
    Stick.Write({{"a.txt", "lower"}, {"A.TXT", "upper"}, {"Été.txt", "UTF-8"}, {"\xFC.txt", "Latin-1"}});
    EXPECT_EQ(ReadFile("D:\\a.txt"), "lower");
    EXPECT_EQ(ReadFile("D:\\A.TXT"), "upper");
    // These are Windows-1252 bytes for éTÉ.TXT, and they have to find the UTF-8 name Été.txt.
    EXPECT_EQ(ReadFile("D:\\\xE9T\xC9.TXT"), "UTF-8");
    EXPECT_EQ(ReadFile("D:\\Ü.txt"), "Latin-1");

    // The folders are found as Top/Sub despite the other case, and the new name is stored as
    // UTF-8.
    ASSERT_TRUE(WriteFile("D:\\TOP\\sub\\n\xE9w", "x"));
    EXPECT_EQ(Stick.Read("Top/Sub/néw"), "x");
}

TEST_F(Files, SearchesIgnoreCaseAndComeSorted)
{
    Stick.Write({{"b.TAP", ""}, {"README", ""}, {"a.tap", ""}, {"C.tap.bak", ""}, {"[a].tap", ""}});
    EXPECT_THAT(NamesOf("D:\\*.tap"), ElementsAre("[a].tap", "a.tap", "b.TAP"));
    // In plain byte order the capital C would come before a and b.
    EXPECT_THAT(NamesOf("D:\\?.*"), ElementsAre("a.tap", "b.TAP", "C.tap.bak"));
    EXPECT_THAT(NamesOf("D:\\*.*"), Contains("README"));
    EXPECT_THAT(NamesOf("D:\\Missing\\*"), IsEmpty());
}

TEST_F(Files, WildcardsFollowTheRulesOfWindows)
{
    for (const char* name : {"font", "font.bin", "font1", "font1.bin", "font12.bin", "fontbin", "É+(1).bin"})
        Stick.Write("Top/"s + name, "");
    // A question mark may match nothing before a dot or at the end, so font?.bin finds font.bin
    // too, but in f?ont it needs a character. A pattern that ends in a dot finds the names without
    // an extension, and plus signs and brackets stand for themselves.
    const std::pair<const char*, Lines> cases[] = {
        {"font?.bin", {"font.bin", "font1.bin"}},
        {"font???.bin?", {"font.bin", "font1.bin", "font12.bin"}},
        {"font?", {"font", "font1"}},
        {"font.???", {"font", "font.bin"}},
        {"f?ont*", {}},
        {"*.", {"font", "font1", "fontbin", "Sub"}},
        {"font?.", {"font", "font1"}},
        {"\xE9+(?).*", {"É+(1).bin"}},
    };
    for (const auto& [pattern, names] : cases)
        EXPECT_EQ(NamesOf("D:\\Top\\"s + pattern), names) << pattern;
}

TEST_F(Files, ACopyKeepsItsTimeAndARefusedOneChangesNothing)
{
    Stick.Write({{"a", "new"}, {"older", "old"}, {"locked", "old"}});
    Stick.MakeReadOnly("locked");
    fs::create_symlink("a", Stick / "link");
    ::mkfifo((Stick / "pipe").c_str(), 0600);
    // Moved back 99 hours, so that a copy stamped with the present time would be noticed.
    fs::last_write_time(Stick / "a", fs::last_write_time(Stick / "a") - std::chrono::hours(99));

    // Opening a pipe that has no writer would block, so this source must be refused, not waited
    // for.
    EXPECT_FALSE(CopyFile("D:\\pipe", "D:\\older", false));
    fs::remove(Stick / "pipe");
    const Tree before = Stick.Contents();
    // The first two names lead back to the source itself, the third is read-only and the fourth is
    // a folder.
    for (const char* destination : {"D:\\A", "D:\\link", "D:\\locked", "D:\\Top", "D:\\Missing\\a", "D:\\New\\."})
        EXPECT_FALSE(CopyFile("D:\\a", destination, false)) << destination;
    EXPECT_FALSE(CopyFile("D:\\a", "D:\\older", true));
    EXPECT_FALSE(CopyFile("D:\\missing", "D:\\older", false));
    EXPECT_FALSE(DeleteFile("D:\\locked"));
    EXPECT_EQ(Stick.Contents(), before);

    // Replaces the existing older; a second file named OLDER would leave the old content in place.
    ASSERT_TRUE(CopyFile("D:\\a", "D:\\OLDER", false));
    EXPECT_EQ(Stick.Read("older"), "new");
    EXPECT_EQ(fs::last_write_time(Stick / "older"), fs::last_write_time(Stick / "a"));
}

TEST_F(Files, AWriteThatFailsHalfwayLeavesTheOlderFileAndNothingElse)
{
    Stick.Write({{"big", Noise(300'000)}, {"older", "old"}});
    const Tree before = Stick.Contents();

    // The limit lies below the 300,000 bytes of the source, so writing fails after it has begun.
    const FileSizeLimit limit(100'000);
    EXPECT_FALSE(CopyFile("D:\\big", "D:\\older", false));
    // Compared as a plain truth value, so a failure does not print the 300,000 bytes.
    EXPECT_TRUE(Stick.Contents() == before);
}

} // namespace
} // namespace quennet::test

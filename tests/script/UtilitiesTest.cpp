/*
 * Tests the small helpers around a script run, each by itself: parsing numbers and colours,
 * finding the working folder, links, messages, extra scripts and the log file. The tests that
 * depend on the current folder set it themselves before calling the helper. Most cases are odd
 * inputs, which the helpers answer with a defined result instead of an error.
 */
#include "installation/run/CommandLine.h"
#include "installation/run/LogFile.h"
#include "installation/script/ExtraScripts.h"
#include "installation/script/MessageStatements.h"
#include "installation/script/MiscUtils.h"
#include "installation/window/Links.h"
#include "platform/Paths.h"
#include "platform/Wait.h"
#include "tests/support/Support.h"

namespace quennet::test {
namespace {

TEST(MiscUtils, ReadsNumbersAndColours)
{
    // Characters that do not belong to a number are skipped, a minus anywhere makes it negative,
    // and a second point is ignored: "1-2" gives -12 and "a1.2.3b" gives 1.23. Decimals end after
    // nine places, and large values stop at 2147483647.
    const std::pair<const char*, double> reals[] = {
        {"1.05", 1.05},
        {".5", 0.5},
        {"1-2", -12},
        {"a1.2.3b", 1.23},
        {"", 0},
        {"1.1234567891", 1.123456789},
        {"99999999999999999999", 2147483647},
    };
    for (const auto& [text, value] : reals)
        EXPECT_DOUBLE_EQ(StrToReal(text), value) << text;

    // Red is the lowest byte, so 255,128,0 gives 0x0080FF. Each part keeps its low byte: 300 is
    // 0x12C and leaves 2C, and -1 leaves FF. A missing bracket, a blank or a part of four digits
    // gives 0.
    const std::pair<const char*, Colour> colours[] = {
        {"255,128,0) rest", 0x0080FF},
        {"300,-1,+2)", 0x02FF2C},
        {"255, 0, 0)", 0},
        {"1000,0,0)", 0},
        {"255,0,0", 0},
        {"1-2,9,9)", 0},
    };
    for (const auto& [text, colour] : colours)
        EXPECT_EQ(ParseRGB(text), colour) << text;

    // An empty text counts as a decimal but not as a number. The second argument of IsNumber
    // limits the length, so "1234" is too long for 3.
    EXPECT_TRUE(IsDecimal(" 2.5 ") && IsDecimal("") && IsNumber("1-2", 3));
    EXPECT_FALSE(IsDecimal("2,5") || IsDecimal("1.2.3") || IsDecimal("-1") || IsNumber("1234", 3) || IsNumber("", 3));
    EXPECT_FALSE(WaitForFile("no such file", 1));
}

TEST(CommandLine, TheWorkingFolderIsAbsoluteAndOfAnyLength)
{
    const Folder start;
    // The relative folder in the last case is resolved against this one.
    ASSERT_TRUE(platform::SetCurrentFolder(start.Dir));
    const std::string longName = Repeat("long", 40);
    // Only the first two arguments are looked at, and the later of them wins, so D:\third is
    // ignored and /srv/second/ beats D:\first. An empty value leaves the program's folder.
    const std::pair<Lines, std::string> cases[] = {
        {{}, "C:\\program\\"},
        {{"/TestDir="}, "C:\\program\\"},
        {{"a", "b", "/TestDir=D:\\third"}, "C:\\program\\"},
        {{"/TestDir=D:\\first", "/TestDir=/srv/second/"}, "C:\\srv\\second\\"},
        {{"Other.cfg", "/TestDir=./" + longName}, start.Dir + longName + '\\'},
    };
    for (const auto& [arguments, folder] : cases)
        EXPECT_EQ(WorkingFolder(arguments, "C:\\program\\"), folder);
}

TEST(Links, RunFromTheirSchemeToABlankOrLineEnd)
{
    const auto linksOf = [](const std::string& utf8, LinkKinds kinds) {
        // Positions count the characters of the QString, not bytes, so the é before the first link
        // must not shift it.
        const QString text = QString::fromStdString(utf8);
        Lines links;
        for (const auto [start, end] : FindLinks(text, kinds))
            links.push_back(text.mid(start, end - start).toStdString());
        return links;
    };
    EXPECT_THAT(linksOf("é http://a b HTTP://no xhttps://c\nd mailto:e http://f?u=http://g", LinkKinds::Web),
                ElementsAre("http://a", "https://c", "http://f?u=http://g"));
    // A blank directly after "mailto:" belongs to the link, which then runs on to the next blank.
    EXPECT_THAT(linksOf("mailto: a@b c mailto:\nx", LinkKinds::WebAndMail), ElementsAre("mailto: a@b", "mailto:"));
    // A link ends after 100 characters, even without a blank.
    EXPECT_THAT(linksOf("http://" + Repeat("x", 200), LinkKinds::Web), ElementsAre(testing::SizeIs(100)));
}

TEST(ScriptMessages, SplitIntoMessageHelpAndPause)
{
    RecordedFeedback feedback;
    const platform::Duration start = platform::Now();
    // Only the first "&&" separates the help, and the text after a pause is dropped, so "no" never
    // becomes help. A bracket left open still counts.
    for (const char* argument : {" one && help && more [2.5] dropped", "two [3 ", "three [999999,5] && no", "four &&"})
        ScriptShowMessage(feedback, argument);
    // The pauses of 2.5 and 3 seconds add up to 5.5. The one written as 999999,5 must not be
    // waited for.
    EXPECT_GE(platform::Now() - start, std::chrono::milliseconds(5500));
    EXPECT_THAT(feedback.Reports, ElementsAre("0 one", "0 two", "0 three", "0 four"));
    EXPECT_THAT(feedback.Help, ElementsAre("help && more", ""));
}

TEST(ExtraScripts, AreAtMostTenAndSortedByTheirSummarysFirstCharacter)
{
    const Folder package;
    ASSERT_TRUE(platform::SetCurrentFolder(package.Dir));
    package.Write({{"Pellor.cfg", ""},
                   {"Pellor1.cfg", "??Summary: Bz\r\nExit: ??Details:" + Repeat("d", 2000)},
                   {"Pellor2.cfg", "??Summary: a"},
                   {"Pellor3.cfg", "??Summary: Ba"},
                   {"Pellor4.cfg", "??Summary: gone\n??Summary:"},
                   {"Pellor5.cfg/", ""}});
    RunState state;
    RecordedFeedback feedback;
    const std::vector<ExtraScript> scripts = DescribeExtraScripts(state, feedback, FindExtraScripts());

    Lines summaries;
    std::ranges::transform(scripts, std::back_inserter(summaries), &ExtraScript::Summary);
    // Only the first characters are compared, so Bz stays before Ba, and capitals come before
    // small letters. A script with an empty last summary, or one that cannot be read, goes by its
    // file name.
    EXPECT_THAT(summaries, ElementsAre("Bz", "Ba", "Pellor4.cfg", "Pellor5.cfg", "a"));
    // The 2000 characters of details are cut to 1250.
    EXPECT_EQ(scripts.front().Details.size(), 1250U);
    EXPECT_THAT(feedback.Reports, ElementsAre("2 IO failure reading Pellor5.cfg"));

    // Seven more files make 12 that match, as case is ignored in their names, but only 10 are
    // returned.
    for (char letter = 'a'; letter < 'h'; ++letter)
        package.Write("pellor"s + letter + ".CFG", "");
    EXPECT_EQ(FindExtraScripts().size(), 10U);
}

TEST(LogFile, ATitleCannotMoveItAndAFailedSaveIsLeftPending)
{
    const Folder folder;
    platform::Log log;
    BeginLog(log, "QUENNET");
    RunState state;
    // The folder is given without its closing separator and with blanks around it, and both must
    // be tolerated.
    state.LogDir = ' ' + folder.Dir.substr(0, folder.Dir.size() - 1) + ' ';
    SaveLog(state, log, "..\\../a:b*?\"<>|\t");
    // Separators and the other forbidden characters become underscores: seven after the "b", and
    // one more that belongs to "_log.txt". The file therefore stays in the folder.
    EXPECT_THAT(folder.Contents(), ElementsAre(testing::Key(".._.._a_b________log.txt")));
    EXPECT_FALSE(state.IoErrorPending);

    // The folder is not created on demand, so saving fails; the path then goes to standard error
    // and the pending flag stays set.
    state.LogDir = folder.Dir + "Missing";
    testing::internal::CaptureStderr();
    SaveLog(state, log, "T");
    EXPECT_THAT(testing::internal::GetCapturedStderr(), HasSubstr("Missing\\T_log.txt"));
    EXPECT_TRUE(state.IoErrorPending);
}

} // namespace
} // namespace quennet::test

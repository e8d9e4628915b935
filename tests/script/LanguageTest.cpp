/*
 * Checks the two stages that turn a script's text into statements. Read writes a script file and
 * has ReadConfigFile check its lines and keep them in State.RawLines, with an optional pre-run in
 * between. Compile fills RawLines directly, so CompileScript can be tested on lines that the
 * reader would refuse. Table then shows the compiled slots, with conditionals laid out as jumps.
 */
#include "installation/script/ScriptCompiler.h"
#include "installation/script/ScriptReader.h"
#include "platform/Text.h"
#include "tests/support/Support.h"

namespace quennet::test {
namespace {

struct Language : testing::Test {
    bool Read(const std::string& script, const std::function<void()>& preRun = {})
    {
        Package.Write("script", script);
        Feedback.Reports.clear();
        // The reader learns of a pre-run from the state as well as from the callback, so the two
        // are set together.
        State.PreRun = preRun != nullptr;
        return ReadConfigFile(State, Feedback, Package.Dir + "script", preRun);
    }

    bool Compile(const std::string& script)
    {
        Feedback.Reports.clear();
        State.RawLines = platform::SplitLines(script);
        return CompileScript(State, Feedback);
    }

    /// "<line> <text>", or "> <slot>" for a jump, with slots counted from 1.
    Lines Table() const
    {
        Lines slots;
        for (const Statement& slot : State.Statements) {
            // GoTo counts from 0, so 1 is added to match the slot numbers in the expectations.
            slots.push_back(slot.Type == Statement::Kind::Jump ? "> " + std::to_string(slot.GoTo + 1)
                                                               : std::to_string(slot.StatementLine) + ' ' + slot.Text);
        }
        return slots;
    }

    Folder Package;
    RunState State;
    RecordedFeedback Feedback;
};

TEST_F(Language, EachLineIsCheckedByItsHead)
{
    // These lines are all valid: a blank after the head is optional, and comments and blank lines
    // pass.
    EXPECT_TRUE(Read("Background=RGB(1,2,3)\nExtraCfgHelp: x\nMkDir: a:Title:\nUseDemoMode UseDemoMode\n \t\n"
                     "## x\nCopyFile: *.a to b\\\n"));
    const std::pair<const char*, const char*> invalid[] = {
        {"word", "word(N := 0)"},
        {"copyfile: a to b", "copyfile:(N := 0)"},
        {"x CopyFile: a to b", "x CopyFile:(N := 3)"},
        {"UseDemoMode UseTestMode", "UseDemoMode UseTestMode(N := 14)"},
        {"CopyFile: a", "CopyFile:(N := 1)"},
        {"CopyFile: a to *b", "CopyFile:(N := 1)"},
        {"GoTo: 1", "GoTo:(N := 0)"},
    };
    for (const auto& [line, report] : invalid) {
        EXPECT_FALSE(Read(line + "\nExit:"s));
        EXPECT_THAT(Feedback.Reports, ElementsAre("2 Error in following configuration file line: "s + report));
        // The invalid line is kept and reading goes on behind it, so later lines keep their
        // places.
        EXPECT_THAT(State.RawLines, ElementsAre(line, "Exit:"));
    }
}

TEST_F(Language, ThePreRunIsTheLinesBeforeTheFirstReceiverLineAndMayReplaceTheScript)
{
    Lines preRun;
    // The first two lines mention the receiver only in a comment and a description, which do not
    // count. MkDir is the first real receiver line and ends the pre-run.
    EXPECT_TRUE(
        Read("Title: a ## #:\r\n?? #:\r\nMkDir: #:\\a\r\n" + Repeat("## padding\r\n", 900) + "RmDir: #:\\a", [&] {
            preRun = State.RawLines;
            // Overwriting the script now must not affect the lines still to come.
            Package.Write("script", "rubbish");
        }));
    EXPECT_THAT(preRun, ElementsAre("Title: a ", ""));
    EXPECT_THAT(State.RawLines, HasInOrder({"MkDir: #:\\a", "RmDir: #:\\a"}));
    // The lines of the pre-run are dropped: MkDir, 900 comments kept as blank lines and RmDir make
    // 902.
    EXPECT_EQ(State.RawLines.size(), 902U);
    EXPECT_TRUE(State.UsesToppy && State.PreRunDone);
}

TEST_F(Language, ALineThatIsLostFailsTheReadUnlessItIsHarmless)
{
    // Together with the 7 characters of "Title: " this is 200, the longest line that is kept.
    const std::string longest = "Title: " + Repeat("x", 193);
    EXPECT_TRUE(Read(longest + "\n" + longest + "x\nExit:\n" + longest + "x"));
    // Of the two lines with 201 characters, the one in the middle leaves nothing, and the one that
    // ends the file leaves a blank line.
    EXPECT_THAT(State.RawLines, ElementsAre(longest, "Exit:", ""));

    // Losing one of these would leave out a change to files, so the read has to fail.
    for (const char* keyword : {"CopyFile:", "DeleteFile:", "MkDir:", "RmDir:", "LoadFw:", "LoadFiles:"}) {
        EXPECT_FALSE(Read(keyword + Repeat("x", 200)));
        EXPECT_THAT(Feedback.Reports, ElementsAre("2 Error: Configuration file line too long: "s + keyword));
    }

    // This message is cut to 200 characters instead of being lost, and the "#:" in its text does
    // not make the script one that uses the receiver.
    const std::string guard = "ShowErrorMessage: No #:\\a " + Repeat("x", 200);
    EXPECT_TRUE(Read(guard + "\nExit:\n" + guard));
    EXPECT_THAT(State.RawLines, ElementsAre(guard.substr(0, 200), "Exit:", guard.substr(0, 200)));
    EXPECT_FALSE(State.UsesToppy);

    // A thousand lines are kept. Blank lines and comments beyond them do no harm, but a lost title
    // fails the read, with one report for both titles.
    EXPECT_TRUE(Read(Repeat("Exit:\n", 1000) + "\n## comment\n"));
    EXPECT_FALSE(Read(Repeat("Exit:\n", 1000) + "Title: a\nTitle: b\n"));
    EXPECT_THAT(Feedback.Reports, ElementsAre("2 Script error: Too many statements in configuration file"));
    EXPECT_EQ(State.RawLines, Lines(1000, "Exit:"));
}

TEST_F(Language, AScriptThatIsMissingOrCannotBeReadFailsTheRead)
{
    EXPECT_FALSE(ReadConfigFile(State, Feedback, Package.Dir + "missing", {}));
    // A plain file that not even root can read from its start.
    EXPECT_FALSE(ReadConfigFile(State, Feedback, "C:\\proc\\self\\mem", {}));
    // Both reads go past the helper that clears the reports, so both reports are in the list.
    EXPECT_THAT(Feedback.Reports,
                ElementsAre("2 Configuration file not found", "2 IO failure reading configuration file"));
}

TEST_F(Language, AConditionalBecomesConditionHelpAndJumps)
{
    ASSERT_TRUE(Compile("Help: stray\nElse:\nUserConditional: Anything Else?\nHelp: first\nShowMessage: a\n"
                        "Else:\nHelp: or Else\nFileConditional: f\nEndCondition:\nEndCondition:\nGoTo: 1"));
    // A conditional takes three slots: the condition, its help and the jump taken when it does not
    // hold. Slot 3 leads to the Else branch at slot 6, and slot 5 takes the first branch past it
    // to slot 9. The later Help replaces the first, while the Help and Else before the conditional
    // leave no slot.
    EXPECT_THAT(Table(), ElementsAre("3 UserConditional: Anything Else?", "0 or Else", "> 6", "5 ShowMessage: a", "> 9",
                                     "8 FileConditional: f", "0 ", "> 9", "11 GoTo: 1", "0 "));
}

TEST_F(Language, DemoModeAsksInPlaceOfTestingTheReceiver)
{
    State.CommsMode = cm_Demo;
    ASSERT_TRUE(Compile("DirConditional: #:\\a\\\nFileConditional: \\b\nEndCondition:\nEndCondition:"));
    // Only the condition with "#:" becomes a question; "\b" stays a test of a file.
    EXPECT_THAT(Table(), HasInOrder({"1 UserConditional: Do you want to simulate \"#:\\a\\\" being present (Y/N)?",
                                     "2 FileConditional: \\b"}));
}

TEST_F(Language, TheCompilerKeepsToItsLimits)
{
    const std::string tenOpen = Repeat("UserConditional: q\n", 10);
    // Each of the 398 conditionals takes 3 slots and its EndCondition none, so with Exit there are
    // 3 x 398 + 1 = 1195.
    const std::string slots1195 = Repeat("FileConditional: f\nEndCondition:\n", 398) + "Exit:\n";
    EXPECT_TRUE(Compile(tenOpen + Repeat("EndCondition:\n", 10)));
    // A further conditional still fits here, although two plain statements in the same place are
    // too many, as the last error case shows.
    EXPECT_TRUE(Compile(slots1195 + "DirConditional: d\nEndCondition:"));

    const std::pair<std::string, const char*> errors[] = {
        {tenOpen + "UserConditional: q", "error:> 10 levels of nesting of conditional statements"},
        {tenOpen + "HddRoomConditional: 1", "error: > 10 levels of nesting of conditional statements"},
        {"EndCondition:", "error: Too many \"EndCondition:\" statements"},
        {tenOpen, "Error: Not enough \"EndCondition:\" statements"},
        {slots1195 + "Exit:\nExit:", "error: Too many statements"},
    };
    for (const auto& [script, error] : errors) {
        EXPECT_FALSE(Compile(script));
        // Compiling stops at the first error, so there is a single report.
        EXPECT_THAT(Feedback.Reports, ElementsAre("2 Script "s + error + " in configuration file"));
    }
}

} // namespace
} // namespace quennet::test

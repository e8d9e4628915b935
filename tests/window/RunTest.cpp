/*
 * Whole scripts are run in the window, and the tests check how they end: in the success text, the
 * error text, the fail message or an abort. Each test fills the package folder, calls Run with a
 * script and steps that wait for a condition and then act, and afterwards reads the window, the
 * log file and the folder. Tests that loop reuse one folder, so files left or removed by one run
 * are still so for the next.
 */
#include "platform/Text.h"
#include "tests/support/WindowTest.h"

namespace quennet::test {
namespace {

using WholeRun = WindowTest;

TEST_F(WholeRun, AScriptForTheComputerIsAllPreRunAndLogsEachStep)
{
    Package.Write({{"Source/a.txt", "content"}, {"Destination/", ""}});
    Run("Title: My Package\r\n\r\nCopyFile: a.txt to b.txt ## why\r\nShowMessage: Done\r\nExit:\r\nShowMessage: no");

    const std::string from = Package.Dir + "Source\\a.txt";
    const std::string to = Package.Dir + "Destination\\b.txt";
    // The log carries the name set by Title. Its second heading is followed directly by the
    // completion line, because the first pass has already done the whole script.
    EXPECT_THAT(SavedLog("My Package"),
                ElementsAre("Log file for  QUENNET", testing::MatchesRegex("Finished @ [0-9]+:[0-9]+:[0-9]+ on .+"),
                            "\t", "Starting main installation script activities", "\tLine 1:  Title: My Package ",
                            "\t\t\tTitle set to \"My Package\"", "\tLine 3:  CopyFile: a.txt to b.txt ",
                            "\t\t\tTTW: Copying File(s) " + from + " to " + to,
                            "\t\t\t\tTTW: Copying '" + from + "' to '" + to + "'",
                            "\t\t\t\tTTW: Successfully copied " + from + " to " + to, "\tLine 4:  ShowMessage: Done ",
                            "Done", "\tLine 5:  Exit: ", "\t", "Starting main installation script activities",
                            "\tCompleted satisfactorily",
                            "\t\t\tDisplaying text file: " + Package.Dir + "Install Success.txt"));
    EXPECT_THAT(Package.Read("My Package_log.txt"), testing::EndsWith("\r\n"));
    EXPECT_EQ(Package.Read("Destination/b.txt"), "content");
    EXPECT_TRUE(EndedInSuccess());

    // With the log deleted, finding it again after the close proves that closing writes it once
    // more.
    fs::remove(Package / "My Package_log.txt");
    Click("CloseButton");
    EXPECT_FALSE(Form->isVisible());
    EXPECT_TRUE(Package.Has("My Package_log.txt"));
}

TEST_F(WholeRun, EveryFailureEndsInTheErrorText)
{
    // The Logged entries must appear in this order, and NotLogged must be on no line at all.
    struct Case {
        std::string Script;
        Lines Logged;
        std::string NotLogged;
    };
    const Case cases[] = {
        {"CopyFile: a to b\nShowMessage: goes on", {"Error: Failed to copy", "Line 2:"}, "satisfactorily"},
        {"nonsense\nShowMessage: still runs", {"(N := 0)", "Line 2:"}, "satisfactorily"},
        {"Title: QUENNET\nGoTo: 1\nShowMessage: not followed", {"Line 1:", "Line 3:"}, "Line 2:"},
        {"ShowErrorMessage: stop\nTitle: x\nMkDir: #:\\a", {"Line 1:", "stop"}, "Toppy"},
        {"UserConditional: q\nMkDir: #:\\a\nEndCondition:", {"Not enough \"EndCondition:\""}, "Line 1:"},
        {"MkDir: #:\\a\nEndCondition:", {"Too many \"EndCondition:\""}, "Toppy"},
        {"LoadFiles: M\nShowMessage: stopped", {"retry", "retry"}, "Line 2:"},
        {"AllowExtraCfg", {"Error: Extra \".cfg\" files expected but not found"}, "satisfactorily"},
        {"CopyFile: Pellor.cfg to \\ProgramFiles\\", {"\t\tError: Not connected to Toppy"}, "Successfully"},
    };
    for (const auto& [script, logged, notLogged] : cases) {
        SCOPED_TRACE(script);
        Run(script);
        EXPECT_TRUE(EndedInFailure());
        EXPECT_THAT(SavedLog(), HasInOrder(logged));
        EXPECT_THAT(SavedLog(), Not(HasLine(notLogged)));
    }
}

TEST_F(WholeRun, WithoutItsErrorTextAFailedRunShowsTheFailMessage)
{
    // The file stays away for both rounds, so FailMsg is all that is left to show.
    fs::remove(Package / "Install Error.txt");
    AddSplash();
    for (const char* settings : {"MsgTime: 0", "DisplayProgress: On\nSelectFinalCleanUp:"}) {
        // The empty action makes this step a pure check that the message came up during the run.
        Run(settings + "\nFailMsg: Oh dear\nDeleteFile: missing"s, {{Says("ProgressLabel1", "Oh dear"), [] {}}});
        Press(Qt::Key_F1);
        // F1 may put its own text up for a moment, so the message is waited for and not read at
        // once.
        EXPECT_TRUE(Eventually(Says("ProgressLabel1", "Oh dear")));
        EXPECT_FALSE(IsShown("Image1"));
        EXPECT_THAT(SavedLog(), HasLine("Unable to to find text file: " + Package.Dir + "Install Error.txt"));
        // The statement's own line in the log contains the text too, so lines with "FailMsg:" are
        // left out before checking that nothing else logged it.
        EXPECT_THAT(Without(SavedLog(), "FailMsg:"), Not(HasLine("Oh dear")));
    }
}

TEST_F(WholeRun, StatementsChooseTheScriptsTextsAndTheLogsPlace)
{
    const Folder other("other");
    // No folder "Missing" is created, so the first SaveLog leads to the IO error expected below,
    // and the log still lands in this folder. The last line has one statement in it: everything
    // after "MkDir:" is the folder's name, "MsgTime: 0".
    other.Write(
        {{"Mine.cfg", "SaveLog to: Missing\nUserConditional: q\nEndCondition:\nSaveLog to:\nSuccessMsg: Hurrah\n"
                      "SuccessTxtFile: Mine.txt\nMkDir:MsgTime: 0"},
         {"Mine.txt", "It worked elsewhere"}});
    // Has to be set before Run, as it names both the script to use and the folder to find it in.
    Arguments = {"Mine.cfg", "/TestDir=" + other.Root.native()};
    // The script given here would end in failure, so the success below proves that Mine.cfg ran
    // instead. Declining the abort must leave the question open, which the last step then answers.
    Run("ShowErrorMessage: the wrong script",
        {{Shown("NoButton"), [&] { Form->close(); }}, ClickWhenShown("AYS_No"), ClickWhenShown("NoButton")});
    EXPECT_TRUE(EndedInSuccess());
    EXPECT_THAT(platform::SplitLines(other.Read("QUENNET_log.txt")),
                HasInOrder({"Unidentified IO error found at start of \"DoActions\"", "\tHurrah"}));
    // The settings stay with the package, while the script's files go to the other folder.
    EXPECT_TRUE(Package.Has("Quennet.ini") && other.Has("MsgTime: 0"));
}

TEST_F(WholeRun, AnyBytesAtAllEndInTheWrapUp)
{
    // Four of the 26 entries are line breaks, so a line ends after about six picks and many
    // statements get a line to themselves. The suffix on "\0"s is needed because a plain literal
    // would end at the zero and add nothing.
    const Lines words = {"CopyFile:",
                         "MkDir:",
                         "RmDir:",
                         "DeleteFile:",
                         "FileConditional:",
                         "DirConditional:",
                         "Else",
                         "Help:",
                         "GoTo: 1",
                         "HddRoomConditional:",
                         "Title:",
                         "Width:",
                         "TitleFontSize:",
                         "LoadFw:",
                         "Background=RGB(",
                         "-9",
                         " to ",
                         "*",
                         ":NoOverwrite",
                         "\0"s,
                         "\xFF",
                         "\r",
                         "\n",
                         "\n",
                         "\n",
                         "\n"};
    for (unsigned seed = 0; seed < 12; ++seed) {
        // Without this, each message would hold up the run for its display time.
        std::string script = "MsgTime: 0\n";
        // The cast gives 0 to 255 whether or not char is signed, so a byte picks the same word
        // either way.
        for (const char byte : Noise(100, seed))
            script += words[static_cast<unsigned char>(byte) % words.size()];
        // As many endings as there are open conditionals, so that it compiles.
        for (const std::string& line : platform::SplitLines(script)) {
            // Fragments such as " to " can put blanks before a statement, so the line is trimmed
            // before its start is compared. The lines were split before the loop, so the endings
            // added to the script are not visited.
            const std::string head = platform::Trim(line);
            if (head.starts_with("FileCond") || head.starts_with("DirCond") || head.starts_with("HddRoomCond"))
                script += "\nEndCondition:";
        }
        // Seeds 0 to 2 run 100,000 raw bytes, and seeds 3 to 11 run the scripts put together from
        // the words.
        Run(seed < 3 ? Noise(100'000, seed) : script);
        // Success or failure does not matter here, only that the run reached its end.
        EXPECT_TRUE(IsShown("CloseButton")) << seed;
    }
}

TEST_F(WholeRun, AnAbortEndsAnyWaitWithASavedLog)
{
    // Closes the window at the given wait and confirms. The appended copy would create "went-on"
    // if the script continued after the abort.
    const auto abortAt = [&](const Condition& waiting, const std::string& script) {
        SCOPED_TRACE(script);
        // Otherwise the log of the previous abort could pass for this one.
        fs::remove(Package / "QUENNET_log.txt");
        // The first close must be refused, as it only brings up the question that AYS_Yes answers.
        Run(script + "\nCopyFile: Pellor.cfg to went-on",
            {{waiting, [&] { EXPECT_FALSE(Form->close()); }}, ClickWhenShown("AYS_Yes")});
        EXPECT_TRUE(Aborted);
        EXPECT_THAT(SavedLog(), HasLine("Closing Toppy connection"));
        EXPECT_FALSE(Package.Has("went-on") || Package.Has("Quennet.ini") || IsShown("Memo"));
    };
    // The time is beyond the range of a 32-bit int and far longer than any test, so only the abort
    // can end the wait.
    abortAt(Says("ProgressLabel1", "pause"), "ShowMessage: pause [99999999999]");
    abortAt(Says("ProgressLabel1", "Line"), "MsgTime: 99999999999\nShowMessage: Line\nShowMessage: waits");
    abortAt(Shown("YesButton"), "UserConditional: q\nEndCondition:");
    abortAt(Shown("ContinueButton"), "MkDir: #:\\a");
    // It takes two extra scripts to get the choice; a single one would run without asking.
    Package.Write({{"Pellor1.cfg", ""}, {"Pellor2.cfg", ""}});
    abortAt(Shown("CfgButton"), "AllowExtraCfg\nMkDir: #:\\a");
    // Comes last because the splash stays in the folder and would stand in the way of any later
    // run.
    AddSplash({600, 400});
    abortAt(Shown("StartLabel"), "MkDir: #:\\a");
}

TEST_F(WholeRun, OfSeveralExtraScriptsTheChosenOneRuns)
{
    Package.Write({{"Pellor1.cfg", "??Summary: Zap & <b>go\n??Details: <i>Removes it\nShowMessage: zapped"},
                   {"Pellor2.cfg", "??Summary: Add\n??Details: Adds it\nShowMessage: added"}});
    // The details shown at first are those of Pellor2.cfg, and FileSelect_1 switches to
    // Pellor1.cfg. Tags in the details must appear as plain text.
    const auto choose = [&] {
        EXPECT_EQ(Text("CfgFileHelp"), "Pick one");
        EXPECT_EQ(Text("ChosenOptionMemo"), "Adds it");
        Click("FileSelect_1");
        EXPECT_EQ(Text("ChosenOptionMemo"), "<i>Removes it");
        Click("CfgButton");
    };
    // The chosen script takes the place of this one, so its MkDir never runs and no step is needed
    // for a connection.
    const std::string script = "AllowExtraCfg\nExtraCfgHelp: Pick one\nMkDir: #:\\replaced";
    Run(script, {{Shown("CfgSeln"), choose}});
    EXPECT_THAT(Messages, ElementsAre("zapped"));
    EXPECT_THAT(SavedLog(), Contains("Selected cfg file with summary: Zap & <b>go"));

    fs::remove(Package / "Pellor1.cfg");
    // With one extra script left there is nothing to choose, so the run gets no steps and must not
    // wait for any.
    Run(script);
    EXPECT_THAT(Messages, ElementsAre("added"));
    EXPECT_TRUE(EndedInSuccess());
}

} // namespace
} // namespace quennet::test

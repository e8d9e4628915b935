// The built program, copied alone into a package and run at its real pace.

#include "platform/Text.h"
#include "tests/support/Desktop.h"
#include "tests/support/Keyring.h"
#include "tests/support/Servers.h"

namespace quennet::test {
namespace {

// Windows are recognised by their size and buttons are clicked by position, so a change to the
// program's layout has to be followed in these constants.
constexpr QSize kSplashSize(560, 340);
constexpr QSize kWindowSize(696, 440);
// One spot serves for two buttons: it goes on from the connection screen and closes the program at
// the end.
constexpr QPoint kContinueOrClose(350, 410);
constexpr QPoint kYes(300, 268);
constexpr QPoint kNo(400, 268);
constexpr QPoint kAbort(240, 250);

// Gives each test a package folder that holds just the program. A test adds a script and settings,
// starts the program and judges it from outside, by its log, its exit code and the files in the
// package and on the simulated receiver.
struct Program : testing::Test {
    Program() { Package.Copy(PROGRAM_FILE, "Quennet"); }

    /// Not from the package's folder.
    void Start(const std::string& program = "Quennet") { Running.emplace(Package / program, Lines(), "/"); }

    Lines Log(const std::string& title) const { return platform::SplitLines(Package.Read(title + "_log.txt")); }
    std::function<bool()> Exists(const std::string& name) const
    {
        // Captures the name by value, so the function may be kept longer than the string it was
        // made from.
        return [=, this] { return Package.Has(name); };
    }

    // Clicks until the process has gone and reads the exit code only then.
    void ExpectCleanExit(const Desktop& desktop)
    {
        EXPECT_TRUE(desktop.ClickUntil(kContinueOrClose, [&] { return Running->state() == QProcess::NotRunning; }));
        EXPECT_EQ(Running->ExitCode(), 0);
    }

    // Brings the sample from its files to the main window. The asserts return from this helper
    // alone, so callers wrap it in ASSERT_NO_FATAL_FAILURE to stop as well.
    void StartSample(Desktop& desktop)
    {
        Package.Copy(SOURCE_FOLDER "/examples/sample-package", "");
        // The sample brings a file of this name too; FinishSample checks that this content is
        // still there.
        Receiver.Disk.Write("ProgramFiles/Settings/Clock.ini", "the user's own");
        Start();
        ASSERT_TRUE(desktop.WaitForWindow(kSplashSize));
        desktop.Click({280, 300});
        ASSERT_TRUE(desktop.WaitForWindow(kWindowSize));
    }

    // Answers the question about the guide, waits for the log, closes the program and then checks
    // the receiver and the log. It expects the state that StartSample leaves behind, with the
    // connection already settled.
    void FinishSample(const Desktop& desktop, bool withGuide)
    {
        ASSERT_TRUE(desktop.ClickUntil(withGuide ? kYes : kNo, Exists("Sample Package_log.txt")));
        ExpectCleanExit(desktop);

        Tree expected{{"DataFiles/", ""},
                      {"ProgramFiles/Auto Start/Clock.tap", Package.Read("Source/Clock.tap")},
                      {"ProgramFiles/Auto Start/Weather.tap", Package.Read("Source/Weather.tap")},
                      {"ProgramFiles/Settings/Clock.ini", "the user's own"}};
        if (withGuide)
            expected["ProgramFiles/Sample Guide.txt"] = Package.Read("Source/Guide.txt");
        // Compares the whole disk, so a surplus file fails the test just as a missing one does.
        EXPECT_EQ(Receiver.Disk.Contents(), expected);

        EXPECT_THAT(Log("Sample Package"),
                    HasInOrder({"Successfully connected to Toppy", "Required space available",
                                "Successfully copied 'Weather.tap'", "already exists and not overwritten",
                                withGuide ? "too?\": Yes" : "too?\": No",
                                "\tThe sample is installed on the simulated receiver", "Install Success.txt"}));
    }

    Folder Package{"Mon paquet d'été"};
    SimulatedReceiver Receiver;
    // Declared last and therefore destroyed first, before the receiver and the folder that the
    // program works with. Empty until Start.
    std::optional<Process> Running;
};

TEST_F(Program, RunsAWindowsWrittenScriptOffscreenHoweverItIsStarted)
{
    // The script is in Windows-1252 and in capitals, while the file on disk is named in UTF-8 and
    // small letters.
    Package.Write({{"PELLOR.CFG", "MsgTime: 0\r\nTitle: Caf\xE9\r\nCopyFile: R\xC9SUM\xC9.TXT to copie \xE9.txt\r\n"},
                   {"source/résumé.txt", "content"},
                   {"destination/", ""}});
    // The link lies outside the package and Start uses "/" as the working folder, so the package
    // can only be found by following the link to the real file.
    fs::create_symlink(Package / "Quennet", Package / "../link");
    Start("../link");
    // The log's appearance is taken as the sign that the script has ended, which is why the
    // results are read straight after it.
    ASSERT_TRUE(Eventually(Exists("Café_log.txt")));
    EXPECT_EQ(Package.Read("destination/copie é.txt"), "content");
    EXPECT_THAT(Log("Café"), Contains("\tCompleted satisfactorily"));
}

TEST_F(Program, ACopyOverUsbDoesNotReplaceTheRunningProgram)
{
    Package.Copy(SIMULATOR_FOLDER "/XP.DLL", "XP.DLL");
    Package.Write({{"Quennet.ini", ""}, {"Pellor.cfg", "MsgTime: 0\nCopyFile: #:\\x to Quennet"}});
    Receiver.Disk.Write("x", "not a program");
    Start();
    ASSERT_TRUE(Eventually(Exists("QUENNET_log.txt")));
    // The file from the receiver has 13 bytes, so the size alone would give a replacement away.
    EXPECT_EQ(fs::file_size(Package / "Quennet"), fs::file_size(PROGRAM_FILE));
    EXPECT_THAT(Log("QUENNET"), HasInOrder({"Error: Failed to copy 'x'", "Sorry - not completed satisfactorily"}));
}

TEST_F(Program, InstallsTheSampleOverUsbWithoutAWindowManager)
{
    Desktop desktop(Desktop::Bare);
    Package.Copy(SIMULATOR_FOLDER "/XP.DLL", "XP.DLL");
    ASSERT_NO_FATAL_FAILURE(StartSample(desktop));
    // The clicks end once the settings file exists; FinishSample then clicks elsewhere to answer
    // its question.
    ASSERT_TRUE(desktop.ClickUntil(kContinueOrClose, Exists("Quennet.ini")));
    FinishSample(desktop, true);
}

TEST_F(Program, InstallsTheSampleOverFtpAndRemembersEverythingForTheSecondStart)
{
    const Keyring keyring;
    const FtpServer server(Receiver.Disk, "site");
    Desktop desktop(Desktop::WithWindowManager);
    // These settings fail and bring up the connection screen. Should the typing then go astray, the server is still
    // this machine and not the shipped default.
    Package.Write("Quennet.ini", "[Comms Settings]\nMode=1\n[FTP Settings]\nIDType=1\nServer Name=localhost\nPort=1\n");
    ASSERT_NO_FATAL_FAILURE(StartSample(desktop));

    // Typing before this could send the keys to another window.
    ASSERT_TRUE(Eventually([&] { return desktop.IsOnTop(); }));
    desktop.TypeInto({560, 165}, kLoopback);
    desktop.TypeInto({535, 197}, std::to_string(server.Port));
    desktop.TypeInto({570, 230}, FtpServer::kUser);
    desktop.TypeInto({570, 263}, FtpServer::kPassword);
    desktop.Click(kContinueOrClose);
    ASSERT_NO_FATAL_FAILURE(FinishSample(desktop, false));

    const auto settings = [&] { return Without(platform::SplitLines(Package.Read("Quennet.ini")), "Stored"); };
    const Lines remembered = settings();
    EXPECT_THAT(remembered, HasInOrder({"Mode=1", "Width=700", "Height=465"}));
    // Looks through the whole package, so the password may not turn up in a log either.
    EXPECT_THAT(Package.Contents(), testing::Each(testing::Pair(testing::_, Not(HasSubstr(FtpServer::kPassword)))));

    // FinishSample waits for this log to appear, and the one from the first run would end that
    // wait at once.
    fs::remove(Package / "Sample Package_log.txt");
    ASSERT_NO_FATAL_FAILURE(StartSample(desktop));
    // Nothing is typed this time: the server, port, user and password all have to come from what
    // the first run stored.
    FinishSample(desktop, true);
    EXPECT_EQ(settings(), remembered);
    // Without its first letter the word matches both "Error" and "error".
    EXPECT_THAT(Log("Sample Package"), Not(HasLine("rror")));
}

TEST_F(Program, TheStoredPlacementDoesNotDriftByTheWindowManagersFrame)
{
    Desktop desktop(Desktop::WithWindowManager);
    const std::string placement = "[Main Screen]\nLeft=120\nTop=140\nWidth=700\nHeight=465\n";
    Package.Write({{"Pellor.cfg", ""}, {"Quennet.ini", placement}});
    Start();
    ASSERT_TRUE(desktop.WaitForWindow(kWindowSize));
    ExpectCleanExit(desktop);
    // Were the frame's size added on saving, the numbers would differ from those that were read.
    EXPECT_THAT(Package.Read("Quennet.ini"), testing::StartsWith(placement));
}

TEST_F(Program, MovesAPlainPasswordIntoAKeyringEntryOfItsOwn)
{
    const Keyring keyring;
    // Entries go by the path of the settings file, so this one has to survive the move of the
    // other password.
    keyring.Store("/another/package/Quennet.ini", "another");
    Package.Write({{"Pellor.cfg", ""}, {"Quennet.ini", "[FTP Settings]\nPassword=plain\n"}});
    Start();
    ASSERT_TRUE(Eventually(Exists("QUENNET_log.txt")));
    // Neither the value nor its key may stay behind in the plain file.
    EXPECT_THAT(Package.Read("Quennet.ini"), Not(HasSubstr("Password")));
    EXPECT_EQ(keyring.Lookup(Package / "Quennet.ini"), "plain");
    EXPECT_EQ(keyring.Lookup("/another/package/Quennet.ini"), "another");
}

TEST_F(Program, CanBeAbortedOrClosedWhileTheKeyringIsSilent)
{
    const Keyring keyring;
    keyring.Freeze();
    Desktop desktop(Desktop::WithWindowManager);

    // The window gets its size only after the password has been read.
    Package.Write({{"Pellor.cfg", "MkDir: went on"}, {"Quennet.ini", ""}});
    Start();
    ASSERT_TRUE(desktop.WaitForWindow({688, 455}));
    desktop.Click({350, 130});
    desktop.Press("alt+F4");
    // The window does not close at once but asks first, so the abort has to be confirmed.
    ASSERT_TRUE(desktop.ClickUntil(kAbort, [&] { return Running->state() == QProcess::NotRunning; }));
    EXPECT_EQ(Running->ExitCode(), 1);
    // The script's only command would have created this folder, so the abort came before the
    // script ran.
    EXPECT_FALSE(Package.Has("went on"));

    // The second half has a password to move, but the silent keyring cannot take it. Removing it
    // from the file would lose it, so it must stay there and the log must name the failure.
    Package.Write("Quennet.ini", "[FTP Settings]\nPassword=only copy\n");
    Start();
    ASSERT_TRUE(desktop.WaitForWindow(kWindowSize));
    ExpectCleanExit(desktop);
    EXPECT_THAT(Package.Read("Quennet.ini"), HasSubstr("Password=only copy"));
    EXPECT_THAT(Log("QUENNET"), HasLine("IO error in \"WriteIni\""));
}

TEST_F(Program, AnAbortInMidTransferEndsWithCodeOneAndLeavesNothingBehind)
{
    Desktop desktop(Desktop::WithWindowManager);
    // Serves as the program's TMPDIR, so that leftovers can be looked for at the end.
    const Folder temporary("tmp");
    Package.Copy(SIMULATOR_FOLDER "/XP.DLL", "XP.DLL");
    Package.Write(
        {{"Quennet.ini", ""}, {"a.rec", Noise(1'000'000)}, {"Pellor.cfg", "MsgTime: 0\nCopyFile: a.rec to #:\\"}});
    Receiver.Disk.Write("a.rec", "older");
    const Tree before = Receiver.Disk.Contents();
    // Slow enough against the 1,000,000 bytes of a.rec that the abort falls within the copy.
    Receiver.Settings.Set("QUENNET_SIM_RATE", "1000");
    Receiver.Settings.Set("TMPDIR", temporary.Root);

    Start();
    ASSERT_TRUE(desktop.WaitForWindow(kWindowSize));
    // The copy is known to be under way once the receiver's disk differs from the snapshot.
    ASSERT_TRUE(Eventually([&] { return Receiver.Disk.Contents() != before; }));
    desktop.Click({350, 130});
    desktop.Press("alt+F4");
    ASSERT_TRUE(desktop.ClickUntil(kAbort, [&] { return Running->state() == QProcess::NotRunning; }));

    EXPECT_EQ(Running->ExitCode(), 1);
    EXPECT_THAT(Log("QUENNET"), HasInOrder({"Copying 'a.rec'", "Closing Toppy connection"}));
    // The older a.rec is back in full and the partial copy is gone.
    EXPECT_EQ(Receiver.Disk.Contents(), before);
    EXPECT_THAT(temporary.Contents(), IsEmpty());
    // An aborted run does not write its settings.
    EXPECT_EQ(Package.Read("Quennet.ini"), "");
}

TEST_F(Program, ClosingDuringTheFinalCleanUpStillFinishesItAndSparesTheProgram)
{
    Desktop desktop(Desktop::Bare);
    // The new name has a space and differs from the built one, and the script tries both to
    // overwrite and to delete the program under it.
    fs::rename(Package / "Quennet", Package / "Install me");
    Package.Write({{"Pellor.cfg", "SelectFinalCleanUp:\nCopyFile: 0 to Install me\nDeleteFile: Install me"},
                   {"Install Error.txt", ""},
                   {"download.zip", ""}});
    // Sixty more files give the clean-up enough work for the closing to fall into it.
    for (int index = 0; index < 60; ++index)
        Package.Write("Source/" + std::to_string(index), "");

    Start("Install me");
    ASSERT_TRUE(desktop.WaitForWindow(kWindowSize));
    ExpectCleanExit(desktop);
    // This is an exact list: download.zip and the Source folder must be gone, while the program,
    // its script, the settings and both text files stay.
    EXPECT_THAT(Package.Contents(),
                ElementsAre(testing::Key("Install Error.txt"), testing::Key("Install me"), testing::Key("Pellor.cfg"),
                            testing::Key("QUENNET_log.txt"), testing::Key("Quennet.ini")));
    EXPECT_THAT(Log("QUENNET"), HasLine("Clearing old configuration etc files"));
}

} // namespace
} // namespace quennet::test

#include "tests/support/WindowTest.h"

namespace quennet::test {
namespace {

const char* const kEverything = R"(UseTurboMode
HddRoomConditional: #: 1
    MkDir: #:ProgramFiles\Auto Start\
EndCondition:
MkDir: \DataFiles\Backup
CopyFile: *.tap to #:\ProgramFiles\Auto Start\
CopyFile: settings.ini to #:/ProgramFiles/ :NoOverwrite
CopyFile: #:\ProgramFiles\settings.ini to saved.ini
CopyFile: #:\DataFiles\*.rec to #:\DataFiles\Backup\
DeleteFile: #:\ProgramFiles\Old\*s.*
DeleteFile: #:\Nowhere\*.* :NoWildcardWarning
FileConditional: #:\ProgramFiles\Old\things
    ShowErrorMessage: It is still there
Else:
    RmDir: #:\ProgramFiles\Old\
EndCondition:
DirConditional: #:\DataFiles\Backup
    RmDir: #:\ProgramFiles\Old
Else:
    ShowErrorMessage: It was not made
EndCondition:
ResetToppy:
LoadFw: new.tfd
)";

struct ReceiverRun : WindowTest {
    ReceiverRun()
    {
        Package.Write({{"Source/big.tap", Noise(300'000)},
                       {"Source/empty one.tap", ""},
                       {"Source/settings.ini", "shipped"},
                       {"Source/new.tfd", "firmware"}});
        Package.Copy(SIMULATOR_FOLDER "/TFDN_USB.exe", "TFDN_USB.exe");
        Receiver.Disk.Write({{"ProgramFiles/settings.ini", "the user's own"},
                             {"ProgramFiles/Old/settings.ini", ""},
                             {"ProgramFiles/Old/things", ""},
                             {"DataFiles/News 10:00.rec", Noise(70'000, 2)},
                             {"firmware/", ""}});
    }

    void ExpectEverythingDone(const Tree& firmware)
    {
        Tree expected{{"ProgramFiles/Auto Start/big.tap", Noise(300'000)},
                      {"ProgramFiles/Auto Start/empty one.tap", ""},
                      {"ProgramFiles/settings.ini", "the user's own"},
                      {"DataFiles/News 10:00.rec", Noise(70'000, 2)},
                      {"DataFiles/Backup/News 10:00.rec", Noise(70'000, 2)}};
        expected.insert(firmware.begin(), firmware.end());
        EXPECT_TRUE(EndedInSuccess() && Receiver.Disk.Contents() == expected) << testing::PrintToString(SavedLog());
        EXPECT_EQ(Package.Read("saved.ini"), "the user's own");
    }
};

struct OverUsb : ReceiverRun, testing::WithParamInterface<const char*> {};

TEST_P(OverUsb, TheDiskAndTheTraceHoldExactlyWhatTheScriptAskedFor)
{
    UseUsb(GetParam());
    Run(kEverything);
    ExpectEverythingDone({{"firmware/", ""}});
    EXPECT_TRUE(Eventually([&] { return Receiver.Trace().size() > 3; }));
    EXPECT_THAT(Receiver.Trace(),
                ElementsAre("turbo off", "turbo on", "reboot", "firmware " + (Package / "Source/new.tfd").native()));
    EXPECT_THAT(HelpTexts, HasLine("The remote control will not operate correctly"));
}

INSTANTIATE_TEST_SUITE_P(Drivers, OverUsb, testing::Values(SIMULATOR_FOLDER "/XP.DLL", OTHER_WIRE_DRIVER));

struct OverFtp : ReceiverRun, testing::WithParamInterface<std::string> {};

TEST_P(OverFtp, TheSameScriptGivesTheSameDisk)
{
    FtpServer server(Receiver.Disk, GetParam());
    Package.Write("Quennet.ini", server.SettingsText());
    Run(kEverything);
    ExpectEverythingDone({{"firmware/new.tfd", "firmware"}});
    EXPECT_THAT(server.TakeCommands(), HasLine(GetParam() == "folder" ? "STOR /turbo/ProgramFiles" : "STOR /Program"));
    EXPECT_THAT(SavedLog(), HasLine(GetParam() == "site" ? "instructed to reboot" : "Problem rebooting Toppy"));
    EXPECT_THAT(SavedLog(), Not(HasLine(FtpServer::kPassword)));
}

INSTANTIATE_TEST_SUITE_P(TurboMethods, OverFtp, testing::Values("site", "folder", "none"));

TEST_F(ReceiverRun, TestModeLandsInItsOwnFolderAndNeitherRebootsNorFlashes)
{
    UseUsb();
    Tree expected = Receiver.Disk.Contents();
    expected["TProgramFiles/settings.ini"] = "shipped";
    Run("UseTestMode\nCopyFile: settings.ini to #:ProgramFiles\\\nResetToppy:\nLoadFw: new.tfd");
    EXPECT_TRUE(EndedInSuccess() && Receiver.Disk.Contents() == expected);
    EXPECT_THAT(Receiver.Trace(), testing::Each("turbo off"));
    EXPECT_THAT(SavedLog(), Not(HasLine("Starting 'TFDN_USB.exe'")));
}

TEST_F(ReceiverRun, EachFaultEndsInTheErrorTextWithTheOlderFilesIntact)
{
    UseUsb();
    Package.Write("saved.ini", "older");
    const Tree before = Receiver.Disk.Contents();
    const std::string upload = "CopyFile: settings.ini to #:\\ProgramFiles\\";
    const std::string download = "CopyFile: #:\\ProgramFiles\\settings.ini to saved.ini";
    const std::tuple<const char*, std::string, const char*> cases[] = {
        {"fail-transfer", upload, "Error: Failure during copy of 'settings.ini'"},
        {"fail-transfer", download, "Error: Failure during copy of 'settings.ini'"},
        {"unplug", upload, "Error: Failure during copy of 'settings.ini'"},
        {"unplug", download, "Error: Failure during copy of 'settings.ini'"},
        {"bad-listing", upload + " :NoOverwrite", "Error: Failed to copy 'settings.ini'"},
        {"bad-listing", "DeleteFile: #:\\DataFiles\\* :NoWildcardWarning", "Error: Unable to locate any files"},
    };
    for (const auto& [fault, script, line] : cases) {
        SCOPED_TRACE(fault + (": " + script));
        Receiver.Settings.Set("QUENNET_SIM_FAULT", fault);
        Run(script);
        EXPECT_TRUE(EndedInFailure() && Receiver.Disk.Contents() == before);
        EXPECT_EQ(Package.Read("saved.ini"), "older");
        EXPECT_THAT(SavedLog(), HasInOrder({line, "\tSorry - not completed satisfactorily"}));
    }
}

TEST_F(ReceiverRun, DuringASlowCopyTheWindowAnswersAndThePercentageMoves)
{
    UseUsb();
    Receiver.Settings.Set("QUENNET_SIM_RATE", "3000");
    Run("MsgTime: 0\nDisplayProgress: On\nCopyFile: big.tap to #:\\",
        {{[&] { return Without(HelpTexts, "Copy 0%").size() >= 2; }, [&] { Press(Qt::Key_F2); }},
         {Says("LogMemo", "Copying 'big.tap'"), [&] { Form->close(); }},
         ClickWhenShown("AYS_Yes")});
    EXPECT_THAT(HelpTexts, testing::Each(testing::MatchesRegex("\nCopy [0-9]{1,2}% complete")));
    EXPECT_TRUE(Aborted);
}

TEST_F(ReceiverRun, DownloadsUnzipsInstallsAndCleansUp)
{
    const HttpServer server;
    RunTool("zip", {"-q", server.Files / "get.zip", "Source/big.tap"}, Package.Root);
    RunTool("zip", {"-q", server.Files / "post.zip", "Source/settings.ini"}, Package.Root);
    fs::remove_all(Package / "Source");
    Package.Write("Old_log.txt", "");
    UseUsb();

    Run("SelectFinalCleanUp:\nInternetConnectionConditional: " + server.Url + "\nLoadFiles: S " + server.Url +
        "/file/get.zip\nLoadFiles: " + server.Url + "/file/post.zip{POST}\nEndCondition:\n" +
        "CopyFile: *.tap to #:\\DataFiles\\\nCopyFile: settings.ini to #:\\DataFiles\\");
    EXPECT_TRUE(EndedInSuccess() && Receiver.Disk.Read("DataFiles/big.tap") == Noise(300'000));
    EXPECT_EQ(Receiver.Disk.Read("DataFiles/settings.ini"), "shipped");
    using testing::Key;
    EXPECT_THAT(Package.Contents(),
                ElementsAre(Key("Install Error.txt"), Key("Install Success.txt"), Key("Pellor.cfg"),
                            Key("QUENNET_log.txt"), Key("Quennet.ini"), Key("TFDN_USB.exe"), Key("XP.DLL")));
}

} // namespace
} // namespace quennet::test

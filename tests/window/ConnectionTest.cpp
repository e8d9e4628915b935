/*
 * Scripts that need the receiver are run here through the window over FTP, over USB with a driver
 * that fails, and in demo mode. Each test lays out the package folder and Quennet.ini first, then
 * calls Run with a script and a list of steps, each pairing a condition to wait for with an action
 * on the window. What the run leaves behind is checked afterwards: the widgets, the messages, the
 * saved log, the settings and the receiver's disk.
 */
#include "platform/Text.h"
#include "tests/support/WindowTest.h"

#include <QScreen>
#include <QWindow>

namespace quennet::test {
namespace {

struct Connection : WindowTest {
    // The returned step waits for the refusal in the hint and then acts on it. The correction is
    // copied into the step, so a temporary may be passed, but whatever it captured by reference
    // must outlive the Run call.
    Step Refused(const std::function<void()>& correction) const
    {
        // The hint is wiped, so that the next refusal can be told from this one.
        return {Says("HelpLabel", "Please correct invalid IP address/Port Number"), [=, this] {
                    // This has to precede the correction, which may press Continue and bring up
                    // the next refusal at once; wiping afterwards would erase that one.
                    Find<QTextEdit>("HelpLabel").clear();
                    correction();
                }};
    }
};

TEST_F(Connection, AFirstStartLeadsFromTheSplashThroughMistakesToTheResult)
{
    // The server works on the same disk that is compared at the end, so folders made over FTP show
    // up there.
    const FtpServer server(Receiver.Disk);
    AddSplash();
    const auto chooseFtp = [&] {
        EXPECT_TRUE(Form->windowHandle()->flags() & Qt::WindowStaysOnTopHint);
        EXPECT_EQ(Find("CommsSeln").pos(), QPoint(200, 144));
        Click("CommsSeln_1");
        // Choosing FTP slides the selection from x 200 to x 5, which makes room for the settings
        // at x 317.
        EXPECT_EQ(Find("CommsSeln").pos(), QPoint(5, 144));
        EXPECT_EQ(Find("FtpSettings").pos(), QPoint(317, 78));
        // displayText is what the field paints, so a masked password shows none of its own
        // letters.
        EXPECT_EQ(Find<QLineEdit>("Password").displayText().count('s'), 0) << "it holds \"shipped\"";
        Type("ServerName", "typing here chooses the host name");
        EXPECT_TRUE(Find<QAbstractButton>("ServerIDSeln_1").isChecked());
        // An IPv4 field ends at 255, so 256 is the smallest number that must be refused.
        Type("IPA4", "256");
        Click("ContinueButton");
    };
    // The map is keyed by pointer, so the fields are filled in no dependable order, and no
    // correction may rely on one being typed before another. Continue comes after all of them.
    const auto typeAndContinue = [&](std::map<const char*, std::string> fields) {
        return [=, this] {
            for (const auto& [name, text] : fields)
                Type(name, text);
            Click("ContinueButton");
        };
    };
    // Continue is pressed four times: 256 and then the empty port are refused on the form, the
    // third attempt fails for want of the right password, and the fourth gets in. Each branch
    // makes a folder named after the answer that leads to it, so a wrong turn would leave
    // "not-yes" or "not-no" on the disk.
    Run("MkDir: #:\\connected\nUserConditional: One?\nMkDir: #:\\yes\nElse:\nMkDir: #:\\not-yes\nEndCondition:\n"
        "UserConditional: Two?\nMkDir: #:\\not-no\nElse:\nMkDir: #:\\no\nEndCondition:",
        {ClickWhenShown("StartLabel"),
         {Says("HelpLabel", "Please select your communication method"), chooseFtp},
         Refused(typeAndContinue({{"IPA4", "1"}, {"port", ""}})),
         Refused(typeAndContinue({{"port", std::to_string(server.Port)}, {"UserName", FtpServer::kUser}})),
         {Says("HelpLabel", "that your Toppy & server are on"), typeAndContinue({{"Password", FtpServer::kPassword}})},
         {[&] { return IsShown("YesButton") && Text("ProgressLabel1") == "One?"; }, [&] { Click("YesButton"); }},
         {[&] { return IsShown("NoButton") && Text("ProgressLabel1") == "Two?"; }, [&] { Click("NoButton"); }}});

    EXPECT_TRUE(EndedInSuccess());
    EXPECT_EQ(Receiver.Disk.Contents(),
              (Tree{{"DataFiles/", ""}, {"ProgramFiles/", ""}, {"connected/", ""}, {"yes/", ""}, {"no/", ""}}));
    EXPECT_THAT(SavedLog(), HasInOrder({"Trying to establish", "server: '127.0.0.1', User: 'toppy'", "12014",
                                        "Re-trying to establish", "Successfully connected to Toppy"}));
    // The address field is saved with the corrected 1, not with the refused 256.
    EXPECT_THAT(platform::SplitLines(Package.Read("Quennet.ini")),
                HasInOrder({"Mode=1", "IP Field 4=1  ", "IDType=0"}));
    // The window stays on top only while it waits for the connection, as checked in chooseFtp.
    EXPECT_FALSE(Form->windowHandle()->flags() & Qt::WindowStaysOnTopHint);
}

TEST_F(Connection, AFailedAttemptNeverEndsInSuccessAndUsbEndsARefusedScreen)
{
    Package.Copy(PARTIAL_DRIVER, "XP.DLL");
    // Mode=1 opens the screen on FTP, and the port "x" is no number, so the first Continue is
    // refused.
    Package.Write("Quennet.ini", "[Comms Settings]\nMode=1\n[FTP Settings]\nPort=x\n");
    Environment variables;
    variables.Set("QUENNET_OFFLINE", "1");
    // Picking CommsSeln_0 is the whole correction here: no further Continue is pressed before the
    // next hint is awaited.
    Run("MkDir: #:\\a", {{Says("HelpLabel", "not in Offline mode"), [&] { Click("ContinueButton"); }},
                         Refused([&] { Click("CommsSeln_0"); }),
                         {Says("HelpLabel", "Altair is not open"), [&] { Form->close(); }},
                         ClickWhenShown("AYS_Yes")});
    EXPECT_THAT(Messages, HasInOrder({"Error: Can not connect to Receiver.", "Error: Cannot find tfWinUsb.DLL file",
                                      "Failed to establish USB connection to Toppy using any of the drivers"}));
    EXPECT_EQ(Text("ProgressLabel1"), "") << "it would show behind the screen";
    EXPECT_THAT(SavedLog(), Not(HasLine("Successfully")));
}

TEST_F(Connection, TheReasonForAFailureHasItsTimeBeforeTheScreenComesUp)
{
    // No FTP server is expected on port 1, so the attempt fails and the time measured is mainly
    // that of the message.
    Package.Write("Quennet.ini", "[Comms Settings]\nMode=1\n[FTP Settings]\nPort=1\n");
    // The second round sets the message time to 0, yet the reason for the failure must still stay
    // for five seconds.
    for (const char* settings : {"", "MsgTime: 0\nDisplayProgress: On"}) {
        platform::Duration before{};
        const auto abort = [&] {
            EXPECT_GE(platform::Now() - before, std::chrono::seconds(5)) << settings;
            Form->close();
        };
        Run(settings + "\nUserConditional: Go?\nEndCondition:\nMkDir: #:\\a"s, {{Shown("YesButton"),
                                                                                 [&] {
                                                                                     // The clock is read before the click, because the
                                                                                     // click is what lets the connection attempt begin.
                                                                                     before = platform::Now();
                                                                                     Click("YesButton");
                                                                                 }},
                                                                                {Shown("ContinueButton"), abort},
                                                                                ClickWhenShown("AYS_Yes")});
        EXPECT_THAT(Messages.back(), HasSubstr("Failed to log onto server"));
    }
}

TEST_F(Connection, ALoginKeepsItsBytesUntilItIsEdited)
{
    FtpServer server(Receiver.Disk);
    // E9 and A3 are é and £ as single Latin-1 bytes. Neither is valid UTF-8 in this place, so a
    // round trip through the window's text could not be relied on to give them back.
    Package.Write("Quennet.ini", "[FTP Settings]\nUsername=Ren\xE9\nPassword=p\xA3ss\n" + server.SettingsText());
    const auto edit = [&] {
        EXPECT_EQ(Text("UserName"), "René");
        Type("UserName", FtpServer::kUser);
        Type("Password", FtpServer::kPassword);
        Click("ContinueButton");
    };
    // An empty run still saves the settings, and the byte has to survive that.
    Run("");
    EXPECT_THAT(Package.Read("Quennet.ini"), HasSubstr("Username=Ren\xE9\n"));
    Run("MkDir: #:\\a", {{Shown("ContinueButton"), edit}});
    // The stored login is sent byte for byte first; once the server has turned it down, the edited
    // one follows.
    EXPECT_THAT(server.TakeCommands(), HasInOrder({"USER Ren\xE9", "PASS p\xA3ss", "USER toppy", "MKD /a"}));
}

TEST_F(Connection, OddSettingsGiveAUsableWindowAndLoseNothing)
{
    const std::string foreign = "; mine\n[Other]\nKey=Value\n";
    // 2147483647 and 0x7fffffff are the same number, the largest 32-bit int, so adding a size to
    // it would overflow. The other values are far off screen, not a number, negative or too small.
    for (const char* values : {"Left=-99999\nTop=2147483647\nWidth=x\nHeight=-5", "Left=0x7fffffff\nWidth=3"}) {
        // The picture starts with the JPEG marker but holds no image. No step dismisses a splash,
        // so the run has to get by without one.
        Package.Write({{"Quennet.ini", foreign + "[Comms Settings]\nMode=7\n[Main Screen]\n" + values},
                       {"Splash.jpg", "\xFF\xD8 damaged"}});
        Run("");
        EXPECT_EQ(Outer().size(), QSize(700, 465));
        EXPECT_TRUE(Form->screen()->geometry().contains(Outer()));
        EXPECT_TRUE(EndedInSuccess());
        // The unknown mode 7 becomes 0, while the comment and the foreign section stay in front,
        // unchanged.
        EXPECT_THAT(Package.Read("Quennet.ini"), testing::StartsWith(foreign + "[Comms Settings]\nMode=0\n"));
    }

    // A file that cannot be written must still be obeyed: the window takes its place and size from
    // it.
    const std::string readOnly = "[Main Screen]\nLeft=20\nTop=30\nWidth=720\nHeight=500\n";
    Package.Write("Quennet.ini", readOnly);
    Package.MakeReadOnly("Quennet.ini");
    Run("");
    EXPECT_EQ(Outer(), QRect(20, 30, 720, 500));
    EXPECT_EQ(Package.Read("Quennet.ini"), readOnly);
}

TEST_F(Connection, InDemoModeReceiverConditionsBecomeQuestions)
{
    // With the file present, though empty, no step is needed for a connection screen.
    Package.Write("Quennet.ini", "");
    const Tree before = Receiver.Disk.Contents();
    Run("UseDemoMode\nUseTurboMode\nFileConditional: #:\\a.tap\nCopyFile: a.tap to #:\\\nEndCondition:",
        {ClickWhenShown("YesButton")});
    EXPECT_THAT(Messages, ElementsAre("Trying to establish communication with Toppy", "Successfully connected to Toppy",
                                      "Do you want to simulate \"#:\\a.tap\" being present (Y/N)?",
                                      "Successfully connected to Toppy"));
    EXPECT_EQ(Text("ModeLabel"), "DEMO MODE + TURBO MODE");
    EXPECT_THAT(SavedLog(), HasLine("Successfully copied 'a.tap'"));
    // The log reports the copy as done, yet the disk is the same as before, so the copy was only
    // simulated.
    EXPECT_TRUE(EndedInSuccess() && Receiver.Disk.Contents() == before);
}

} // namespace
} // namespace quennet::test

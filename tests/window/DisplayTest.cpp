/*
 * These tests check what the window shows during a run and after it: how long messages stay,
 * colours, fonts and sizes, the splash, open questions, the log view and links. Run takes a script
 * and steps that wait for a condition and then click or press keys; the tests then read the
 * widgets and the recorded Messages and HelpTexts. Links are caught by an object registered as
 * Qt's URL handler, which must exist before the first click on a link and keeps the addresses in
 * order.
 */
#include "installation/window/Style.h"
#include "tests/support/WindowTest.h"

#include <QDesktopServices>
#include <QTest>

namespace quennet::test {
namespace {

using namespace std::chrono_literals;

/// Stands in for the desktop's browser and mail program.
class Browser : public QObject {
    Q_OBJECT

public:
    Browser()
    {
        // No click should open "httpx", but it is registered as well, so that a wrongly opened one
        // is recorded and fails the test.
        for (const char* scheme : {"http", "https", "mailto", "httpx"})
            QDesktopServices::setUrlHandler(scheme, this, "Open");
    }
    ~Browser() override
    {
        // The handlers belong to the whole process and point at this object, so the list must
        // match the one in the constructor.
        for (const char* scheme : {"http", "https", "mailto", "httpx"})
            QDesktopServices::unsetUrlHandler(scheme);
    }

    // Qt finds this slot through the string "Open" given in the constructor, so the two names must
    // change together. The moc include at the end of the file supplies the meta-object for it.
    Q_SLOT void Open(const QUrl& url) { Opened.push_back(url.toString().toStdString()); }

    Lines Opened;
};

struct Display : WindowTest {
    // The text is looked up in the plain text and turned into a cursor position, whose rectangle
    // gives the point to click. Both count UTF-16 units, so an emoji earlier in the box does not
    // shift the click. The rectangle is in viewport coordinates, hence the click goes to the
    // viewport and not to the box.
    void ClickText(const char* name, const QString& text, Qt::MouseButton button = Qt::LeftButton) const
    {
        const auto& box = Find<QTextEdit>(name);
        QTextCursor cursor(box.document());
        // Two characters in, the point lies inside the word and not on the edge it shares with its
        // neighbour.
        cursor.setPosition(static_cast<int>(box.toPlainText().indexOf(text)) + 2);
        QTest::mouseClick(box.viewport(), button, {}, box.cursorRect(cursor).center());
    }

    // Compares the height of the laid-out text with that of the widget, so text that would need
    // scrolling does not fit.
    bool FitsItsBox(const char* name) const
    {
        return Find<QTextEdit>(name).document()->size().height() <= Find(name).height();
    }
};

TEST_F(Display, EachMessageStaysItsTimeAndErrorsStandUnderTheLastMainOne)
{
    const platform::Duration start = platform::Now();
    Run("ShowMessage: <b>One\nLoadFw: x\nCopyFile: Pellor.cfg to \\a\nMsgTime: 0\nShowMessage: unseen\nMsgTime: 3\n"
        "DisplayProgress: On\nCopyFile: a to b\nDisplayProgress: OFF\nShowMessage: Last");
    // The sum is 24 seconds, the 3 s terms coming from "MsgTime: 3". It is a lower bound, since a
    // busy machine can only add to it.
    EXPECT_GE(platform::Now() - start, 2s + 5s + 4 * 3s + 5s);
    EXPECT_THAT(Messages,
                ElementsAre("<b>One", "<b>One:\n\nError: Invalid/Missing firmware file",
                            "<b>One:\n\nError: Not connected to Toppy", "Switching progress display on",
                            "Line 8:  CopyFile: a to b ", testing::StartsWith("unseen:\n\tTTW: Copying File(s)"),
                            testing::StartsWith("TTW: Error: Failed to copy"), "Line 9:  DisplayProgress: OFF ",
                            "Last"));
}

TEST_F(Display, StatementsSetColoursFontsAndWidth)
{
    Run("Background=RGB(0,0,128)\nTitleBgd=RGB( 1,2,3)\nTitleText=RGB(1,2,3)\nProgressText=RGB(4,5,6)\n"
        "ProgressBgd=RGB(7,8,9)\nHelpText=RGB(10,11,12)\nHelpBgd=RGB(13,14,15)\nMessageText=RGB(16,17,18)\n"
        "TitleFontSize: 30\nTitleFontSize: 100\nHelpFontSize: 9\nProgressFontSize: -\nWidth: 780\nWidth: 10000");
    // Each row holds the text colour and then the background. Memo takes its text from MessageText
    // but shares HelpBgd with HelpLabel, and the title is expected on black although TitleBgd
    // names the colour of its text.
    const std::tuple<const char*, QColor, QColor> colours[] = {
        {"Title", {1, 2, 3}, Qt::black},          {"ModeLabel", {1, 2, 3}, Qt::black},
        {"ProgressLabel1", {4, 5, 6}, {7, 8, 9}}, {"HelpLabel", {10, 11, 12}, {13, 14, 15}},
        {"Memo", {16, 17, 18}, {13, 14, 15}},     {"memoPanel", Qt::black, {0, 0, 128}},
    };
    for (const auto& [name, text, background] : colours) {
        EXPECT_EQ(TextColour(Find(name)), text) << name;
        EXPECT_EQ(BackgroundColour(Find(name)), background) << name;
    }
    // Script sizes come out multiplied by 4/3: 30 gives 40 pixels and 9 gives 12, for Memo too.
    // The later 100 does not replace the 30, and "-" sets nothing, which leaves ProgressLabel1 at
    // 16.
    for (const auto& [name, pixels] : {std::pair("Title", 40), {"HelpLabel", 12}, {"Memo", 12}, {"ProgressLabel1", 16}})
        EXPECT_EQ(Find(name).font().pixelSize(), pixels) << name;
    // The width of 10000 is not taken, so the 780 before it stands.
    EXPECT_EQ(Outer().width(), 780);
    EXPECT_EQ(Find("CloseButton").pos(), QPoint(281, 395));
}

TEST_F(Display, ThePreRunsQuestionAndWidthWaitForTheSplash)
{
    AddSplash();
    const auto whileSplashIsUp = [&] {
        EXPECT_EQ(Outer().size(), QSize(404, 325));
        EXPECT_FALSE(IsShown("YesButton") || IsShown("ProgressPanel") || IsShown("HelpPanel"));
        Click("Image1");
    };
    const auto afterwards = [&] {
        EXPECT_EQ(Outer().size(), QSize(760, 465));
        EXPECT_TRUE(Says("ProgressLabel1", "Ready?")() && Says("HelpLabel", "Some help")() && !IsShown("Image1"));
        Click("YesButton");
    };
    // A recorded help text proves that the script has already reached its question, so the first
    // step sees the panels held back by the splash and not merely a script that has not started.
    Run("Width: 760\nUserConditional: Ready?\nHelp: Some help\nEndCondition:",
        {{[&] { return !HelpTexts.empty(); }, whileSplashIsUp}, {Shown("YesButton"), afterwards}});
}

TEST_F(Display, ASplashLendsItsSizeNeitherToTheErrorTextNorToALaterRun)
{
    AddSplash({420, 280});
    // The script fails with no step to click the splash away, so the failure itself has to remove
    // it and restore the normal size.
    Run("nonsense");
    EXPECT_TRUE(EndedInFailure() && !IsShown("Image1"));
    EXPECT_EQ(Outer().size(), QSize(700, 465));

    // 424 by 305 is the splash of 420 by 280 plus 4 and 25, and the second pair has only that
    // width. Both must give way to 700 by 465, while an ordinary stored size is kept.
    const std::pair<const char*, QSize> stored[] = {
        {"Width=424\nHeight=305", {700, 465}},
        {"Width=424\nHeight=465", {700, 465}},
        {"Width=720\nHeight=500", {720, 500}},
    };
    for (const auto& [keys, size] : stored) {
        Package.Write("Quennet.ini", "[Main Screen]\n"s + keys);
        Run("", {ClickWhenShown("StartLabel")});
        EXPECT_EQ(Outer().size(), size) << keys;
    }
}

TEST_F(Display, AnOpenQuestionCanAlwaysBeRead)
{
    // Sixteen times 11 characters and the question mark make 177, enough to need several lines.
    const std::string question = Repeat("WIDE WORDS ", 16) + "?";
    for (const char* setting : {"MsgTime: 0", "MsgTime: 2", "DisplayProgress: On", "ProgressFontSize: 30"}) {
        SCOPED_TRACE(setting);
        // F1 must not push the question aside, and the two F2 presses open and leave the log view.
        // The next step then waits until the question can be read again before it answers.
        const auto pressKeys = [&] {
            EXPECT_TRUE(Says("ProgressLabel1", question)() && FitsItsBox("ProgressLabel1"));
            Press(Qt::Key_F1);
            EXPECT_TRUE(Says("ProgressLabel1", question)());
            Press(Qt::Key_F2);
            Press(Qt::Key_F2);
        };
        Run(setting + "\nUserConditional: "s + question + "\nEndCondition:",
            {{Shown("YesButton"), pressKeys}, {Says("ProgressLabel1", question), [&] { Click("NoButton"); }}});
    }
}

TEST_F(Display, F1SwitchesTheDetailedDisplayOnceBeforeTheNextStatement)
{
    const auto pressTwice = [&] {
        Press(Qt::Key_F1);
        Press(Qt::Key_F1);
        EXPECT_THAT(Text("HelpLabel"), HasSubstr("F1 key press recognised"));
        Click("YesButton");
    };
    Run("UserConditional: Go?\nEndCondition:\nExit:", {{Shown("YesButton"), pressTwice}});
    EXPECT_THAT(SavedLog(), Contains("Go?").Times(2));
    EXPECT_THAT(Messages, HasInOrder({"Go?", "Line 3:  Exit: "}));
}

TEST_F(Display, TheLogViewCanAlwaysBeLeftAndBringsBackNoDeadButton)
{
    const auto enterAndLeave = [&] {
        Press(Qt::Key_F2);
        EXPECT_TRUE(Says("LogMemo", "Log file for  QUENNET")() && IsShown("LogInstr") && !IsShown("ContinueButton"));
        // The click is meant to put the focus into the log text, from where F1 and F2 must still
        // reach the window.
        Click("LogMemo");
        Press(Qt::Key_F1);
        EXPECT_THAT(Text("LogMemo"), testing::EndsWith("F1 key pressed"));
        Press(Qt::Key_F2);
        EXPECT_FALSE(IsShown("LogMemo"));
    };
    const auto onConnectionScreen = [&] {
        Click("CommsSeln_1");
        // Here the focus goes to an input field, so the keys are tried from there as well.
        Click("UserName");
        enterAndLeave();
        Click("ContinueButton");
    };
    Run("UseDemoMode\nMkDir: #:\\a", {{Shown("ContinueButton"), onConnectionScreen}});
    // Once the run is over, leaving the log must not bring back the Continue button that was
    // hidden on entering it earlier.
    enterAndLeave();
    EXPECT_FALSE(IsShown("ContinueButton"));
    Click("CloseButton");
    EXPECT_FALSE(Form->isVisible());
}

TEST_F(Display, OnlyALeftClickOnAWebOrMailLinkOpensIt)
{
    Browser browser;
    // After the UTF-8 mark comes a lone E9, which is not valid UTF-8, and then an emoji, which is.
    // Both must be readable, the tag must show as plain text, and CR LF must become one line
    // break.
    Package.Write("Install Success.txt",
                  "\xEF\xBB\xBF\xE9 🙂 <a href='x'>\r\nhttp://one.invalid/a\r\nnext mailto:two@invalid "
                  "httpx://three.invalid\r\n");
    const auto clickHelp = [&] {
        ClickText("HelpLabel", "https://help");
        Click("YesButton");
    };
    Run("UserConditional: q\nHelp: See https://help.invalid now\nEndCondition:", {{Shown("YesButton"), clickHelp}});
    EXPECT_THAT(Text("Memo"), testing::StartsWith("é 🙂 <a href='x'>\n"));

    ClickText("Memo", "http://one", Qt::MiddleButton);
    for (const char* text : {"http://one", "next", "mailto:", "httpx:", "https://www"})
        ClickText("Memo", text);
    // Missing from the list are the middle click, the plain word "next" right below a link, and
    // the httpx address.
    EXPECT_THAT(browser.Opened, ElementsAre("https://help.invalid", "http://one.invalid/a", "mailto:two@invalid"));
}

} // namespace
} // namespace quennet::test

#include "DisplayTest.moc"

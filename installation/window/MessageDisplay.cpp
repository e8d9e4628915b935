#include "installation/window/MessageDisplay.h"

#include "installation/run/LogFile.h"
#include "installation/window/Controls.h"
#include "platform/Text.h"
#include "platform/Wait.h"

namespace quennet {
namespace {

constexpr double kErrorSeconds = 5.0;
constexpr platform::Duration kBarFrame(40);

} // namespace

MessageDisplay::MessageDisplay(RunState& state, const Controls& controls, platform::Log& log)
    : State_(state), Controls_(controls), Log_(log)
{
    ShowMessageTimer_.setSingleShot(true);
    ShowMessageTimer_.callOnTimeout([this] { ShowTimeComplete(); });
    BarTimer_.setSingleShot(true);
    BarTimer_.callOnTimeout([this] { Controls_.InstProgressBar1->setValue(ProgressTotal_); });
}

void MessageDisplay::Report(int level, const std::string& text)
{
    LogLine(Log_, level, text);
    if (level == 0)
        LastMainMsg_ = text;

    if (platform::Contains(text, "Error:"))
        ShowMessageText(LastMainMsg_ + ":\r\n\n" + text, true, kErrorSeconds, Qt::AlignLeft);
    else if (State_.DisplayProgress || level == 0)
        ShowMessageText(text, true, State_.MsgTime);
}

void MessageDisplay::ShowHelpLine(const std::string& text)
{
    TRichEditWithLinks& box = *Controls_.HelpLabel;
    box.setVisible(!text.empty());
    if (text.empty())
        return;
    if (!Controls_.SplashIsUp())
        Controls_.HelpPanel->show();

    box.SetText('\n' + text, Qt::AlignHCenter);
    for (const LinkRange link : FindLinks(box.toPlainText(), LinkKinds::Web))
        box.SetLinkFormat(link);
    platform::ProcessMessages();
}

void MessageDisplay::HideHelpPanel()
{
    Controls_.HelpPanel->hide();
}

bool MessageDisplay::RevealProgressPanel()
{
    const bool wasVisible = !Controls_.ProgressPanel->isHidden();
    if (!Controls_.SplashIsUp())
        Controls_.ProgressPanel->show();
    return wasVisible;
}

void MessageDisplay::SetProgressPanelVisible(bool visible)
{
    Controls_.ProgressPanel->setVisible(visible);
}

void MessageDisplay::UpdateProgress(int step)
{
    const Controls& c = Controls_;
    c.InstProgressBarPanel->setVisible(c.ContinueButton->isHidden() && c.CfgSeln->isHidden() && !c.SplashIsUp() &&
                                       c.LogMemo->isHidden());
    ProgressTotal_ = ProgressTotal_ + step > 100 ? 0 : ProgressTotal_ + step;
    // Painting the bar at each step would take longer than copying a small file does.
    if (!BarTimer_.isActive()) {
        c.InstProgressBar1->setValue(ProgressTotal_);
        platform::StartTimer(BarTimer_, kBarFrame);
    }
}

void MessageDisplay::BeginStatements()
{
    if (!Controls_.SplashIsUp())
        Controls_.InstProgressBarPanel->setVisible(Controls_.LogMemo->isHidden());
}

void MessageDisplay::ShowStatementProgress(int percent)
{
    Controls_.InstProgressBar2->setValue(percent);
}

void MessageDisplay::ProcessF1Key()
{
    if (!F1Pressed_)
        return;
    State_.DisplayProgress = !State_.DisplayProgress;
    Report(0, std::string(LastMainMsg_));
    ShowHelpLine("");
    F1Pressed_ = false;
}

void MessageDisplay::RcdProgressMsg(const std::string& progressMsg)
{
    const int level = platform::ParseInteger(progressMsg.substr(0, 1)).value_or(0);
    if (level < 1 || level > 4)
        return;
    UpdateProgress(5);

    const std::string text = platform::Trim(progressMsg.substr(2));
    if (level == 1)
        ShowMessageText(text, true, State_.MsgTime);
    else if (level == 2)
        ShowMessageText(text, true, kErrorSeconds);
    else if (level == 3 && State_.DisplayProgress)
        ShowMessageText(LastMainMsg_ + ":\r\n\t" + text, true, State_.MsgTime, Qt::AlignLeft);
}

void MessageDisplay::RcdHelpMsg(const std::string& helpMsg)
{
    if (State_.DisplayProgress)
        ShowHelpLine(helpMsg);
}

void MessageDisplay::ShowMessageText(const std::string& text, bool force, double seconds, Qt::Alignment align)
{
    if (seconds == 0 || (!force && !State_.DisplayProgress)) {
        MsgShown_ = true;
        return;
    }
    WaitForSlot();
    MsgShown_ = false;
    platform::StartTimer(ShowMessageTimer_, platform::FromSeconds(seconds) + platform::Duration(50));

    PrevProgressText_ = Shown_.substr(0, Shown_.find_first_of("\r\n"));
    Put(text, align);
    HideHelpPanel();
    platform::ProcessMessages();
}

void MessageDisplay::WaitForSlot()
{
    platform::WaitUntil([this] { return MsgShown_; });
}

void MessageDisplay::WaitOutMessage()
{
    platform::WaitUntil([this] { return !ShowMessageTimer_.isActive(); });
}

void MessageDisplay::FreeSlot()
{
    ShowMessageTimer_.stop();
    MsgShown_ = true;
}

void MessageDisplay::ClearMessageLine()
{
    Shown_.clear();
    Controls_.ProgressLabel1->SetText("");
    RestorePinned();
}

void MessageDisplay::Pin(const std::string& text)
{
    Pinned_ = text;
    Put(text, Qt::AlignHCenter);
}

void MessageDisplay::PressF1Key()
{
    F1Pressed_ = true;
    Report(3, "F1 key pressed");
    ClearMessageLine();
    ShowHelpLine("F1 key press recognised - will be implemented on completion of current action");
}

void MessageDisplay::ShowTimeComplete()
{
    FreeSlot();
    RestorePinned();
}

void MessageDisplay::Put(const std::string& text, Qt::Alignment align)
{
    if (!Controls_.SplashIsUp()) {
        Controls_.ProgressPanel->show();
        Controls_.ProgressLabel1->show();
    }
    Shown_ = text;
    Controls_.ProgressLabel1->SetText(text, align);
}

void MessageDisplay::RestorePinned()
{
    if (Pinned_ && !platform::Contains(Shown_, *Pinned_))
        Put(*Pinned_, Qt::AlignHCenter);
}

} // namespace quennet

#pragma once

#include "installation/run/Reporter.h"
#include "platform/Log.h"

#include <QTimer>

#include <optional>

namespace quennet {

struct Controls;

/// The message line, the help line and the progress bars.
///
/// The message line is a timed slot: each message stays for at least its time, and the next one waits for that. This
/// pacing is what the user sees of the run.
class MessageDisplay final : public Feedback {
public:
    MessageDisplay(RunState& state, const Controls& controls, platform::Log& log);

    /// Level 0 is always shown, the others only in the detailed display; a text with "Error:" in it is always shown,
    /// for 5 seconds, under the last text of level 0.
    void Report(int level, const std::string& text) override;
    void ShowHelpLine(const std::string& text) override;
    void HideHelpPanel() override;
    bool RevealProgressPanel() override;
    void SetProgressPanelVisible(bool visible) override;
    void UpdateProgress(int step) override;
    void BeginStatements() override;
    void ShowStatementProgress(int percent) override;
    void ProcessF1Key() override;

    /// The facade's events.
    void RcdProgressMsg(const std::string& progressMsg);
    void RcdHelpMsg(const std::string& helpMsg);

    /// Waits for the slot, then holds it for `seconds` and returns. With 0 seconds, or unforced outside the detailed
    /// display, it shows nothing and frees the slot.
    void ShowMessageText(const std::string& text, bool force, double seconds, Qt::Alignment align = Qt::AlignHCenter);
    void WaitForSlot();
    /// Waits until the message on the line has had its time, even where one that is not shown has freed the slot.
    void WaitOutMessage();
    /// Ends that time.
    void FreeSlot();
    void ClearMessageLine();

    /// A pinned text must stay readable: it is shown whatever the message time, cannot be cleared, and comes back when
    /// a message that displaced it has had its time.
    void Pin(const std::string& text);
    void Unpin() { Pinned_.reset(); }

    /// Acknowledges the key; `ProcessF1Key` carries it out.
    void PressF1Key();

    const std::string& LastMainMsg() const { return LastMainMsg_; }
    /// The first line of the message before the present one.
    const std::string& PrevProgressText() const { return PrevProgressText_; }

private:
    void ShowTimeComplete();
    void Put(const std::string& text, Qt::Alignment align);
    void RestorePinned();

    RunState& State_;
    const Controls& Controls_;
    platform::Log& Log_;
    QTimer ShowMessageTimer_;
    QTimer BarTimer_;

    bool MsgShown_ = true;
    bool F1Pressed_ = false;
    int ProgressTotal_ = 0;
    std::string LastMainMsg_;
    std::string PrevProgressText_;
    std::optional<std::string> Pinned_;
    std::string Shown_;
};

} // namespace quennet

#include "installation/window/FunctionKeys.h"

#include "installation/window/Controls.h"
#include "installation/window/MessageDisplay.h"
#include "platform/Text.h"

#include <QCoreApplication>
#include <QKeyEvent>

namespace quennet {

FunctionKeys::FunctionKeys(const Controls& controls, MessageDisplay& messages, const platform::Log& log)
    : Controls_(controls), Messages_(messages), Log_(log)
{
    // A shortcut needs an active window, and without a window manager there never is one.
    QCoreApplication::instance()->installEventFilter(this);

    connect(&log, &platform::Log::LineAdded, this, [this](const std::string& line) {
        if (!Controls_.LogMemo->isHidden())
            Controls_.LogMemo->appendPlainText(platform::Decode(line));
    });
}

bool FunctionKeys::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    const auto* widget = qobject_cast<QWidget*>(watched);
    const auto* press = static_cast<QKeyEvent*>(event);
    if (!widget || widget->window() != &Controls_.Form || (press->key() != Qt::Key_F1 && press->key() != Qt::Key_F2))
        return false;
    if (!press->isAutoRepeat())
        RecdKeyPress(press->key());
    return true;
}

void FunctionKeys::RecdKeyPress(int key)
{
    if (key == Qt::Key_F1) {
        Messages_.PressF1Key();
    } else {
        Messages_.Report(3, "F2 key pressed");
        SwitchLogView();
    }
}

void FunctionKeys::SwitchLogView()
{
    const Controls& c = Controls_;
    const bool leaving = !c.LogMemo->isHidden();
    c.Title->setVisible(leaving);
    c.ModeLabel->setVisible(leaving);
    // These would punch holes into the splash picture; its click and the next report bring them back.
    for (QWidget* panel : {c.ProgressPanel, c.HelpPanel, c.InstProgressBarPanel})
        panel->setVisible(leaving && !c.SplashIsUp());
    c.ContinueButton->setVisible(leaving && !c.CommsSeln->isHidden());
    c.LogMemo->setVisible(!leaving);
    c.LogInstr->setVisible(!leaving);
    if (leaving)
        return;

    QStringList lines;
    for (const std::string& line : Log_.Lines())
        lines += platform::Decode(line);
    c.LogMemo->clear();
    c.LogMemo->appendPlainText(lines.join('\n'));
    c.LogMemo->setFocus();
}

} // namespace quennet

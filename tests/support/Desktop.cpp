/*
 * Starts a private X server and drives the program's window on it through xdotool and xprop. The
 * constructor sets the display in the environment, so it has to come before the program is
 * started. WaitForWindow then stores the window's id, which clicks and IsOnTop need; Press and the
 * typing go to whatever has the focus.
 */
#include "tests/support/Desktop.h"

#include "platform/Text.h"

#include <QThread>

namespace quennet::test {
namespace {

/// Empty when it fails, as it does while the window is not there yet or any more.
std::string Xdotool(const Lines& arguments)
{
    Process tool("xdotool", arguments);
    return tool.ExitCode() == 0 ? platform::Trim(tool.readAll().toStdString()) : "";
}

} // namespace

Desktop::Desktop(Kind kind)
    : Server_("Xvfb", {"-displayfd", "1", "-screen", "0", "1024x768x24", "-nolisten", "tcp", "-noreset"})
{
    // The server prints the display number it chose once it is ready, so 99 gives ":99" and the
    // read doubles as the wait for it.
    Environment_.Set("DISPLAY", ':' + Server_.ReadLine());
    Environment_.Set("QT_QPA_PLATFORM", "xcb");
    if (kind == WithWindowManager) {
        WindowManager_.emplace("openbox", Lines{"--sm-disable", "--startup", "echo ready"});
        WindowManager_->ReadLine();
    }
}

bool Desktop::WaitForWindow(QSize size)
{
    const std::string geometry = "Geometry: " + std::to_string(size.width()) + 'x' + std::to_string(size.height());
    return Eventually([&] {
        Window_ = Xdotool({"search", "--onlyvisible", "--name", "^QUENNET V7 RC2$"});
        return !Window_.empty() && Xdotool({"getwindowgeometry", Window_}).ends_with(geometry);
    });
}

bool Desktop::IsOnTop() const
{
    return platform::Contains(RunTool("xprop", {"-id", Window_, "_NET_WM_STATE"}), "_NET_WM_STATE_ABOVE");
}

void Desktop::Click(QPoint position) const
{
    Xdotool(
        {"mousemove", "--window", Window_, std::to_string(position.x()), std::to_string(position.y()), "click", "1"});
}

bool Desktop::ClickUntil(QPoint position, const std::function<bool()>& done) const
{
    return Eventually([&] {
        if (done())
            return true;
        Click(position);
        // Gives the click time to take effect before the condition is tested again.
        QThread::msleep(100);
        return false;
    });
}

void Desktop::TypeInto(QPoint field, const std::string& text) const
{
    Click(field);
    // Selecting and deleting first makes the text replace the old content.
    Xdotool({"key", "ctrl+a", "Delete", "type", text});
}

void Desktop::Press(const std::string& keys) const
{
    Xdotool({"key", keys});
}

} // namespace quennet::test

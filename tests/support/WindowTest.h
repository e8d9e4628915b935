#pragma once

#include "installation/window/QN7_0.h"
#include "tests/support/Servers.h"

namespace quennet::test {

/// Runs the real window on a package folder, which is also the program's folder, and plays the user.
class WindowTest : public testing::Test {
protected:
    using Condition = std::function<bool()>;

    /// The run blocks in its own waits, so the user is a list of steps, each taken as soon as its condition holds.
    struct Step {
        Condition When;
        std::function<void()> Do;
    };

    WindowTest();

    /// Writes the script and starts a new window. Returns after the wrap-up or the abort, with every step taken.
    void Run(const std::string& script, const std::vector<Step>& steps = {});
    /// Skips the connection screen.
    void UseUsb(const fs::path& driver = SIMULATOR_FOLDER "/XP.DLL") const;
    void AddSplash(QSize size = {400, 300}) const;

    template <typename Control = QWidget>
    Control& Find(const char* name) const
    {
        auto* control = Form->findChild<Control*>(name);
        if (!control)
            throw std::logic_error("No control named "s + name);
        return *control;
    }
    bool IsShown(const char* name) const { return Find(name).isVisible(); }
    Condition Shown(const char* name) const;
    Condition Says(const char* name, const std::string& part) const;
    std::string Text(const char* name) const;
    QRect Outer() const;

    /// Both go through the window, to whatever lies on top there or has the focus.
    void Click(const char* name) const;
    void Press(Qt::Key key) const;
    void Type(const char* name, const std::string& text) const;
    Step ClickWhenShown(const char* name) const;

    Lines SavedLog(const std::string& title = "QUENNET") const;
    bool EndedInSuccess() const { return IsShown("Memo") && Text("Memo").starts_with("It worked"); }
    bool EndedInFailure() const { return IsShown("Memo") && Text("Memo").starts_with("It failed"); }

    Folder Package{"C# tools"};
    SimulatedReceiver Receiver;
    Lines Arguments;
    std::unique_ptr<TMainForm> Form;
    /// Everything that the message line and the help line have held.
    Lines Messages;
    Lines HelpTexts;
    bool Aborted = false;
};

} // namespace quennet::test

#pragma once

#include "tests/support/Support.h"

#include <QPoint>
#include <QSize>

namespace quennet::test {

/// A virtual X display that the processes started from here use, and a mouse and keyboard for the program's window.
class Desktop {
public:
    enum Kind { Bare, WithWindowManager };
    explicit Desktop(Kind kind);

    /// Waits until the program's window is up with this client size.
    [[nodiscard]] bool WaitForWindow(QSize size);
    /// Needs a window manager. The window asks to be on top exactly while it waits for the user's choice.
    bool IsOnTop() const;

    void Click(QPoint position) const;
    /// Repeats a click, which must be harmless while its control is not there, until it has had its effect.
    [[nodiscard]] bool ClickUntil(QPoint position, const std::function<bool()>& done) const;
    void TypeInto(QPoint field, const std::string& text) const;
    void Press(const std::string& keys) const;

private:
    Environment Environment_;
    Process Server_;
    std::optional<Process> WindowManager_;
    std::string Window_;
};

} // namespace quennet::test

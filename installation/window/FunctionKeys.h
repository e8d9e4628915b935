#pragma once

#include "platform/Log.h"

namespace quennet {

struct Controls;
class MessageDisplay;

/// F1 switches the detailed display and F2 the log view, whichever control of the window has the focus.
class FunctionKeys final : public QObject {
public:
    FunctionKeys(const Controls& controls, MessageDisplay& messages, const platform::Log& log);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void RecdKeyPress(int key);
    void SwitchLogView();

    const Controls& Controls_;
    MessageDisplay& Messages_;
    const platform::Log& Log_;
};

} // namespace quennet

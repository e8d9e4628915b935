#pragma once

#include "installation/run/RunState.h"

#include <optional>

namespace quennet {

struct Controls;
class MessageDisplay;
class Splash;

class Questions {
public:
    Questions(const RunState& state, const Controls& controls, MessageDisplay& messages, const Splash& splash);

    /// Waits, without a limit, for Yes (true) or No. While the splash is up, the buttons wait for its click.
    bool AskUser(const std::string& question, const std::string& help);

private:
    void ShowButtons(bool visible);
    void TakeDownQuestion();

    const RunState& State_;
    const Controls& Controls_;
    MessageDisplay& Messages_;
    const Splash& Splash_;
    std::optional<bool> AnswerYes_;
};

} // namespace quennet

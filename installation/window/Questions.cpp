#include "installation/window/Questions.h"

#include "installation/window/Controls.h"
#include "installation/window/Layout.h"
#include "installation/window/MessageDisplay.h"
#include "installation/window/Splash.h"
#include "platform/Wait.h"

namespace quennet {

Questions::Questions(const RunState& state, const Controls& controls, MessageDisplay& messages, const Splash& splash)
    : State_(state), Controls_(controls), Messages_(messages), Splash_(splash)
{
    const auto answer = [this](bool yes) {
        AnswerYes_ = yes;
        Messages_.FreeSlot();
    };
    QObject::connect(controls.YesButton, &QPushButton::clicked, [answer] { answer(true); });
    QObject::connect(controls.NoButton, &QPushButton::clicked, [answer] { answer(false); });
}

bool Questions::AskUser(const std::string& question, const std::string& help)
{
    // With a message time of 0 the report would not wait, and would cut short an error that is being shown.
    Messages_.WaitForSlot();
    Messages_.Report(0, question);
    Messages_.Pin(question);
    Messages_.ShowHelpLine(help);
    Messages_.Report(4, "Waiting for answer to \"" + question + "\"");

    AnswerYes_.reset();
    Splash_.WaitForStart();
    ShowButtons(true);
    platform::WaitUntil([this] { return AnswerYes_.has_value(); });
    ShowButtons(false);
    TakeDownQuestion();

    const bool yes = AnswerYes_.value_or(false);
    Messages_.Report(4, "Answer to \"" + question + (yes ? "\": Yes" : "\": No"));
    return yes;
}

void Questions::ShowButtons(bool visible)
{
    Controls_.YesButton->setVisible(visible);
    Controls_.NoButton->setVisible(visible);
    Controls_.HelpPanel->setVisible(visible && !Controls_.HelpLabel->isHidden());
    SetStayOnTop(Controls_.Form, visible);
}

void Questions::TakeDownQuestion()
{
    Messages_.Unpin();
    // No later message would replace it.
    if (State_.MsgTime == 0)
        Messages_.ClearMessageLine();

    if (State_.CommsMode == cm_Demo && Messages_.LastMainMsg().starts_with("Do you want to simulate"))
        Messages_.Report(0, std::string(Messages_.PrevProgressText()));
    else
        Messages_.ShowMessageText("", false, 0.01);
}

} // namespace quennet

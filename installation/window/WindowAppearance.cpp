#include "installation/window/WindowAppearance.h"

#include "installation/window/Controls.h"
#include "installation/window/Layout.h"
#include "installation/window/Splash.h"
#include "installation/window/Style.h"
#include "platform/Text.h"

namespace quennet {
namespace {

// Any narrower, and the buttons that the run waits for would be out of reach.
constexpr int kNarrowestWindow = 240;

QColor ToQColor(Colour colour)
{
    const auto channel = [colour](int shift) { return static_cast<int>(colour >> shift & 0xFF); };
    return {channel(0), channel(8), channel(16)};
}

} // namespace

void WindowAppearance::SetColour(Target target, Role role, Colour colour)
{
    if (role == Role::Text)
        SetTextColour(ControlOf(target), ToQColor(colour));
    else
        SetBackgroundColour(ControlOf(target), ToQColor(colour));
}

void WindowAppearance::SetFontSize(Target target, int points)
{
    QFont font = ControlOf(target).font();
    font.setPixelSize(PointsToPixels(points));
    ControlOf(target).setFont(font);
}

void WindowAppearance::SetBackground(Colour colour)
{
    SetBackgroundColour(Controls_.Form, ToQColor(colour));
    SetBackgroundColour(*Controls_.MemoPanel, ToQColor(colour));
    for (const Target target : {Title, ProgressLabel1, HelpPanel, HelpLabel, Memo})
        SetColour(target, Role::Background, colour);
    SetColour(ModeLabel, Role::Text, colour);
}

void WindowAppearance::SetWidth(int pixels)
{
    Splash_.SetWindowWidth(std::max(pixels, kNarrowestWindow));
}

void WindowAppearance::SetTitle(const std::string& title)
{
    Controls_.Title->setText(platform::Decode(title));
}

void WindowAppearance::AddMode(const std::string& mode)
{
    QLabel& label = *Controls_.ModeLabel;
    label.setText(label.text() + (label.text().isEmpty() ? "" : " + ") + platform::Decode(mode));
    label.adjustSize();
    label.move((OuterGeometry(Controls_.Form).width() - label.width()) / 2, label.y());
    label.show();
}

void WindowAppearance::SetExtraCfgHelp(const std::string& help)
{
    Controls_.CfgFileHelp->setText(platform::Decode(help));
}

QWidget& WindowAppearance::ControlOf(Target target) const
{
    switch (target) {
    case Title:
        return *Controls_.Title;
    case ModeLabel:
        return *Controls_.ModeLabel;
    case ProgressLabel1:
        return *Controls_.ProgressLabel1;
    case HelpLabel:
        return *Controls_.HelpLabel;
    case HelpPanel:
        return *Controls_.HelpPanel;
    case Memo:
        return *Controls_.Memo;
    }
    Q_UNREACHABLE();
}

} // namespace quennet

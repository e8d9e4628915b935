#pragma once

#include "installation/script/Appearance.h"

class QWidget;

namespace quennet {

struct Controls;
class Splash;

class WindowAppearance final : public Appearance {
public:
    WindowAppearance(const Controls& controls, Splash& splash) : Controls_(controls), Splash_(splash) {}

    void SetColour(Target target, Role role, Colour colour) override;
    void SetFontSize(Target target, int points) override;
    void SetBackground(Colour colour) override;
    void SetWidth(int pixels) override;
    void SetTitle(const std::string& title) override;
    void AddMode(const std::string& mode) override;
    void SetExtraCfgHelp(const std::string& help) override;

private:
    QWidget& ControlOf(Target target) const;

    const Controls& Controls_;
    Splash& Splash_;
};

} // namespace quennet

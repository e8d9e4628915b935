#pragma once

#include "installation/run/Reporter.h"
#include "installation/script/Appearance.h"

namespace quennet {

/// The statements that set the window's look and the run's modes. A number that fails its test is ignored in silence.
class SettingsStatements {
public:
    SettingsStatements(RunState& state, Reporter& reporter, Appearance& appearance)
        : State_(state), Reporter_(reporter), Appearance_(appearance)
    {
    }

    void SetColour(std::string_view keyword, const std::string& argument);
    void SetFontSize(std::string_view keyword, const std::string& argument);
    void SetBackground(const std::string& argument);
    void SetWidth(const std::string& argument);
    void SetTitle(const std::string& title);
    void SetMsgTime(const std::string& argument);
    void SetDisplayProgress(const std::string& argument);
    void SetLogDir(const std::string& folder);
    void AllowExtraCfg();
    void SetExtraCfgHelp(const std::string& help);
    void UseDemoMode();
    void UseTestMode();
    void UseTurboMode();

private:
    RunState& State_;
    Reporter& Reporter_;
    Appearance& Appearance_;
};

} // namespace quennet

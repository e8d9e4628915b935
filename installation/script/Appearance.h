#pragma once

#include <cstdint>
#include <string>

namespace quennet {

/// Red in the lowest byte, then green, then blue.
using Colour = std::uint32_t;

/// What a script may change about the look of the window.
class Appearance {
public:
    enum Target { Title, ModeLabel, ProgressLabel1, HelpLabel, HelpPanel, Memo };
    enum class Role { Text, Background };

    virtual ~Appearance() = default;

    virtual void SetColour(Target target, Role role, Colour colour) = 0;
    virtual void SetFontSize(Target target, int points) = 0;
    /// The window and all that lies flat on it.
    virtual void SetBackground(Colour colour) = 0;
    virtual void SetWidth(int pixels) = 0;
    virtual void SetTitle(const std::string& title) = 0;
    /// Adds to the modes that are named under the title.
    virtual void AddMode(const std::string& mode) = 0;
    virtual void SetExtraCfgHelp(const std::string& help) = 0;
};

} // namespace quennet

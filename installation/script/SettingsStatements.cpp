/*
 * Carries out the script statements that change the window's look or the run's modes. The methods
 * get the argument with its keyword already taken off, pass look settings to Appearance or store
 * run settings in RunState, and, except for the message time, report what they did. Colours and
 * font sizes are driven by two tables that map a keyword to the controls it touches.
 */
#include "installation/script/SettingsStatements.h"

#include "installation/script/MiscUtils.h"
#include "platform/Text.h"

namespace quennet {
namespace {

using enum Appearance::Target;
using Role = Appearance::Role;

// Report ends with the open bracket, as Keyword does, because the argument that completes it is
// the text after that bracket.
struct ColourStatement {
    std::string_view Keyword;
    std::string Report;
    Role Changes;
    std::vector<Appearance::Target> Targets;
};

// Some targets stand in more than one row: HelpLabel under Progress and Help, Memo under Help and
// Message. For those the order of the statements in the script matters, since the later one is
// applied last.
const ColourStatement kColourStatements[] = {
    {"TitleText=RGB(", "Setting title text colour to RGB(", Role::Text, {Title, ModeLabel}},
    {"TitleBgd=RGB(", "Setting title background colour to RGB(", Role::Background, {Title, ModeLabel}},
    {"ProgressText=RGB(", "Setting progress text colour to RGB(", Role::Text, {ProgressLabel1, HelpLabel}},
    {"ProgressBgd=RGB(", "Setting progress background colour to RGB(", Role::Background, {ProgressLabel1, HelpLabel}},
    {"HelpText=RGB(", "Setting help text colour to RGB(", Role::Text, {HelpLabel, Memo}},
    {"HelpBgd=RGB(", "Setting help background colour to RGB(", Role::Background, {HelpLabel, HelpPanel, Memo}},
    {"MessageText=RGB(", "Setting message text colour to RGB(", Role::Text, {Memo}},
    {"MessageBgd=RGB(", "Setting message background colour to RGB(", Role::Background, {Memo}},
};

struct FontSizeStatement {
    std::string_view Keyword;
    std::string Report;
    std::vector<Appearance::Target> Targets;
};

const FontSizeStatement kFontSizeStatements[] = {
    {"TitleFontSize:", "Setting title font size to ", {Title}},
    {"ProgressFontSize:", "Setting progress font size to ", {ProgressLabel1}},
    {"HelpFontSize:", "Setting help font size to ", {HelpLabel, Memo}},
    {"MessageFontSize:", "Setting final text font size to ", {Memo}},
};

} // namespace

void SettingsStatements::SetColour(std::string_view keyword, const std::string& argument)
{
    // A keyword without a row changes and reports nothing. For "HelpBgd=RGB(" there is one report,
    // then three calls that set the background of HelpLabel, HelpPanel and Memo.
    for (const ColourStatement& statement : kColourStatements) {
        if (statement.Keyword != keyword)
            continue;
        Reporter_.Report(3, statement.Report + argument);
        for (const Appearance::Target target : statement.Targets)
            Appearance_.SetColour(target, statement.Changes, ParseRGB(argument));
    }
}

void SettingsStatements::SetFontSize(std::string_view keyword, const std::string& argument)
{
    // An empty result means that the argument failed the test, not that the size is zero. It then
    // matches no row, so neither the report nor the change is made.
    const auto points = WholeNumber(argument, 2);
    for (const FontSizeStatement& statement : kFontSizeStatements) {
        if (statement.Keyword != keyword || !points)
            continue;
        Reporter_.Report(3, statement.Report + argument);
        for (const Appearance::Target target : statement.Targets)
            Appearance_.SetFontSize(target, *points);
    }
}

void SettingsStatements::SetBackground(const std::string& argument)
{
    Reporter_.Report(1, "Setting main background colour to RGB(" + argument);
    Appearance_.SetBackground(ParseRGB(argument));
}

void SettingsStatements::SetWidth(const std::string& argument)
{
    if (const auto pixels = WholeNumber(argument, 4)) {
        Reporter_.Report(3, "Setting window width to " + argument + " pixels");
        Appearance_.SetWidth(*pixels);
    }
}

void SettingsStatements::SetTitle(const std::string& title)
{
    Appearance_.SetTitle(title);
    Reporter_.Report(3, "Title set to \"" + title + "\"");
}

void SettingsStatements::SetMsgTime(const std::string& argument)
{
    // Tested before the conversion; anything else leaves the earlier MsgTime in force.
    if (IsDecimal(argument))
        State_.MsgTime = StrToReal(argument);
}

void SettingsStatements::SetDisplayProgress(const std::string& argument)
{
    // An argument without "On" switches the display off, so "Off" and an empty argument have the
    // same effect.
    State_.DisplayProgress = platform::Contains(argument, "On");
    Reporter_.Report(1, State_.DisplayProgress ? "Switching progress display on" : "Switching progress display off");
}

void SettingsStatements::SetLogDir(const std::string& folder)
{
    State_.LogDir = folder;
    Reporter_.Report(3, "Setting directory for log file to \"" + folder + "\"");
}

void SettingsStatements::AllowExtraCfg()
{
    Reporter_.Report(3, "Allowing extra \".cfg\" files");
    State_.AllowExtraCfg = true;
}

void SettingsStatements::SetExtraCfgHelp(const std::string& help)
{
    Reporter_.Report(3, "Displaying help for selection of extra \".cfg\" files");
    Appearance_.SetExtraCfgHelp(help);
}

void SettingsStatements::UseDemoMode()
{
    Reporter_.Report(3, "Selecting demo mode");
    // TryToConnect leaves this mode alone, whereas it replaces any other with the choice on the
    // connection screen.
    State_.CommsMode = cm_Demo;
    Appearance_.AddMode("DEMO MODE");
}

void SettingsStatements::UseTestMode()
{
    Reporter_.Report(3, "Selecting test mode");
    State_.TestMode = true;
    Appearance_.AddMode("TEST MODE");
}

void SettingsStatements::UseTurboMode()
{
    Reporter_.Report(3, "Selecting Turbo mode");
    // Only the wish is kept here. ConnectToToppy passes it on once the connection is open.
    State_.TurboRequested = true;
    Appearance_.AddMode("TURBO MODE");
}

} // namespace quennet

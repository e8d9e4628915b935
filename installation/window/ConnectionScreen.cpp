/*
 * Runs the screen on which the user picks USB or FTP, and converts between its fields and
 * ConnectionSettings. SetValues fills the fields and keeps the original bytes, and Values reads
 * them back. ShowCommsScreen blocks in WaitUntil while the handlers connected in the constructor
 * react to the user; the Continue button ends a wait by clearing WaitContinue_.
 */
#include "installation/window/ConnectionScreen.h"

#include "installation/script/MiscUtils.h"
#include "installation/window/Controls.h"
#include "installation/window/Layout.h"
#include "installation/window/MessageDisplay.h"
#include "installation/window/Style.h"
#include "platform/Text.h"
#include "platform/Wait.h"

#include <algorithm>

namespace quennet {
namespace {

// These values are item positions in the radio groups, so they must keep the order of the AddItem
// calls in Controls. kUsb and kFtp also pick the column of kCommsHelp.
enum ConnectionChoice { kUsb, kFtp };
enum ServerChoice { kByAddress, kByHostName };

// By whether the last attempt failed, then by the connection choice.
// clang-format off
constexpr const char* kCommsHelp[2][2] = {
    {
        "Please select your communication method to the Toppy. If you select FTP, the FTP settings will be displayed for you to edit. Ensure your Toppy is on, and that no other program is trying to talk to it, and then click below to continue.",
        "Please select your Toppy communication method and settings, ensure your Toppy is on, and that no other program is trying to talk to it, and then click below to continue.",
    },
    {
        "Previous/default settings did not work - please check your Toppy is on, Altair is not open, and that the above selections are correct.",
        "Previous/default settings did not work - please check that the above selections are correct, that your Toppy & server are on, that Internet Explorer is not in Offline mode, that any firewall is not preventing access, and that no other program is trying to talk to your Toppy.",
    },
};
// clang-format on

/// With blanks in the places that are not filled.
std::string MaskedText(const QLineEdit* field)
{
    // text() would drop the blanks of a masked field, so a gap between two digits would vanish and
    // "1 2" would read as 12.
    return field->displayText().toStdString();
}

/// A server knows a login by its bytes, and those need not be UTF-8.
std::string EditedOr(const QLineEdit* field, const std::string& given)
{
    // The modified flag is set by the user's typing and cleared by setText, so a field that was
    // filled but not touched gives back the exact bytes it came from.
    return field->isModified() ? field->text().toStdString() : given;
}

bool HoldsAddressNumber(const QLineEdit* field)
{
    const auto number = WholeNumber(platform::Trim(MaskedText(field)), 3);
    // An empty optional compares less than any value, so a field without a number fails the first
    // test. 0 and 255 pass, 256 does not.
    return number >= 0 && number <= 255;
}

} // namespace

ConnectionScreen::ConnectionScreen(const RunState& state, const Controls& controls, MessageDisplay& messages)
    : State_(state), Controls_(controls), Messages_(messages)
{
    // The handlers keep a pointer to this object, so it must live as long as the controls can call
    // them. The test keeps a change made while the group is hidden from arranging the screen and
    // showing its help.
    controls.CommsSeln->OnChange = [this] {
        if (!Controls_.CommsSeln->isHidden())
            ArrangeCommsSeln();
    };
    const auto identifyBy = [&](const QLineEdit* field, ServerChoice choice) {
        // Typing in an address field or in the host name selects the matching way to identify the
        // server.
        QObject::connect(field, &QLineEdit::textChanged, [=, this] { Controls_.ServerIDSeln->SetItemIndex(choice); });
    };
    for (const QLineEdit* field : controls.IPA)
        identifyBy(field, kByAddress);
    identifyBy(controls.ServerName, kByHostName);
    QObject::connect(controls.ContinueButton, &QPushButton::clicked, [this] { WaitContinue_ = false; });
}

ConnectionSettings ConnectionScreen::Values() const
{
    const Controls& c = Controls_;
    ConnectionSettings settings;
    settings.UseFtp = FtpChosen();
    std::ranges::transform(c.IPA, settings.Server.Address.begin(), MaskedText);
    settings.Server.HostName = EditedOr(c.ServerName, Given_.Server.HostName);
    settings.ByHostName = c.ServerIDSeln->ItemIndex() == kByHostName;
    settings.Port = MaskedText(c.Port);
    settings.UserName = EditedOr(c.UserName, Given_.UserName);
    settings.Password = EditedOr(c.Password, Given_.Password);
    return settings;
}

void ConnectionScreen::SetValues(const ConnectionSettings& settings)
{
    using platform::Decode;
    const Controls& c = Controls_;
    // Must be the same settings that go into the fields below, since Values falls back on them for
    // the fields left unedited.
    Given_ = settings;
    c.CommsSeln->SetItemIndex(settings.UseFtp ? kFtp : kUsb);
    for (std::size_t index = 0; index < c.IPA.size(); ++index)
        c.IPA[index]->setText(Decode(settings.Server.Address[index]));
    c.ServerName->setText(Decode(settings.Server.HostName));
    // After the two above, since a change to either of them switches this choice.
    c.ServerIDSeln->SetItemIndex(settings.ByHostName ? kByHostName : kByAddress);
    c.Port->setText(Decode(settings.Port));
    c.UserName->setText(Decode(settings.UserName));
    c.Password->setText(Decode(settings.Password));
}

std::string ConnectionScreen::ServerAddress() const
{
    const ConnectionSettings settings = Values();
    if (settings.ByHostName)
        return settings.Server.HostName;
    std::string address;
    // Each field puts a dot before itself and the first dot is cut off at the end. Four blank
    // fields build four dots and return three, so substr never meets an empty string.
    for (const std::string& field : settings.Server.Address)
        address += '.' + platform::Trim(field);
    return address.substr(1);
}

std::optional<int> ConnectionScreen::ServerPort() const
{
    return WholeNumber(platform::Trim(MaskedText(Controls_.Port)), 4);
}

void ConnectionScreen::ShowCommsScreen()
{
    const Controls& c = Controls_;
    SetTextColour(*c.CommsSeln, TextColour(*c.ProgressLabel1));
    SetTextColour(*c.FtpSettings, TextColour(*c.ProgressLabel1));
    // The last message may say why the connection failed, but it would show between and beside the two groups.
    Messages_.WaitOutMessage();
    Messages_.ClearMessageLine();
    c.InstProgressBarPanel->hide();

    // Set before the button can be seen, so that only a click made on this showing ends the wait.
    WaitContinue_ = true;
    SetVisible(true);
    ArrangeCommsSeln();
    platform::WaitUntil([this] { return !WaitContinue_; });
    // USB needs no check and leaves at the first click. With FTP the user stays here until the
    // fields pass or USB is selected; that selection ends the wait without another click.
    while (FtpChosen() && !ValidateFtpSettings()) {
        WaitContinue_ = true;
        Messages_.ShowHelpLine("Please correct invalid IP address/Port Number");
        platform::WaitUntil([this] { return !WaitContinue_ || !FtpChosen(); });
    }

    SetVisible(false);
    // SetVisible leaves this group alone because it depends on the FTP choice, so it is hidden
    // separately.
    c.FtpSettings->hide();
    c.HelpPanel->hide();
}

bool ConnectionScreen::FtpChosen() const
{
    return Controls_.CommsSeln->ItemIndex() == kFtp;
}

void ConnectionScreen::SetVisible(bool visible)
{
    Controls_.ModeLabel->setVisible(!visible);
    Controls_.CommsSeln->setVisible(visible);
    Controls_.ContinueButton->setVisible(visible);
    SetStayOnTop(Controls_.Form, visible);
}

void ConnectionScreen::ArrangeCommsSeln()
{
    PlaceConnectionGroups(Controls_);
    Controls_.FtpSettings->setVisible(FtpChosen());
    ShowCommsHelp();
}

void ConnectionScreen::ShowCommsHelp()
{
    // Both flags serve as indexes: after a failed attempt with FTP chosen this is
    // kCommsHelp[1][1].
    Messages_.ShowHelpLine(kCommsHelp[State_.CommsFailed][FtpChosen()]);
}

bool ConnectionScreen::ValidateFtpSettings() const
{
    // The port counts as valid when it holds a number at all; the optional is tested, not its
    // value.
    return std::ranges::all_of(Controls_.IPA, HoldsAddressNumber) && ServerPort();
}

} // namespace quennet

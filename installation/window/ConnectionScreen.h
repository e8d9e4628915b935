#pragma once

#include "installation/run/RunState.h"
#include "installation/run/SettingsFile.h"

namespace quennet {

struct Controls;
class MessageDisplay;

/// The screen on which the user chooses USB or FTP. Its fields hold the connection settings, shown or not.
class ConnectionScreen {
public:
    ConnectionScreen(const RunState& state, const Controls& controls, MessageDisplay& messages);

    ConnectionSettings Values() const;
    void SetValues(const ConnectionSettings& settings);

    /// The host name as typed, or the four address fields joined.
    std::string ServerAddress() const;
    /// None when the field holds no whole number.
    std::optional<int> ServerPort() const;

    /// Returns when the user has finished with it. FTP settings get through only when they are valid.
    void ShowCommsScreen();

private:
    bool FtpChosen() const;
    void SetVisible(bool visible);
    void ArrangeCommsSeln();
    void ShowCommsHelp();
    bool ValidateFtpSettings() const;

    const RunState& State_;
    const Controls& Controls_;
    MessageDisplay& Messages_;
    /// What the fields were filled with, in the bytes that it came in.
    ConnectionSettings Given_;
    bool WaitContinue_ = false;
};

} // namespace quennet

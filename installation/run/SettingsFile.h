#pragma once

#include "installation/run/Defaults.h"
#include "platform/IniFile.h"
#include "platform/SecretStore.h"

#include <optional>

namespace quennet {

/// The fields of the connection screen.
struct ConnectionSettings {
    /// The screen's values when there is no settings file.
    static ConnectionSettings BuiltIn(const Defaults& defaults);

    bool UseFtp = false;
    ServerEndpoint Server;
    bool ByHostName = false;
    std::string Port;
    std::string UserName;
    std::string Password;
};

/// The window's outer frame, in screen pixels. What is read may lack any of it.
struct WindowPlacement {
    std::optional<int> Left;
    std::optional<int> Top;
    std::optional<int> Width;
    std::optional<int> Height;
};

struct Settings {
    ConnectionSettings Connection;
    WindowPlacement Window;
    /// Read, but always written as off.
    bool NoConfigScreens = false;
};

/// "Quennet.ini" in the program's folder. The password is never written to it: that goes into the desktop's Secret
/// Service, under the file's path. Reading and writing pump events while they wait for that.
class SettingsFile {
public:
    SettingsFile(const std::string& programFolder, Defaults defaults);

    /// Whether there are settings to read is decided by the current folder, though the file is the program folder's.
    static bool IsPresent();

    /// A key that is missing or holds rubbish has its default. False when the file is there and cannot be read.
    [[nodiscard]] bool ReadIni(Settings& settings);
    /// Changes only its own keys. False when the file, or a password that had to be kept, could not be written.
    [[nodiscard]] bool WriteIni(const Settings& settings);
    /// Ends a wait for the Secret Service, and starts no other.
    void StopAskingKeyring() { Keyring_.StopAsking(); }

private:
    std::string ReadPassword(const platform::TIniFile& ini);
    bool KeepPassword(platform::TIniFile& ini, const ConnectionSettings& connection);
    bool MakeStoreGive(const std::string& password);
    std::optional<std::string> ReadText() const;

    std::string Path_;
    Defaults Defaults_;
    platform::SecretStore Keyring_;
    /// There was no file when the program started.
    bool IsNew_;
    /// The default password stands in for one that was not read, or could not be, and must not replace it.
    bool PasswordUnknown_ = true;
};

} // namespace quennet

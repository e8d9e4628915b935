#include "installation/run/SettingsFile.h"

#include "installation/run/LogFile.h"
#include "platform/Files.h"
#include "platform/Paths.h"

namespace quennet {
namespace {

constexpr const char* kFileName = "Quennet.ini";
constexpr const char* kComms = "Comms Settings";
constexpr const char* kFtp = "FTP Settings";
constexpr const char* kScreen = "Main Screen";
constexpr const char* kApplication = "Application Settings";
constexpr const char* kDefaultUser = "anonymous";

constexpr std::pair<const char*, std::optional<int> WindowPlacement::*> kWindowKeys[] = {
    {"Left", &WindowPlacement::Left},
    {"Top", &WindowPlacement::Top},
    {"Width", &WindowPlacement::Width},
    {"Height", &WindowPlacement::Height},
};

std::string IpKey(std::size_t index)
{
    return "IP Field " + std::to_string(index + 1);
}

platform::SecretStore KeyringEntry(const std::string& path)
{
    const std::string name = platform::ToHostPath(path).value_or(path).native();
    return {name, "Quennet FTP password for " + name};
}

} // namespace

ConnectionSettings ConnectionSettings::BuiltIn(const Defaults& defaults)
{
    return {.Server = defaults.Screen, .Port = "  21", .UserName = kDefaultUser, .Password = defaults.Password};
}

SettingsFile::SettingsFile(const std::string& programFolder, Defaults defaults)
    : Path_(programFolder + kFileName), Defaults_(std::move(defaults)), Keyring_(KeyringEntry(Path_)),
      IsNew_(!platform::FileExists(Path_))
{
}

bool SettingsFile::IsPresent()
{
    return platform::FileExists(kFileName);
}

bool SettingsFile::ReadIni(Settings& settings)
{
    const std::optional<std::string> text = ReadText();
    const platform::TIniFile ini(text.value_or(""));

    ConnectionSettings& connection = settings.Connection;
    connection.UseFtp = ini.ReadInteger(kComms, "Mode") == 1;
    for (std::size_t index = 0; index < connection.Server.Address.size(); ++index)
        connection.Server.Address[index] = ini.ReadString(kFtp, IpKey(index)).value_or(Defaults_.Reader.Address[index]);
    connection.Server.HostName = ini.ReadString(kFtp, "Server Name").value_or(Defaults_.Reader.HostName);
    connection.ByHostName = ini.ReadInteger(kFtp, "IDType") == 1;
    connection.Port = ini.ReadString(kFtp, "Port").value_or("21");
    connection.UserName = ini.ReadString(kFtp, "Username").value_or(kDefaultUser);
    connection.Password = ReadPassword(ini);

    for (const auto& [key, field] : kWindowKeys)
        settings.Window.*field = ini.ReadInteger(kScreen, key);
    settings.NoConfigScreens = ini.ReadInteger(kApplication, "NoConfigScreens").value_or(0) != 0;
    return text.has_value();
}

bool SettingsFile::WriteIni(const Settings& settings)
{
    const ConnectionSettings& connection = settings.Connection;
    // What could not be read would be lost by writing.
    const std::optional<std::string> text = ReadText();
    if (!text)
        return false;

    platform::TIniFile ini(*text);
    const bool passwordKept = KeepPassword(ini, connection);
    ini.WriteString("Intro", "Aim", "This is ini file for Quennet");
    ini.WriteString("Intro", "Stored: ", DateText() + ' ' + TimeText());
    ini.WriteInteger(kComms, "Mode", connection.UseFtp);
    for (std::size_t index = 0; index < connection.Server.Address.size(); ++index)
        ini.WriteString(kFtp, IpKey(index), connection.Server.Address[index]);
    ini.WriteString(kFtp, "Server Name", connection.Server.HostName);
    ini.WriteInteger(kFtp, "IDType", connection.ByHostName);
    ini.WriteString(kFtp, "Port", connection.Port);
    ini.WriteString(kFtp, "Username", connection.UserName);
    for (const auto& [key, field] : kWindowKeys) {
        if (const std::optional<int>& value = settings.Window.*field)
            ini.WriteInteger(kScreen, key, *value);
    }
    ini.WriteInteger(kApplication, "NoConfigScreens", 0);
    return platform::WriteFile(Path_, ini.Text()) && passwordKept;
}

/// Older files hold the password in the clear; the next write moves it into the store.
std::string SettingsFile::ReadPassword(const platform::TIniFile& ini)
{
    const std::optional<std::string> plain = ini.ReadString(kFtp, "Password");
    const platform::SecretLookup stored = plain ? platform::SecretLookup{true, plain} : Keyring_.Read();
    PasswordUnknown_ = !stored.Answered;
    return stored.Secret.value_or(Defaults_.Password);
}

/// Sees to it that the next start reads the right password. The store may prompt, so it is left alone where it can be.
bool SettingsFile::KeepPassword(platform::TIniFile& ini, const ConnectionSettings& connection)
{
    const std::optional<std::string> plain = ini.ReadString(kFtp, "Password");
    std::string password = connection.Password;
    // Who sets FTP up afresh means the password on the screen, not one that a deleted file has left in the store.
    if (password != Defaults_.Password || (IsNew_ && connection.UseFtp && Keyring_.Read().Answered))
        PasswordUnknown_ = false;

    if (PasswordUnknown_) {
        if (!plain)
            return true;
        password = *plain;
    }
    // The default is no secret, and can stay where it is.
    if (password == Defaults_.Password && plain == password)
        return true;

    if (!MakeStoreGive(password))
        return false;
    ini.DeleteKey(kFtp, "Password");
    return true;
}

/// An empty store gives the default.
bool SettingsFile::MakeStoreGive(const std::string& password)
{
    const platform::SecretLookup stored = Keyring_.Read();
    return stored.Answered && (stored.Secret.value_or(Defaults_.Password) == password || Keyring_.Write(password));
}

/// A file that does not exist is an empty one.
std::optional<std::string> SettingsFile::ReadText() const
{
    return platform::FileExists(Path_) ? platform::ReadFile(Path_) : "";
}

} // namespace quennet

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

} // namespace

ConnectionSettings ConnectionSettings::BuiltIn(const Defaults& defaults)
{
    return {.Server = defaults.Screen, .Port = "  21", .UserName = kDefaultUser, .Password = defaults.Password};
}

SettingsFile::SettingsFile(const std::string& programFolder, Defaults defaults)
    : Path_(programFolder + kFileName), Defaults_(std::move(defaults)), PasswordUnknown_(platform::FileExists(Path_))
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
    const bool passwordStored = StorePassword(ini, connection.Password);
    ini.WriteString("Intro", "Aim", "This is ini file for Quennet");
    ini.WriteString("Intro", "Stored: ", DateText() + ' ' + TimeText());
    ini.WriteInteger(kComms, "Mode", connection.UseFtp);
    for (std::size_t index = 0; index < connection.Server.Address.size(); ++index)
        ini.WriteString(kFtp, IpKey(index), connection.Server.Address[index]);
    ini.WriteString(kFtp, "Server Name", connection.Server.HostName);
    ini.WriteInteger(kFtp, "IDType", connection.ByHostName);
    ini.WriteString(kFtp, "Port", connection.Port);
    ini.WriteString(kFtp, "Username", connection.UserName);
    if (passwordStored)
        ini.DeleteKey(kFtp, "Password");
    for (const auto& [key, field] : kWindowKeys) {
        if (const std::optional<int>& value = settings.Window.*field)
            ini.WriteInteger(kScreen, key, *value);
    }
    ini.WriteInteger(kApplication, "NoConfigScreens", 0);
    return platform::WriteFile(Path_, ini.Text()) && passwordStored;
}

/// Older files hold the password in the clear; the next write moves it into the store.
platform::SecretLookup SettingsFile::LookUpPassword(const platform::TIniFile& ini) const
{
    if (const auto plain = ini.ReadString(kFtp, "Password"))
        return {.Answered = true, .Secret = plain};
    return platform::ReadSecret(SecretName());
}

std::string SettingsFile::ReadPassword(const platform::TIniFile& ini)
{
    const platform::SecretLookup stored = LookUpPassword(ini);
    PasswordUnknown_ = !stored.Answered;
    return stored.Secret.value_or(Defaults_.Password);
}

bool SettingsFile::StorePassword(const platform::TIniFile& ini, std::string password) const
{
    if (PasswordUnknown_ && password == Defaults_.Password) {
        const platform::SecretLookup stored = LookUpPassword(ini);
        if (!stored.Answered)
            return false;
        password = stored.Secret.value_or(password);
    }
    const std::string name = SecretName();
    return platform::StoreSecret(name, "Quennet FTP password for " + name, password);
}

/// A file that does not exist is an empty one.
std::optional<std::string> SettingsFile::ReadText() const
{
    return platform::FileExists(Path_) ? platform::ReadFile(Path_) : "";
}

std::string SettingsFile::SecretName() const
{
    return platform::ToHostPath(Path_).value_or(Path_).native();
}

} // namespace quennet

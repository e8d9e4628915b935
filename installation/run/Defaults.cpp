#include "installation/run/Defaults.h"

#include "platform/IniFile.h"

#include <cstdlib>
#include <sstream>

namespace quennet {
namespace {

ServerEndpoint ReadEndpoint(const platform::TIniFile& ini, std::string_view section)
{
    ServerEndpoint endpoint;
    std::istringstream address(ini.ReadString(section, "Address").value_or(""));
    for (std::string& field : endpoint.Address)
        std::getline(address, field, '.');
    endpoint.HostName = ini.ReadString(section, "HostName").value_or("");
    return endpoint;
}

} // namespace

Defaults Defaults::Parse(std::string_view text)
{
    const platform::TIniFile ini(text);
    const char* password = std::getenv("QUENNET_DEFAULT_PASSWORD");
    return {password ? password : ini.ReadString("Login", "Password").value_or(""), ReadEndpoint(ini, "Screen"),
            ReadEndpoint(ini, "Reader")};
}

} // namespace quennet

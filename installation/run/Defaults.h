#pragma once

#include <array>
#include <string>
#include <string_view>

namespace quennet {

struct ServerEndpoint {
    std::array<std::string, 4> Address;
    std::string HostName;
};

/// The values that the program ships with.
struct Defaults {
    /// From the text of a defaults file. QUENNET_DEFAULT_PASSWORD overrides its password.
    static Defaults Parse(std::string_view text);

    std::string Password;
    /// On the connection screen when there is no settings file.
    ServerEndpoint Screen;
    /// For the keys that a settings file lacks.
    ServerEndpoint Reader;
};

} // namespace quennet

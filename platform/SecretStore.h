#pragma once

#include <optional>
#include <string>

/// The desktop's Secret Service. Where there is none, both calls fail at once.
namespace quennet::platform {

struct SecretLookup {
    /// False when the store could not be asked, or holds the entry and would not give it out.
    bool Answered = false;
    std::optional<std::string> Secret;
};

SecretLookup ReadSecret(const std::string& name);
[[nodiscard]] bool StoreSecret(const std::string& name, const std::string& label, const std::string& secret);

} // namespace quennet::platform

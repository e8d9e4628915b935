#pragma once

#include <optional>
#include <string>

namespace quennet::platform {

struct SecretLookup {
    /// False when the store could not be asked, or holds the entry and would not give it out.
    bool Answered = false;
    std::optional<std::string> Secret;
};

/// One entry of the desktop's Secret Service. A secret keeps its bytes.
///
/// The service may prompt the user or stay silent, so both calls pump events while they wait for it. Once it has
/// refused or failed to answer it is not asked again. Where there is none, they fail at once.
class SecretStore {
public:
    SecretStore(std::string name, std::string label) : Name_(std::move(name)), Label_(std::move(label)) {}

    /// Asks only while the entry is not known from an earlier call.
    SecretLookup Read();
    [[nodiscard]] bool Write(const std::string& secret);
    /// Fails the call that is waiting, and every later one that would have to ask.
    void StopAsking() { MayAsk_ = false; }

private:
    template <typename Question>
    SecretLookup Ask(Question question);

    std::string Name_;
    std::string Label_;
    SecretLookup Known_;
    bool MayAsk_ = true;
};

} // namespace quennet::platform

#pragma once

#include "tests/support/Support.h"

namespace quennet::test {

/// A real, unlocked keyring on a private session bus with a temporary home. This process and those that it starts use
/// it for as long as it lives.
class Keyring {
public:
    Keyring();
    ~Keyring();

    /// These go through another program, and name an entry by its settings file.
    std::string Lookup(const fs::path& settingsFile) const;
    void Store(const fs::path& settingsFile, const std::string& password) const;
    /// Empty when there is no entry.
    std::string Label(const fs::path& settingsFile) const;
    /// While it is locked, nobody is there to answer its prompt.
    void Lock() const;
    void Unlock() const;
    /// From now on it answers nothing.
    void Freeze() const;

private:
    Folder Home_{"home"};
    Environment Environment_;
    std::optional<Process> Bus_;
    std::optional<Process> Daemon_;
};

} // namespace quennet::test

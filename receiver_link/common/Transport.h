#pragma once

#include "receiver_link/common/LinkTypes.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace quennet {

/// How the one copy in progress stands. The facade clears it before each start; the copy's end sets it.
struct TransferState {
    bool TransferDone = false;
    bool TransferFailed = false;
};

/// The few questions that the facade puts to a receiver, whether it is reached over USB, over FTP or only simulated.
/// Paths are receiver paths, except the computer's side of a copy. Any operation may throw.
class Transport {
public:
    using Names = std::vector<std::string>;

    virtual ~Transport() = default;

    virtual Presence DirectoryExists(const std::string& path) = 0;
    /// Here "?" is part of a name, as in "Who?.rec", and another file that it matches does not count.
    virtual Presence FileExists(const std::string& path) = 0;
    /// The plain files that match; no answer when the look-up itself failed.
    virtual std::optional<Names> FindFiles(const std::string& pattern) = 0;

    virtual bool CreateDir(const std::string& path) = 0;
    virtual bool RemoveDir(const std::string& path) = 0;
    virtual bool DeleteFile(const std::string& path) = 0;

    /// The copy has ended once the `TransferState` says so, which may already be the case on return.
    virtual bool StartCopy(const std::string& source, const std::string& dest) = 0;
    /// Waits a moment for the copy to move on, then gives its percentage.
    virtual int GetCopyProgress() = 0;
    /// What is left to do on the computer after a copy has succeeded.
    virtual void FinishCopy(const std::string& source, const std::string& dest) = 0;

    /// Gives the state as read back.
    virtual bool SetTurboMode(bool value) = 0;
    virtual bool Reboot() = 0;
    /// In bytes; no answer when it cannot be asked.
    virtual std::optional<std::uint32_t> FreeSpace() = 0;
    virtual bool Close() = 0;
};

} // namespace quennet

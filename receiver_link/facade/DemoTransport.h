#pragma once

#include "receiver_link/common/Transport.h"

namespace quennet {

/// A receiver with nothing on it that agrees to everything and writes nothing.
class DemoTransport final : public Transport {
public:
    explicit DemoTransport(TransferState& transfer) : Transfer_(transfer) {}

    Presence DirectoryExists(const std::string&) override { return Presence::Missing; }
    Presence FileExists(const std::string&) override { return Presence::Missing; }
    std::optional<Names> FindFiles(const std::string&) override { return Names(); }
    bool CreateDir(const std::string&) override { return true; }
    bool RemoveDir(const std::string&) override { return true; }
    bool DeleteFile(const std::string&) override { return false; }
    bool StartCopy(const std::string& source, const std::string& dest) override;
    int GetCopyProgress() override;
    void FinishCopy(const std::string&, const std::string&) override {}
    bool SetTurboMode(bool) override { return false; }
    bool Reboot() override { return true; }
    std::optional<std::uint32_t> FreeSpace() override { return std::nullopt; }
    bool Close() override { return true; }

private:
    TransferState& Transfer_;
    int SimulatedPercent_ = 0;
};

} // namespace quennet

#pragma once

#include "receiver_link/common/Transport.h"
#include "receiver_link/usb/TopfieldReceiver.h"

namespace quennet {

class UsbTransport final : public Transport {
public:
    explicit UsbTransport(const TransferState& transfer) : Transfer_(transfer) {}

    /// Made for each connection attempt and released by `Close`. Without it the file operations throw.
    std::unique_ptr<TTopfieldReceiver> Receiver;

    Presence DirectoryExists(const std::string& path) override;
    Presence FileExists(const std::string& path) override;
    std::optional<Names> FindFiles(const std::string& pattern) override;
    bool CreateDir(const std::string& path) override;
    bool RemoveDir(const std::string& path) override;
    bool DeleteFile(const std::string& path) override;
    bool StartCopy(const std::string& source, const std::string& dest) override;
    int GetCopyProgress() override;
    void FinishCopy(const std::string& source, const std::string& dest) override;
    bool SetTurboMode(bool value) override;
    bool Reboot() override;
    std::optional<std::uint32_t> FreeSpace() override;
    bool Close() override;

private:
    TTopfieldReceiver& RequireReceiver() const;

    const TransferState& Transfer_;
};

} // namespace quennet

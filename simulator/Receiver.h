#pragma once

#include "receiver_link/usb/tfdriver.h"
#include "simulator/Disk.h"
#include "simulator/Settings.h"
#include "simulator/Transfer.h"

#include <span>

namespace simulator {

/// The receiver at the far end of the cable: it answers requests with checked packets and runs transfers.
class Receiver {
public:
    enum class Direction { ToReceiver, FromReceiver };

    Receiver() : Settings_(Settings::FromEnvironment()), Disk_(Settings_.Disk) {}

    bool IsPresent() const { return !Settings_.Disk.empty() && !Unplugged_; }
    void NotifyOfDevices(TfWindow window) { DeviceWindow_ = window; }

    bool Request(std::uint32_t command, std::span<const std::uint8_t> payload);
    /// Delivers the waiting reply, cut to the buffer's size, and gives the number of bytes.
    std::size_t Read(std::span<std::uint8_t> buffer);

    bool StartTransfer(Direction direction, const char* receiverPath, const char* computerPath, std::uint64_t position,
                       TfWindow window, std::uint32_t code);
    int Percent() const { return Transfer_ ? Transfer_->Percent() : 0; }
    bool CancelTransfer();

private:
    using Bytes = std::vector<std::uint8_t>;

    void Reply(std::uint32_t command, std::span<const std::uint8_t> payload = {});
    void Acknowledge(bool succeeded);
    void ReplyWithDiskSize();
    void StartListing(std::string_view folder);
    void ContinueListing();

    const Settings Settings_;
    const Disk Disk_;
    std::optional<TfWindow> DeviceWindow_;
    std::atomic<bool> Unplugged_ = false;
    Bytes Reply_;
    /// What has still to be sent of the listing in progress.
    std::optional<Bytes> Listing_;
    std::optional<Transfer> Transfer_;
};

} // namespace simulator

/*
 * Answers each request by leaving one packet in Reply_, which Read then takes away. A listing is
 * fetched once and handed out in parts, one for each acknowledgement, until another request drops
 * it. Requests and reads share this state without a lock, so they belong on one thread. A transfer
 * runs on its own thread, whose closing callback touches the receiver only through the atomic
 * Unplugged_.
 */
#include "simulator/Receiver.h"

#include <algorithm>
#include <array>
#include <limits>
#include <utility>

namespace simulator {
namespace {

constexpr std::uint32_t kRefused = 0x0001;
constexpr std::size_t kHeaderSize = 8;
// A full part has 32 * 114 + 8 = 3656 bytes, well within the packet's 16-bit length.
constexpr std::size_t kEntriesPerPart = 32;

/// Empty, which names nothing, when the terminating zero is not the payload's last byte.
std::string PathIn(std::span<const std::uint8_t> payload)
{
    // The first zero has to be the last byte. Otherwise the path is empty, and Resolve refuses it
    // for lack of a leading backslash.
    const auto end = std::ranges::find(payload, 0);
    return end != payload.end() && end + 1 == payload.end() ? std::string(payload.begin(), end) : "";
}

} // namespace

bool Receiver::Request(std::uint32_t command, std::span<const std::uint8_t> payload)
{
    // Drops a reply that was never read, so that the next Read cannot deliver the answer to an
    // older request.
    Reply_.clear();
    if (!IsPresent())
        return false;
    if (command != TF_ACKNOWLEDGE)
        Listing_.reset();

    switch (command) {
    case TF_ACKNOWLEDGE:
        ContinueListing();
        break;
    case TF_REBOOT:
        Acknowledge(Settings_.Trace("reboot"));
        break;
    case TF_TURBO:
        Acknowledge(payload.size() == 4 && Settings_.Trace(payload[3] ? "turbo on" : "turbo off"));
        break;
    case TF_DISK_SIZE:
        ReplyWithDiskSize();
        break;
    case TF_LIST:
        StartListing(PathIn(payload));
        break;
    case TF_DELETE:
        Acknowledge(Disk_.Delete(PathIn(payload)));
        break;
    case TF_CREATE_FOLDER:
        // For the path "\A" the field holds 3, counting the closing zero, and the payload has 5
        // bytes. The size is tested first because Get16bit reads two bytes.
        Acknowledge(payload.size() > 2 && Get16bit(payload.data()) == payload.size() - 2 &&
                    Disk_.CreateFolder(PathIn(payload.subspan(2))));
        break;
    default:
        Acknowledge(false);
    }
    // True means that the request was sent; a refusal shows only in the reply.
    return true;
}

std::size_t Receiver::Read(std::span<std::uint8_t> buffer)
{
    // Taking the reply out makes a second Read give 0. Bytes beyond the buffer are lost.
    const Bytes reply = std::exchange(Reply_, {});
    const std::size_t count = std::min(reply.size(), buffer.size());
    std::copy_n(reply.begin(), count, buffer.begin());
    return count;
}

bool Receiver::StartTransfer(Direction direction, const char* receiverPath, const char* computerPath,
                             std::uint64_t position, TfWindow window, std::uint32_t code)
{
    if (!IsPresent() || (Transfer_ && Transfer_->IsRunning()))
        return false;

    const bool unplugs = Settings_.InjectedFault == Fault::Unplug;
    // A receiver path that does not resolve leaves the optional empty: the transfer still starts,
    // and its failure arrives as a message.
    Transfer::Job job{.Source = Disk_.Resolve(receiverPath),
                      .Destination = computerPath,
                      .Position = position,
                      .BytesPerSecond = Settings_.BytesPerSecond,
                      .FailsHalfway = unplugs || Settings_.InjectedFault == Fault::FailTransfer};
    if (direction == Direction::ToReceiver) {
        // The job was set up for receiving, so sending swaps its ends. Only then does the free
        // space of the simulated disk limit it.
        std::swap(job.Source, job.Destination);
        job.Room = Settings_.FreeBytes;
    }

    // Runs on the transfer's thread. It holds copies of both windows, so a later NotifyOfDevices
    // does not disturb it.
    Transfer_.emplace(job, [=, this, devices = DeviceWindow_](bool succeeded) {
        // Set before either message is posted, so whoever handles them already finds the receiver
        // absent.
        Unplugged_ = unplugs;
        if (unplugs && devices)
            devices->post(devices->handle, TF_WM_DEVICECHANGE, TF_DEVICE_REMOVAL, TF_DEVICE_INTERFACE, "simulator");
        window.post(window.handle, TF_WM_COMMAND, code, succeeded, nullptr);
    });
    return true;
}

bool Receiver::CancelTransfer()
{
    if (Transfer_)
        Transfer_->Cancel();
    // True also for a transfer that has already ended, since its object is kept.
    return Transfer_.has_value();
}

void Receiver::Reply(std::uint32_t command, std::span<const std::uint8_t> payload)
{
    Reply_.assign(kHeaderSize + payload.size(), 0);
    std::ranges::copy(payload, Reply_.begin() + kHeaderSize);
    const auto length = static_cast<std::uint16_t>(Reply_.size());
    Put16bit(&Reply_[0], length);
    Put32bit(&Reply_[4], command);
    // Comes last because it covers the command and the payload, bytes 4 to the end.
    Put16bit(&Reply_[2], static_cast<std::uint16_t>(GetCrc16(&Reply_[4], length - 4U)));
}

void Receiver::Acknowledge(bool succeeded)
{
    Reply(succeeded ? std::uint32_t{TF_ACKNOWLEDGE} : kRefused);
}

void Receiver::ReplyWithDiskSize()
{
    const auto fit = [](std::uint64_t bytes) {
        // Stops at the largest 32-bit number: 5 GiB becomes 0xFFFFFFFF, where a plain cast would
        // leave 1 GiB.
        return static_cast<std::uint32_t>(std::min<std::uint64_t>(bytes, std::numeric_limits<std::uint32_t>::max()));
    };
    const std::filesystem::space_info space = Disk_.Space();
    std::array<std::uint8_t, 8> payload{};
    Put32bit(&payload[0], fit(space.capacity));
    Put32bit(&payload[4], fit(Settings_.FreeBytes.value_or(space.available)));
    Reply(TF_DISK_SIZE_REPLY, payload);
}

void Receiver::StartListing(std::string_view folder)
{
    Listing_ = Disk_.List(folder);
    ContinueListing();
    // Changed after the check value was computed, so the packet no longer matches it. The root's
    // listing stays sound.
    if (Settings_.InjectedFault == Fault::BadListing && folder != "\\")
        Reply_.back() ^= 0xFF;
}

void Receiver::ContinueListing()
{
    if (!Listing_) {
        Acknowledge(false);
    } else if (Listing_->empty()) {
        Listing_.reset();
        Reply(TF_LIST_END);
    } else {
        // Cuts between whole entries: 40 of them, 4560 bytes, go out as 3648 and 912, and the next
        // acknowledgement gets TF_LIST_END.
        const auto partEnd =
            Listing_->begin() + std::min<std::ptrdiff_t>(std::ssize(*Listing_), kEntriesPerPart * Disk::kEntrySize);
        // The packet is built before the erasure, because the span looks into the listing itself.
        Reply(TF_LIST_ENTRIES, {Listing_->begin(), partEnd});
        Listing_->erase(Listing_->begin(), partEnd);
    }
}

} // namespace simulator

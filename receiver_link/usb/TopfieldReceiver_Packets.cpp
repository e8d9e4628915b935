#include "receiver_link/usb/TopfieldReceiver.h"

#include "receiver_link/usb/tfdllex.h"

#include <algorithm>

namespace quennet {
namespace {

using Bytes = std::vector<std::uint8_t>;

constexpr std::uint32_t kHeaderSize = 8;
constexpr std::size_t kReceiveBufferSize = 69631;
constexpr std::uint32_t kShortReply = 16;
constexpr std::uint32_t kLongReply = 65535;
/// In entries, and in parts, which may be empty. No real folder comes near it.
constexpr std::size_t kLongestListing = 100'000;

Bytes ZeroTerminated(const std::string& path)
{
    return {path.c_str(), path.c_str() + path.size() + 1};
}

bool Send(TfCommand command, std::span<const std::uint8_t> payload = {})
{
    return Driver().UsbCommandSend(command, payload.data(), static_cast<std::uint32_t>(payload.size()));
}

ReplyPacket Receive(std::uint32_t limit)
{
    Bytes buffer(kReceiveBufferSize);
    const std::int64_t count = Driver().UsbRead(buffer.data(), limit);
    return ParsePacket({buffer.data(), static_cast<std::size_t>(std::clamp<std::int64_t>(count, 0, limit))});
}

PacketError Expect(const ReplyPacket& reply, TfCommand command)
{
    return reply.Error == PacketError::None && reply.Command != command ? PacketError::UnexpectedCommand : reply.Error;
}

void AppendEntries(std::span<const std::uint8_t> payload, std::vector<DirectoryEntry>& list)
{
    while (!payload.empty()) {
        DirectoryEntry& entry = list.emplace_back();
        const std::size_t size = std::min(entry.size(), payload.size());
        // A last piece that is too short is filled up with its last byte.
        entry.fill(payload.back());
        std::ranges::copy(payload.first(size), entry.begin());
        payload = payload.subspan(size);
    }
}

} // namespace

ReplyPacket ParsePacket(std::span<const std::uint8_t> received)
{
    if (received.empty())
        return {PacketError::NothingReceived};
    const std::uint8_t* bytes = received.data();
    const std::uint32_t length = received.size() < kHeaderSize ? 0 : Driver().Get16bit(bytes) & 0xFFFF;
    if (length < kHeaderSize || length > received.size())
        return {PacketError::Length};
    if ((Driver().Get16bit(bytes + 2) & 0xFFFF) != (Driver().GetCrc16(bytes + 4, length - 4) & 0xFFFF))
        return {PacketError::CheckValue};
    return {PacketError::None, Driver().Get32bit(bytes + 4), {bytes + kHeaderSize, bytes + length}};
}

int MakeErrorCode(PacketError error)
{
    return error == PacketError::None ? kPvrSuccess : kPvrBadReply + static_cast<int>(error);
}

int TTopfieldReceiver::HddDir(const std::string& dir, std::vector<DirectoryEntry>& list)
{
    list.clear();
    const Lock lock(ExchangeLock_);
    std::vector<DirectoryEntry> received;
    std::size_t parts = 0;
    for (bool sent = Connected_ && Send(TF_LIST, ZeroTerminated(dir)); sent; sent = Send(TF_ACKNOWLEDGE)) {
        const ReplyPacket reply = Receive(kLongReply);
        if (Expect(reply, TF_LIST_END) == PacketError::None) {
            list = std::move(received);
            return kPvrSuccess;
        }
        if (const PacketError error = Expect(reply, TF_LIST_ENTRIES); error != PacketError::None)
            return FailureCode(MakeErrorCode(error));
        AppendEntries(reply.Payload, received);
        if (std::max(++parts, received.size()) > kLongestListing)
            return MakeErrorCode(PacketError::Length);
    }
    return FailureCode(kPvrNotSent);
}

int TTopfieldReceiver::HddCreateDir(const std::string& path)
{
    if (path.size() >= 0xFFFF)
        return kPvrPathTooLong;
    const std::string lengthField(2, '\0');
    Bytes payload = ZeroTerminated(lengthField + path);
    Driver().Put16bit(payload.data(), static_cast<std::uint16_t>(path.size() + 1));
    return Exchange(TF_CREATE_FOLDER, payload);
}

int TTopfieldReceiver::HddDelete(const std::string& path)
{
    return Exchange(TF_DELETE, ZeroTerminated(path));
}

int TTopfieldReceiver::HddSize(std::uint32_t& total, std::uint32_t& free)
{
    total = free = 0;
    const Lock lock(ExchangeLock_);
    if (!Connected_ || !Send(TF_DISK_SIZE))
        return FailureCode(kPvrNotSent);

    const ReplyPacket reply = Receive(kLongReply);
    if (const PacketError error = Expect(reply, TF_DISK_SIZE_REPLY); error != PacketError::None)
        return FailureCode(MakeErrorCode(error));
    if (reply.Payload.size() < 8)
        return MakeErrorCode(PacketError::Length);
    total = Driver().Get32bit(&reply.Payload[0]);
    free = Driver().Get32bit(&reply.Payload[4]);
    return kPvrSuccess;
}

void TTopfieldReceiver::Reboot()
{
    const Lock lock(ExchangeLock_);
    // A receiver that reboots at once may not even confirm the sending.
    if (Connected_)
        Send(TF_REBOOT, Bytes(4));
}

void TTopfieldReceiver::SetTurboMode(bool value)
{
    if (!Connected_ || Exchange(TF_TURBO, Bytes{0, 0, 0, value}) == kPvrSuccess)
        TurboMode_ = value;
}

/// Sends a request that the receiver answers with an acknowledge.
int TTopfieldReceiver::Exchange(TfCommand command, std::span<const std::uint8_t> payload)
{
    const Lock lock(ExchangeLock_);
    if (!Connected_ || !Send(command, payload))
        return FailureCode(kPvrNotSent);
    const PacketError error = Expect(Receive(kShortReply), TF_ACKNOWLEDGE);
    return error == PacketError::None ? kPvrSuccess : FailureCode(MakeErrorCode(error));
}

int TTopfieldReceiver::FailureCode(int code) const
{
    return Connected_ ? code : kPvrNotConnected;
}

} // namespace quennet

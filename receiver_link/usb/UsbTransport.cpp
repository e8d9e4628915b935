#include "receiver_link/usb/UsbTransport.h"

#include "platform/Text.h"
#include "receiver_link/common/ToppyWrap_Utils.h"

#include <algorithm>

namespace quennet {

Presence UsbTransport::DirectoryExists(const std::string& path)
{
    return RequireReceiver().DirectoryExists(path);
}

Presence UsbTransport::FileExists(const std::string& path)
{
    const Presence presence = RequireReceiver().FileExists(path);
    if (presence != Presence::Found || !platform::HasWildcard(path))
        return presence;
    const auto names = FindFiles(path);
    if (!names)
        return Presence::Unknown;
    return std::ranges::count(*names, SplitPath(path).Name) > 0 ? Presence::Found : Presence::Missing;
}

std::optional<Transport::Names> UsbTransport::FindFiles(const std::string& pattern)
{
    TTopfieldReceiver& receiver = RequireReceiver();
    Names names;
    TTopfieldSearchRec search;
    int result = receiver.FindFirst(pattern, 0, search);
    for (; result == kPvrSuccess; result = receiver.FindNext(search))
        names.push_back(search.Name);
    return receiver.PresenceOf(result, pattern) == Presence::Unknown ? std::nullopt : std::optional(names);
}

bool UsbTransport::CreateDir(const std::string& path)
{
    return RequireReceiver().TryCreateDir(path);
}

bool UsbTransport::RemoveDir(const std::string& path)
{
    return RequireReceiver().TryRemoveDir(path);
}

bool UsbTransport::DeleteFile(const std::string& path)
{
    return RequireReceiver().DeleteFile(path);
}

bool UsbTransport::StartCopy(const std::string& source, const std::string& dest)
{
    return RequireReceiver().CopyFile(source, dest);
}

int UsbTransport::GetCopyProgress()
{
    platform::WaitUntil([this] { return Transfer_.TransferDone; }, std::chrono::milliseconds(100));
    return RequireReceiver().GetCopyPercent();
}

void UsbTransport::FinishCopy(const std::string&, const std::string& dest)
{
    ClearReadOnly(dest);
}

bool UsbTransport::SetTurboMode(bool value)
{
    if (!Receiver)
        return false;
    Receiver->SetTurboMode(value);
    return Receiver->TurboMode();
}

bool UsbTransport::Reboot()
{
    RequireReceiver().Reboot();
    return Receiver->Connected();
}

std::optional<std::uint32_t> UsbTransport::FreeSpace()
{
    std::uint32_t total = 0;
    std::uint32_t free = 0;
    return Receiver && Receiver->GetHddSpace(total, free) ? std::optional(free) : std::nullopt;
}

bool UsbTransport::Close()
{
    FreeAndClear(Receiver);
    return true;
}

TTopfieldReceiver& UsbTransport::RequireReceiver() const
{
    if (!Receiver)
        throw EPvrError(kPvrNotConnected, "Can not connect to Receiver.");
    return *Receiver;
}

} // namespace quennet

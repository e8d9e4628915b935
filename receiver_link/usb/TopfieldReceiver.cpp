#include "receiver_link/usb/TopfieldReceiver.h"

#include "platform/Files.h"
#include "platform/Paths.h"
#include "receiver_link/usb/TopfieldPaths.h"
#include "receiver_link/usb/tfdllex.h"

namespace quennet {
namespace {

using namespace std::chrono_literals;

constexpr platform::Duration kPollInterval = 1s;
constexpr platform::Duration kStallLimit = 10min;

constexpr std::uint32_t kWmTimer = 0x0113;
enum Command : std::uint32_t { kConnect = 3000, kDisconnect = 3001, kSendEnded = 4000, kReceiveEnded = 4001 };

std::string dllName;

void PostToSink(std::uint64_t handle, std::uint32_t message, std::uint32_t wParam, std::int32_t lParam,
                const char* deviceName)
{
    platform::MessageSink::Post(handle, {message, wParam, lParam, deviceName ? deviceName : ""});
}

} // namespace

void SetTFDllName(const std::string& name)
{
    dllName = name;
}

TTopfieldReceiver::TTopfieldReceiver()
    : NameOfDLL(dllName.empty() ? "TFDLL.DLL" : dllName),
      Sink_([this](const platform::Message& message) { MainWndProc(message); })
{
    connect(&PollTimer_, &QTimer::timeout, this, [this] { MainWndProc({kWmTimer, 0, 0, ""}); });
    connect(&WatchTimer_, &QTimer::timeout, this, &TTopfieldReceiver::WatchTransfer);

    LoadTFDLL(NameOfDLL);
    LibraryLoaded_ = IsTFDLLLoaded();
    Driver().InitDevice();
}

TTopfieldReceiver::~TTopfieldReceiver()
{
    if (DriverBusy_)
        KeepTFDLLInMemory();
    UnloadTFDLL();
}

void TTopfieldReceiver::StartNotify()
{
    if (!LibraryLoaded_)
        throw EPvrError(kPvrLibraryMissing, NameOfDLL + "not found.");
    if (NotifyStarted_)
        throw EPvrError(kPvrAlreadyNotifying, "Device notification is already started.");

    Fire(OnBeforeNotifyDevice);
    const bool present = Driver().StartPnpNotice(Window());
    NotifyStarted_ = true;
    if (present) {
        SendCommand(kConnect);
    } else {
        Fire(OnTryNotifyDevice);
        StartPolling();
    }
}

void TTopfieldReceiver::SetAttemptRetry(std::uint8_t value)
{
    const Lock lock(ExchangeLock_);
    AttemptRetry_ = value;
}

bool TTopfieldReceiver::GetVidPid(std::uint32_t& vid, std::uint32_t& pid)
{
    vid = pid = 0;
    const Lock lock(ExchangeLock_);
    return Retry([&] { return Driver().GetDeviceVidPid(&vid, &pid); });
}

bool TTopfieldReceiver::GetVersion(std::uint16_t& version)
{
    version = 0;
    const Lock lock(ExchangeLock_);
    return Retry([&] { return Driver().GetDeviceVersion(&version); });
}

bool TTopfieldReceiver::CopyFile(const std::string& source, const std::string& destination)
{
    const bool download = source.starts_with(DriveChar);
    // While the driver is busy, the end of its old transfer could be taken for the end of the new one.
    if (!Connected_ || DriverBusy_ || download == destination.starts_with(DriveChar))
        return false;
    const std::string receiverPath = ToReceiverPath(download ? source : destination, CurrentDir_);
    const auto computerPath = platform::ToHostPath(download ? destination : source);
    if (!computerPath || receiverPath.find('\0') != std::string::npos ||
        (download && platform::IsProgramFile(destination)))
        return false;

    Transferring_ =
        Transfer{{Lock(ExchangeLock_), Lock(DeleteLock_), Lock(FolderLock_), Lock(TransferLock_)}, 0, platform::Now()};
    Fire(OnBeforeCopyFile);
    DriverBusy_ =
        download ? Driver().UsbTaskFileReceive(computerPath->c_str(), receiverPath.c_str(), Window(), kReceiveEnded)
                 : Driver().UsbTaskFileSend(receiverPath.c_str(), computerPath->c_str(), Window(), kSendEnded);
    if (DriverBusy_)
        platform::StartTimer(WatchTimer_, kPollInterval);
    else
        Transferring_.reset();
    return DriverBusy_;
}

std::uint16_t TTopfieldReceiver::GetCopyPercent() const
{
    return Connected_ ? static_cast<std::uint16_t>(Driver().UsbTaskGetPercent()) : 0;
}

void TTopfieldReceiver::MainWndProc(const platform::Message& message)
{
    try {
        if (message.Id == TF_WM_DEVICECHANGE)
            WMDeviceChange(message);
        else if (message.Id == TF_WM_COMMAND)
            WMCommand(message);
        else if (message.Id == kWmTimer)
            WMTimer();
    } catch (const std::exception& exception) {
        platform::HandleException(exception);
    }
}

void TTopfieldReceiver::WMDeviceChange(const platform::Message& message)
{
    if (message.LParam != TF_DEVICE_INTERFACE)
        return;
    if (message.WParam == TF_DEVICE_ARRIVAL && Driver().DeviceArrival(message.Text.c_str())) {
        SendCommand(kConnect);
    } else if (message.WParam == TF_DEVICE_REMOVAL) {
        SendCommand(kDisconnect);
        Driver().DeviceRemoval(message.Text.c_str());
    }
}

void TTopfieldReceiver::WMCommand(const platform::Message& message)
{
    switch (message.WParam & 0xFFFF) {
    case kConnect:
        Connect();
        break;
    case kDisconnect:
        Disconnect();
        break;
    case kSendEnded:
    case kReceiveEnded:
        DriverBusy_ = false;
        EndTransfer(message.LParam == 1);
        break;
    }
}

void TTopfieldReceiver::WMTimer()
{
    if (Driver().TryDeviceOpen() && Driver().DeviceArrival(nullptr))
        SendCommand(kConnect);
}

void TTopfieldReceiver::SendCommand(std::uint32_t command)
{
    MainWndProc({TF_WM_COMMAND, command, 0, ""});
}

void TTopfieldReceiver::Connect()
{
    Connected_ = true;
    PollTimer_.stop();
    if (!GetVidPid(DeviceVid_, DevicePid_) || !GetVersion(DeviceVersion_)) {
        DeviceVid_ = DevicePid_ = DeviceVersion_ = 0;
        Connected_ = false;
        EndTransfer(false);
        throw EPvrError(kPvrNotConnected, "Can not connect to Receiver.");
    }
    SetTurboMode(TurboMode_);
    Fire(OnAfterNotifyDevice);
}

void TTopfieldReceiver::Disconnect()
{
    Connected_ = false;
    DeviceVid_ = DevicePid_ = DeviceVersion_ = 0;
    EndTransfer(false);
    Fire(OnDeviceRemoved);
    StartPolling();
}

void TTopfieldReceiver::StartPolling()
{
    if (!PollTimer_.isActive())
        platform::StartTimer(PollTimer_, kPollInterval);
}

void TTopfieldReceiver::WatchTransfer()
{
    if (const std::uint16_t percent = GetCopyPercent(); percent != Transferring_->Percent) {
        Transferring_->Percent = percent;
        Transferring_->LastProgress = platform::Now();
    } else if (platform::Now() - Transferring_->LastProgress >= kStallLimit) {
        EndTransfer(false);
    }
}

void TTopfieldReceiver::EndTransfer(bool succeeded)
{
    if (!Transferring_)
        return;
    WatchTimer_.stop();
    Transferring_.reset();
    Fire(succeeded ? OnAfterCopyFile : OnCopyFileFailed);
}

void TTopfieldReceiver::Fire(const TNotifyEvent& event)
{
    if (event)
        event(*this);
}

TfWindow TTopfieldReceiver::Window() const
{
    return {Sink_.GetHandle(), PostToSink};
}

bool TTopfieldReceiver::Retry(const std::function<bool()>& attempt)
{
    for (int tries = 0; tries <= AttemptRetry_ && Connected_; ++tries) {
        if (attempt())
            return true;
    }
    return false;
}

} // namespace quennet

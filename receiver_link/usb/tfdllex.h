#pragma once

#include "receiver_link/usb/tfdriver.h"

#include <string>

/// Binds the USB driver library. One library serves the whole program.
namespace quennet {

/// Calling an entry point that the library lacks calls nothing and gives zero.
template <typename Signature>
struct EntryPoint;

template <typename Result, typename... Arguments>
struct EntryPoint<Result(Arguments...)> {
    Result operator()(Arguments... arguments) const { return Address ? Address(arguments...) : Result{}; }

    Result (*Address)(Arguments...) = nullptr;
};

// clang-format off
#define QUENNET_DRIVER_ENTRY_POINTS(X) \
    X(InitDevice) X(StartPnpNotice) X(TryDeviceOpen) X(DeviceArrival) X(DeviceRemoval) \
    X(GetDeviceVidPid) X(GetDeviceVersion) X(UsbCommandSend) X(UsbRead) X(UsbWrite) \
    X(GetCrc16) X(Get16bit) X(Get24bit) X(Get32bit) X(Put16bit) X(Put24bit) X(Put32bit) X(ExtractMjd) X(MakeMjd) \
    X(UsbTaskFileSend) X(UsbTaskFileSendPosi) X(UsbTaskFileReceive) X(UsbTaskFileReceivePosi) \
    X(UsbTaskGetPercent) X(UsbTaskCancel)
// clang-format on

struct DriverEntryPoints {
#define QUENNET_DECLARE(name) EntryPoint<decltype(::name)> name;
    QUENNET_DRIVER_ENTRY_POINTS(QUENNET_DECLARE)
#undef QUENNET_DECLARE
};

const DriverEntryPoints& Driver();

/// Unloads the present library first. When loading fails, every entry point stays unset.
void LoadTFDLL(const std::string& name);
void UnloadTFDLL();
bool IsTFDLLLoaded();
/// Lets the code of the present library outlast `UnloadTFDLL`, for as long as the process lives.
void KeepTFDLLInMemory();

} // namespace quennet

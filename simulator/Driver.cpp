// The entry points of the driver library, as tfdriver.h describes them.

#include "receiver_link/usb/tfdriver.h"
#include "simulator/Receiver.h"
#include "simulator/Wire.h"

#include <chrono>

using simulator::ReadNumber;
using simulator::Receiver;
using simulator::WriteNumber;

namespace {

constexpr std::uint32_t kVendor = 0xFFFF;
constexpr std::uint32_t kProduct = 0x0001;
constexpr std::uint16_t kVersion = 0x0100;
// Day 0 of the Modified Julian Day count; 1 January 1970 is day 40587.
constexpr std::chrono::sys_days kMjdEpoch = std::chrono::year(1858) / 11 / 17;

// Its destruction, when the library is unloaded or the process exits, ends a running transfer.
std::optional<Receiver> receiver;

bool IsPresent()
{
    return receiver && receiver->IsPresent();
}

} // namespace

int32_t InitDevice()
{
    // Destroys an earlier receiver first, then reads the settings anew. This is also the only way
    // back after a simulated unplugging.
    receiver.emplace();
    return true;
}

int32_t StartPnpNotice(TfWindow window)
{
    // The window is kept even when no receiver is present; the result reports presence separately.
    if (receiver)
        receiver->NotifyOfDevices(window);
    return IsPresent();
}

int32_t TryDeviceOpen()
{
    // There is nothing to open: presence follows from the settings and ends with a simulated
    // unplugging.
    return IsPresent();
}

int32_t DeviceArrival(const char*)
{
    return IsPresent();
}

int32_t DeviceRemoval(const char*)
{
    // True once the receiver is really gone, so the sense is the reverse of DeviceArrival.
    return !IsPresent();
}

int32_t GetDeviceVidPid(uint32_t* vendor, uint32_t* product)
{
    *vendor = kVendor;
    *product = kProduct;
    // The numbers are filled in either way; the result tells whether a receiver stands behind
    // them.
    return IsPresent();
}

int32_t GetDeviceVersion(uint16_t* version)
{
    *version = kVersion;
    return IsPresent();
}

int32_t UsbCommandSend(uint32_t command, const uint8_t* payload, uint32_t length)
{
    return receiver && receiver->Request(command, {payload, length});
}

// A request is framed like a reply.
int32_t UsbWrite(const uint8_t* packet, uint32_t length)
{
    // The length is tested first because the later tests read the eight header bytes. The check
    // value covers the command and the payload: in a packet of 12 bytes it spans the last 8, of
    // which 4 are payload.
    const bool framed =
        length >= 8 && Get16bit(packet) == length && Get16bit(packet + 2) == GetCrc16(packet + 4, length - 4);
    return framed && UsbCommandSend(Get32bit(packet + 4), packet + 8, length - 8) ? static_cast<int32_t>(length) : 0;
}

int32_t UsbRead(uint8_t* buffer, uint32_t maxLength)
{
    return receiver ? static_cast<int32_t>(receiver->Read({buffer, maxLength})) : 0;
}

uint32_t GetCrc16(const uint8_t* address, uint32_t length)
{
    return simulator::CheckValue({address, length});
}

uint32_t Get16bit(const uint8_t* address)
{
    // This and the other number routines pass the field's width to ReadNumber or WriteNumber, so
    // no byte order is settled here.
    return ReadNumber({address, 2});
}

uint32_t Get24bit(const uint8_t* address)
{
    return ReadNumber({address, 3});
}

uint32_t Get32bit(const uint8_t* address)
{
    return ReadNumber({address, 4});
}

int32_t Put16bit(uint8_t* address, uint16_t value)
{
    WriteNumber({address, 2}, value);
    return true;
}

int32_t Put24bit(uint8_t* address, uint32_t value)
{
    WriteNumber({address, 3}, value);
    return true;
}

int32_t Put32bit(uint8_t* address, uint32_t value)
{
    WriteNumber({address, 4}, value);
    return true;
}

// Sunday is day 0 of the week.
int32_t ExtractMjd(uint16_t mjd, uint16_t* year, uint8_t* month, uint8_t* day, uint8_t* weekDay)
{
    // Day 60000 becomes 25 February 2023, a Saturday, so weekDay is 6. The 16-bit argument reaches
    // as far as 22 April 2038.
    const std::chrono::sys_days days = kMjdEpoch + std::chrono::days(mjd);
    const std::chrono::year_month_day date(days);
    *year = static_cast<uint16_t>(static_cast<int>(date.year()));
    *month = static_cast<uint8_t>(static_cast<unsigned>(date.month()));
    *day = static_cast<uint8_t>(static_cast<unsigned>(date.day()));
    *weekDay = static_cast<uint8_t>(std::chrono::weekday(days).c_encoding());
    return true;
}

uint32_t MakeMjd(uint16_t year, uint8_t month, uint8_t day)
{
    // The inverse of ExtractMjd: 25 February 2023 gives 60000 again.
    const std::chrono::sys_days days = std::chrono::year(year) / month / day;
    return static_cast<uint32_t>((days - kMjdEpoch).count());
}

int32_t UsbTaskFileSend(const char* receiverPath, const char* computerPath, TfWindow window, uint32_t code)
{
    // Position 0 keeps nothing of an older destination, so a plain transfer is a resumed one that
    // starts at the first byte.
    return UsbTaskFileSendPosi(receiverPath, computerPath, 0, window, code);
}

int32_t UsbTaskFileReceive(const char* computerPath, const char* receiverPath, TfWindow window, uint32_t code)
{
    return UsbTaskFileReceivePosi(computerPath, receiverPath, 0, window, code);
}

int32_t UsbTaskFileSendPosi(const char* receiverPath, const char* computerPath, uint64_t position, TfWindow window,
                            uint32_t code)
{
    return receiver &&
           receiver->StartTransfer(Receiver::Direction::ToReceiver, receiverPath, computerPath, position, window, code);
}

int32_t UsbTaskFileReceivePosi(const char* computerPath, const char* receiverPath, uint64_t position, TfWindow window,
                               uint32_t code)
{
    // StartTransfer takes the receiver's path first in both directions, so the two paths change
    // places here.
    return receiver && receiver->StartTransfer(Receiver::Direction::FromReceiver, receiverPath, computerPath, position,
                                               window, code);
}

int32_t UsbTaskGetPercent()
{
    // The figure of an ended transfer stays readable until the next one starts.
    return receiver ? receiver->Percent() : 0;
}

int32_t UsbTaskCancel()
{
    return receiver && receiver->CancelTransfer();
}

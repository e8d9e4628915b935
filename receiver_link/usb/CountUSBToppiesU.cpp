/*
 * Counts attached Topfield receivers by searching the text of each USB device description. An
 * unreadable device list gives no value, which differs from three zeros.
 */
#include "receiver_link/usb/CountUSBToppiesU.h"

#include "platform/Text.h"
#include "platform/UsbDevices.h"

namespace quennet {

using platform::Contains;

std::optional<ToppyCounts> CountUSBToppies(const std::string& devicesFolder)
{
    const auto descriptions = platform::UsbDeviceDescriptions(devicesFolder);
    if (!descriptions)
        return std::nullopt;

    ToppyCounts counts;
    for (const std::string& description : *descriptions) {
        if (!Contains(description, "Topfield"))
            continue;
        // The first match wins, so a device counts once at most; one that names none of the three
        // is left out.
        if (Contains(description, "TfBulk"))
            ++counts.TfBulk;
        else if (Contains(description, "LibUsb "))
            ++counts.LibUsb;
        else if (Contains(description, "winusb"))
            ++counts.WinUsb;
    }
    return counts;
}

} // namespace quennet

#include "platform/UsbDevices.h"

#include "platform/Files.h"
#include "platform/Text.h"

namespace quennet::platform {

std::optional<std::vector<std::string>> UsbDeviceDescriptions(const std::string& devicesFolder)
{
    const auto devices = Search(devicesFolder + "*");
    if (!devices || !FolderExists(devicesFolder))
        return std::nullopt;

    std::vector<std::string> descriptions;
    for (const FolderEntry& device : *devices) {
        const auto read = [&](const char* attribute) {
            return Trim(ReadFile(devicesFolder + device.Name + '\\' + attribute).value_or(""));
        };
        // The folder also lists each device's interfaces, which have neither name.
        if (const std::string description = read("manufacturer") + ' ' + read("product"); description != " ")
            descriptions.push_back(description);
    }
    return descriptions;
}

} // namespace quennet::platform

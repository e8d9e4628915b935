#pragma once

#include <optional>
#include <string>
#include <vector>

namespace quennet::platform {

inline constexpr const char* kUsbDevicesFolder = R"(C:\sys\bus\usb\devices\)";

/// The maker's and the product's name of each device that sysfs lists in `devicesFolder`; none without that folder.
std::optional<std::vector<std::string>> UsbDeviceDescriptions(const std::string& devicesFolder);

} // namespace quennet::platform

#pragma once

#include <optional>
#include <string>

namespace quennet {

/// The attached receivers, by the kind of driver that their description names.
struct ToppyCounts {
    int TfBulk = 0;
    int LibUsb = 0;
    int WinUsb = 0;
};

/// None when the system does not list its USB devices.
std::optional<ToppyCounts> CountUSBToppies(const std::string& devicesFolder);

} // namespace quennet

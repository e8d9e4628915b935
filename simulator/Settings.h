#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace simulator {

enum class Fault { None, FailTransfer, Unplug, BadListing };

/// What the QUENNET_SIM_* variables ask for.
struct Settings {
    static Settings FromEnvironment();

    /// Appends a line to the trace file, if there is one.
    bool Trace(const std::string& line) const;

    /// Empty when there is no receiver, so that the simulator can never pass for a real one.
    std::filesystem::path Disk;
    std::optional<std::uint64_t> FreeBytes;
    std::optional<std::uint64_t> BytesPerSecond;
    Fault InjectedFault = Fault::None;
    std::string TraceFile;
};

} // namespace simulator

/*
 * Reads the simulator's settings from environment variables and appends lines to the trace file
 * that they may name.
 */
#include "simulator/Settings.h"

#include <charconv>
#include <cstdlib>
#include <fstream>

namespace simulator {
namespace {

std::string Variable(const char* name)
{
    const char* value = std::getenv(name);
    return value ? value : "";
}

std::optional<std::uint64_t> NumberVariable(const char* name)
{
    const std::string text = Variable(name);
    std::uint64_t value = 0;
    // Reading stops at the first character that is no digit, so "500k" gives 500. Empty text, "-1"
    // and a number beyond 64 bits give none.
    const bool read = std::from_chars(text.data(), text.data() + text.size(), value).ec == std::errc();
    return read ? std::optional(value) : std::nullopt;
}

} // namespace

Settings Settings::FromEnvironment()
{
    Settings settings;
    std::error_code error;
    if (const std::string disk = Variable("QUENNET_SIM_DISK"); std::filesystem::is_directory(disk, error))
        settings.Disk = std::filesystem::canonical(disk, error);

    settings.FreeBytes = NumberVariable("QUENNET_SIM_FREE");
    // None compares as less than any number, so both an unset rate and 0 leave the speed
    // unlimited, and no later division meets a zero.
    if (const auto rate = NumberVariable("QUENNET_SIM_RATE"); rate > 0U)
        settings.BytesPerSecond = rate;
    settings.TraceFile = Variable("QUENNET_SIM_TRACE");

    const std::string fault = Variable("QUENNET_SIM_FAULT");
    if (fault == "fail-transfer")
        settings.InjectedFault = Fault::FailTransfer;
    else if (fault == "unplug")
        settings.InjectedFault = Fault::Unplug;
    else if (fault == "bad-listing")
        settings.InjectedFault = Fault::BadListing;
    return settings;
}

bool Settings::Trace(const std::string& line) const
{
    // Without a trace file this counts as success. The flush comes before the stream is tested, so
    // a failed write gives false.
    return TraceFile.empty() || std::ofstream(TraceFile, std::ios::app) << line + '\n' << std::flush;
}

} // namespace simulator

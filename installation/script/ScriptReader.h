#pragma once

#include "installation/run/Reporter.h"

#include <functional>

namespace quennet {

/// Reads a script into `state.RawLines`, checks the keyword of each line and sets `state.UsesToppy`.
///
/// While `state.PreRun` is set, `runPreRun` is called at the first line that names the receiver, with the lines before
/// that one in `state.RawLines`; the table then starts afresh. False when the script is missing or cannot be read, or
/// when a line failed its check or was lost.
[[nodiscard]] bool ReadConfigFile(RunState& state, Reporter& reporter, const std::string& name,
                                  const std::function<void()>& runPreRun);

} // namespace quennet

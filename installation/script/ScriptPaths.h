#pragma once

#include "installation/run/Reporter.h"

namespace quennet {

enum class PathRole { Source, Destination };

/// A bare name lies in the working folder's "Source" or "Destination" folder, or without that in the working folder
/// itself. A destination without a drive is on the receiver, and so is all that begins with "#:".
std::string ResolvePath(const RunState& state, const std::string& path, PathRole role);

/// The drive-C guard: refuses a path on that drive outside the working folder and a few others, judged with "." and
/// ".." resolved. A refusal is reported and sets `state.ErrorFlag`.
[[nodiscard]] bool CheckWriteAllowed(RunState& state, Reporter& reporter, const std::string& path);

} // namespace quennet

#pragma once

#include "installation/run/Reporter.h"

namespace quennet {

struct Controls;

/// Fills the window with a text file, its links clickable, and the acknowledgements. False when there is no such file.
bool ShowTextFile(RunState& state, Reporter& reporter, const Controls& controls, const std::string& path);

} // namespace quennet

#pragma once

#include "installation/run/Reporter.h"

namespace quennet {

struct Controls;

/// The file name of the only extra script, or of the one that the user picks from several; empty when there is none.
std::string ChooseExtraCfg(RunState& state, Reporter& reporter, const Controls& controls);

} // namespace quennet

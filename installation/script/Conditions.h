#pragma once

#include "installation/run/Reporter.h"

namespace quennet {

class TToppyWrapper;

/// "FileConditional:" and "DirConditional:". A path that ends in "\" is tested as a folder. A test that cannot be
/// made counts as "not found".
bool CheckExists(const RunState& state, Feedback& feedback, TToppyWrapper& toppy, const std::string& argument,
                 const std::string& help);

/// "HddRoomConditional:". Without "#:" in its argument nothing is checked and it holds.
bool CheckHddRoom(TToppyWrapper& toppy, std::string argument);

} // namespace quennet

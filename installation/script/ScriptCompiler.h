#pragma once

#include "installation/run/Reporter.h"

namespace quennet {

/// Turns `state.RawLines` into `state.Statements`. False after a script error, which it has reported.
///
/// A statement takes one slot. A conditional takes three: the condition, its help text and the jump that is taken when
/// it is false. "Else:" becomes the jump over the false branch. The table ends with one empty slot. In demo mode a
/// condition on the receiver becomes a question to the user.
[[nodiscard]] bool CompileScript(RunState& state, Reporter& reporter);

} // namespace quennet

#pragma once

#include "installation/run/Reporter.h"

#include <functional>

namespace quennet {

class ConnectionScreen;
class TToppyWrapper;

/// Tries the screen's settings until the connection is open, then switches turbo mode as the script asked. The screen
/// is shown after each failure, and beforehand when there is no settings file; `writeIni` is called each time it has
/// been left. Only an abort ends the loop without a connection.
void ConnectToToppy(RunState& state, Feedback& feedback, ConnectionScreen& screen, TToppyWrapper& toppy,
                    const std::function<void()>& writeIni);

} // namespace quennet

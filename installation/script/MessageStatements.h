#pragma once

#include "installation/run/Reporter.h"

namespace quennet {

/// "ShowMessage:" and "ShowErrorMessage:", whose argument is `message && help [seconds]`; the last two are optional.
void ScriptShowMessage(Feedback& feedback, const std::string& argument);

} // namespace quennet

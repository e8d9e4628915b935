#pragma once

#include "installation/run/RunState.h"
#include "platform/Log.h"

namespace quennet {

/// Writes the two lines that every log begins with.
void BeginLog(platform::Log& log, const std::string& title);

/// Appends one line, after as many tabs as a level from 1 to 5 says.
void LogLine(platform::Log& log, int level, const std::string& text);

/// Stamps the log with the time and saves it in `state.LogDir`, under a name made from `title`. A failure goes to
/// standard error and is left in `state.IoErrorPending`.
void SaveLog(RunState& state, platform::Log& log, const std::string& title);

/// The user's locale's way to write the present time, with seconds, and date.
std::string TimeText();
std::string DateText();

} // namespace quennet

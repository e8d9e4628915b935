#pragma once

#include "installation/run/Reporter.h"

/// The clean-ups act on the computer only and never fail the run. They enter no subfolder, remove a link but never
/// what it points to, and spare the running program.
namespace quennet {

/// Empties and removes the working folder's "Source" folder.
void ClearSourceDir(const RunState& state, Reporter& reporter);
/// Deletes every file of the working folder that is not protected.
void CleanMainDir(const RunState& state, Reporter& reporter);
/// Asks for both at the wrap-up.
void SelectFinalCleanUp(RunState& state, Reporter& reporter);

/// The package's own files, and any with ".log" in its name; letter case does not count.
bool IsProtectedFile(const std::string& name);

} // namespace quennet

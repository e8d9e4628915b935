#pragma once

#include <string>
#include <vector>

namespace quennet::platform {

/// Results of `StartProgram`. Every value above `kLastShellError` means success.
enum ShellResult {
    kShellOutOfResources = 0,
    kShellFileNotFound = 2,
    kShellPathNotFound = 3,
    kShellAccessDenied = 5,
    kShellOutOfMemory = 8,
    kShellBadFormat = 11,
    kShellSharingViolation = 26,
    kShellLibraryNotFound = 32,
    kLastShellError = 32,
    kShellStarted = 33,
};

/// Starts a program from an argument list, never through a shell, and does not wait for it.
/// `program` and `folder` are in drive form; the arguments reach it byte for byte.
[[nodiscard]] int StartProgram(const std::string& program, std::vector<std::string> arguments,
                               const std::string& folder);

/// Hands an "http://", "https://" or "mailto:" address to the desktop. Anything else is ignored.
void OpenLink(const std::string& address);

} // namespace quennet::platform

#pragma once

#include <memory>
#include <string>
#include <vector>

namespace quennet {

/// Code that runs while the object is being freed already finds `object` empty.
template <typename Object>
void FreeAndClear(std::unique_ptr<Object>& object)
{
    object.reset();
}

struct PathParts {
    /// With its closing "\"; empty when the path has no separator.
    std::string Folder;
    std::string Name;
};

/// "/" counts as "\" and comes back as such.
PathParts SplitPath(const std::string& path);
/// A receiver path without its closing separators, however many. The root keeps its one.
std::string StripTrailingDelimiter(std::string path);

/// Waits with the window kept alive.
void Delay(double seconds);

/// Receiver paths are left alone, and a failure is ignored.
void ClearReadOnly(const std::string& path);

/// Puts a result of `platform::StartProgram` into words: "OK" for success. For a result that has no text of its own,
/// `resultText` stays as it is.
void ShellExecuteMsg(int shellResult, std::string& resultText);
/// Starts a program and says in `resultText` how that went.
void ShellOpen(const std::string& fileName, const std::vector<std::string>& params, const std::string& folder,
               std::string& resultText);

} // namespace quennet

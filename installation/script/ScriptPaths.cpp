#include "installation/script/ScriptPaths.h"

#include "platform/Files.h"
#include "platform/Paths.h"
#include "platform/Text.h"

#include <algorithm>

namespace quennet {
namespace {

bool HasDrive(const std::string& path)
{
    return path.size() >= 2 && path[1] == ':';
}

std::string Comparable(const std::string& path)
{
    return platform::ToLower(platform::ToUtf8(path));
}

} // namespace

std::string ResolvePath(const RunState& state, const std::string& path, PathRole role)
{
    const std::string trimmed = platform::Trim(path);
    if (platform::FolderOf(trimmed).empty() && !IsReceiverPath(trimmed)) {
        const std::string folder = state.MainDir + (role == PathRole::Source ? "Source\\" : "Destination\\");
        return (platform::FolderExists(folder) ? folder : state.MainDir) + trimmed;
    }
    return role == PathRole::Destination && !HasDrive(trimmed) ? "#:" + trimmed : trimmed;
}

bool CheckWriteAllowed(RunState& state, Reporter& reporter, const std::string& path)
{
    if (!HasDrive(path) || IsReceiverPath(path))
        return true;
    const std::string folder = Comparable(platform::FolderOf(platform::FullPath(path)));
    const std::string allowed[] = {
        Comparable(state.MainDir), "c:\\program files\\qorv\\", "\\temp\\", "startup", "desktop",
    };
    if (!folder.starts_with("c:") ||
        std::ranges::any_of(allowed, [&](const std::string& fragment) { return platform::Contains(folder, fragment); }))
        return true;

    ReportFailure(state, reporter, "Error: Attempting illegal write to C: drive (" + path + ")");
    return false;
}

} // namespace quennet

#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

/// The computer's files, by paths in drive form (see Paths.h).
namespace quennet::platform {

struct FolderEntry {
    std::string Name;
    /// Also true for a link that leads to a folder.
    bool IsFolder = false;
    bool IsLink = false;
};

bool FileExists(std::string_view path);
bool FolderExists(std::string_view path);
bool IsLink(std::string_view path);
/// Whether `path` is the running program's own file; a link to it is not.
bool IsProgramFile(std::string_view path);

/// The entries that match the wildcards in the last name of `pattern`, without letter case, sorted. As on Windows,
/// "*.*" also matches names without a dot, "*." only those, and "?" may match nothing before a dot or at the end.
/// A folder that does not exist has none; one that cannot be read gives no answer.
std::optional<std::vector<FolderEntry>> Search(std::string_view pattern);

std::optional<std::string> ReadFile(std::string_view path);

/// These two leave an older destination whole when they fail, and do not replace a read-only one.
[[nodiscard]] bool WriteFile(std::string_view path, std::string_view content);
/// Keeps the modification time and the permissions, and refuses to copy a file onto itself.
[[nodiscard]] bool CopyFile(std::string_view source, std::string_view destination, bool failIfExists);

/// Deletes one file, or a link itself. A read-only file stays, also for root, and so does the running program.
[[nodiscard]] bool DeleteFile(std::string_view path);
/// The parent folder must exist.
[[nodiscard]] bool CreateFolder(std::string_view path);
/// The folder must be empty.
[[nodiscard]] bool RemoveFolder(std::string_view path);

/// These two do what they can and report nothing.
void MakeWritable(std::string_view path);
void SetFileDate(std::string_view path, std::int32_t dosTime);

} // namespace quennet::platform

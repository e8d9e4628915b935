#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

/// Above this layer a computer path has a drive letter and backslashes. "C:" is the host's root; another letter exists
/// when QUENNET_DRIVE_<letter> names its folder. A path without a drive is relative to the current drive and folder.
namespace quennet::platform {

/// The absolute drive form, with "." and ".." resolved. ".." never leaves a drive; a closing separator stays.
std::string FullPath(std::string_view path);

/// Looks each name up exactly, then without letter case; a name that does not exist is kept, in UTF-8.
/// None for an empty path, a path with a NUL in it, or a drive that does not exist.
std::optional<std::filesystem::path> ToHostPath(std::string_view path);
/// The drive form of an absolute host path.
std::string FromHostPath(const std::filesystem::path& hostPath);

/// What follows the last separator.
std::string NameOf(std::string_view path);
/// Everything up to and including the last separator.
std::string FolderOf(std::string_view path);
/// Adds the closing "\" that `folder` may lack.
std::string AsFolder(std::string folder);
/// False for a name that would lead somewhere else when joined to a folder: "", ".", ".." or one with a separator.
bool IsPlainName(std::string_view name);

/// The current folder is the layer's own; the host's stays where the program was started.
/// This and the other folders below end in "\".
std::string CurrentFolder();
[[nodiscard]] bool SetCurrentFolder(std::string_view folder);
/// The program's real file, however it was started.
std::string ProgramFile();
std::string ProgramFolder();
/// A folder that is private to this process and is removed at its exit.
std::string TempFolder();

} // namespace quennet::platform

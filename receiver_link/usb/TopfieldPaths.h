#pragma once

#include <string>

/// Paths and name patterns of a receiver on USB. A path's internal form, which goes into requests, begins with "\" and
/// has neither a drive nor "." or ".." in it.
namespace quennet {

inline constexpr char DriveChar = '#';

/// The internal form of an external or internal path; a relative one starts from `currentDir`.
std::string ToReceiverPath(const std::string& path, const std::string& currentDir = "\\");
/// ".." never climbs above the root, and a closing "\" stays.
std::string ExpandPath(std::string path, const std::string& currentDir);
std::string ToDrivePath(const std::string& path);

/// Up to and including the last "\".
std::string ExtractDir(const std::string& path);
std::string ExtractName(const std::string& path);
/// From the last "." of the name on.
std::string ExtractExt(const std::string& name);

/// The pattern for folders that goes with a pattern for files: an extension of wildcards alone is dropped.
std::string MakeSearchInfo(const std::string& pattern);
/// Matches base and extension apart. A mask without "." takes any extension.
bool MatchFileMask(const std::string& name, const std::string& mask);
/// Letter case counts, and "?" also matches past the end of the name.
bool MatchWildcard(const std::string& name, std::string mask);

} // namespace quennet

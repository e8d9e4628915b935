/*
 * Works on receiver paths and name patterns as plain text, without asking the receiver.
 * `ToReceiverPath` takes off the drive and lets `ExpandPath` resolve the rest; `ToDrivePath` puts
 * the drive back.
 */
#include "receiver_link/usb/TopfieldPaths.h"

#include "platform/Text.h"
#include "receiver_link/common/LinkTypes.h"

#include <sstream>

namespace quennet {

std::string ToReceiverPath(const std::string& path, const std::string& currentDir)
{
    return ExpandPath(IsReceiverPath(path) ? path.substr(2) : path, currentDir);
}

std::string ExpandPath(std::string path, const std::string& currentDir)
{
    // An empty path stays empty and does not become `currentDir`.
    if (path.empty())
        return path;
    if (!path.starts_with('\\'))
        path = currentDir + '\\' + path;

    std::string expanded;
    std::istringstream names(path);
    // "\a\..\b\" grows to "\a", shrinks to nothing and ends as "\b\". Empty names are skipped, so
    // doubled separators collapse, such as those from joining a relative path to "\".
    for (std::string name; std::getline(names, name, '\\');) {
        // Only a "." that a "\" follows stands for its folder.
        const bool staysHere = name.empty() || (name == "." && !names.eof());
        // At the root `rfind` finds nothing, and the smaller value, a size of 0, keeps the path
        // empty.
        if (name == "..")
            expanded.resize(std::min(expanded.rfind('\\'), expanded.size()));
        else if (!staysHere)
            expanded += '\\' + name;
    }
    return expanded.empty() || path.ends_with('\\') ? expanded + '\\' : expanded;
}

std::string ToDrivePath(const std::string& path)
{
    return std::string{DriveChar, ':'} + path;
}

std::string ExtractDir(const std::string& path)
{
    // Without a "\", `npos + 1` wraps to 0: the folder is empty, and `ExtractName` gives the whole
    // path.
    return path.substr(0, path.rfind('\\') + 1);
}

std::string ExtractName(const std::string& path)
{
    return path.substr(path.rfind('\\') + 1);
}

std::string ExtractExt(const std::string& name)
{
    // Looking for both characters keeps a folder's dot out: "\a.b\c" has no extension.
    const auto last = name.find_last_of(".\\");
    return last != std::string::npos && name[last] == '.' ? name.substr(last) : "";
}

std::string MakeSearchInfo(const std::string& pattern)
{
    const std::string extension = ExtractExt(pattern);
    // "*.*" becomes "*", while "*.rec" stays. A pattern without an extension loses nothing.
    const bool anyExtension = extension.find_first_not_of("*?", 1) == std::string::npos;
    return anyExtension ? pattern.substr(0, pattern.size() - extension.size()) : pattern;
}

bool MatchFileMask(const std::string& name, const std::string& mask)
{
    const auto split = [](const std::string& text, const std::string& withoutDot) {
        const auto dot = text.rfind('.');
        return std::pair(text.substr(0, dot), dot == std::string::npos ? withoutDot : text.substr(dot + 1));
    };
    const auto [nameBase, nameExtension] = split(name, "");
    const auto [maskBase, maskExtension] = split(mask, "*");
    return MatchWildcard(nameBase, maskBase) && MatchWildcard(nameExtension, maskExtension);
}

bool MatchWildcard(const std::string& name, std::string mask)
{
    while (!platform::MatchesWildcards(name, mask)) {
        if (!mask.ends_with('?') && !mask.ends_with('*'))
            return false;
        mask.pop_back();
    }
    return true;
}

} // namespace quennet

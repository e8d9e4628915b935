#include "platform/Paths.h"

#include "platform/Text.h"

#include <QFile>
#include <QTemporaryDir>

#include <cstdlib>
#include <vector>

namespace fs = std::filesystem;

namespace quennet::platform {
namespace {

constexpr std::string_view kSeparators = "\\/";

std::string& CurrentFolderStore()
{
    static std::string folder = [] {
        std::error_code ignored;
        return AsFolder(FromHostPath(fs::current_path(ignored)));
    }();
    return folder;
}

std::optional<char> DriveOf(std::string_view path)
{
    if (path.size() < 2 || path[1] != ':')
        return std::nullopt;
    const char letter = path[0] >= 'a' && path[0] <= 'z' ? static_cast<char>(path[0] - 'a' + 'A') : path[0];
    return letter >= 'A' && letter <= 'Z' ? std::optional(letter) : std::nullopt;
}

void Descend(std::vector<std::string>& names, std::string_view path)
{
    while (!path.empty()) {
        const std::string_view name = path.substr(0, path.find_first_of(kSeparators));
        path.remove_prefix(std::min(name.size() + 1, path.size()));
        if (IsPlainName(name))
            names.emplace_back(name);
        else if (name == ".." && !names.empty())
            names.pop_back();
    }
}

struct Location {
    char Drive;
    std::vector<std::string> Names;
};

Location Locate(std::string_view path)
{
    const std::string current = CurrentFolder();
    Location location{DriveOf(path).value_or(current.front()), {}};
    if (DriveOf(path))
        path.remove_prefix(2);
    if (location.Drive == current.front() && path.find_first_of(kSeparators) != 0)
        Descend(location.Names, std::string_view(current).substr(2));
    Descend(location.Names, path);
    return location;
}

std::optional<fs::path> DriveRoot(char drive)
{
    if (drive == 'C')
        return fs::path("/");
    const char* folder = std::getenv((std::string("QUENNET_DRIVE_") + drive).c_str());
    if (!folder || !*folder)
        return std::nullopt;
    std::error_code error;
    const fs::path root = fs::absolute(folder, error);
    return error ? std::nullopt : std::optional(root);
}

fs::path FindName(const fs::path& folder, const std::string& name)
{
    const QString wanted = Decode(name);
    const fs::path encoded = folder / wanted.toStdString();
    std::error_code error;
    for (const fs::path& exact : {folder / name, encoded}) {
        if (fs::exists(fs::symlink_status(exact, error)))
            return exact;
    }

    std::optional<fs::path> found;
    for (fs::directory_iterator entry(folder, error), end; !error && entry != end; entry.increment(error)) {
        const bool matches = Decode(entry->path().filename().native()).compare(wanted, Qt::CaseInsensitive) == 0;
        if (matches && (!found || entry->path() < *found))
            found = entry->path();
    }
    return found.value_or(encoded);
}

} // namespace

std::string FullPath(std::string_view path)
{
    const Location location = Locate(path);
    std::string full{location.Drive, ':'};
    for (const std::string& name : location.Names)
        full += '\\' + name;
    return location.Names.empty() || NameOf(path).empty() ? full + '\\' : full;
}

std::optional<fs::path> ToHostPath(std::string_view path)
{
    if (path.empty() || path.find('\0') != std::string_view::npos)
        return std::nullopt;
    const Location location = Locate(path);
    std::optional<fs::path> host = DriveRoot(location.Drive);
    if (host) {
        for (const std::string& name : location.Names)
            host = FindName(*host, name);
    }
    return host;
}

std::string FromHostPath(const fs::path& hostPath)
{
    return "C:" + ReplaceAll(hostPath.native(), '/', '\\');
}

std::string NameOf(std::string_view path)
{
    return std::string(path.substr(path.find_last_of(kSeparators) + 1));
}

std::string FolderOf(std::string_view path)
{
    return std::string(path.substr(0, path.find_last_of(kSeparators) + 1));
}

std::string AsFolder(std::string folder)
{
    if (!folder.ends_with('\\'))
        folder += '\\';
    return folder;
}

bool IsPlainName(std::string_view name)
{
    return !name.empty() && name != "." && name != ".." && name.find_first_of(kSeparators) == std::string_view::npos;
}

std::string CurrentFolder()
{
    return CurrentFolderStore();
}

bool SetCurrentFolder(std::string_view folder)
{
    const auto host = ToHostPath(folder);
    std::error_code ignored;
    if (!host || !fs::is_directory(*host, ignored))
        return false;
    CurrentFolderStore() = AsFolder(FullPath(folder));
    return true;
}

std::string ProgramFile()
{
    static const std::string file = FromHostPath(fs::read_symlink("/proc/self/exe"));
    return file;
}

std::string ProgramFolder()
{
    return FolderOf(ProgramFile());
}

std::string TempFolder()
{
    static const QTemporaryDir folder;
    // Nothing can be created below /dev/null, so whatever needs the missing folder fails by itself.
    const std::string host = folder.isValid() ? QFile::encodeName(folder.path()).toStdString() : "/dev/null";
    return AsFolder(FromHostPath(fs::absolute(host)));
}

} // namespace quennet::platform

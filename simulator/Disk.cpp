/*
 * Maps receiver paths onto a folder of the host and lists, creates and deletes there. Requests
 * that name a path go through Resolve first, which alone decides what a path may contain. The root
 * is the only state, so a call sees the folder as the host has it at that moment.
 */
#include "simulator/Disk.h"

#include "receiver_link/usb/tfdriver.h"

#include <sys/stat.h>

#include <algorithm>
#include <array>
#include <ctime>
#include <set>

namespace fs = std::filesystem;

namespace simulator {
namespace {

constexpr std::size_t kLongestName = 94;

void AppendEntry(std::vector<std::uint8_t>& listing, const fs::path& path, const std::string& name)
{
    struct stat status {};
    // lstat does not follow links, so a link is left out of the listing, just as Resolve refuses
    // to pass through one.
    if (::lstat(path.c_str(), &status) != 0 || !(S_ISDIR(status.st_mode) || S_ISREG(status.st_mode)))
        return;
    std::tm time{};
    ::localtime_r(&status.st_mtime, &time);
    const auto byte = [](int value) { return static_cast<std::uint8_t>(value); };
    const bool isFolder = S_ISDIR(status.st_mode);
    const auto size = static_cast<std::uint64_t>(isFolder ? 0 : status.st_size);
    const auto day =
        MakeMjd(static_cast<std::uint16_t>(time.tm_year + 1900), byte(time.tm_mon + 1), byte(time.tm_mday));

    std::array<std::uint8_t, Disk::kEntrySize> entry{};
    Put16bit(&entry[0], static_cast<std::uint16_t>(day));
    entry[2] = byte(time.tm_hour);
    entry[3] = byte(time.tm_min);
    entry[4] = byte(time.tm_sec);
    entry[5] = isFolder ? 1 : 2;
    // A file of 5 GiB, 0x140000000 bytes, is stored as 1 and then 0x40000000.
    Put32bit(&entry[6], static_cast<std::uint32_t>(size >> 32));
    Put32bit(&entry[10], static_cast<std::uint32_t>(size));
    // At most 94 of the field's 96 bytes are filled and the array starts zeroed, so the name stays
    // terminated.
    std::ranges::copy(name.substr(0, kLongestName), &entry[14]);
    Put32bit(&entry[110], IsReadOnly(path) ? 1U << 24 : 0);
    listing.insert(listing.end(), entry.begin(), entry.end());
}

} // namespace

std::optional<fs::path> Disk::Resolve(std::string_view receiverPath) const
{
    if (!receiverPath.starts_with('\\'))
        return std::nullopt;

    fs::path path = Root_;
    // "\A\B\" gives A, then B, and ends there: one closing backslash is accepted, and "\" alone is
    // the root. A doubled backslash yields an empty name and is refused.
    for (std::string_view rest = receiverPath.substr(1); !rest.empty();) {
        const std::string_view name = rest.substr(0, rest.find('\\'));
        rest.remove_prefix(std::min(name.size() + 1, rest.size()));
        if (name.empty() || name == "." || name == ".." || name.size() > kLongestName || name.find('/') != name.npos)
            return std::nullopt;
        path /= name;
        // Tested after each name, so a link midway is refused too. A path that does not exist yet
        // passes, as creating folders and sending files need.
        if (std::error_code error; fs::is_symlink(path, error))
            return std::nullopt;
    }
    return path;
}

std::optional<std::vector<std::uint8_t>> Disk::List(std::string_view folder) const
{
    const auto path = Resolve(folder);
    if (!path)
        return std::nullopt;

    std::set<std::string> names;
    std::error_code error;
    for (fs::directory_iterator entry(*path, error), end; !error && entry != end; entry.increment(error))
        names.insert(entry->path().filename());
    // An error midway discards the names read so far, so a partial listing is never taken for a
    // complete one.
    if (error)
        return std::nullopt;

    std::vector<std::uint8_t> listing;
    if (*path != Root_)
        AppendEntry(listing, path->parent_path(), "..");
    for (const std::string& name : names)
        AppendEntry(listing, *path / name, name);
    return listing;
}

bool Disk::CreateFolder(std::string_view path) const
{
    const auto folder = Resolve(path);
    std::error_code error;
    return folder && fs::create_directory(*folder, error);
}

bool Disk::Delete(std::string_view path) const
{
    const auto victim = Resolve(path);
    std::error_code error;
    // The host's remove takes a folder only when it is empty, and gives false when nothing was
    // there.
    return victim && *victim != Root_ && !IsReadOnly(*victim) && fs::remove(*victim, error);
}

fs::space_info Disk::Space() const
{
    std::error_code error;
    return fs::space(Root_, error);
}

bool IsReadOnly(const fs::path& path)
{
    struct stat status {};
    // A missing file is not read-only, which lets a transfer create a new destination.
    return ::lstat(path.c_str(), &status) == 0 && (status.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0;
}

} // namespace simulator

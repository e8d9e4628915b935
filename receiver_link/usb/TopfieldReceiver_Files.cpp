#include "receiver_link/usb/TopfieldReceiver.h"

#include "platform/DosTime.h"
#include "platform/Text.h"
#include "receiver_link/usb/TopfieldPaths.h"
#include "receiver_link/usb/tfdllex.h"

#include <algorithm>

namespace quennet {
namespace {

// Offsets in a directory entry.
enum EntryField { kDate = 0, kHour = 2, kMinute, kSecond, kType, kSizeHigh, kSizeLow = 10, kName = 14, kAttr = 110 };
/// A listing may cut a longer name to this.
constexpr std::size_t kLongestName = 94;
constexpr std::uint8_t kFolderType = 1;
constexpr int kExcludable = 0x1E;

const std::string kRoot = "\\";
const std::string kParent = "..";

std::string WithoutClosingSeparator(std::string path)
{
    if (path.size() > 1 && path.ends_with('\\'))
        path.pop_back();
    return path;
}

TTopfieldFileInfo ReadEntry(const DirectoryEntry& entry, const std::string& name, int attr)
{
    if (name == kParent) {
        const QDateTime now = QDateTime::currentDateTime();
        return {name, 0, attr, platform::ToDosTime(now.date(), now.time()), 1};
    }

    std::uint16_t year = 0;
    std::uint8_t month = 0;
    std::uint8_t day = 0;
    std::uint8_t weekDay = 0;
    Driver().ExtractMjd(static_cast<std::uint16_t>(Driver().Get16bit(&entry[kDate])), &year, &month, &day, &weekDay);
    const QDate date(year, month, day);
    const QTime time(entry[kHour], entry[kMinute], entry[kSecond]);
    if (!date.isValid() || !time.isValid())
        throw std::range_error("The date or time of " + name + " is not valid");

    const auto size = std::uint64_t{Driver().Get32bit(&entry[kSizeHigh])} << 32 | Driver().Get32bit(&entry[kSizeLow]);
    return {name, size, attr, platform::ToDosTime(date, time), weekDay + 1};
}

bool NextMatch(TTopfieldSearchRec& record)
{
    while (record.NextEntry < record.Listing.size()) {
        const DirectoryEntry& entry = record.Listing[record.NextEntry++];
        // One byte more, so that a longer name does not pass for its beginning.
        const std::string name(&entry[kName], std::find(&entry[kName], &entry[kName + kLongestName + 1], 0));
        const bool isFolder = entry[kType] == kFolderType || name == kParent;
        const int ownAttr = name == kParent ? 0 : static_cast<int>(Driver().Get32bit(&entry[kAttr]) >> 24);
        const int attr = isFolder ? ownAttr | faDirectory : ownAttr;

        const TFileSearchInfo& search = record.Search;
        const bool matches = name == search.Mask || MatchFileMask(name, isFolder ? search.DirMask : search.Mask);
        if (matches && (attr & search.ExcludeAttr) == 0) {
            static_cast<TTopfieldFileInfo&>(record) = ReadEntry(entry, name, attr);
            return true;
        }
    }
    return false;
}

bool Succeeds(const std::function<void()>& action)
{
    try {
        action();
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

} // namespace

int TTopfieldReceiver::FindFirst(const std::string& path, int attr, TTopfieldSearchRec& search)
{
    FindClose(search);
    const std::string full = ToReceiverPath(path, CurrentDir_);
    const std::string name = ExtractName(full);
    if (name.empty())
        return kPvrNoMatch;
    // To the receiver, a path would end at its first NUL and so name something else.
    if (full.find('\0') != std::string::npos)
        return kPvrNoFolder;

    int result = kPvrNotConnected;
    if (!Retry([&] { return (result = HddDir(ExtractDir(full), search.Listing)) == kPvrSuccess; }))
        return result;

    search.Search = {name, MakeSearchInfo(name), ~attr & kExcludable};
    if (NextMatch(search))
        return kPvrSuccess;
    FindClose(search);
    return kPvrNoMatch;
}

int TTopfieldReceiver::FindNext(TTopfieldSearchRec& search) const
{
    return NextMatch(search) ? kPvrSuccess : kPvrNoMatch;
}

void TTopfieldReceiver::FindClose(TTopfieldSearchRec& search) const
{
    search = {};
}

Presence TTopfieldReceiver::PresenceOf(int findResult, const std::string& path)
{
    if (findResult == kPvrSuccess)
        return Presence::Found;
    if (findResult == kPvrNoMatch)
        return Presence::Missing;
    // A receiver that refuses a listing does not say why; the folder above knows whether there was anything to list.
    const std::string folder = WithoutClosingSeparator(ExtractDir(ToReceiverPath(path, CurrentDir_)));
    const bool refused = findResult == MakeErrorCode(PacketError::UnexpectedCommand);
    return refused && DirExistsRaw(folder) == Presence::Missing ? Presence::Missing : Presence::Unknown;
}

Presence TTopfieldReceiver::DirectoryExists(const std::string& path)
{
    return DirExistsRaw(ToReceiverPath(path, CurrentDir_));
}

Presence TTopfieldReceiver::FileExists(const std::string& path)
{
    TTopfieldFileInfo info;
    return GetFileInfo(path, info);
}

Presence TTopfieldReceiver::GetFileInfo(const std::string& path, TTopfieldFileInfo& info)
{
    return FindEntry(ToReceiverPath(path, CurrentDir_), false, info);
}

std::string TTopfieldReceiver::GetCurrentDir()
{
    const Lock lock(FolderLock_);
    if (DirExistsRaw(CurrentDir_) != Presence::Found)
        CurrentDir_ = kRoot;
    return ToDrivePath(CurrentDir_);
}

void TTopfieldReceiver::CreateDir(const std::string& path)
{
    const std::string folder = WithoutClosingSeparator(ToReceiverPath(path, CurrentDir_));
    const bool allowed = !ExtractName(folder).empty() && DirExistsRaw(folder) == Presence::Missing &&
                         DirExistsRaw(WithoutClosingSeparator(ExtractDir(folder))) == Presence::Found;
    if (!allowed || !Retry([&] { return HddCreateDir(folder) == kPvrSuccess; }))
        throw EPvrError(kPvrFolderRefused, "Can not create directory.");
}

void TTopfieldReceiver::RemoveDir(const std::string& path)
{
    const std::string folder = WithoutClosingSeparator(ToReceiverPath(path, CurrentDir_));
    const bool allowed = !ExtractName(folder).empty() && DirExistsRaw(folder) == Presence::Found &&
                         DirIsEmpty(folder) && ToDrivePath(folder) != GetCurrentDir();
    if (!allowed || !Retry([&] { return HddDelete(folder) == kPvrSuccess; }))
        throw EPvrError(kPvrFolderRefused, "Can not remove directory.");
}

bool TTopfieldReceiver::TryCreateDir(const std::string& path)
{
    return Succeeds([&] { CreateDir(path); });
}

bool TTopfieldReceiver::TryRemoveDir(const std::string& path)
{
    return Succeeds([&] { RemoveDir(path); });
}

bool TTopfieldReceiver::DeleteFile(const std::string& path)
{
    const Lock lock(DeleteLock_);
    const std::string file = ToReceiverPath(path, CurrentDir_);
    TTopfieldFileInfo info;
    return GetFileInfo(file, info) == Presence::Found && !(info.Attr & faReadOnly) &&
           Retry([&] { return HddDelete(file) == kPvrSuccess; });
}

bool TTopfieldReceiver::GetHddSpace(std::uint32_t& total, std::uint32_t& free)
{
    return HddSize(total, free) == kPvrSuccess;
}

Presence TTopfieldReceiver::FindEntry(const std::string& path, bool folder, TTopfieldFileInfo& info)
{
    info = {};
    const std::string name = ExtractName(path);
    if (name.size() > kLongestName)
        return Presence::Unknown;

    TTopfieldSearchRec search;
    int result = FindFirst(path, faAnyFile, search);
    for (; result == kPvrSuccess; result = FindNext(search)) {
        // As a mask, "Settings" would also match "Settings.old".
        const bool named = platform::HasWildcard(name) || search.Name == name;
        if (named && ((search.Attr & faDirectory) != 0) == folder) {
            info = search;
            break;
        }
    }
    return PresenceOf(result, path);
}

Presence TTopfieldReceiver::DirExistsRaw(const std::string& path)
{
    TTopfieldFileInfo info;
    return path == kRoot ? Presence::Found : FindEntry(path, true, info);
}

/// A folder that could not be listed is not known to be empty.
bool TTopfieldReceiver::DirIsEmpty(const std::string& path)
{
    TTopfieldSearchRec search;
    int result = FindFirst(path + "\\*.*", faAnyFile, search);
    while (result == kPvrSuccess && search.Name == kParent)
        result = FindNext(search);
    return result == kPvrNoMatch;
}

} // namespace quennet

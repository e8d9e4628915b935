#include "receiver_link/facade/My_ToppyWrap.h"

#include "platform/Files.h"
#include "platform/Paths.h"
#include "platform/Text.h"
#include "receiver_link/common/ToppyWrap_Utils.h"

namespace quennet {
namespace {

constexpr const char* kCopyException = "Error: File copy exception failure";
constexpr const char* kDeleteException = "Error: Delete file exception failure";

} // namespace

Presence TToppyWrapper::DirectoryExists(const std::string& path)
{
    std::string folder = TranslatePath(path);
    ReportProgress(3, "Checking existence of directory " + folder);
    folder = StripTrailingDelimiter(folder);

    const auto presence =
        Guarded("Error: DirectoryExists exception failure", [&] { return Link().DirectoryExists(folder); });
    ReportProgress(3, presence == Presence::Found ? "Directory found" : "Directory not found");
    return presence.value_or(Presence::Unknown);
}

Presence TToppyWrapper::FileExists(const std::string& path)
{
    const std::string file = TranslatePath(path);
    ReportProgress(3, "Checking existence of file " + file);
    const auto presence = Guarded("Error: FileExists exception failure", [&] { return Link().FileExists(file); });
    if (presence)
        ReportProgress(3, presence == Presence::Found ? "File found" : "File not found");
    return presence.value_or(Presence::Unknown);
}

bool TToppyWrapper::CreateDir(const std::string& path)
{
    const std::string folder = TranslatePath(path);
    ReportProgress(3, "Creating directory " + folder);
    return Guarded("Error: CreateDir exception failure", [&] { return Link().CreateDir(folder); }).value_or(false);
}

bool TToppyWrapper::RemoveDir(const std::string& path)
{
    const std::string folder = TranslatePath(path);
    ReportProgress(3, "Deleting directory " + folder);
    const auto removed = Guarded("Error: RemoveDir exception failure", [&] { return Link().RemoveDir(folder); });
    if (removed == false)
        ReportProgress(2, "Directory deletion failure");
    return removed.value_or(false);
}

bool TToppyWrapper::CopyFiles(const std::string& source, const std::string& destination, bool noOverwrite,
                              bool noWildcardWarning)
{
    const std::string from = TranslatePath(source);
    const std::string to = TranslatePath(destination);
    ReportProgress(3, "Copying File(s) " + from + " to " + to);
    // The computer's folders, the package's own among them, may have "?" or "*" in their names.
    if (!platform::HasWildcard(IsReceiverPath(from) ? from : platform::NameOf(from)))
        return CopyOneFile(from, to, noOverwrite, 4);

    const auto copy = [&](const std::string& folder, const std::string& name) {
        ReportProgress(4, "Copying file from " + folder + name + " to " + to);
        const bool copied = platform::IsPlainName(name) && CopyOneFile(folder + name, to + name, noOverwrite, 4);
        if (!copied)
            ReportProgress(2, "Error: 'CopyOneFile' failure");
        return copied;
    };
    return ForEachMatch(from, {noWildcardWarning, 3, kCopyException}, copy);
}

bool TToppyWrapper::DeleteFiles(const std::string& path, bool noWildcardWarning)
{
    const std::string files = TranslatePath(path);
    ReportProgress(3, "Deleting file(s) " + files);
    if (!platform::HasWildcard(files))
        return DeleteOneFile(files);

    const auto remove = [&](const std::string& folder, const std::string& name) {
        ReportProgress(4, "Deleting file " + folder + name);
        return platform::IsPlainName(name) && DeleteOneFile(folder + name);
    };
    return ForEachMatch(files, {noWildcardWarning, 4, kDeleteException}, remove);
}

std::string TToppyWrapper::TranslatePath(const std::string& path) const
{
    std::string translated = platform::ReplaceAll(path, '/', '\\');
    if (IsReceiverPath(translated) && !translated.starts_with(kReceiverRoot))
        translated.insert(2, "\\");
    if (TestMode && !CheckingDirectories_ && translated.starts_with("#:\\ProgramFiles"))
        translated.insert(3, "T");
    return translated;
}

Presence TToppyWrapper::FileExistsAnywhere(const std::string& path)
{
    if (path.starts_with('#'))
        return FileExists(path);
    return platform::FileExists(path) ? Presence::Found : Presence::Missing;
}

std::optional<Transport::Names> TToppyWrapper::FindFiles(const std::string& pattern)
{
    if (IsReceiverPath(pattern))
        return Link().FindFiles(pattern);

    const auto entries = platform::Search(pattern);
    if (!entries)
        return std::nullopt;
    Transport::Names names;
    for (const platform::FolderEntry& entry : *entries) {
        if (!entry.IsFolder)
            names.push_back(entry.Name);
    }
    return names;
}

bool TToppyWrapper::ForEachMatch(const std::string& pattern, const WildcardRules& rules, const FileAction& action)
{
    const auto search = Guarded(rules.ExceptionLine, [&] { return FindFiles(pattern); });
    if (!search)
        return false;

    const std::optional<Transport::Names>& fileList = *search;
    if (fileList && fileList->empty() && rules.NoWildcardWarning) {
        ReportProgress(rules.WarningLevel,
                       "Unable to locate any files satisfying '" + pattern + "' - warning suppressed by script");
        return true;
    }
    if (!fileList || fileList->empty()) {
        ReportProgress(2, "Error: Unable to locate any files satisfying '" + pattern + "'");
        return false;
    }

    bool allSucceeded = true;
    for (const std::string& name : *fileList) {
        platform::ProcessMessages();
        if (!action(SplitPath(pattern).Folder, name))
            allSucceeded = false;
    }
    return allSucceeded;
}

bool TToppyWrapper::CopyOneFile(const std::string& source, std::string dest, bool noOverwrite, int level)
{
    if (SplitPath(dest).Name.empty())
        dest += SplitPath(source).Name;

    if (IsReceiverPath(source) != IsReceiverPath(dest))
        return CopyWithProgress(source, dest, noOverwrite, level);

    if (IsReceiverPath(source)) {
        if (!CopyWithProgress(source, TempFileName_, false, level) ||
            !CopyWithProgress(TempFileName_, dest, noOverwrite, level))
            return false;
        std::ignore = platform::DeleteFile(TempFileName_);
        return true;
    }

    ReportProgress(level, "Copying '" + source + "' to '" + dest + "'");
    const bool copied = platform::CopyFile(source, dest, noOverwrite);
    if (copied)
        ReportProgress(level, "Successfully copied " + source + " to " + dest);
    else
        ReportProgress(2, "Error: Failed to copy " + source + " to " + dest);
    return copied;
}

bool TToppyWrapper::CopyWithProgress(const std::string& source, const std::string& dest, bool noOverwrite, int level)
{
    const bool simulated = ConnectionMode_ == cm_Demo;
    const std::string name = SplitPath(source).Name;
    const std::string nameToDest = "'" + name + "' to '" + dest + "'";
    const auto fail = [&](const std::string& line) {
        ReportProgress(2, line);
        return false;
    };

    const Presence older = noOverwrite && !simulated ? FileExistsAnywhere(dest) : Presence::Missing;
    if (older == Presence::Unknown)
        return fail("Error: Failed to copy " + nameToDest);
    if (older == Presence::Found) {
        if (!NoOverWriteReturnsSuccess)
            return fail("Error: " + dest + " already exists and not overwritten");
        ReportProgress(4, dest + " already exists and not overwritten");
        return true;
    }
    if (FileExistsAnywhere(source) != Presence::Found && !(simulated && platform::Contains(source, ":")))
        return fail("Error: Unable to locate \"" + name + "\" in selected directory");

    ReportProgress(level, "Copying " + nameToDest);
    const auto failTransfer = [&](const std::string& line) {
        if (noOverwrite && IsReceiverPath(dest))
            RemoveStump(dest);
        return fail(line);
    };
    Transfer_ = {};
    if (!Guarded(kCopyException, [&] { return Link().StartCopy(source, dest); }).value_or(false))
        return failTransfer("Error: Failed to copy " + nameToDest);

    ShowHelp("Copy 0% complete");
    do {
        ShowHelp("Copy " + std::to_string(Link().GetCopyProgress()) + "% complete");
    } while (!Transfer_.TransferDone);
    if (Transfer_.TransferFailed)
        return failTransfer("Error: Failure during copy of " + nameToDest);

    Link().FinishCopy(source, dest);
    ReportProgress(level, "Successfully copied " + nameToDest);
    return true;
}

/// For a file that was missing before its upload failed. The next run would keep what has arrived as the user's own.
void TToppyWrapper::RemoveStump(const std::string& path)
{
    // What the look-up cannot see now, it may have overlooked before.
    if (Guarded(kDeleteException, [&] { return Link().FileExists(path); }) != Presence::Found)
        return;
    ReportProgress(4, "Deleting file " + path);
    DeleteOneFile(path);
}

bool TToppyWrapper::DeleteOneFile(const std::string& path)
{
    return Guarded(kDeleteException, [&] { return Link().DeleteFile(path); }).value_or(false);
}

} // namespace quennet

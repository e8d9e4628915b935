#include "platform/Files.h"

#include "platform/DosTime.h"
#include "platform/FileStreams.h"
#include "platform/Paths.h"
#include "platform/Text.h"

#include <QRegularExpression>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>

namespace fs = std::filesystem;

namespace quennet::platform {
namespace {

enum class Links { Follow, Keep };

std::optional<struct stat> StatusOf(std::string_view path, Links links)
{
    const auto host = ToHostPath(path);
    struct stat status {};
    if (!host || ::fstatat(AT_FDCWD, host->c_str(), &status, links == Links::Keep ? AT_SYMLINK_NOFOLLOW : 0) != 0)
        return std::nullopt;
    return status;
}

QString FoldCase(std::string_view name)
{
    return Decode(name).toCaseFolded();
}

QRegularExpression WindowsWildcards(QString pattern)
{
    QString expression;
    // A closing dot, where it is the only one, stands for "no extension".
    if (pattern.endsWith('.') && pattern.count('.') == 1) {
        pattern.chop(1);
        expression = R"((?!.*\.))";
    }
    const auto isWildcard = [](QChar c) { return c == '*' || c == '?'; };
    for (auto c = pattern.cbegin(); c != pattern.cend(); ++c) {
        if (*c == '*')
            expression += ".*";
        else if (*c == '?')
            expression += R"((?:.|(?=\.|\z)))";
        else if (*c == '.' && std::all_of(c + 1, pattern.cend(), isWildcard))
            expression += R"((?:\.|\z))";
        else
            expression += c->unicode() < 0x80 ? QRegularExpression::escape(QString(*c)) : QString(*c);
    }
    return QRegularExpression(QRegularExpression::anchoredPattern(expression),
                              QRegularExpression::DotMatchesEverythingOption);
}

} // namespace

bool FileExists(std::string_view path)
{
    const auto status = StatusOf(path, Links::Follow);
    return status && S_ISREG(status->st_mode) && IsPlainName(NameOf(path));
}

bool FolderExists(std::string_view path)
{
    const auto status = StatusOf(path, Links::Follow);
    return status && S_ISDIR(status->st_mode);
}

bool IsLink(std::string_view path)
{
    const auto status = StatusOf(path, Links::Keep);
    return status && S_ISLNK(status->st_mode);
}

bool IsProgramFile(std::string_view path)
{
    const auto status = StatusOf(path, Links::Keep);
    return status && IsRunningProgram(*status);
}

std::optional<std::vector<FolderEntry>> Search(std::string_view pattern)
{
    std::vector<FolderEntry> entries;
    const auto folder = ToHostPath(FolderOf(FullPath(pattern)));
    if (!folder)
        return entries;

    std::error_code error;
    fs::directory_iterator entry(*folder, error);
    if (error == std::errc::no_such_file_or_directory || error == std::errc::not_a_directory)
        return entries;

    const QRegularExpression wanted = WindowsWildcards(FoldCase(NameOf(pattern)));
    for (; !error && entry != fs::directory_iterator(); entry.increment(error)) {
        std::string name = entry->path().filename().native();
        std::error_code danglingLink;
        if (wanted.match(FoldCase(name)).hasMatch())
            entries.push_back({std::move(name), entry->is_directory(danglingLink), entry->is_symlink(danglingLink)});
    }
    if (error)
        return std::nullopt;

    std::ranges::sort(entries, {}, [](const FolderEntry& e) { return std::pair(ToLower(e.Name), e.Name); });
    return entries;
}

std::optional<std::string> ReadFile(std::string_view path)
{
    std::string content;
    const bool read = InputFile(path).ReadInto([&](std::string_view block) {
        content += block;
        return true;
    });
    return read ? std::optional(std::move(content)) : std::nullopt;
}

bool WriteFile(std::string_view path, std::string_view content)
{
    StagedFile file(path);
    return file.Write(content) && file.Commit();
}

bool CopyFile(std::string_view source, std::string_view destination, bool failIfExists)
{
    const InputFile input(source);
    const auto older = StatusOf(destination, Links::Follow);
    if (!input.IsOpen() || (older && (failIfExists || IsSameFile(*older, input.Status()))))
        return false;

    StagedFile output(destination);
    if (!input.ReadInto(output.Sink()))
        return false;
    output.CopyAttributes(input.Status());
    return output.Commit();
}

bool DeleteFile(std::string_view path)
{
    const auto status = StatusOf(path, Links::Keep);
    const auto host = ToHostPath(path);
    return status && host && IsPlainName(NameOf(path)) && !IsReadOnly(*status) && !IsRunningProgram(*status) &&
           ::unlink(host->c_str()) == 0;
}

bool CreateFolder(std::string_view path)
{
    const auto host = ToHostPath(path);
    return host && ::mkdir(host->c_str(), 0777) == 0;
}

bool RemoveFolder(std::string_view path)
{
    const auto host = ToHostPath(path);
    const bool isDrive = FullPath(path).size() == 3;
    return host && !isDrive && ::rmdir(host->c_str()) == 0;
}

void MakeWritable(std::string_view path)
{
    const auto status = StatusOf(path, Links::Follow);
    const auto host = ToHostPath(path);
    if (status && host && IsReadOnly(*status))
        ::chmod(host->c_str(), (status->st_mode & 07777) | S_IWUSR);
}

void SetFileDate(std::string_view path, std::int32_t dosTime)
{
    const QDateTime time = FromDosTime(dosTime);
    const auto host = ToHostPath(path);
    if (!host || !time.isValid())
        return;
    const timespec times[] = {{0, UTIME_OMIT}, {time.toSecsSinceEpoch(), 0}};
    ::utimensat(AT_FDCWD, host->c_str(), times, 0);
}

} // namespace quennet::platform

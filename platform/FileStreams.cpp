#include "platform/FileStreams.h"

#include "platform/Paths.h"

#include <QRandomGenerator>

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <utility>

namespace quennet::platform {
namespace {

std::optional<std::filesystem::path> HostFile(std::string_view path)
{
    return IsPlainName(NameOf(path)) ? ToHostPath(path) : std::nullopt;
}

} // namespace

InputFile::InputFile(std::string_view path)
{
    const auto host = HostFile(path);
    if (!host)
        return;
    // Without O_NONBLOCK, opening a pipe would wait for its writer.
    Descriptor_ = ::open(host->c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (IsOpen() && (::fstat(Descriptor_, &Status_) != 0 || !S_ISREG(Status_.st_mode)))
        ::close(std::exchange(Descriptor_, -1));
}

InputFile::~InputFile()
{
    if (IsOpen())
        ::close(Descriptor_);
}

bool InputFile::ReadInto(const ByteSink& sink) const
{
    char block[kBlockSize];
    for (off_t offset = 0;;) {
        const ssize_t count = TEMP_FAILURE_RETRY(::pread(Descriptor_, block, sizeof block, offset));
        if (count <= 0)
            return count == 0;
        if (!sink({block, static_cast<std::size_t>(count)}))
            return false;
        offset += count;
    }
}

std::string InputFile::ReadAt(std::uint64_t offset, std::size_t count) const
{
    std::string bytes(count, '\0');
    const ssize_t read = TEMP_FAILURE_RETRY(::pread(Descriptor_, bytes.data(), count, static_cast<off_t>(offset)));
    bytes.resize(read < 0 ? 0 : static_cast<std::size_t>(read));
    return bytes;
}

StagedFile::StagedFile(std::string_view path)
{
    const auto host = HostFile(path);
    if (!host)
        return;
    Destination_ = *host;

    struct stat older {};
    Replaces_ = ::lstat(Destination_.c_str(), &older) == 0;
    if (Replaces_ &&
        (IsReadOnly(older) || IsRunningProgram(older) || !(S_ISREG(older.st_mode) || S_ISLNK(older.st_mode))))
        return;

    const mode_t mode = Replaces_ && S_ISREG(older.st_mode) ? older.st_mode & 0666 : 0666;
    const auto staging =
        Destination_.parent_path() / (".quennet-" + std::to_string(QRandomGenerator::global()->generate64()));
    Descriptor_ = ::open(staging.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
    Good_ = Descriptor_ >= 0;
    if (Good_)
        Staging_ = staging;
}

StagedFile::~StagedFile()
{
    if (Descriptor_ >= 0)
        ::close(Descriptor_);
    if (!Staging_.empty())
        ::unlink(Staging_.c_str());
}

bool StagedFile::Write(std::string_view bytes)
{
    while (Good_ && !bytes.empty()) {
        const ssize_t count = TEMP_FAILURE_RETRY(::write(Descriptor_, bytes.data(), bytes.size()));
        Good_ = count > 0;
        if (Good_)
            bytes.remove_prefix(static_cast<std::size_t>(count));
    }
    return Good_;
}

ByteSink StagedFile::Sink()
{
    return [this](std::string_view bytes) { return Write(bytes); };
}

void StagedFile::CopyAttributes(const struct stat& source)
{
    // Some file systems, FAT among them, refuse these; the copy is no less whole for that.
    const timespec times[] = {{0, UTIME_OMIT}, source.st_mtim};
    ::futimens(Descriptor_, times);
    ::fchmod(Descriptor_, source.st_mode & 0777);
}

bool StagedFile::Commit()
{
    if (!std::exchange(Good_, false))
        return false;
    // The older file goes only once the new one would survive a power cut.
    if (Replaces_ && ::fsync(Descriptor_) != 0)
        return false;
    if (::close(std::exchange(Descriptor_, -1)) != 0 || std::rename(Staging_.c_str(), Destination_.c_str()) != 0)
        return false;
    Staging_.clear();
    return true;
}

bool IsReadOnly(const struct stat& status)
{
    return (status.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0;
}

bool IsSameFile(const struct stat& a, const struct stat& b)
{
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

bool IsRunningProgram(const struct stat& status)
{
    struct stat program {};
    return ::stat("/proc/self/exe", &program) == 0 && IsSameFile(status, program);
}

} // namespace quennet::platform

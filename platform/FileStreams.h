#pragma once

#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string_view>

namespace quennet::platform {

/// Takes the next block of a stream; false stops the stream.
using ByteSink = std::function<bool(std::string_view)>;

constexpr std::size_t kBlockSize = std::size_t{64} * 1024;

/// A plain file, open for reading. Folders, pipes and devices do not open.
class InputFile {
public:
    explicit InputFile(std::string_view path);
    ~InputFile();
    InputFile(const InputFile&) = delete;
    InputFile& operator=(const InputFile&) = delete;

    bool IsOpen() const { return Descriptor_ >= 0; }
    const struct stat& Status() const { return Status_; }

    /// Hands the whole file to `sink`; false on a read error or when the sink refuses.
    [[nodiscard]] bool ReadInto(const ByteSink& sink) const;
    /// Up to `count` bytes from `offset` on; fewer at the file's end or on an error.
    std::string ReadAt(std::uint64_t offset, std::size_t count) const;

private:
    int Descriptor_ = -1;
    struct stat Status_ {};
};

/// Writes beside its destination and takes that place only on `Commit`, so an older file stays whole until then.
/// The result is a plain file that is not executable. A read-only destination is not replaced, also for root, and
/// neither is the running program.
class StagedFile {
public:
    explicit StagedFile(std::string_view path);
    ~StagedFile();
    StagedFile(const StagedFile&) = delete;
    StagedFile& operator=(const StagedFile&) = delete;

    /// False from the first failure on, that of creating the file included.
    bool IsGood() const { return Good_; }

    bool Write(std::string_view bytes);
    ByteSink Sink();
    /// Takes over the permissions and the modification time of another file. Call it after the last write.
    void CopyAttributes(const struct stat& source);
    [[nodiscard]] bool Commit();

private:
    std::filesystem::path Destination_;
    std::filesystem::path Staging_;
    int Descriptor_ = -1;
    bool Replaces_ = false;
    bool Good_ = false;
};

/// Read-only means that no write bit is set.
bool IsReadOnly(const struct stat& status);
bool IsSameFile(const struct stat& a, const struct stat& b);
bool IsRunningProgram(const struct stat& status);

} // namespace quennet::platform

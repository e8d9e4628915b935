#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace simulator {

/// The receiver's disk: a folder of the host that no receiver path can leave.
class Disk {
public:
    explicit Disk(std::filesystem::path root) : Root_(std::move(root)) {}

    /// None for a path that is not in the receiver's form, or that passes through a link.
    std::optional<std::filesystem::path> Resolve(std::string_view receiverPath) const;

    /// The folder's directory entries in their wire form, sorted, after ".." everywhere but in the root.
    std::optional<std::vector<std::uint8_t>> List(std::string_view folder) const;
    bool CreateFolder(std::string_view path) const;
    bool Delete(std::string_view path) const;
    std::filesystem::space_info Space() const;

    static constexpr std::size_t kEntrySize = 114;

private:
    std::filesystem::path Root_;
};

/// An existing file without a write bit.
bool IsReadOnly(const std::filesystem::path& path);

} // namespace simulator

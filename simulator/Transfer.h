#pragma once

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <thread>

namespace simulator {

/// Copies one file on a thread of its own, beside the destination until all of it is there.
/// Destroying it cancels the copy and waits for the thread.
class Transfer {
public:
    struct Job {
        /// None where the receiver path was refused: such a transfer starts and fails.
        std::optional<std::filesystem::path> Source;
        std::optional<std::filesystem::path> Destination;
        /// The destination keeps its own bytes before this position.
        std::uint64_t Position = 0;
        std::optional<std::uint64_t> BytesPerSecond = {};
        /// A file that is larger than this fails.
        std::optional<std::uint64_t> Room = {};
        bool FailsHalfway = false;
    };

    /// `ended` is called on the transfer's thread, once `IsRunning` is false.
    Transfer(Job job, std::function<void(bool succeeded)> ended);

    bool IsRunning() const { return Running_; }
    int Percent() const { return Percent_; }
    void Cancel() { Thread_.request_stop(); }

private:
    bool Run(const std::stop_token& stop);
    bool CopyTo(const std::filesystem::path& staging, const std::stop_token& stop);

    const Job Job_;
    std::atomic<bool> Running_ = true;
    std::atomic<int> Percent_ = 0;
    std::jthread Thread_;
};

} // namespace simulator

/*
 * Copies one file on a thread that the constructor starts, and reports the result through the
 * callback. Run checks both ends, lets CopyTo fill a staging file beside the destination, and then
 * renames it into place. An older destination therefore stays whole until the copy has succeeded.
 */
#include "simulator/Transfer.h"

#include "simulator/Disk.h"

#include <unistd.h>

#include <algorithm>
#include <condition_variable>
#include <fstream>
#include <mutex>

namespace fs = std::filesystem;

namespace simulator {
namespace {

using Clock = std::chrono::steady_clock;

constexpr std::uint64_t kBlockSize = std::uint64_t{64} * 1024;
constexpr std::uint64_t kBlocksPerSecond = 50;

void SleepUntil(Clock::time_point time, const std::stop_token& stop)
{
    std::mutex mutex;
    std::unique_lock lock(mutex);
    // The condition never holds, so the wait ends only at the given time or on a stop request. The
    // mutex guards nothing and is there because the wait needs a lock.
    std::condition_variable_any().wait_until(lock, stop, time, [] { return false; });
}

} // namespace

Transfer::Transfer(Job job, std::function<void(bool)> ended)
    : Job_(std::move(job)), Thread_([this, ended = std::move(ended)](const std::stop_token& stop) {
          const bool succeeded = Run(stop);
          // Cleared before the callback, so that whoever learns of the end can start the next
          // transfer at once.
          Running_ = false;
          ended(succeeded);
      })
{
}

bool Transfer::Run(const std::stop_token& stop)
{
    std::error_code error;
    // The read-only test is needed because a rename does not heed the write bits of the file it
    // replaces.
    if (!Job_.Source || !Job_.Destination || !fs::is_regular_file(*Job_.Source, error) ||
        fs::is_directory(*Job_.Destination, error) || IsReadOnly(*Job_.Destination))
        return false;

    // Staying in the destination's folder keeps the rename within one directory, where it replaces
    // the old file in a single step.
    const fs::path staging = Job_.Destination->parent_path() / (".transfer-" + std::to_string(::getpid()));
    if (CopyTo(staging, stop)) {
        fs::last_write_time(staging, fs::last_write_time(*Job_.Source, error), error);
        fs::rename(staging, *Job_.Destination, error);
        if (!error)
            return true;
    }
    fs::remove(staging, error);
    return false;
}

bool Transfer::CopyTo(const fs::path& staging, const std::stop_token& stop)
{
    std::error_code error;
    const std::uint64_t size = fs::file_size(*Job_.Source, error);
    if (error || size > Job_.Room.value_or(size) || Job_.Position > size)
        return false;

    std::ifstream kept(*Job_.Destination, std::ios::binary);
    std::ifstream source(*Job_.Source, std::ios::binary);
    source.seekg(static_cast<std::streamoff>(Job_.Position));
    std::ofstream output(staging, std::ios::binary);

    const std::uint64_t end = Job_.FailsHalfway ? size / 2 : size;
    // At 1,000,000 bytes per second a block has 20,000 bytes, so progress and stop requests are
    // handled about 50 times a second. Rates below 50 still get blocks of one byte.
    const std::uint64_t blockSize =
        Job_.BytesPerSecond ? std::clamp<std::uint64_t>(*Job_.BytesPerSecond / kBlocksPerSecond, 1, kBlockSize)
                            : kBlockSize;
    std::string block(blockSize, '\0');
    const Clock::time_point start = Clock::now();
    for (std::uint64_t done = 0; done < end;) {
        const bool keeping = done < Job_.Position;
        // No block spans both files: with position 100,000 and full blocks, 65,536 and then 34,464
        // bytes come from the old destination, and the rest from the source.
        const std::uint64_t count = std::min(blockSize, (keeping ? Job_.Position : end) - done);
        if (!(keeping ? kept : source).read(block.data(), static_cast<std::streamsize>(count)) ||
            !output.write(block.data(), static_cast<std::streamsize>(count)))
            return false;
        done += count;

        if (Job_.BytesPerSecond && !keeping) {
            // Measured from the start and not from the previous block, so small delays do not add
            // up. Kept bytes do not count.
            const std::chrono::duration<double> due(static_cast<double>(done - Job_.Position) /
                                                    static_cast<double>(*Job_.BytesPerSecond));
            SleepUntil(start + std::chrono::duration_cast<Clock::duration>(due), stop);
        }
        if (stop.stop_requested())
            return false;
        // An empty file never enters the loop, so size is not zero here.
        Percent_ = static_cast<int>(done * 100 / size);
    }

    // Closing writes out what is still buffered, so the test of output below also catches a late
    // write error.
    output.close();
    if (Job_.FailsHalfway || !source || !output)
        return false;
    Percent_ = 100;
    return true;
}

} // namespace simulator

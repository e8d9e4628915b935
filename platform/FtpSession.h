#pragma once

#include "platform/FtpListing.h"
#include "platform/Internet.h"

#include <chrono>
#include <functional>
#include <memory>

namespace quennet::platform {

enum class FtpStatus { Connecting, Connected, RequestComplete, Closed };
enum class FtpTransferType { Ascii, Binary };

struct FtpOptions {
    std::string Server;
    std::uint16_t Port = 21;
    std::string User;
    std::string Password;
    bool Passive = false;
    /// For connecting and logging in together.
    std::chrono::milliseconds ConnectLimit = std::chrono::seconds(20);
    /// How long sending or receiving may go without progress.
    std::chrono::milliseconds SendLimit = std::chrono::seconds(60);
    std::chrono::milliseconds ReceiveLimit = std::chrono::seconds(60);
    std::function<void(FtpStatus)> OnStatus;
};

/// One login on an FTP server. It never reconnects by itself and pumps no events.
///
/// Every call gives `kNoError` or the reason why it failed. Once the link is lost, or an answer has not come in time,
/// all further calls fail at once. Backslashes in a remote path go out as "/"; CR, LF and NUL never go out at all.
/// Local paths are in drive form.
class FtpSession {
public:
    FtpSession();
    ~FtpSession();

    [[nodiscard]] ErrorCode Open(FtpOptions options);
    void Close();

    /// Replies 2xx and 3xx are acceptance.
    [[nodiscard]] ErrorCode SendCommand(const std::string& command);
    [[nodiscard]] ErrorCode CreateFolder(const std::string& path);
    [[nodiscard]] ErrorCode RemoveFolder(const std::string& path);
    [[nodiscard]] ErrorCode DeleteFile(const std::string& path);
    [[nodiscard]] ErrorCode Rename(const std::string& from, const std::string& to);
    [[nodiscard]] ErrorCode GetSize(const std::string& path, std::uint64_t& size);
    /// `kErrorPathNotFound` when the server refuses, which it mostly does because there is no such folder.
    [[nodiscard]] ErrorCode ChangeFolder(const std::string& path);
    [[nodiscard]] ErrorCode GetFolder(std::string& path);

    /// The entries that match the last name of `pattern`, with letter case; all of them for an empty name.
    /// `kErrorNoMoreFiles` when the listing came and nothing matches; `kErrorInvalidResponse` when a line that could
    /// not be read may be a match. The working folder stays as it is.
    [[nodiscard]] ErrorCode List(const std::string& pattern, std::vector<FtpEntry>& entries);
    /// These two ask about one name, which a listing may have left out. `kErrorNoMoreFiles` when the server denies that
    /// there is such a file or folder, or does not know the question. The working folder stays as it is.
    [[nodiscard]] ErrorCode ProbeFile(const std::string& path);
    [[nodiscard]] ErrorCode ProbeFolder(const std::string& path);

    /// A transfer has succeeded only when the server's closing reply says so. A failed download leaves an older local
    /// file whole.
    [[nodiscard]] ErrorCode Upload(const std::string& local, const std::string& remote, FtpTransferType type);
    [[nodiscard]] ErrorCode Download(const std::string& remote, const std::string& local, FtpTransferType type);

    /// The reply behind the last `kErrorServerRefused`.
    const std::string& LastRefusal() const { return LastRefusal_; }

private:
    class Link;

    ErrorCode Attempt(const std::function<void()>& action);
    ErrorCode Command(const std::string& verb, const std::string& path);
    ErrorCode ListWorkingFolder(const std::string& name, std::vector<FtpEntry>& entries);
    bool IsDenial(ErrorCode error) const;
    ErrorCode ReturnTo(const std::string& folder);
    void Notify(FtpStatus status) const;

    FtpOptions Options_;
    std::unique_ptr<Link> Link_;
    std::string LastRefusal_;
};

} // namespace quennet::platform

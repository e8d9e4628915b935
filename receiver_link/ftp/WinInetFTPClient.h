#pragma once

#include "platform/FtpSession.h"
#include "receiver_link/ftp/FTPClient.h"

#include <bitset>
#include <deque>

namespace quennet {

enum TWinInetFtpTransferType { wFtpTt_ASCII, wFtpTt_BINARY };

/// Only stored: the platform always connects directly.
enum TWinInetFTPInternetOpenAccessType {
    wFtpAt_Direct,
    wFtpAt_Preconfig,
    wFtpAt_Preconfig_with_no_autoproxy,
    wFtpAt_Proxy,
};

/// The platform has no cache, so only `wFtpIo_Passive` changes what is sent.
enum TWinInetFTPClientInternetOption {
    wFtpIo_Async,
    wFtpIo_From_Cache,
    wFtpIo_Offline,
    wFtpIo_Passive,
    wFtpIo_Hyperlink,
    wFtpIo_Need_file,
    wftpIo_No_cache_write,
    wftpIo_Reload,
    wftpIo_Resynchronize,
};
using TWinInetFTPClientInternetOptionSet = std::bitset<wftpIo_Resynchronize + 1>;

/// Ends an operation without a word to the user.
class EAbort : public std::runtime_error {
public:
    EAbort() : std::runtime_error("Operation aborted") {}
};

struct TFtpclientSearchRec {
    /// The listed clock reading, in DOS form.
    std::int32_t Time = 0;
    /// The low 32 bits.
    std::int32_t Size = 0;
    int Attr = 0;
    std::string Name;
    int ExcludeAttr = 0;
    /// The entries that the open listing has still to deliver.
    std::optional<std::deque<platform::FtpEntry>> FindHandle;
};

/// An FTP client on the platform's FTP session. Each call blocks until the server has answered; none reconnects or
/// retries, and a lost link leaves `GetConnected` true.
///
/// A failure shows in the result and in `GetLastError`. With `RaiseExceptionOnError` it throws `EFTPClientException`
/// instead, except where noted.
class TWinInetFTPClient final : public TFTPClient {
public:
    using TWinInetFTPClientStatusChangeEvent = std::function<void(TWinInetFTPClient&, platform::FtpStatus)>;
    /// What `FindFirst` and `FindNext` give on a client that is not connected.
    static constexpr platform::ErrorCode kNotConnected = 1;

    using TFTPClient::TFTPClient;
    ~TWinInetFTPClient() override;

    TWinInetFtpTransferType TransferType = wFtpTt_BINARY;
    bool RaiseExceptionOnError = false;
    TWinInetFTPClientStatusChangeEvent OnStatusChange;

    TWinInetFTPInternetOpenAccessType AccessType() const { return AccessType_; }
    void SetAccessType(TWinInetFTPInternetOpenAccessType value) { ChangeLogin(AccessType_, value); }
    TWinInetFTPClientInternetOptionSet InternetOptions() const { return InternetOptions_; }
    /// Disconnects when `wFtpIo_From_Cache`, `wFtpIo_Offline` or `wFtpIo_Passive` changes.
    void SetInternetOptions(TWinInetFTPClientInternetOptionSet value);

    /// Throws `EAbort` in the system's offline mode.
    void Connect() override;
    void Disconnect() override;
    bool GetConnected() const override { return Session_ != nullptr; }

    platform::ErrorCode GetLastError() const { return LastError_; }
    /// "No error", the server's refusal as it came, or what the code means.
    std::string GetLastErrorText() const;

    /// A refusal of these three never throws.
    [[nodiscard]] bool SendCommand(const std::string& command);
    [[nodiscard]] bool CreateDirectory(const std::string& path);
    [[nodiscard]] bool PutFile(const std::string& localFile, const std::string& remoteFile);

    /// `PutFile` and these two always throw when the client is not connected.
    [[nodiscard]] bool RemoveDirectory(const std::string& path);
    [[nodiscard]] bool RenameFile(const std::string& existingFile, const std::string& newFile);

    [[nodiscard]] bool DeleteFile(const std::string& path);
    [[nodiscard]] bool GetFile(const std::string& remoteFile, const std::string& localFile, bool failIfExists);
    [[nodiscard]] bool SetCurrentDirectory(const std::string& path);
    /// Empty after a failure.
    std::string GetCurrentDirectory();
    /// The low 32 bits; 0 after a failure.
    std::int32_t GetFileSize(const std::string& path);

    /// 0 when an entry was found, else the error code. Folders are passed over unless `attr` has `faDirectory`.
    [[nodiscard]] platform::ErrorCode FindFirst(const std::string& path, int attr, TFtpclientSearchRec& record);
    [[nodiscard]] platform::ErrorCode FindNext(TFtpclientSearchRec& record);
    void FindClose(TFtpclientSearchRec& record) const;
    /// Asks for one file, or with `faDirectory` one folder, by its name and not through a listing. The result is as
    /// that of `FindFirst`.
    [[nodiscard]] platform::ErrorCode Probe(const std::string& path, int attr);

private:
    platform::FtpOptions SessionOptions();
    platform::FtpTransferType SessionTransferType() const;
    bool HasSession();
    void RequireSession();
    bool Record(platform::ErrorCode result);
    bool CheckError(platform::ErrorCode result);
    platform::ErrorCode FindMatchingFile(TFtpclientSearchRec& record);

    TWinInetFTPInternetOpenAccessType AccessType_ = wFtpAt_Preconfig;
    TWinInetFTPClientInternetOptionSet InternetOptions_ = 1 << wftpIo_No_cache_write;
    std::unique_ptr<platform::FtpSession> Session_;
    platform::ErrorCode LastError_ = platform::kNoError;
};

} // namespace quennet

#pragma once

#include "platform/Wait.h"
#include "receiver_link/common/LinkTypes.h"
#include "receiver_link/ftp/WinInetFTPClient.h"

namespace quennet {

struct TSearchRec {
    std::int32_t Time = 0;
    std::int64_t Size = 0;
    int Attr = 0;
    std::string Name;
};

/// The receiver's file system behind a server that runs ftpd-topfield. Paths are receiver paths, except the computer's
/// side of a copy. It reports nothing itself, and the client's exceptions pass through it.
class TToppyFTP {
public:
    explicit TToppyFTP(TWinInetFTPClient& client) : Client_(client) {}

    [[nodiscard]] bool OpenComms(const std::string& server, const std::string& user, const std::string& password,
                                 int port);
    platform::ErrorCode GetFTPOpenComms_ErrCode() const { return FTPOpenComms_ErrCode_; }
    /// Turns turbo mode off first.
    [[nodiscard]] bool CloseComms();

    [[nodiscard]] bool ResetToppy();
    [[nodiscard]] bool LoadNewFirmware(const std::string& fileName);
    /// Finds out how this server switches turbo mode, the first time. `TurboOn` has the outcome.
    void SetTurbo(bool value);
    bool TurboOn() const { return TurboOn_; }

    /// The only operation that does not count as activity.
    [[nodiscard]] bool KeepConnectionAlive();
    platform::Duration LastActivity() const { return LastActivity_; }

    [[nodiscard]] bool MkDir(const std::string& path);
    [[nodiscard]] bool RmDir(const std::string& path);
    [[nodiscard]] bool DeleteFile(const std::string& path);
    /// Exactly one side must be on the receiver. An empty destination name takes the source's.
    [[nodiscard]] bool CopyFile(const std::string& source, const std::string& dest);
    /// These two take the name as it stands, wildcards included, and also find what the server does not list.
    Presence FileExists(const std::string& path);
    Presence DirectoryExists(const std::string& path);

    /// 0 when an entry was found, else the error code. One search runs at a time.
    [[nodiscard]] platform::ErrorCode FindFirst(const std::string& path, int attr, TSearchRec& record);
    [[nodiscard]] platform::ErrorCode FindNext(TSearchRec& record);
    void FindClose();
    /// What a result of `FindFirst` says about the path that was searched for.
    Presence PresenceOf(platform::ErrorCode findResult, const std::string& path);

private:
    enum TTurboMethod { tm_Undetected, tm_None, tm_Folder, tm_Site };

    /// Every use of the client but the keep-alive goes through here.
    TWinInetFTPClient& UseClient();
    std::string ToFtpPath(const std::string& path) const;
    Presence LookUp(const std::string& path, int attr);
    platform::ErrorCode Deliver(platform::ErrorCode result, TSearchRec& record) const;
    void DetectTurboMethod();
    bool ProbeTurboFolder(const std::string& folder);

    TWinInetFTPClient& Client_;
    platform::ErrorCode FTPOpenComms_ErrCode_ = platform::kNoError;
    TFtpclientSearchRec ClientSearchRec_;
    platform::Duration LastActivity_{};
    bool TurboOn_ = false;
    TTurboMethod TurboMethod_ = tm_Undetected;
    /// The server's working folder as `FindFirst` last set it.
    std::optional<std::string> CurrentDir_;
};

} // namespace quennet

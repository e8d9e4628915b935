#pragma once

#include "platform/Log.h"
#include "platform/UsbDevices.h"
#include "platform/Wait.h"
#include "receiver_link/common/LinkTypes.h"
#include "receiver_link/common/Transport.h"

#include <QPointer>
#include <QTimer>

#include <functional>
#include <memory>

namespace quennet {

class FtpTransport;
class UsbTransport;

/// The one object through which the run reaches the receiver, over USB, over FTP or not at all (demo mode).
///
/// It tells what happens in lines of levels 1 (most severe) to 5 (most detailed). No exception of a transport gets past
/// it, except where noted. Most operations pump events.
class TToppyWrapper : public QObject {
public:
    using TNotifyEvent = std::function<void(TToppyWrapper&)>;

    explicit TToppyWrapper(QObject* owner = nullptr);
    /// Closes the connection without firing an event.
    ~TToppyWrapper() override;

    /// Fired after `ProgressMsg` was set to the level, ": ", `ProgressIdentifier` and the text.
    TNotifyEvent ShowProgressMsg;
    /// Fired after `HelpMsg` was set.
    TNotifyEvent ShowHelpMsg;
    /// Never fired: log lines go straight to `LogMemo`.
    TNotifyEvent ShowLogMsg;
    TNotifyEvent SendConnectedMsg;
    TNotifyEvent SendDisConnectedMsg;
    std::string ProgressMsg;
    std::string HelpMsg;

    QPointer<platform::Log> LogMemo;
    /// The highest levels that reach `ProgressMsg` and `LogMemo`.
    int ProgressReportFilter = 3;
    int LogFilter = 5;
    std::string ProgressIdentifier;
    /// Whether a copy to or from the receiver that `noOverwrite` skips counts as a success.
    bool NoOverWriteReturnsSuccess = false;
    /// Redirects #:\ProgramFiles to #:\TProgramFiles, and neither reboots nor loads firmware. `OpenToppy` sets it.
    bool TestMode = false;
    std::string UsbDevicesFolder = platform::kUsbDevicesFolder;

    void ReportProgress(int level, const std::string& text);
    std::string GetDllName(TDLL_Types dll);

    // The connection (My_ToppyWrap_Connection.cpp)

    /// An exception of the FTP client while it connects reaches the caller.
    [[nodiscard]] bool OpenToppy(TConnectionMode mode, bool testMode, const std::string& server,
                                 const std::string& user, const std::string& password, int port, TDLL_Types dll,
                                 int keepAliveSeconds);
    bool CloseConnection();
    TConnectionMode ConnectionMode() const { return ConnectionMode_; }
    TDLL_Types SuccessfulDll() const { return SuccessfulDll_; }
    /// The state as read back from the receiver.
    bool TurboMode() const { return TurboMode_; }
    void SetTurboMode(bool value);

    // Files and folders (My_ToppyWrap_Files.cpp)

    Presence DirectoryExists(const std::string& path);
    Presence FileExists(const std::string& path);
    [[nodiscard]] bool CreateDir(const std::string& path);
    [[nodiscard]] bool RemoveDir(const std::string& path);
    /// Copies in any direction. With wildcards these two try every file, and fail when any of them failed.
    [[nodiscard]] bool CopyFiles(const std::string& source, const std::string& destination, bool noOverwrite,
                                 bool noWildcardWarning);
    [[nodiscard]] bool DeleteFiles(const std::string& path, bool noWildcardWarning);

    // The receiver as a whole (My_ToppyWrap_Device.cpp)

    /// Over USB this ends the connection and starts the firmware loader from `programFolder`.
    [[nodiscard]] bool LoadFirmware(TConnectionMode mode, const std::string& firmwareFile, std::string programFolder);
    [[nodiscard]] bool RebootToppy();
    /// Free space that cannot be asked for counts as enough.
    [[nodiscard]] bool CheckHddSpace(int mBytes);

private:
    struct FtpLogin {
        std::string Server;
        std::string User;
        std::string Password;
        int Port;
    };

    struct WildcardRules {
        bool NoWildcardWarning;
        int WarningLevel;
        const char* ExceptionLine;
    };
    using FileAction = std::function<bool(const std::string& folder, const std::string& name)>;

    Transport& Link() const;
    void LogMsg(int level, const std::string& text);
    void ShowHelp(const std::string& text);
    void Fire(const TNotifyEvent& event);
    void DoConnected();
    void DoDisconnected();

    /// Gives what `operation` gives, or no answer after reporting `exceptionLine`.
    template <typename Operation>
    auto Guarded(const char* exceptionLine, Operation operation) -> std::optional<decltype(operation())>
    {
        try {
            return operation();
        } catch (const std::exception&) {
            ReportProgress(2, exceptionLine);
            return std::nullopt;
        }
    }

    bool OpenOverUsb(TDLL_Types dll);
    std::optional<TDLL_Types> ChooseVariant(TDLL_Types dll);
    bool TryVariant(TDLL_Types dll);
    bool OpenOverFtp(const FtpLogin& login, int keepAliveSeconds);
    bool InitAndOpen(const std::function<bool()>& createObjects, const std::function<bool()>& openConnection);
    bool CreateUSBObjects(TDLL_Types dll);
    bool CreateFTPObjects();
    bool OpenConnection(TDLL_Types dll);
    bool OpenConnection(const FtpLogin& login);
    bool CheckToppyDirectories();
    void KeepAliveTimer();

    std::string TranslatePath(const std::string& path) const;
    Presence FileExistsAnywhere(const std::string& path);
    std::optional<Transport::Names> FindFiles(const std::string& pattern);
    bool ForEachMatch(const std::string& pattern, const WildcardRules& rules, const FileAction& action);
    bool CopyOneFile(const std::string& source, std::string dest, bool noOverwrite, int level);
    bool CopyWithProgress(const std::string& source, const std::string& dest, bool noOverwrite, int level);
    void RemoveStump(const std::string& path);
    bool DeleteOneFile(const std::string& path);

    bool StartFirmwareLoader(const std::string& firmwareFile, const std::string& folder);

    TransferState Transfer_;
    std::unique_ptr<Transport> Demo_;
    std::unique_ptr<UsbTransport> Usb_;
    std::unique_ptr<FtpTransport> Ftp_;
    QTimer FtpKeepAliveTimer_;
    platform::Duration KeepAliveInterval_{};

    TConnectionMode ConnectionMode_ = cm_Demo;
    /// From a successful opening until `CloseConnection`; a link that drops does not clear it.
    bool Connected_ = false;
    bool CheckingDirectories_ = false;
    bool TurboMode_ = false;
    TDLL_Types SuccessfulDll_ = dll_Automatic;
    /// The halfway house of a copy from the receiver to the receiver.
    std::string TempFileName_;
};

} // namespace quennet

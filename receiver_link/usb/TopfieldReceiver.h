#pragma once

#include "platform/MessageSink.h"
#include "platform/Wait.h"
#include "receiver_link/common/LinkTypes.h"
#include "receiver_link/usb/tfdriver.h"

#include <QTimer>

#include <array>
#include <memory>
#include <mutex>
#include <span>
#include <stdexcept>
#include <vector>

namespace quennet {

/// Results of exchanges and searches, and the codes of `EPvrError`.
enum PvrCode : int {
    kPvrSuccess = 0,
    kPvrNoMatch = 2,
    kPvrNoFolder = 3,
    kPvrPathTooLong = 161,
    /// Plus a `PacketError`.
    kPvrBadReply = 0xF0000,
    kPvrNotSent = 0xF0004,
    kPvrAlreadyNotifying = 0xF00002,
    kPvrFolderRefused = 0xF00003,
    kPvrLibraryMissing = 0xF00004,
    kPvrNotConnected = 0xFFFFFF,
};

enum class PacketError { None = 0, CheckValue = 1, UnexpectedCommand = 3, NothingReceived = 4, Length = 5 };

class EPvrError : public std::runtime_error {
public:
    EPvrError(int errorCode, const std::string& message) : std::runtime_error(message), ErrorCode(errorCode) {}

    int ErrorCode;
};

struct ReplyPacket {
    PacketError Error = PacketError::None;
    std::uint32_t Command = 0;
    std::vector<std::uint8_t> Payload = {};
};

/// Checks a reply with the loaded driver's routines.
ReplyPacket ParsePacket(std::span<const std::uint8_t> received);
int MakeErrorCode(PacketError error);

using DirectoryEntry = std::array<std::uint8_t, 114>;

struct TTopfieldFileInfo {
    std::string Name;
    std::uint64_t Size = 0;
    int Attr = 0;
    /// In DOS form.
    std::int32_t Time = 0;
    int WeekDay = 0;
};

struct TFileSearchInfo {
    std::string Mask;
    std::string DirMask;
    int ExcludeAttr = -1;
};

/// The current match of a search. It owns the listing that the search walks.
struct TTopfieldSearchRec : TTopfieldFileInfo {
    TFileSearchInfo Search;
    std::vector<DirectoryEntry> Listing;
    std::size_t NextEntry = 0;
};

/// Names the driver library that the next `TTopfieldReceiver` loads.
void SetTFDllName(const std::string& name);

/// One receiver on USB, reached through the driver library. The library is shared by the whole program, so only one
/// of these exists at a time. All of its events are fired on the thread that created it.
class TTopfieldReceiver : public QObject {
public:
    using TNotifyEvent = std::function<void(TTopfieldReceiver&)>;

    /// Does not throw for a missing library: see `LibraryLoaded`.
    TTopfieldReceiver();
    ~TTopfieldReceiver() override;

    TNotifyEvent OnBeforeNotifyDevice;
    TNotifyEvent OnTryNotifyDevice;
    TNotifyEvent OnAfterNotifyDevice;
    TNotifyEvent OnDeviceRemoved;
    TNotifyEvent OnBeforeCopyFile;
    TNotifyEvent OnAfterCopyFile;
    TNotifyEvent OnCopyFileFailed;
    const std::string NameOfDLL;

    // The device (TopfieldReceiver.cpp)

    bool LibraryLoaded() const { return LibraryLoaded_; }
    bool Connected() const { return Connected_; }
    /// Connects to a receiver that is present, or begins to wait for one. Throws `EPvrError` without a library, and
    /// when it was called before.
    void StartNotify();
    /// Each repeated exchange is tried this many times more.
    std::uint8_t AttemptRetry() const { return AttemptRetry_; }
    void SetAttemptRetry(std::uint8_t value);
    bool GetVidPid(std::uint32_t& vid, std::uint32_t& pid);
    bool GetVersion(std::uint16_t& version);

    /// Starts a transfer between the computer and the receiver. When it has started, `OnAfterCopyFile` or
    /// `OnCopyFileFailed` is sure to follow. The running program is refused as a destination.
    [[nodiscard]] bool CopyFile(const std::string& source, const std::string& destination);
    std::uint16_t GetCopyPercent() const;

    // Single exchanges (TopfieldReceiver_Packets.cpp). Paths are in internal form; an int result is a `PvrCode`.

    [[nodiscard]] int HddDir(const std::string& dir, std::vector<DirectoryEntry>& list);
    [[nodiscard]] int HddCreateDir(const std::string& path);
    [[nodiscard]] int HddDelete(const std::string& path);
    [[nodiscard]] int HddSize(std::uint32_t& total, std::uint32_t& free);
    void Reboot();
    bool TurboMode() const { return TurboMode_; }
    /// While connected, the value is stored only when the receiver acknowledges it. Otherwise the next connect sends
    /// it.
    void SetTurboMode(bool value);

    // The file system (TopfieldReceiver_Files.cpp). A matching entry with an impossible date throws.

    [[nodiscard]] int FindFirst(const std::string& path, int attr, TTopfieldSearchRec& search);
    [[nodiscard]] int FindNext(TTopfieldSearchRec& search) const;
    void FindClose(TTopfieldSearchRec& search) const;
    /// What a result of `FindFirst` says about the path that was searched for.
    Presence PresenceOf(int findResult, const std::string& path);

    /// A path without wildcards is found only under its exact name. One that a listing may cut is unknown.
    Presence DirectoryExists(const std::string& path);
    Presence FileExists(const std::string& path);
    Presence GetFileInfo(const std::string& path, TTopfieldFileInfo& info);
    std::string GetCurrentDir();

    /// These two throw `EPvrError` for any refusal or failure.
    void CreateDir(const std::string& path);
    void RemoveDir(const std::string& path);
    [[nodiscard]] bool TryCreateDir(const std::string& path);
    [[nodiscard]] bool TryRemoveDir(const std::string& path);
    [[nodiscard]] bool DeleteFile(const std::string& path);
    [[nodiscard]] bool GetHddSpace(std::uint32_t& total, std::uint32_t& free);

private:
    using Lock = std::unique_lock<std::recursive_mutex>;

    struct Transfer {
        std::array<Lock, 4> Locks;
        std::uint16_t Percent;
        platform::Duration LastProgress;
    };

    void MainWndProc(const platform::Message& message);
    void WMDeviceChange(const platform::Message& message);
    void WMCommand(const platform::Message& message);
    void WMTimer();
    void SendCommand(std::uint32_t command);
    void Connect();
    void Disconnect();
    void StartPolling();
    void WatchTransfer();
    void EndTransfer(bool succeeded);
    void Fire(const TNotifyEvent& event);
    TfWindow Window() const;
    /// Tries until `attempt` succeeds, the tries are used up or the receiver is gone.
    bool Retry(const std::function<bool()>& attempt);

    int Exchange(TfCommand command, std::span<const std::uint8_t> payload);
    int FailureCode(int code) const;

    Presence FindEntry(const std::string& path, bool folder, TTopfieldFileInfo& info);
    Presence DirExistsRaw(const std::string& path);
    bool DirIsEmpty(const std::string& path);

    std::recursive_mutex ExchangeLock_;
    std::recursive_mutex FolderLock_;
    std::recursive_mutex DeleteLock_;
    std::recursive_mutex TransferLock_;

    platform::MessageSink Sink_;
    QTimer PollTimer_;
    QTimer WatchTimer_;

    bool LibraryLoaded_ = false;
    bool NotifyStarted_ = false;
    bool Connected_ = false;
    bool TurboMode_ = false;
    std::uint8_t AttemptRetry_ = 3;
    std::uint32_t DeviceVid_ = 0;
    std::uint32_t DevicePid_ = 0;
    std::uint16_t DeviceVersion_ = 0;
    std::string CurrentDir_ = "\\";

    std::optional<Transfer> Transferring_;
    /// The library has not yet reported the end of its transfer, though we may have given that transfer up.
    bool DriverBusy_ = false;
};

} // namespace quennet

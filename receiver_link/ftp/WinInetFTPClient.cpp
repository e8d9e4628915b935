/*
 * Runs FTP requests on a platform session that exists exactly while the client is connected.
 * Results go through `Record`, which only stores them, or through `CheckError`, which can also
 * throw; this choice decides which failures raise exceptions. A search fetches its whole listing
 * in `FindFirst` and then hands out entries from memory. Session options are read once, when
 * `Connect` opens the session.
 */
#include "receiver_link/ftp/WinInetFTPClient.h"

#include "platform/Files.h"
#include "receiver_link/common/LinkTypes.h"

namespace quennet {

using platform::ErrorCode;

TWinInetFTPClient::~TWinInetFTPClient()
{
    // Cleared first, so that closing the session cannot call a handler with a client that is being
    // destroyed.
    OnStatusChange = nullptr;
    Disconnect();
}

void TWinInetFTPClient::SetInternetOptions(TWinInetFTPClientInternetOptionSet value)
{
    // The bits that differ. The session took its passive setting when it was opened, so a change
    // needs a new one, which the caller must open with `Connect`.
    const auto changed = value ^ InternetOptions_;
    if (changed[wFtpIo_From_Cache] || changed[wFtpIo_Offline] || changed[wFtpIo_Passive])
        Disconnect();
    InternetOptions_ = value;
}

void TWinInetFTPClient::Connect()
{
    // An open session stays as it is, and so does the last error.
    if (GetConnected())
        return;
    if (platform::IsOffline())
        throw EAbort();
    // Kept local until it has opened, so a failed attempt leaves the client unconnected.
    auto session = std::make_unique<platform::FtpSession>();
    if (CheckError(session->Open(SessionOptions())))
        Session_ = std::move(session);
}

void TWinInetFTPClient::Disconnect()
{
    Session_.reset();
}

std::string TWinInetFTPClient::GetLastErrorText() const
{
    if (LastError_ == platform::kNoError)
        return "No error";
    // The server's own words are kept by the session, so after a disconnect only the general text
    // is left.
    return LastError_ == platform::kErrorServerRefused && Session_ ? Session_->LastRefusal()
                                                                   : platform::ErrorText(LastError_);
}

bool TWinInetFTPClient::SendCommand(const std::string& command)
{
    // A refusal is only recorded, so a caller can try a command that the server may not know, as
    // `DetectTurboMethod` does.
    return HasSession() && Record(Session_->SendCommand(command));
}

bool TWinInetFTPClient::CreateDirectory(const std::string& path)
{
    return HasSession() && Record(Session_->CreateFolder(path));
}

bool TWinInetFTPClient::PutFile(const std::string& localFile, const std::string& remoteFile)
{
    RequireSession();
    return Record(Session_->Upload(localFile, remoteFile, SessionTransferType()));
}

bool TWinInetFTPClient::RemoveDirectory(const std::string& path)
{
    RequireSession();
    return CheckError(Session_->RemoveFolder(path));
}

bool TWinInetFTPClient::RenameFile(const std::string& existingFile, const std::string& newFile)
{
    RequireSession();
    return CheckError(Session_->Rename(existingFile, newFile));
}

bool TWinInetFTPClient::DeleteFile(const std::string& path)
{
    return HasSession() && CheckError(Session_->DeleteFile(path));
}

bool TWinInetFTPClient::GetFile(const std::string& remoteFile, const std::string& localFile, bool failIfExists)
{
    if (!HasSession())
        return false;
    // Checked before the transfer, so an existing local file is left untouched.
    if (failIfExists && platform::FileExists(localFile))
        return CheckError(platform::kErrorFileExists);
    return CheckError(Session_->Download(remoteFile, localFile, SessionTransferType()));
}

bool TWinInetFTPClient::SetCurrentDirectory(const std::string& path)
{
    return CheckError(Session_ ? Session_->ChangeFolder(path) : platform::kErrorInvalidHandle);
}

std::string TWinInetFTPClient::GetCurrentDirectory()
{
    std::string folder;
    return HasSession() && CheckError(Session_->GetFolder(folder)) ? folder : "";
}

std::int32_t TWinInetFTPClient::GetFileSize(const std::string& path)
{
    std::uint64_t size = 0;
    // An empty file gives 0 too; `GetLastError` tells it from a failure.
    return HasSession() && CheckError(Session_->GetSize(path, size)) ? static_cast<std::int32_t>(size) : 0;
}

ErrorCode TWinInetFTPClient::FindFirst(const std::string& path, int attr, TFtpclientSearchRec& record)
{
    // The caller gets `kNotConnected`, while `GetLastError` gives `kErrorInvalidHandle`.
    if (!HasSession())
        return kNotConnected;
    FindClose(record);
    // With `attr` 0 this is `faDirectory`, and folders are passed over; with `faDirectory` it is
    // 0, and nothing is.
    record.ExcludeAttr = ~attr & faDirectory;

    std::vector<platform::FtpEntry> entries;
    if (!Record(Session_->List(path, entries)))
        return LastError_;
    record.FindHandle.emplace(entries.begin(), entries.end());
    // When nothing matches, the listing is closed at once. `FindClose` leaves `LastError_` alone,
    // so the reason still reaches the caller.
    if (!Record(FindMatchingFile(record)))
        FindClose(record);
    return LastError_;
}

ErrorCode TWinInetFTPClient::FindNext(TFtpclientSearchRec& record)
{
    if (!HasSession())
        return kNotConnected;
    // Sends no request. A used-up listing gives "no more files", a closed one "invalid handle".
    Record(record.FindHandle ? FindMatchingFile(record) : platform::kErrorInvalidHandle);
    return LastError_;
}

void TWinInetFTPClient::FindClose(TFtpclientSearchRec& record) const
{
    record.FindHandle.reset();
}

ErrorCode TWinInetFTPClient::Probe(const std::string& path, int attr)
{
    if (!HasSession())
        return kNotConnected;
    Record(attr & faDirectory ? Session_->ProbeFolder(path) : Session_->ProbeFile(path));
    return LastError_;
}

platform::FtpOptions TWinInetFTPClient::SessionOptions()
{
    platform::FtpOptions options;
    options.Server = ServerName();
    options.Port = static_cast<std::uint16_t>(ServerPort());
    options.User = UserName();
    options.Password = Password();
    options.Passive = InternetOptions_[wFtpIo_Passive];

    const auto setLimit = [](std::chrono::milliseconds& limit, int milliseconds) {
        // Zero or a negative value keeps the platform's own limit.
        if (milliseconds > 0)
            limit = std::chrono::milliseconds(milliseconds);
    };
    setLimit(options.ConnectLimit, ConnectTimeout);
    setLimit(options.SendLimit, SendTimeout);
    setLimit(options.ReceiveLimit, ReceiveTimeout);

    // The handler is looked up at each event, so it can be set or replaced after connecting.
    // `this` stays valid because the client owns the session.
    options.OnStatus = [this](platform::FtpStatus status) {
        if (OnStatusChange)
            OnStatusChange(*this, status);
    };
    return options;
}

platform::FtpTransferType TWinInetFTPClient::SessionTransferType() const
{
    return TransferType == wFtpTt_ASCII ? platform::FtpTransferType::Ascii : platform::FtpTransferType::Binary;
}

// Without a session it throws when `RaiseExceptionOnError` is set; otherwise it records
// `kErrorInvalidHandle` and gives false.
bool TWinInetFTPClient::HasSession()
{
    if (RaiseExceptionOnError)
        RequireSession();
    return Session_ || Record(platform::kErrorInvalidHandle);
}

void TWinInetFTPClient::RequireSession()
{
    if (!Session_)
        throw EFTPClientException("Not connected");
}

bool TWinInetFTPClient::Record(ErrorCode result)
{
    LastError_ = result;
    return result == platform::kNoError;
}

bool TWinInetFTPClient::CheckError(ErrorCode result)
{
    // Recorded first, because the exception takes its text from `LastError_`.
    if (!Record(result) && RaiseExceptionOnError)
        throw EFTPClientException(GetLastErrorText());
    return result == platform::kNoError;
}

// Needs an open `FindHandle`. Each entry looked at leaves the queue, so the next call goes on
// behind it. Without a match, the record keeps its former fields.
ErrorCode TWinInetFTPClient::FindMatchingFile(TFtpclientSearchRec& record)
{
    while (!record.FindHandle->empty()) {
        const platform::FtpEntry entry = std::move(record.FindHandle->front());
        record.FindHandle->pop_front();
        const int attr = entry.IsFolder ? faDirectory : 0;
        if ((attr & record.ExcludeAttr) == 0) {
            record.Time = entry.DosTime;
            record.Size = static_cast<std::int32_t>(entry.Size);
            record.Attr = attr;
            record.Name = entry.Name;
            return platform::kNoError;
        }
    }
    return platform::kErrorNoMoreFiles;
}

} // namespace quennet

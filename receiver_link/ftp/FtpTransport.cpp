/*
 * Carries out file operations over FTP by passing them to one `TToppyFTP`, which works on one
 * client. `CreateObjects` has to run first, since `FTPToppy()` throws without it. A copy runs to
 * its end inside `StartCopy`; `FinishCopy` then gives a download the date of its source.
 */
#include "receiver_link/ftp/FtpTransport.h"

#include "platform/Files.h"
#include "receiver_link/common/ToppyWrap_Utils.h"

namespace quennet {

void FtpTransport::CreateObjects()
{
    // Goes first because it holds a reference to the client that the next line destroys.
    FreeAndClear(FTPToppy_);
    FTPClient_ = std::make_unique<TWinInetFTPClient>();
    FTPToppy_ = std::make_unique<TToppyFTP>(*FTPClient_);
}

TToppyFTP& FtpTransport::FTPToppy() const
{
    if (!FTPToppy_)
        throw EFTPClientException("Not connected");
    return *FTPToppy_;
}

Presence FtpTransport::DirectoryExists(const std::string& path)
{
    return FTPToppy().DirectoryExists(path);
}

Presence FtpTransport::FileExists(const std::string& path)
{
    return FTPToppy().FileExists(path);
}

std::optional<Transport::Names> FtpTransport::FindFiles(const std::string& pattern)
{
    TToppyFTP& toppy = FTPToppy();
    Names names;
    TSearchRec record;
    platform::ErrorCode result = toppy.FindFirst(pattern, 0, record);
    for (; result == platform::kNoError; result = toppy.FindNext(record))
        names.push_back(record.Name);
    toppy.FindClose();
    // "No more files", or a folder known to be missing, gives the names found, maybe none. Any
    // other error drops even the names already collected, so a partial list does not pass for a
    // whole one.
    return toppy.PresenceOf(result, pattern) == Presence::Unknown ? std::nullopt : std::optional(names);
}

bool FtpTransport::CreateDir(const std::string& path)
{
    return FTPToppy().MkDir(path);
}

bool FtpTransport::RemoveDir(const std::string& path)
{
    return FTPToppy().RmDir(path);
}

bool FtpTransport::DeleteFile(const std::string& path)
{
    return FTPToppy().DeleteFile(path);
}

bool FtpTransport::StartCopy(const std::string& source, const std::string& dest)
{
    const bool copied = FTPToppy().CopyFile(source, dest);
    // Set after a failed copy as well, but not when `CopyFile` throws.
    Transfer_.TransferDone = true;
    return copied;
}

int FtpTransport::GetCopyProgress()
{
    return 100;
}

void FtpTransport::FinishCopy(const std::string& source, const std::string& dest)
{
    if (IsReceiverPath(source))
        PreserveSourceDate(source, dest);
    ClearReadOnly(dest);
}

bool FtpTransport::SetTurboMode(bool value)
{
    if (!FTPToppy_)
        return false;
    FTPToppy_->SetTurbo(value);
    // This is the state reached, not success: a switch off that worked gives false.
    return FTPToppy_->TurboOn();
}

bool FtpTransport::Reboot()
{
    return FTPToppy().ResetToppy();
}

std::optional<std::uint32_t> FtpTransport::FreeSpace()
{
    return std::nullopt;
}

bool FtpTransport::Close()
{
    return FTPToppy().CloseComms();
}

/// A failure leaves the date that the download gave the file.
void FtpTransport::PreserveSourceDate(const std::string& source, const std::string& dest)
{
    TFtpclientSearchRec record;
    platform::ErrorCode result = FTPClient_->FindFirst(source.substr(2), 0, record);
    // A name with wildcard characters can match other entries, so only the exact name ends the
    // search.
    while (result == platform::kNoError && record.Name != SplitPath(source).Name)
        result = FTPClient_->FindNext(record);
    if (result == platform::kNoError)
        platform::SetFileDate(dest, record.Time);
    FTPClient_->FindClose(record);
}

} // namespace quennet

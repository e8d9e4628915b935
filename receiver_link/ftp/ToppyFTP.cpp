/*
 * Turns receiver paths into FTP paths and runs copies, searches and turbo switching on a borrowed
 * client. `TurboOn_` and `TurboMethod_` feed `ToFtpPath`, so one receiver path can lead to two
 * server paths. Searches share `ClientSearchRec_` and `CurrentDir_`, and the existence checks are
 * searches too: one made in the middle of a listing ends that listing.
 */
#include "receiver_link/ftp/ToppyFTP.h"

#include "platform/Text.h"
#include "receiver_link/common/ToppyWrap_Utils.h"

#include <QScopeGuard>

namespace quennet {
namespace {

using platform::ErrorCode;
using platform::kNoError;

} // namespace

bool TToppyFTP::OpenComms(const std::string& server, const std::string& user, const std::string& password, int port)
{
    // What was learned about the last connection's turbo mode and working folder need not hold for
    // this one.
    TurboOn_ = false;
    TurboMethod_ = tm_Undetected;
    CurrentDir_.reset();

    Client_.SetServerName(server);
    Client_.SetUserName(user);
    Client_.SetPassword(password);
    Client_.SetServerPort(port);
    Client_.Connect();
    // Copied at once, because later requests overwrite the client's last error. When `Connect`
    // throws, the code of the attempt before stays.
    FTPOpenComms_ErrCode_ = Client_.GetLastError();
    return UseClient().GetConnected();
}

bool TToppyFTP::CloseComms()
{
    // Needs the session, so it comes before the disconnect. It stands outside the `try`, so its
    // exceptions reach the caller.
    if (TurboOn_)
        SetTurbo(false);
    try {
        UseClient().Disconnect();
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

bool TToppyFTP::ResetToppy()
{
    return UseClient().SendCommand("SITE REBOOT");
}

bool TToppyFTP::LoadNewFirmware(const std::string& fileName)
{
    // The destination has no file name, so `CopyFile` adds the source's: "fw.tfd" goes to
    // "#:\firmware\fw.tfd".
    return CopyFile(fileName, "#:\\firmware\\");
}

void TToppyFTP::SetTurbo(bool value)
{
    // Switching can move the server to another folder, so the next search must set its folder
    // again.
    CurrentDir_.reset();
    if (TurboMethod_ == tm_Undetected)
        DetectTurboMethod();

    if (TurboMethod_ == tm_Site) {
        // A refused "OFF" leaves `TurboOn_` true, as the mode has not changed. With `tm_None`
        // neither branch runs and it stays false.
        TurboOn_ = value ? Client_.SendCommand("SITE TURBO ON") : !Client_.SendCommand("SITE TURBO OFF");
    } else if (TurboMethod_ == tm_Folder) {
        TurboOn_ = value;
        // Asking for any file moves the server out of /turbo, which is what ends its turbo mode.
        if (!value)
            FileExists("#:\\dummy.txt");
    }
}

bool TToppyFTP::KeepConnectionAlive()
{
    // Goes to `Client_` directly, so `LastActivity_` keeps the time of the last real operation. A
    // restart offset of 0 lets the next transfer begin at the start of its file.
    return Client_.SendCommand("REST 0");
}

bool TToppyFTP::MkDir(const std::string& path)
{
    return UseClient().CreateDirectory(ToFtpPath(StripTrailingDelimiter(path)));
}

bool TToppyFTP::RmDir(const std::string& path)
{
    return UseClient().RemoveDirectory(ToFtpPath(StripTrailingDelimiter(path)));
}

bool TToppyFTP::DeleteFile(const std::string& path)
{
    // Some servers would drop a closing separator, and delete a file where a folder was named.
    return !SplitPath(path).Name.empty() && UseClient().DeleteFile(ToFtpPath(path));
}

bool TToppyFTP::CopyFile(const std::string& source, const std::string& dest)
{
    TWinInetFTPClient& client = UseClient();
    const bool upload = dest.starts_with('#');
    // Two receiver paths or two local ones are turned down without a request.
    if (upload == source.starts_with('#'))
        return false;
    // For example, "#:\DataFiles\a.rec" copied to "C:\rec\" becomes "C:\rec\a.rec". A local file
    // of that name does not stop the download.
    const std::string target = SplitPath(dest).Name.empty() ? dest + SplitPath(source).Name : dest;
    return upload ? client.PutFile(source, ToFtpPath(target)) : client.GetFile(ToFtpPath(source), target, false);
}

Presence TToppyFTP::FileExists(const std::string& path)
{
    return SplitPath(path).Name.empty() ? Presence::Missing : LookUp(path, 0);
}

Presence TToppyFTP::DirectoryExists(const std::string& path)
{
    const std::string folder = StripTrailingDelimiter(path);
    // The root is in no folder's listing, so it counts as found without a request. This also ends
    // the climb that `PresenceOf` makes from folder to folder.
    return folder == kReceiverRoot ? Presence::Found : LookUp(folder, faDirectory);
}

ErrorCode TToppyFTP::FindFirst(const std::string& path, int attr, TSearchRec& record)
{
    TWinInetFTPClient& client = UseClient();
    const auto [folder, name] = SplitPath(path);
    if (!folder.starts_with(kReceiverRoot))
        throw std::logic_error("FindFirst('" + path + "') should contain #:\\ (ToppyFTP, line 362)");

    const std::string ftpFolder = ToFtpPath(StripTrailingDelimiter(folder));
    if (ftpFolder != CurrentDir_) {
        // Forgotten before the request, so that a refusal or an exception does not leave a folder
        // here that the server may not be in.
        CurrentDir_.reset();
        if (!client.SetCurrentDirectory(ftpFolder))
            return Deliver(client.GetLastError(), record);
        CurrentDir_ = ftpFolder;
    }

    const TWinInetFTPClientInternetOptionSet options = client.InternetOptions();
    // Puts the options back even when the search throws. Changing `wftpIo_Reload` alone does not
    // disconnect the client.
    const auto restore = qScopeGuard([&] { client.SetInternetOptions(options); });
    client.SetInternetOptions(TWinInetFTPClientInternetOptionSet(options).set(wftpIo_Reload));
    return Deliver(client.FindFirst(name, attr, ClientSearchRec_), record);
}

ErrorCode TToppyFTP::FindNext(TSearchRec& record)
{
    return Deliver(UseClient().FindNext(ClientSearchRec_), record);
}

void TToppyFTP::FindClose()
{
    UseClient().FindClose(ClientSearchRec_);
}

// May start searches of its own, so an open listing is lost. If "#:\a\b\c" gives "path not found",
// it looks up "#:\a\b"; if that gives the same, "#:\a". Once "#:\a" proves missing, so are the two
// below it.
Presence TToppyFTP::PresenceOf(ErrorCode findResult, const std::string& path)
{
    if (findResult == kNoError)
        return Presence::Found;
    if (findResult == platform::kErrorNoMoreFiles)
        return Presence::Missing;
    // Servers say the same of a folder that we may not enter; the folder above knows whether it is there.
    const bool refused = findResult == platform::kErrorPathNotFound;
    return refused && DirectoryExists(SplitPath(path).Folder) == Presence::Missing ? Presence::Missing
                                                                                   : Presence::Unknown;
}

TWinInetFTPClient& TToppyFTP::UseClient()
{
    // Taken before the operation runs, so a long copy counts from its start.
    LastActivity_ = platform::Now();
    return Client_;
}

std::string TToppyFTP::ToFtpPath(const std::string& path) const
{
    // "#:\DataFiles\a.rec" becomes "/DataFiles/a.rec", or "/turbo/DataFiles/a.rec" while turbo
    // mode by folder is on.
    const std::string ftpPath = platform::ReplaceAll(IsReceiverPath(path) ? path.substr(2) : path, '\\', '/');
    return TurboOn_ && TurboMethod_ == tm_Folder ? "/turbo" + ftpPath : ftpPath;
}

/// `attr` is `faDirectory` for a folder and 0 for a file.
Presence TToppyFTP::LookUp(const std::string& path, int attr)
{
    TSearchRec record;
    // Asks for folders even when a file is wanted, so that a folder of that name is seen and
    // settles the answer as missing.
    ErrorCode result = FindFirst(path, faDirectory, record);
    while (result == kNoError && record.Name != SplitPath(path).Name)
        result = FindNext(record);
    FindClose();
    if (result == kNoError)
        return record.Attr == attr ? Presence::Found : Presence::Missing;

    // Servers leave out names that begin with a dot, cut long listings short, and list what they cannot read as empty.
    if (result == platform::kErrorNoMoreFiles || result == platform::kErrorInvalidResponse) {
        // A probe that finds nothing does not replace the listing's result: an ended listing still
        // means missing, and an unreadable one stays unknown.
        if (const ErrorCode answer = Client_.Probe(ToFtpPath(path), attr); answer != platform::kErrorNoMoreFiles)
            result = answer;
    }
    return PresenceOf(result, path);
}

ErrorCode TToppyFTP::Deliver(ErrorCode result, TSearchRec& record) const
{
    const TFtpclientSearchRec& found = ClientSearchRec_;
    // Blanked on an error, so that no entry of an earlier step is taken for a new one.
    record = result == kNoError ? TSearchRec{found.Time, found.Size, found.Attr, found.Name} : TSearchRec{};
    return result;
}

void TToppyFTP::DetectTurboMethod()
{
    // Must be false while probing, or `ToFtpPath` could put "/turbo" before the probed paths.
    TurboOn_ = false;
    TurboMethod_ = Client_.SendCommand("SITE TURBO OFF") ? tm_Site : tm_None;
    // The first probe also gives false when it found the method but could not confirm the way back
    // out of /turbo. The second then tries that again, and `tm_Folder` stays.
    if (TurboMethod_ == tm_None && !ProbeTurboFolder("\\ProgramFiles"))
        ProbeTurboFolder("\\DataFiles");
}

bool TToppyFTP::ProbeTurboFolder(const std::string& folder)
{
    // The method counts as present only if a folder shows both at its own place and below /turbo,
    // as "\DataFiles" and "\turbo\DataFiles". An unknown answer counts as no.
    if (DirectoryExists("#:" + folder) != Presence::Found || DirectoryExists("#:\\turbo" + folder) != Presence::Found)
        return false;
    TurboMethod_ = tm_Folder;
    // Asking once more moves the server out of /turbo and back to the root.
    return DirectoryExists("#:" + folder) == Presence::Found;
}

} // namespace quennet

#include "receiver_link/facade/My_ToppyWrap.h"

#include "receiver_link/common/ToppyWrap_Utils.h"
#include "receiver_link/ftp/FtpTransport.h"
#include "receiver_link/usb/CountUSBToppiesU.h"
#include "receiver_link/usb/UsbTransport.h"

#include <QScopedValueRollback>

namespace quennet {
namespace {

constexpr std::chrono::seconds kUsbConnectLimit(3);

struct Explanation {
    std::string Text;
    std::string Hint;
};

Explanation ExplainFTPError(platform::ErrorCode code)
{
    const std::string text = std::to_string(code) + ": " + platform::ErrorText(code);
    switch (code) {
    case platform::kErrorNameNotResolved:
        return {text, "Check Server name"};
    case platform::kErrorIncorrectUserName:
    case platform::kErrorIncorrectPassword:
    case platform::kErrorLoginFailure:
        return {text, "Check Username and/or password"};
    case platform::kErrorCannotConnect:
    case platform::kErrorConnectionReset:
        return {text, "Check Server connection, IP address and port number"};
    default:
        return {text, ""};
    }
}

} // namespace

bool TToppyWrapper::OpenToppy(TConnectionMode mode, bool testMode, const std::string& server, const std::string& user,
                              const std::string& password, int port, TDLL_Types dll, int keepAliveSeconds)
{
    if (mode == cm_Demo)
        return true;
    if (mode != cm_USB && mode != cm_FTP) {
        ReportProgress(1, "Invalid Mode setting whe opening Toppy connection");
        return false;
    }

    Connected_ = false;
    ConnectionMode_ = mode;
    TestMode = testMode;
    FtpKeepAliveTimer_.stop();
    return mode == cm_USB ? OpenOverUsb(dll) : OpenOverFtp({server, user, password, port}, keepAliveSeconds);
}

bool TToppyWrapper::CloseConnection()
{
    ReportProgress(3, "Closing Toppy connection");
    if (!std::exchange(Connected_, false))
        return true;

    const auto closed = Guarded("Error: Close connection exception failure", [&] { return Link().Close(); });
    if (closed == true)
        Fire(SendDisConnectedMsg);
    else if (closed == false)
        ReportProgress(2, "Error: Problem closing FTPToppy");
    return closed.value_or(false);
}

void TToppyWrapper::SetTurboMode(bool value)
{
    ReportProgress(3, value ? "Setting Turbo mode on" : "Setting Turbo mode off");
    TurboMode_ = Link().SetTurboMode(value);
}

bool TToppyWrapper::OpenOverUsb(TDLL_Types dll)
{
    const std::optional<TDLL_Types> first = ChooseVariant(dll);
    if (!first)
        return false;

    bool open = TryVariant(*first);
    for (const TDLL_Types variant : {dll_XP, dll_Vista, dll_WinUSB}) {
        if (!open && variant != first) {
            CloseConnection();
            open = TryVariant(variant);
        }
    }
    if (!open) {
        CloseConnection();
        ReportProgress(2, "Failed to establish USB connection to Toppy using any of the drivers");
        return false;
    }

    ReportProgress(3, "USB connection to Toppy established");
    if (CheckToppyDirectories())
        return true;
    ReportProgress(2, "Error: Unable to get directory info from Toppy");
    CloseConnection();
    return false;
}

/// The variant to try first; none when there is no telling which receiver is meant.
std::optional<TDLL_Types> TToppyWrapper::ChooseVariant(TDLL_Types dll)
{
    const TDLL_Types preferred = dll == dll_Automatic ? dll_XP : dll;
    const auto counts = CountUSBToppies(UsbDevicesFolder);
    if (!counts)
        return preferred;

    ReportProgress(5, "Connection results: " + std::to_string(counts->TfBulk) + " \\ " +
                          std::to_string(counts->LibUsb) + " \\ " + std::to_string(counts->WinUsb));
    const int total = counts->TfBulk + counts->LibUsb + counts->WinUsb;
    if (total > 1) {
        ReportProgress(2, "Multiple Toppy connections found - this application will only work with one at a time");
        ShowHelp("Disconnect the Toppies you do not wish to use with this application");
        return std::nullopt;
    }
    if (total == 0)
        ReportProgress(4, "No Toppy connections found - will try each dll in turn");
    return counts->WinUsb ? dll_WinUSB : counts->LibUsb ? dll_Vista : preferred;
}

bool TToppyWrapper::TryVariant(TDLL_Types dll)
{
    const bool open = InitAndOpen([&] { return CreateUSBObjects(dll); }, [&] { return OpenConnection(dll); });
    if (open)
        SuccessfulDll_ = dll;
    else
        ReportProgress(4, "Failed to connect using " + GetDllName(dll));
    return open;
}

bool TToppyWrapper::OpenOverFtp(const FtpLogin& login, int keepAliveSeconds)
{
    bool created = false;
    if (!InitAndOpen([&] { return created = CreateFTPObjects(); }, [&] { return OpenConnection(login); })) {
        if (!created)
            return false;
        CloseConnection();
        const Explanation explanation = ExplainFTPError(Ftp_->FTPToppy().GetFTPOpenComms_ErrCode());
        ReportProgress(3, "Error code: " + explanation.Text);
        if (!explanation.Hint.empty())
            ReportProgress(3, explanation.Hint);
        return false;
    }

    KeepAliveInterval_ = std::chrono::seconds(keepAliveSeconds);
    if (keepAliveSeconds > 0)
        platform::StartTimer(FtpKeepAliveTimer_, KeepAliveInterval_);
    if (!CheckToppyDirectories()) {
        CloseConnection();
        return false;
    }
    DoConnected();
    return true;
}

bool TToppyWrapper::InitAndOpen(const std::function<bool()>& createObjects, const std::function<bool()>& openConnection)
{
    if (!createObjects()) {
        ReportProgress(2, "Error: Drivers/Objects failed to initialise correctly");
        return false;
    }
    ReportProgress(4, "Drivers/Objects initialised correctly");

    platform::ProcessMessages();
    const bool open = openConnection();
    platform::ProcessMessages();
    // Should the folder not come about, the first copy into it says so.
    if (open && TestMode && DirectoryExists("#:\\TProgramFiles") != Presence::Found)
        std::ignore = CreateDir("#:\\TProgramFiles");
    return open;
}

bool TToppyWrapper::CreateUSBObjects(TDLL_Types dll)
{
    SetTFDllName(GetDllName(dll));
    FreeAndClear(Usb_->Receiver);
    auto created = Guarded("Error: USB Create exception failure", [] { return std::make_unique<TTopfieldReceiver>(); });
    if (!created)
        return false;
    TTopfieldReceiver& receiver = **created;
    if (!receiver.LibraryLoaded()) {
        ReportProgress(2, "Error: Cannot find " + receiver.NameOfDLL + " file");
        return false;
    }

    receiver.OnBeforeNotifyDevice = [this](auto&) { ReportProgress(4, "Trying to detect Topfield device..."); };
    receiver.OnTryNotifyDevice = [this](auto&) { ReportProgress(4, "Waiting for Topfield device..."); };
    receiver.OnAfterNotifyDevice = [this](auto&) {
        ReportProgress(4, "Topfield device found. Ready to proceed.");
        DoConnected();
    };
    receiver.OnDeviceRemoved = [this](auto&) {
        DoDisconnected();
        ReportProgress(4, "Lost connection to Topfield device.");
    };
    receiver.OnAfterCopyFile = [this](auto&) { Transfer_.TransferDone = true; };
    receiver.OnCopyFileFailed = [this](auto&) { Transfer_ = {.TransferDone = true, .TransferFailed = true}; };
    Usb_->Receiver = std::move(*created);
    return true;
}

bool TToppyWrapper::CreateFTPObjects()
{
    ReportProgress(3, "Attempting to create FPT objects");
    const auto create = [&] {
        Ftp_->CreateObjects();
        return true;
    };
    return Guarded("Error: FTP Create exception failure", create).has_value();
}

bool TToppyWrapper::OpenConnection(TDLL_Types dll)
{
    ReportProgress(3, "Attempting to open USB connection using " + GetDllName(dll));
    Delay(0.6);
    const auto connected = Guarded("Error: Open Connection exception failure", [&] {
        Usb_->Receiver->StartNotify();
        return platform::WaitUntil([&] { return Usb_->Receiver->Connected(); }, kUsbConnectLimit);
    });
    if (connected == false) {
        FreeAndClear(Usb_->Receiver);
        ReportProgress(2, "Error: Unable to connect to receiver. Timeout reached.");
    }
    Connected_ = connected.value_or(false);
    return Connected_;
}

bool TToppyWrapper::OpenConnection(const FtpLogin& login)
{
    ReportProgress(3, "Trying to open FTP connection to server: '" + login.Server + "', User: '" + login.User +
                          "', and port " + std::to_string(login.Port));
    ShowHelp("Attempts will continue for 15-20 seconds if necessary");
    Connected_ = Ftp_->FTPToppy().OpenComms(login.Server, login.User, login.Password, login.Port);
    if (Connected_)
        ReportProgress(3, "Successfully logged onto server");
    else
        ReportProgress(2, "Error: Failed to log onto server");
    return Connected_;
}

bool TToppyWrapper::CheckToppyDirectories()
{
    const QScopedValueRollback checking(CheckingDirectories_, true);
    ReportProgress(4, "Checking visibility of directories on the Toppy");
    if (DirectoryExists("#:\\ProgramFiles\\") == Presence::Found ||
        DirectoryExists("#:\\DataFiles\\") == Presence::Found) {
        ReportProgress(4, "Top level directory found");
        return true;
    }
    ReportProgress(2, "Error: Unable to detect Toppy directories");
    if (ConnectionMode_ == cm_FTP)
        ShowHelp("Please check that Toppy is switched On and connected to your server");
    return false;
}

/// The timer fires once for each start, so ticks never overlap and a dropped link is reported once.
void TToppyWrapper::KeepAliveTimer()
{
    if (!Connected_)
        return;
    TToppyFTP& toppy = Ftp_->FTPToppy();
    if (platform::Now() - toppy.LastActivity() >= KeepAliveInterval_) {
        if (!toppy.KeepConnectionAlive()) {
            Fire(SendDisConnectedMsg);
            ReportProgress(2, "FTP connection has dropped out");
            return;
        }
        ReportProgress(5, "Sent FTP KeepAlive message");
    }
    platform::StartTimer(FtpKeepAliveTimer_, KeepAliveInterval_);
}

} // namespace quennet

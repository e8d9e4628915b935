#include "receiver_link/facade/My_ToppyWrap.h"

#include "platform/Files.h"
#include "platform/Paths.h"
#include "receiver_link/common/ToppyWrap_Utils.h"
#include "receiver_link/ftp/FtpTransport.h"

namespace quennet {
namespace {

constexpr const char* kFirmwareFailure = "Error: Firmware download failure";
constexpr std::int64_t kMegabyte = 1048576;

} // namespace

bool TToppyWrapper::LoadFirmware(TConnectionMode mode, const std::string& firmwareFile, std::string programFolder)
{
    ReportProgress(3, "Loading new firmware using TFDN_Down or ftpd-topfield firmware update mechanisms");
    if (mode == cm_USB) {
        // The loader needs the device to itself.
        CloseConnection();
        Delay(1);
        while (programFolder.size() > 3 && !platform::NameOf(programFolder).empty())
            programFolder.pop_back();
        const bool handedOver = TestMode || StartFirmwareLoader(firmwareFile, programFolder);
        Delay(3);
        return handedOver;
    }
    if (mode == cm_FTP) {
        ReportProgress(3, "Firmware download initiated");
        const auto uploaded =
            Guarded(kFirmwareFailure, [&] { return TestMode || Ftp_->FTPToppy().LoadNewFirmware(firmwareFile); });
        if (uploaded == false)
            ReportProgress(2, "Error: Firmware download to server failure");
        return uploaded.value_or(false);
    }
    return true;
}

bool TToppyWrapper::RebootToppy()
{
    ReportProgress(3, "Rebooting Toppy");
    try {
        const bool told = TestMode || Link().Reboot();
        Delay(1);
        return told;
    } catch (const std::exception&) {
        return false;
    }
}

bool TToppyWrapper::CheckHddSpace(int mBytes)
{
    ReportProgress(3, "Checking HDD spare capacity - at least " + std::to_string(mBytes) + " MByte");
    const auto free = Link().FreeSpace();
    const bool enough = !free || mBytes * kMegabyte <= *free;
    ReportProgress(3, enough ? "Required space available" : "Required space not available");
    return enough;
}

bool TToppyWrapper::StartFirmwareLoader(const std::string& firmwareFile, const std::string& folder)
{
    const std::string loader = folder + "TFDN_USB.exe";
    if (!platform::FileExists(loader)) {
        ReportProgress(2, "Error: Unable to locate TFDN_USB.exe");
        return false;
    }

    std::string result;
    if (const auto firmware = platform::ToHostPath(firmwareFile))
        ShellOpen(loader, {firmware->native()}, folder, result);
    if (result != "OK") {
        ReportProgress(2, kFirmwareFailure);
        return false;
    }
    ReportProgress(3, "Starting 'TFDN_USB.exe' with selected firmware file");
    return true;
}

} // namespace quennet

#pragma once

#include "platform/Paths.h"
#include "receiver_link/facade/My_ToppyWrap.h"
#include "tests/support/Servers.h"

namespace quennet::test {

/// A facade that logs everything, a package folder that is the current one, and a receiver to connect it to.
struct FacadeFixture {
    FacadeFixture()
    {
        EXPECT_TRUE(platform::SetCurrentFolder(Package.Dir));
        Toppy.LogMemo = &Log;
        Toppy.NoOverWriteReturnsSuccess = true;
        Toppy.UsbDevicesFolder = Package.Dir + "devices\\";
    }

    bool OpenUsb(bool testMode = false) { return Toppy.OpenToppy(cm_USB, testMode, "", "", "", 0, dll_Automatic, 0); }

    bool ConnectOverUsb(bool testMode = false)
    {
        Package.Copy(SIMULATOR_FOLDER "/XP.DLL", "XP.DLL");
        return OpenUsb(testMode);
    }

    bool ConnectOverFtp(const std::string& turbo = "none", int keepAliveSeconds = 0)
    {
        Server.emplace(Receiver.Disk, turbo);
        return Toppy.OpenToppy(cm_FTP, false, kLoopback, FtpServer::kUser, FtpServer::kPassword, Server->Port,
                               dll_Automatic, keepAliveSeconds);
    }

    /// The log's lines since the last call.
    Lines TakeLog()
    {
        const Lines& all = Log.Lines();
        return {all.begin() + std::exchange(Taken, std::ssize(all)), all.end()};
    }

    Folder Package{"C# tools"};
    SimulatedReceiver Receiver;
    std::optional<FtpServer> Server;
    platform::Log Log;
    TToppyWrapper Toppy;
    std::ptrdiff_t Taken = 0;
};

} // namespace quennet::test

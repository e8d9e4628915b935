/*
 * Opens the connection to the Toppy and keeps asking the user for other settings until that works.
 * Each attempt reads the connection screen afresh and leaves its result in RunState, where the
 * screen finds it when it picks its help text.
 */
#include "installation/window/ConnectLoop.h"

#include "installation/window/ConnectionScreen.h"
#include "platform/Paths.h"
#include "platform/Wait.h"
#include "receiver_link/facade/My_ToppyWrap.h"

namespace quennet {
namespace {

constexpr int kKeepAliveSeconds = 30;
constexpr int kStandardFtpPort = 21;

bool TryToConnect(RunState& state, const ConnectionScreen& screen, TToppyWrapper& toppy)
{
    const ConnectionSettings settings = screen.Values();
    // Set again at each attempt, so that a change from FTP to USB on the screen takes effect at
    // the next try.
    if (state.CommsMode != cm_Demo)
        state.CommsMode = settings.UseFtp ? cm_FTP : cm_USB;
    try {
        state.Connected = toppy.OpenToppy(state.CommsMode, state.TestMode, screen.ServerAddress(), settings.UserName,
                                          settings.Password, screen.ServerPort().value_or(kStandardFtpPort),
                                          dll_Automatic, kKeepAliveSeconds);
    } catch (const std::exception&) {
        // An exception counts as a plain failure, so the loop below shows the screen again.
        state.Connected = false;
    }
    state.CommsFailed = !state.Connected;
    return state.Connected;
}

} // namespace

void ConnectToToppy(RunState& state, Feedback& feedback, ConnectionScreen& screen, TToppyWrapper& toppy,
                    const std::function<void()>& writeIni)
{
    const auto configureComms = [&] {
        screen.ShowCommsScreen();
        writeIni();
    };

    feedback.Report(1, "");
    // NoConfigScreens holds back this first showing only; after a failed attempt the screen
    // appears regardless.
    if (!state.NoConfigScreens && !state.IniFound)
        configureComms();
    platform::ProcessMessages();
    feedback.Report(0, "Trying to establish communication with Toppy");
    if (!platform::SetCurrentFolder(state.MainDir))
        feedback.Report(2, "IO failure changing current directory to " + state.MainDir);

    while (!TryToConnect(state, screen, toppy)) {
        feedback.Report(1, "");
        configureComms();
        feedback.Report(0, "Re-trying to establish communication with Toppy");
        feedback.ShowHelpLine("");
    }

    feedback.Report(0, "Successfully connected to Toppy");
    feedback.ShowHelpLine("");
    toppy.SetTurboMode(state.TurboRequested);
    // Asks the wrapper for the mode it is really in, so the messages do not rest on what the
    // script requested.
    if (toppy.TurboMode()) {
        feedback.Report(3, "Using Toppy in Turbo mode to speed operations");
        feedback.ShowHelpLine("The remote control will not operate correctly and timed recordings may not start");
    }
}

} // namespace quennet

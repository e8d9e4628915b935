#pragma once

#include "installation/window/ConnectionScreen.h"
#include "installation/window/Controls.h"
#include "installation/window/FunctionKeys.h"
#include "installation/window/MessageDisplay.h"
#include "installation/window/Questions.h"
#include "installation/window/Splash.h"
#include "installation/window/WindowAppearance.h"
#include "platform/Http.h"
#include "platform/Zip.h"
#include "receiver_link/facade/My_ToppyWrap.h"

namespace quennet {

/// How the program was started.
struct Launch {
    /// Without the program's own name.
    std::vector<std::string> Arguments;
    /// In drive form, with a closing "\".
    std::string ProgramFolder;
    Defaults ShippedDefaults;
};

/// The program's only window. It owns the pieces of the installation run, wires them together and calls them in turn.
///
/// The whole run takes place inside one call that is queued when the window is first shown; its waits keep the window
/// alive. The window can be closed once the run is wrapped up. Before that, closing asks whether to abort.
class TMainForm final : public QWidget {
public:
    explicit TMainForm(Launch launch);
    ~TMainForm() override;

    /// Fired after a confirmed abort, when the run has been broken off and the log saved.
    std::function<void()> OnAborted;

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void FormCreate();

    void DoInstall();
    void RunScript();
    void StartUp();
    void ReadScript(const std::string& name);
    void ReadExtraScript();
    bool Compile();
    void CompileAndRun();
    void DoActions();
    void WrapUp();
    void ShowResult();

    WindowPlacement ReadIni();
    void WriteIni();
    void SaveLog();

    bool ShutDown();
    void DoAbort();
    void AbortInstall();
    void DoWrapUp();
    void ReleaseToppyWrapper();

    Launch Launch_;
    RunState State_;
    platform::Log Log_;
    SettingsFile SettingsFile_;

    Controls Controls_{*this};
    MessageDisplay Messages_{State_, Controls_, Log_};
    Splash Splash_{Controls_};
    WindowAppearance Appearance_{Controls_, Splash_};
    Questions Questions_{State_, Controls_, Messages_, Splash_};
    ConnectionScreen ConnectionScreen_{State_, Controls_, Messages_};
    FunctionKeys Keys_{Controls_, Messages_, Log_};

    platform::TIEHTTP IEHTTP1_;
    platform::TZipMaster ZipMaster1_;
    std::unique_ptr<TToppyWrapper> ToppyWrapper_ = std::make_unique<TToppyWrapper>();

    bool InstallStarted_ = false;
    bool AbortDone_ = false;
};

} // namespace quennet

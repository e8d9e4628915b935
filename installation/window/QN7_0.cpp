#include "installation/window/QN7_0.h"

#include "installation/run/CommandLine.h"
#include "installation/run/LogFile.h"
#include "installation/script/CleanUp.h"
#include "installation/script/ScriptCompiler.h"
#include "installation/script/ScriptInterpreter.h"
#include "installation/script/ScriptReader.h"
#include "installation/window/ConnectLoop.h"
#include "installation/window/ExtraScriptScreen.h"
#include "installation/window/Layout.h"
#include "installation/window/ResultText.h"
#include "platform/MessageSink.h"
#include "platform/Paths.h"

#include <QCloseEvent>

namespace quennet {

TMainForm::TMainForm(Launch launch)
    : Launch_(std::move(launch)), SettingsFile_(Launch_.ProgramFolder, Launch_.ShippedDefaults)
{
    FormCreate();
}

TMainForm::~TMainForm()
{
    platform::SetExceptionHandler(nullptr);
}

void TMainForm::FormCreate()
{
    setObjectName("MainForm");
    setWindowTitle("QUENNET V7 RC2");
    resize(688, 455);
    State_.LogDir = Launch_.ProgramFolder;
    ConnectionScreen_.SetValues(ConnectionSettings::BuiltIn(Launch_.ShippedDefaults));
    BeginLog(Log_, Controls_.Title->text().toStdString());

    TToppyWrapper& toppy = *ToppyWrapper_;
    toppy.ProgressReportFilter = 5;
    toppy.ShowProgressMsg = [this](TToppyWrapper& sender) { Messages_.RcdProgressMsg(sender.ProgressMsg); };
    toppy.ShowHelpMsg = [this](TToppyWrapper& sender) { Messages_.RcdHelpMsg(sender.HelpMsg); };
    toppy.LogMemo = &Log_;
    toppy.LogFilter = 5;
    toppy.ProgressIdentifier = "TTW: ";
    toppy.NoOverWriteReturnsSuccess = true;

    platform::SetExceptionHandler(
        [this](const std::exception& exception) { Messages_.Report(2, std::string("Error: ") + exception.what()); });
    connect(Controls_.CloseButton, &QPushButton::clicked, this, &QWidget::close);
    connect(Controls_.AYS_No, &QPushButton::clicked, Controls_.AYS, &QWidget::hide);
    connect(Controls_.AYS_Yes, &QPushButton::clicked, this, &TMainForm::DoAbort);
}

void TMainForm::showEvent(QShowEvent*)
{
    // Not on activation: without a window manager, none ever arrives.
    if (!std::exchange(InstallStarted_, true))
        QMetaObject::invokeMethod(this, &TMainForm::DoInstall, Qt::QueuedConnection);
}

void TMainForm::closeEvent(QCloseEvent* event)
{
    event->setAccepted(ShutDown());
    if (event->isAccepted())
        DoWrapUp();
}

void TMainForm::resizeEvent(QResizeEvent*)
{
    ArrangeControls(Controls_);
}

// The splash picture and its label pass their clicks on to the window.
void TMainForm::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        Splash_.ClickStart();
}

void TMainForm::DoInstall()
{
    const bool completed = platform::RunInterruptibly([this] {
        try {
            StartUp();
            RunScript();
        } catch (const std::exception& exception) {
            State_.ErrorFlag = true;
            platform::HandleException(exception);
        }
        WrapUp();
    });
    if (!completed)
        AbortInstall();
}

void TMainForm::StartUp()
{
    State_.MainDir = WorkingFolder(Launch_.Arguments, Launch_.ProgramFolder);
    if (!platform::SetCurrentFolder(State_.MainDir))
        Messages_.Report(2, "IO failure while changing directory to " + State_.MainDir);

    const WindowPlacement stored = ReadIni();
    // The splash is given the geometry that was asked for: a window manager takes its time to confirm it.
    const QRect geometry = GeometryFor(*this, stored);
    SetOuterGeometry(*this, geometry);
    Splash_.ShowSplash(geometry, stored);
    ArrangeControls(Controls_);
    platform::ProcessMessages();
}

void TMainForm::RunScript()
{
    State_.PreRun = true;
    ReadScript(ScriptName(Launch_.Arguments));
    if (!State_.PreRunDone) {
        // A script that never names the receiver is all pre-run.
        CompileAndRun();
        if (State_.ErrorFlag)
            return;
        State_.RawLines.clear();
        State_.PreRunDone = true;
    }
    State_.PreRun = false;

    Splash_.WaitForStart();
    if (!State_.ErrorFlag && State_.AllowExtraCfg)
        ReadExtraScript();
    if (State_.ErrorFlag || !Compile())
        return;

    Messages_.ProcessF1Key();
    if (State_.UsesToppy)
        ConnectToToppy(State_, Messages_, ConnectionScreen_, *ToppyWrapper_, [this] { WriteIni(); });
    platform::ProcessMessages();
    DoActions();

    Controls_.InstProgressBarPanel->hide();
    LogLine(Log_, 1, State_.ErrorFlag ? State_.FailMsg : State_.SuccessMsg);
    if (State_.Connected)
        ToppyWrapper_->CloseConnection();
}

void TMainForm::ReadScript(const std::string& name)
{
    if (!ReadConfigFile(State_, Messages_, name, [this] { CompileAndRun(); }))
        State_.ErrorFlag = true;
}

void TMainForm::ReadExtraScript()
{
    if (const std::string name = ChooseExtraCfg(State_, Messages_, Controls_); !name.empty())
        ReadScript(name);
    else
        ReportFailure(State_, Messages_, "Error: Extra \".cfg\" files expected but not found");
}

bool TMainForm::Compile()
{
    const bool compiled = CompileScript(State_, Messages_);
    if (!compiled)
        State_.ErrorFlag = true;
    return compiled;
}

void TMainForm::CompileAndRun()
{
    if (Compile())
        DoActions();
}

void TMainForm::DoActions()
{
    Downloader downloader(State_, Messages_, IEHTTP1_, ZipMaster1_);
    const auto askUser = std::bind_front(&Questions::AskUser, &Questions_);
    ScriptInterpreter(State_, Messages_, Appearance_, askUser, *ToppyWrapper_, downloader).DoActions();
}

void TMainForm::WrapUp()
{
    if (State_.Connected)
        ToppyWrapper_->CloseConnection();

    Controls_.InstProgressBarPanel->hide();
    SetStayOnTop(*this, true);
    platform::ProcessMessages();
    SetStayOnTop(*this, false);
    ReportIoError(State_, Messages_, "IO failure detected in \"WrapUp\"");
    Controls_.InstProgressBar1->hide();
    Controls_.InstProgressBar2->hide();
    // A run that fails under the splash needs the whole window to say so.
    Splash_.ClickStart();
    ShowResult();

    // From here on the window may close at any wait, and there is nothing left to abort.
    Controls_.AYS->hide();
    Controls_.CloseButton->show();
    WriteIni();
    if (State_.FinalCleanUp) {
        ClearSourceDir(State_, Messages_);
        CleanMainDir(State_, Messages_);
    }
    SaveLog();
}

void TMainForm::ShowResult()
{
    const bool failed = State_.CommsFailed || State_.ErrorFlag;
    const std::string textFile = State_.MainDir + (failed ? State_.ErrorTxtFile : State_.SuccessTxtFile);
    if (ShowTextFile(State_, Messages_, Controls_, textFile) || !failed)
        return;

    // A failed run must not end on a blank window, nor on the last thing that went well.
    Messages_.WaitForSlot();
    Messages_.HideHelpPanel();
    Messages_.Pin(State_.FailMsg.empty() ? kDefaultFailMsg : State_.FailMsg);
}

/// Fills the connection screen, and gives the window's stored placement.
WindowPlacement TMainForm::ReadIni()
{
    Settings settings;
    State_.IniFound = SettingsFile::IsPresent();
    if (State_.IniFound) {
        const bool read = SettingsFile_.ReadIni(settings);
        ConnectionScreen_.SetValues(settings.Connection);
        State_.NoConfigScreens = settings.NoConfigScreens;
        ReportIoError(State_, Messages_, "IO error in \"ReadIni\"", !read);
    }
    return settings.Window;
}

void TMainForm::WriteIni()
{
    const bool written = SettingsFile_.WriteIni({ConnectionScreen_.Values(), PlacementOf(*this)});
    ReportIoError(State_, Messages_, "IO error in \"WriteIni\"", !written);
}

void TMainForm::SaveLog()
{
    quennet::SaveLog(State_, Log_, Controls_.Title->text().toStdString());
}

/// Whether the window may close.
bool TMainForm::ShutDown()
{
    const bool wrappedUp = !Controls_.CloseButton->isHidden();
    Controls_.AYS->setVisible(!wrappedUp);
    SaveLog();
    return wrappedUp;
}

void TMainForm::DoAbort()
{
    if (!std::exchange(AbortDone_, true))
        platform::Interrupt();
}

/// Runs once the interrupted step has unwound, so nothing is released from under it.
void TMainForm::AbortInstall()
{
    ReleaseToppyWrapper();
    SaveLog();
    if (OnAborted)
        OnAborted();
}

void TMainForm::DoWrapUp()
{
    // The window is going: nothing is to wait for its turn on the message line, nor for the keyring.
    State_.DisplayProgress = false;
    SettingsFile_.StopAskingKeyring();
    WriteIni();
    SaveLog();
    ReleaseToppyWrapper();
}

void TMainForm::ReleaseToppyWrapper()
{
    if (!ToppyWrapper_)
        return;
    ToppyWrapper_->ShowProgressMsg = nullptr;
    ToppyWrapper_->CloseConnection();
    ToppyWrapper_.reset();
}

} // namespace quennet

#pragma once

#include "installation/window/RadioGroup.h"
#include "installation/window/uRichEditWithLinks.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>

#include <array>

namespace quennet {

/// The window's one fixed set of controls, which the run shows and hides. The window owns them, and each has its name
/// here as its object name.
struct Controls {
    explicit Controls(QWidget& form);

    /// "Visible" in the run's logic is a control's own flag, whatever its parent's.
    bool SplashIsUp() const { return !StartLabel->isHidden(); }

    QWidget& Form;

    QLabel* Title;
    QLabel* ModeLabel;
    QLabel* Image1;
    QLabel* StartLabel;

    QWidget* ProgressPanel;
    TRichEditWithLinks* ProgressLabel1;
    QWidget* HelpPanel;
    TRichEditWithLinks* HelpLabel;
    QWidget* InstProgressBarPanel;
    QProgressBar* InstProgressBar1;
    QProgressBar* InstProgressBar2;
    QPushButton* YesButton;
    QPushButton* NoButton;

    RadioGroup* CommsSeln;
    QGroupBox* FtpSettings;
    RadioGroup* ServerIDSeln;
    std::array<QLineEdit*, 4> IPA;
    QLineEdit* ServerName;
    QLineEdit* Port;
    QLineEdit* UserName;
    QLineEdit* Password;
    QPushButton* ContinueButton;

    QGroupBox* CfgSeln;
    RadioGroup* FileSelect;
    QLabel* CfgFileHelp;
    QGroupBox* ChosenOptionGroup;
    QPlainTextEdit* ChosenOptionMemo;
    QPushButton* CfgButton;

    QWidget* MemoPanel;
    TRichEditWithLinks* Memo;
    QPushButton* CloseButton;

    QPlainTextEdit* LogMemo;
    QLabel* LogInstr;

    QFrame* AYS;
    QPushButton* AYS_Yes;
    QPushButton* AYS_No;

private:
    void CreateHeading();
    void CreateMessageArea();
    void CreateConnectionScreen();
    void CreateExtraScriptScreen();
    void CreateResultScreen();
    void CreateLogView();
    void CreateAbortQuestion();
};

} // namespace quennet

/*
 * Builds the window's whole set of controls once, with their names, fonts, captions and starting
 * geometry. The helpers at the top add one control each to a given parent, which then owns it, and
 * the Create methods use them to fill the members of Controls screen by screen. Several controls
 * start with no size and get their place later. Nothing here reacts to the user apart from the
 * link boxes, which open the link that was clicked.
 */
#include "installation/window/Controls.h"

#include "installation/window/Style.h"
#include "platform/Shell.h"

namespace quennet {
namespace {

constexpr int kFieldHeight = 27;

/// What lies directly on the window starts hidden.
template <typename Control>
Control* Add(QWidget* parent, const char* name, QRect geometry = {})
{
    // Works for any control that can be built from its parent alone. Hiding depends on that
    // parent: a panel on the window starts hidden, while a button inside the panel keeps its own
    // flag clear and appears as soon as the panel is shown.
    auto* control = new Control(parent);
    control->setObjectName(name);
    control->setGeometry(geometry);
    if (parent->isWindow())
        control->hide();
    return control;
}

template <typename Control>
Control* AddPanel(QWidget* parent, const char* name, QSize size = {0, 0})
{
    auto* panel = Add<Control>(parent, name, {{}, size});
    // A plain widget does not paint its background by itself. Without this the colours set on a
    // panel would not show, and what lies beneath it would shine through.
    panel->setAutoFillBackground(true);
    return panel;
}

template <typename Group>
Group* AddGroup(QWidget* parent, const char* name, const QString& caption, int fontPixels, QSize size = {0, 0})
{
    auto* group = AddPanel<Group>(parent, name, size);
    group->setTitle(caption);
    group->setFont(Tahoma(fontPixels));
    return group;
}

QLabel* AddLabel(QWidget* parent, const char* name, const QString& text, const QFont& font, QPoint position = {})
{
    auto* label = Add<QLabel>(parent, name);
    // Keeps Qt from taking a text that looks like markup for rich text.
    label->setTextFormat(Qt::PlainText);
    label->setText(text);
    label->setFont(font);
    // The size hint depends on text and font, so both must be set before this line.
    label->setGeometry({position, label->sizeHint()});
    return label;
}

QLabel* AddBanner(QWidget* parent, const char* name, const QString& text, const QFont& font)
{
    QLabel* label = AddLabel(parent, name, text, font);
    label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    label->setAutoFillBackground(true);
    return label;
}

QPushButton* AddButton(QWidget* parent, const char* name, const QString& text, int fontPixels, QRect geometry)
{
    auto* button = Add<QPushButton>(parent, name, geometry);
    button->setText(text);
    button->setFont(Tahoma(fontPixels));
    SetBackgroundColour(*button, kButtonFace);
    return button;
}

QLineEdit* AddField(QWidget* parent, const char* name, QPoint position, int width, int places = 0)
{
    auto* field = Add<QLineEdit>(parent, name, {position, QSize(width, kFieldHeight)});
    // One size down, so that three digits fit the narrowest of them.
    field->setFont(Tahoma(14));
    // With 0 places the mask is empty, which means no mask, as for names and passwords; with 3 it
    // is "###". A '#' takes a digit or a sign and may stay blank, so the content still has to be
    // checked when it is read.
    field->setInputMask(QString(places, '#'));
    return field;
}

TRichEditWithLinks* AddLinkBox(QWidget* panel, const char* name)
{
    auto* box = Add<TRichEditWithLinks>(panel, name);
    box->OnHyperlinkClicked = [](auto&, const std::string& link) { platform::OpenLink(link); };
    // The parent is a panel, so Add has not hidden the box. It has a flag of its own and must be
    // shown as well as its panel.
    box->hide();
    return box;
}

TRichEditWithLinks* AddMessageBox(QWidget* panel, const char* name)
{
    TRichEditWithLinks* box = AddLinkBox(panel, name);
    box->setFrameShape(QFrame::NoFrame);
    box->setFont(Tahoma(PointsToPixels(12)));
    box->ShrinkToFit();
    SetBackgroundColour(*box, kButtonFace);
    return box;
}

QProgressBar* AddBar(QWidget* panel, const char* name)
{
    auto* bar = Add<QProgressBar>(panel, name, {0, 0, 200, 30});
    // The bar is full at 101, not at 100: a value of 100 fills 100/101 of it, about 99 percent.
    bar->setRange(0, 101);
    bar->setValue(0);
    bar->setTextVisible(false);
    return bar;
}

QPlainTextEdit* AddMemo(QWidget* parent, const char* name)
{
    auto* memo = Add<QPlainTextEdit>(parent, name);
    memo->setReadOnly(true);
    memo->setFont(Tahoma(13));
    memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    return memo;
}

} // namespace

// What is created later lies on top.
Controls::Controls(QWidget& form) : Form(form)
{
    // The control pointers have no value until their Create method has run, so none of these
    // methods may use a control that a later one makes. The abort question comes last and so lies
    // above everything else.
    CreateHeading();
    CreateMessageArea();
    CreateConnectionScreen();
    CreateExtraScriptScreen();
    CreateResultScreen();
    CreateLogView();
    CreateAbortQuestion();
}

void Controls::CreateHeading()
{
    Title = AddBanner(&Form, "Title", "QUENNET", ArialBold(35));
    Title->setGeometry(5, 23, 0, 58);
    // Undoes the hiding in Add, so the title is the one control placed directly on the window that
    // is not hidden from the start.
    Title->show();
    ModeLabel = AddBanner(&Form, "ModeLabel", "", Tahoma(21));
    ModeLabel->setGeometry(0, 95, 0, 0);
    SetBackgroundColour(*ModeLabel, Qt::red);
    Image1 = Add<QLabel>(&Form, "Image1");
    StartLabel = AddBanner(&Form, "StartLabel", "  Start Installation  ", Tahoma(21));
    StartLabel->setFrameStyle(QFrame::Panel | QFrame::Raised);
    StartLabel->setLineWidth(2);
    StartLabel->setCursor(Qt::PointingHandCursor);
    // Comes after the text, font and frame, since all of them count towards the size.
    StartLabel->adjustSize();
    SetBackgroundColour(*StartLabel, kButtonFace);
}

void Controls::CreateMessageArea()
{
    ProgressPanel = AddPanel<QWidget>(&Form, "ProgressPanel");
    ProgressLabel1 = AddMessageBox(ProgressPanel, "ProgressLabel1");
    HelpPanel = AddPanel<QWidget>(&Form, "HelpPanel");
    HelpLabel = AddMessageBox(HelpPanel, "HelpLabel");
    InstProgressBarPanel = Add<QWidget>(&Form, "InstProgressBarPanel");
    InstProgressBar1 = AddBar(InstProgressBarPanel, "InstProgressBar1");
    InstProgressBar2 = AddBar(InstProgressBarPanel, "InstProgressBar2");
    YesButton = AddButton(&Form, "YesButton", "Yes", 19, {0, 0, 48, 36});
    NoButton = AddButton(&Form, "NoButton", "No", 19, {0, 0, 48, 36});
}

// The order of creation is also the keyboard's order.
void Controls::CreateConnectionScreen()
{
    CommsSeln = AddGroup<RadioGroup>(&Form, "CommsSeln", " Your Configuration: ", 16, {300, 89});
    CommsSeln->AddItem("Direct USB connection");
    CommsSeln->AddItem("FTP connection via ASUS, Slug, etc");

    FtpSettings = AddGroup<QGroupBox>(&Form, "FtpSettings", " FTP Settings ", 16, {368, 212});
    // The captions are blank because the two buttons stand beside the address row and the host
    // name row. The first item must stay the one for the address, as ConnectionScreen tells them
    // apart by position.
    ServerIDSeln = Add<RadioGroup>(FtpSettings, "ServerIDSeln", {111, 19, 24, 89});
    ServerIDSeln->AddItem("");
    ServerIDSeln->AddItem("");
    // The order in the array is the order in which the address is joined, from left to right.
    IPA = {AddField(FtpSettings, "IPA1", {141, 41}, 45, 3), AddField(FtpSettings, "IPA2", {203, 41}, 45, 3),
           AddField(FtpSettings, "IPA3", {265, 41}, 33, 3), AddField(FtpSettings, "IPA4", {316, 41}, 43, 3)};
    ServerName = AddField(FtpSettings, "ServerName", {141, 74}, 217);
    Port = AddField(FtpSettings, "port", {198, 106}, 45, 4);
    Password = AddField(FtpSettings, "Password", {204, 172}, 113);
    Password->setEchoMode(QLineEdit::Password);
    UserName = AddField(FtpSettings, "UserName", {201, 139}, 113);

    const QFont plain = Tahoma(16);
    QFont bold = plain;
    bold.setBold(true);
    AddLabel(FtpSettings, "Label2", "IP Address:", plain, {13, 44});
    // The dots stand in the gaps between the address fields. The first field ends at 141 + 45 =
    // 186 and the second begins at 203, so this dot goes to 192.
    AddLabel(FtpSettings, "Label3", ".", bold, {192, 39});
    AddLabel(FtpSettings, "Label5", ".", bold, {254, 39});
    AddLabel(FtpSettings, "Label4", ".", bold, {305, 39});
    AddLabel(FtpSettings, "Label9", "or", plain, {37, 59});
    AddLabel(FtpSettings, "Label10", "Hostame:", plain, {20, 76});
    AddLabel(FtpSettings, "Label1", "Toppy FTP Port:", plain, {8, 106});
    AddLabel(FtpSettings, "Label7", "Toppy FTP User Name:", plain, {8, 141});
    AddLabel(FtpSettings, "Label6", "Toppy FTP Password:", plain, {8, 171});

    ContinueButton = AddButton(&Form, "ContinueButton", "Click Here To Continue", 16, {0, 0, 217, 31});
}

void Controls::CreateExtraScriptScreen()
{
    CfgSeln = AddGroup<QGroupBox>(&Form, "CfgSeln", " Configuration File Selection ", 16);
    // Left without items here; LetUserChoose adds one for each script it is given.
    FileSelect = AddGroup<RadioGroup>(CfgSeln, "FileSelect", " Select The File You Wish To Use ", 13);
    CfgFileHelp = AddLabel(CfgSeln, "CfgFileHelp", "", Tahoma(12));
    CfgFileHelp->setWordWrap(true);
    CfgFileHelp->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    ChosenOptionGroup = AddGroup<QGroupBox>(CfgSeln, "ChosenOptionGroup", " Chosen option details: ", 13);
    ChosenOptionMemo = AddMemo(ChosenOptionGroup, "ChosenOptionMemo");
    ChosenOptionMemo->setFrameShape(QFrame::NoFrame);
    CfgButton = AddButton(CfgSeln, "CfgButton", "Proceed With Selected File", 16, {0, 0, 233, 25});
}

void Controls::CreateResultScreen()
{
    MemoPanel = AddPanel<QWidget>(&Form, "memoPanel");
    Memo = AddLinkBox(MemoPanel, "Memo");
    Memo->setFont(Tahoma(14));
    Memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // A child of the window and not of MemoPanel, so showing the panel does not bring up this
    // button.
    CloseButton = AddButton(&Form, "CloseButton", "Click Here to Close Pellor", 16, {0, 0, 217, 33});
}

void Controls::CreateLogView()
{
    LogMemo = AddMemo(&Form, "LogMemo");
    // Keeps each log line on one row, however long, which is why the horizontal scroll bar is
    // needed.
    LogMemo->setLineWrapMode(QPlainTextEdit::NoWrap);
    LogMemo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    LogMemo->setTabStopDistance(24);
    LogInstr = AddBanner(&Form, "LogInstr", "Press F2 to return to the normal screen", Tahoma(16));
}

void Controls::CreateAbortQuestion()
{
    // The text and both buttons are children of this frame, so showing or hiding the frame is
    // enough for the whole question.
    AYS = AddPanel<QFrame>(&Form, "AYS", {489, 106});
    AYS->setFrameStyle(QFrame::Box | QFrame::Plain);
    // A click on the question is no click on the splash behind it.
    AYS->setAttribute(Qt::WA_NoMousePropagation);
    SetBackgroundColour(*AYS, kButtonFace);
    AddLabel(AYS, "Label8", "Are You Sure You Want To Abort the Installation?", Tahoma(19), {39, 18});
    // Yes begins at 110 and No ends at 331 + 48 = 379, which leaves 110 of the frame's 489 pixels
    // free on either side.
    AYS_Yes = AddButton(AYS, "AYS_Yes", "Yes", 19, {110, 54, 48, 36});
    AYS_No = AddButton(AYS, "AYS_No", "No", 19, {331, 54, 48, 36});
}

} // namespace quennet

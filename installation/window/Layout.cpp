#include "installation/window/Layout.h"

#include "installation/window/Controls.h"
#include "installation/window/Style.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWindow>

#include <algorithm>

namespace quennet {
namespace {

constexpr int kSmallestStoredSide = 320;

void Place(QWidget* control, int left, int top, int width, int height)
{
    control->setGeometry(left, top, std::max(width, 0), std::max(height, 0));
}

void Centre(QWidget* control, int across, int top)
{
    control->move((across - control->width()) / 2, top);
}

/// Whether enough of the title bar is on some screen to take hold of it.
bool CanBeReached(QRect window)
{
    const QRect titleBar(window.topLeft(), QSize(window.width(), kFrame.top()));
    return std::ranges::any_of(QGuiApplication::screens(), [&](const QScreen* screen) {
        const QRect visible = screen->geometry() & titleBar;
        return visible.width() >= 100 && visible.height() == titleBar.height();
    });
}

void ArrangeMessageArea(const Controls& c, int width, int height)
{
    const int barWidth = c.InstProgressBar1->width();
    Place(c.InstProgressBarPanel, (width - barWidth) / 2, height - 75, barWidth, 30);
    Place(c.InstProgressBar2, 0, 40, barWidth, 0);

    Place(c.ProgressPanel, 0, 180, width - 14, 70);
    c.ProgressLabel1->setGeometry(c.ProgressPanel->rect());
    c.YesButton->move((width - c.YesButton->width() - c.NoButton->width() - 50) / 2, 250);
    c.NoButton->move(c.YesButton->x() + c.YesButton->width() + 50, 250);
    Place(c.HelpPanel, 0, 300, width - 14, 80);
    Place(c.HelpLabel, 1, 0, c.HelpPanel->width() - 6, 80);
    SetBackgroundColour(*c.HelpPanel, BackgroundColour(c.Form));
}

void ArrangeExtraScriptScreen(const Controls& c, int width, int height)
{
    Place(c.CfgSeln, 5, 80, width - 20, height - 110);
    Centre(c.CfgButton, c.CfgSeln->width(), c.CfgSeln->height() - 30);
    Place(c.FileSelect, 11, 30, 350, c.CfgSeln->height() - 170);
    const int helpLeft = c.FileSelect->x() + c.FileSelect->width() + 10;
    Place(c.CfgFileHelp, helpLeft, 30, c.CfgSeln->width() - helpLeft - 30, c.FileSelect->height() - 100);
    Place(c.ChosenOptionGroup, 5, c.FileSelect->y() + c.FileSelect->height(), width - 30, 108);
    Place(c.ChosenOptionMemo, 5, 22, c.ChosenOptionGroup->width() - 9, c.ChosenOptionGroup->height() - 25);
}

} // namespace

QRect OuterGeometry(const QWidget& form)
{
    return form.geometry() + kFrame;
}

void SetOuterGeometry(QWidget& form, QRect geometry)
{
    form.setGeometry(geometry - kFrame);
}

QRect GeometryFor(const QWidget& form, const WindowPlacement& stored)
{
    const QSize desktop = form.screen()->virtualSize();
    const auto side = [](std::optional<int> value, int largest, int otherwise) {
        return value >= kSmallestStoredSide ? std::min(*value, std::max(largest, otherwise)) : otherwise;
    };
    const QSize size(side(stored.Width, desktop.width(), kDefaultSize.width()),
                     side(stored.Height, desktop.height(), kDefaultSize.height()));

    const QRect screen = form.screen()->geometry();
    const QSize margin = (screen.size() - OuterGeometry(form).size()).expandedTo({0, 0});
    const QPoint centred = screen.topLeft() + QPoint(margin.width() / 2, margin.height() / 2);
    const auto edge = [](std::optional<int> value, int otherwise) {
        return std::clamp(value.value_or(otherwise), -QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    };
    const QRect wanted({edge(stored.Left, centred.x()), edge(stored.Top, centred.y())}, size);
    return CanBeReached(wanted) ? wanted : QRect(centred, size);
}

WindowPlacement PlacementOf(const QWidget& form)
{
    const QRect geometry = OuterGeometry(form);
    return {geometry.left(), geometry.top(), geometry.width(), geometry.height()};
}

void SetStayOnTop(QWidget& form, bool onTop)
{
    // QWidget::setWindowFlag would hide the window.
    if (QWindow* window = form.windowHandle())
        window->setFlag(Qt::WindowStaysOnTopHint, onTop);
}

void ArrangeControls(const Controls& c)
{
    const int width = OuterGeometry(c.Form).width();
    const int height = OuterGeometry(c.Form).height();

    Place(c.Title, c.Title->x(), c.Title->y(), width - 20, c.Title->height());
    Centre(c.ModeLabel, width, c.ModeLabel->y());

    Place(c.LogMemo, 0, 0, width - 12, height - 55);
    Place(c.LogInstr, 0, c.LogMemo->height(), c.LogMemo->width(), 20);
    SetTextColour(*c.LogInstr, TextColour(*c.LogMemo));
    SetBackgroundColour(*c.LogInstr, BackgroundColour(*c.LogMemo));

    Centre(c.CloseButton, width, height - 70);
    c.ContinueButton->move(c.CloseButton->pos());
    Place(c.MemoPanel, 0, 0, width - 14, height - 80);
    c.Memo->setGeometry(c.MemoPanel->rect());
    Centre(c.AYS, width, (height - c.AYS->height()) / 2);

    ArrangeMessageArea(c, width, height);
    PlaceConnectionGroups(c);
    ArrangeExtraScriptScreen(c, width, height);
}

void PlaceConnectionGroups(const Controls& c)
{
    const int width = OuterGeometry(c.Form).width();
    const int bottom = c.HelpPanel->y();
    const int top = bottom - c.FtpSettings->height() - 10;
    const bool ftpChosen = c.CommsSeln->ItemIndex() == 1;
    c.FtpSettings->move(width - c.FtpSettings->width() - 15, top);
    c.CommsSeln->move(ftpChosen ? 5 : (width - c.CommsSeln->width()) / 2,
                      top + (bottom - top - c.CommsSeln->height()) / 2);
}

} // namespace quennet

#include "installation/window/Style.h"

#include <QAbstractScrollArea>
#include <QApplication>

namespace quennet {
namespace {

constexpr int kWindowFontPixels = 11;

QFont Font(const QString& family, int pixels)
{
    QFont font({family, "Liberation Sans"});
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(pixels);
    return font;
}

bool IsTextBox(const QWidget& widget)
{
    return qobject_cast<const QAbstractScrollArea*>(&widget) != nullptr;
}

QPalette::ColorRole TextRole(const QWidget& widget)
{
    return IsTextBox(widget) ? QPalette::Text : QPalette::WindowText;
}

QPalette::ColorRole BackgroundRole(const QWidget& widget)
{
    return IsTextBox(widget) ? QPalette::Base : QPalette::Window;
}

void SetColour(QWidget& widget, QPalette::ColorRole role, QColor colour)
{
    QPalette palette = widget.palette();
    palette.setColor(role, colour);
    widget.setPalette(palette);
}

} // namespace

void UseLightStyle()
{
    QApplication::setStyle("Fusion");
    QPalette palette(kButtonFace, kButtonFace);
    for (const auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        palette.setColor(role, Qt::black);
    palette.setColor(QPalette::Base, Qt::white);
    palette.setColor(QPalette::Highlight, QColor(0x30, 0x8C, 0xC6));
    palette.setColor(QPalette::HighlightedText, Qt::white);
    QApplication::setPalette(palette);
    QApplication::setFont(Tahoma(kWindowFontPixels));
}

QFont Tahoma(int pixels)
{
    return Font("Tahoma", pixels);
}

QFont ArialBold(int pixels)
{
    QFont font = Font("Arial", pixels);
    font.setBold(true);
    return font;
}

int PointsToPixels(int points)
{
    return points == 0 ? kWindowFontPixels : qRound(std::abs(points) * 96 / 72.0);
}

void SetTextColour(QWidget& widget, QColor colour)
{
    SetColour(widget, TextRole(widget), colour);
}

void SetBackgroundColour(QWidget& widget, QColor colour)
{
    SetColour(widget, BackgroundRole(widget), colour);
}

QColor TextColour(const QWidget& widget)
{
    return widget.palette().color(TextRole(widget));
}

QColor BackgroundColour(const QWidget& widget)
{
    return widget.palette().color(BackgroundRole(widget));
}

} // namespace quennet

#pragma once

#include <QColor>
#include <QFont>

class QWidget;

namespace quennet {

inline constexpr QColor kButtonFace(0xF0, 0xF0, 0xF0);

/// Makes the application light on every desktop theme, because scripts choose their colours against it.
void UseLightStyle();

QFont Tahoma(int pixels);
QFont ArialBold(int pixels);
/// At the 96 dots an inch that the layout is made for. The sign is ignored, and 0 is the window's own size.
int PointsToPixels(int points);

/// Both also reach the widget's children, except text fields and those with a colour of their own.
void SetTextColour(QWidget& widget, QColor colour);
void SetBackgroundColour(QWidget& widget, QColor colour);
QColor TextColour(const QWidget& widget);
QColor BackgroundColour(const QWidget& widget);

} // namespace quennet

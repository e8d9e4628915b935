#pragma once

#include "installation/run/SettingsFile.h"

#include <QRect>

class QWidget;

/// The window's outer geometry is its client area plus a fixed frame, whatever the window manager draws. So layouts are
/// the same everywhere, and stored sizes and positions do not drift.
namespace quennet {

struct Controls;

inline constexpr QMargins kFrame(2, 23, 2, 2);
inline constexpr QSize kDefaultSize(700, 465);

QRect OuterGeometry(const QWidget& form);
void SetOuterGeometry(QWidget& form, QRect geometry);

/// Where a stored placement puts the window. What is missing, or would leave the window unusable, has its default.
QRect GeometryFor(const QWidget& form, const WindowPlacement& stored);
WindowPlacement PlacementOf(const QWidget& form);

void SetStayOnTop(QWidget& form, bool onTop);

/// Places every control from the window's size.
void ArrangeControls(const Controls& controls);
/// The part of that which depends on the connection choice.
void PlaceConnectionGroups(const Controls& controls);

} // namespace quennet

#pragma once

#include <QRect>

namespace quennet {

struct Controls;
struct WindowPlacement;

/// The picture that fills the window until the user clicks it.
class Splash {
public:
    explicit Splash(const Controls& controls) : Controls_(controls) {}

    /// Shows "Splash.jpg" of the current folder, centred on `normalGeometry`, which the window gets back at the click.
    /// `stored` is what that geometry was made from. Without a usable picture nothing changes.
    void ShowSplash(QRect normalGeometry, const WindowPlacement& stored);
    /// Does nothing unless the splash is up.
    void ClickStart();
    /// Returns at once unless the splash is up.
    void WaitForStart() const;
    /// Sets the width that the window has, or will have after the click.
    void SetWindowWidth(int width);

private:
    const Controls& Controls_;
    QRect Saved_;
};

} // namespace quennet

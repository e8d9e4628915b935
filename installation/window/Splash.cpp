#include "installation/window/Splash.h"

#include "installation/window/Controls.h"
#include "installation/window/Layout.h"
#include "platform/Files.h"
#include "platform/Wait.h"

namespace quennet {

void Splash::ShowSplash(QRect normalGeometry, const WindowPlacement& stored)
{
    QImage picture;
    if (!picture.loadFromData(QByteArray::fromStdString(platform::ReadFile("Splash.jpg").value_or("")), "JPEG"))
        return;
    Saved_ = normalGeometry;

    const Controls& c = Controls_;
    c.Image1->setPixmap(QPixmap::fromImage(picture));
    c.Image1->setGeometry(picture.rect());

    const QSize size = picture.size().grownBy(kFrame);
    const int left = Saved_.left() + Saved_.width() / 2 - size.width() / 2;
    const int top = Saved_.top() + Saved_.height() / 2 - size.height() / 2;
    // An earlier run may have stored the splash's own size, which has no room for the other screens.
    if (stored.Width == size.width())
        Saved_.setWidth(kDefaultSize.width());
    if (stored.Height == size.height())
        Saved_.setHeight(kDefaultSize.height());
    SetOuterGeometry(c.Form, {{std::max(left, 0), std::max(top, 0)}, size});
    c.StartLabel->move((size.width() - c.StartLabel->width()) / 2, size.height() - c.StartLabel->height() - 50);

    c.Image1->show();
    c.StartLabel->show();
    c.ProgressPanel->hide();
}

void Splash::ClickStart()
{
    const Controls& c = Controls_;
    if (!c.SplashIsUp())
        return;
    c.StartLabel->hide();
    c.Image1->hide();
    c.ProgressPanel->show();
    c.ProgressLabel1->show();
    SetOuterGeometry(c.Form, Saved_);
    ArrangeControls(c);
}

void Splash::WaitForStart() const
{
    platform::WaitUntil([this] { return !Controls_.SplashIsUp(); });
}

void Splash::SetWindowWidth(int width)
{
    if (Controls_.SplashIsUp()) {
        Saved_.setWidth(width);
    } else {
        Controls_.Form.resize(width - kFrame.left() - kFrame.right(), Controls_.Form.height());
        ArrangeControls(Controls_);
    }
}

} // namespace quennet

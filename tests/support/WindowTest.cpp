/*
 * Plays a user against the real window inside one process. Run writes the script, creates the
 * window, records its texts and then blocks in WaitUntil, while a timer takes the steps one after
 * another. Conditions and actions look controls up by name in the current Form, so they work only
 * once Run has created it.
 */
#include "tests/support/WindowTest.h"

#include "installation/window/Layout.h"
#include "installation/window/Style.h"
#include "platform/Text.h"

#include <QApplication>
#include <QTest>

namespace quennet::test {

WindowTest::WindowTest()
{
    Package.Write({{"Install Success.txt", "It worked"}, {"Install Error.txt", "It failed"}});
}

void WindowTest::Run(const std::string& script, const std::vector<Step>& steps)
{
    Package.Write("Pellor.cfg", script);
    Form.reset();
    Aborted = false;
    const ServerEndpoint loopback{{"127", "0", "0", "1"}, "localhost"};
    Form = std::make_unique<TMainForm>(Launch{Arguments, Package.Dir, {"shipped", loopback, loopback}});
    Form->OnAborted = [this] { Aborted = true; };
    for (const auto& [name, history] : {std::pair("ProgressLabel1", &Messages), std::pair("HelpLabel", &HelpTexts)}) {
        history->clear();
        QObject::connect(&Find<QTextEdit>(name), &QTextEdit::textChanged, [this, name = name, history = history] {
            // Drops empty texts and repeats: "A", "", "A" is recorded once.
            if (const std::string text = Text(name); !text.empty() && (history->empty() || history->back() != text))
                history->push_back(text);
        });
    }

    auto step = steps.begin();
    QTimer user;
    // Takes at most one step per tick, so that events can be handled before the next condition is
    // tested.
    user.callOnTimeout([&] {
        if (step == steps.end())
            user.stop();
        else if (step->When())
            step++->Do();
    });
    user.start(1);

    bool stuck = false;
    QTimer patience;
    patience.callOnTimeout([&] {
        // Also ends the wait below, so a run that hangs becomes a failed test.
        stuck = true;
        platform::Interrupt();
    });
    patience.start(std::chrono::seconds(90));

    Form->show();
    // The end of the run is not enough: steps may still be waiting for their conditions. isHidden
    // tells the button's own state, while isVisible would also depend on its parents.
    platform::WaitUntil([&] { return stuck || ((Aborted || !Find("CloseButton").isHidden()) && step == steps.end()); });
    // Steps count from 0, so the number is that of the first one not taken.
    EXPECT_FALSE(stuck) << "at step " << step - steps.begin() << ", with " << testing::PrintToString(SavedLog());
}

void WindowTest::UseUsb(const fs::path& driver) const
{
    Package.Write("Quennet.ini", "");
    Package.Copy(driver, "XP.DLL");
}

void WindowTest::AddSplash(QSize size) const
{
    QImage picture(size, QImage::Format_RGB32);
    picture.fill(Qt::darkGreen);
    // A failure here leaves only this function, and the calling test goes on.
    ASSERT_TRUE(picture.save(QString::fromStdString(Package / "Splash.jpg")));
}

WindowTest::Condition WindowTest::Shown(const char* name) const
{
    // The control is looked up at each check, so steps can be built before Run creates the window.
    // Only the pointer to the name is kept, so the name must outlive the step, as a literal does.
    return [=, this] { return IsShown(name); };
}

WindowTest::Condition WindowTest::Says(const char* name, const std::string& part) const
{
    return [=, this] { return IsShown(name) && platform::Contains(Text(name), part); };
}

std::string WindowTest::Text(const char* name) const
{
    const QWidget& control = Find(name);
    // Text areas keep their content in a different property from labels and buttons.
    return control.property(control.inherits("QAbstractScrollArea") ? "plainText" : "text").toString().toStdString();
}

QRect WindowTest::Outer() const
{
    return OuterGeometry(*Form);
}

void WindowTest::Click(const char* name) const
{
    const QWidget& control = Find(name);
    EXPECT_TRUE(control.isVisible()) << name;
    // At most 10 pixels from the left edge: a control of 200 by 20 is clicked at (10, 10), one of
    // 12 by 20 at (6, 10).
    const QPoint spot(std::min(control.width() / 2, 10), control.height() / 2);
    QTest::mouseClick(Form->windowHandle(), Qt::LeftButton, {}, control.mapTo(Form.get(), spot));
}

void WindowTest::Press(Qt::Key key) const
{
    QTest::keyClick(Form->windowHandle(), key);
}

void WindowTest::Type(const char* name, const std::string& text) const
{
    Click(name);
    // The old text has to go first, since typed keys are inserted at the cursor.
    QTest::keyClick(&Find(name), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(&Find(name), Qt::Key_Delete);
    QTest::keyClicks(&Find(name), QString::fromStdString(text));
}

WindowTest::Step WindowTest::ClickWhenShown(const char* name) const
{
    return {Shown(name), [=, this] { Click(name); }};
}

Lines WindowTest::SavedLog(const std::string& title) const
{
    return platform::SplitLines(Package.Read(title + "_log.txt"));
}

} // namespace quennet::test

int main(int argc, char* argv[])
{
    testing::InitGoogleMock(&argc, argv);
    // Has to precede QApplication, which chooses its platform from QT_QPA_PLATFORM when
    // constructed.
    quennet::test::IsolateProcess();
    const QApplication application(argc, argv);
    quennet::UseLightStyle();
    return RUN_ALL_TESTS();
}

#include "installation/window/QN7_0.h"
#include "installation/window/Style.h"
#include "platform/Paths.h"

#include <QApplication>
#include <QResource>

int main(int argc, char* argv[])
{
    using namespace quennet;
    constexpr int kAbortedExitCode = 1;

    const QApplication application(argc, argv);
    UseLightStyle();

    TMainForm mainForm({
        .Arguments = {argv + 1, argv + argc},
        .ProgramFolder = platform::ProgramFolder(),
        .ShippedDefaults = Defaults::Parse(QResource(":/defaults.ini").uncompressedData().toStdString()),
    });
    mainForm.OnAborted = [] { QApplication::exit(kAbortedExitCode); };
    mainForm.show();
    return QApplication::exec();
}

#include "installation/window/ResultText.h"

#include "installation/window/Controls.h"
#include "installation/window/Layout.h"
#include "platform/Files.h"
#include "platform/Text.h"

namespace quennet {
namespace {

constexpr const char* kAcknowledgements =
    "Acknowledgements: Quennet is built with Qt (https://www.qt.io), POCO, libcurl, libzip and libsecret. Our thanks "
    "go to the people who make them, and to everyone who writes and tests the packages that it installs.";

} // namespace

bool ShowTextFile(RunState& state, Reporter& reporter, const Controls& controls, const std::string& path)
{
    if (!platform::FileExists(path)) {
        reporter.Report(2, "Unable to to find text file: " + path);
        return false;
    }
    ArrangeControls(controls);
    controls.ProgressPanel->hide();

    const auto content = platform::ReadFile(path);
    ReportIoError(state, reporter, "IO failure reading " + path, !content);
    reporter.Report(3, "Displaying text file: " + path);

    std::string text;
    for (const std::string& line : platform::SplitLines(content.value_or("")))
        text += platform::ReplaceAll(line, '\r', '\n') + '\n';
    controls.Memo->SetText(text + "\n\n\n" + kAcknowledgements);
    for (const LinkRange link : FindLinks(platform::Decode(text), LinkKinds::WebAndMail))
        controls.Memo->SetLinkFormat(link);
    controls.MemoPanel->show();
    controls.Memo->show();
    return true;
}

} // namespace quennet

/*
 * Settles which extra script to use and asks the user only when there are at least two. The
 * scripts are described first, then listed in the window, and a local event loop waits for the
 * button before the chosen file name is returned.
 */
#include "installation/window/ExtraScriptScreen.h"

#include "installation/script/ExtraScripts.h"
#include "installation/window/Controls.h"
#include "installation/window/Layout.h"
#include "installation/window/Style.h"
#include "platform/Text.h"
#include "platform/Wait.h"

#include <QScopeGuard>

namespace quennet {
namespace {

void ShowPanel(const Controls& c)
{
    const QColor text = TextColour(*c.ProgressLabel1);
    const QColor background = BackgroundColour(*c.ProgressLabel1);
    for (QWidget* control : std::initializer_list<QWidget*>{c.CfgSeln, c.ChosenOptionMemo}) {
        SetTextColour(*control, text);
        SetBackgroundColour(*control, background);
    }
    c.InstProgressBarPanel->hide();
    c.CfgSeln->show();
    SetStayOnTop(c.Form, true);
}

const ExtraScript& LetUserChoose(const Controls& c, const std::vector<ExtraScript>& scripts)
{
    const auto selected = [&]() -> auto&
    {
        // Items are added in the order of the vector, so the item index is also the script's
        // index. at() throws if the index fits no script.
        return scripts.at(static_cast<std::size_t>(c.FileSelect->ItemIndex()));
    };
    c.FileSelect->OnChange = [&] { c.ChosenOptionMemo->setPlainText(platform::Decode(selected().Details)); };
    bool cfgChosen = false;
    const auto chooseFile = QObject::connect(c.CfgButton, &QPushButton::clicked, [&] { cfgChosen = true; });
    // The handlers refer to local variables, so they must be gone before this function ends, even
    // when an exception leaves the wait. The result is a reference into scripts, not to a local,
    // and stays valid afterwards.
    const auto takeDown = qScopeGuard([&] {
        QObject::disconnect(chooseFile);
        c.FileSelect->OnChange = nullptr;
        SetStayOnTop(c.Form, false);
        c.CfgSeln->hide();
    });

    for (const ExtraScript& script : scripts)
        c.FileSelect->AddItem(platform::Decode(script.Summary));
    ShowPanel(c);
    platform::WaitUntil([&] { return cfgChosen; });
    return selected();
}

} // namespace

std::string ChooseExtraCfg(RunState& state, Reporter& reporter, const Controls& controls)
{
    const std::vector<std::string> cfgFiles = FindExtraScripts();
    // No file gives an empty name, and a single one is taken without being described or shown.
    if (cfgFiles.size() <= 1)
        return cfgFiles.empty() ? "" : cfgFiles.front();

    const std::vector<ExtraScript> scripts = DescribeExtraScripts(state, reporter, cfgFiles);
    const ExtraScript& chosen = LetUserChoose(controls, scripts);
    reporter.Report(1, "\r\nSelected cfg file with summary: " + chosen.Summary);
    return chosen.FileName;
}

} // namespace quennet

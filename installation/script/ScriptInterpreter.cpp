#include "installation/script/ScriptInterpreter.h"

#include "installation/script/CleanUp.h"
#include "installation/script/Conditions.h"
#include "installation/script/MessageStatements.h"
#include "platform/Paths.h"
#include "platform/Text.h"
#include "platform/Wait.h"

#include <cmath>

namespace quennet {

// In dispatch order, which matters within one first letter: see `ArgumentForm::RemovesKeyword`.
std::vector<ScriptInterpreter::Handler> ScriptInterpreter::Catalogue()
{
    constexpr ArgumentForm none{0, false, false};
    constexpr ArgumentForm rest{std::string::npos, true, true};
    const auto copy = [](std::size_t length) { return ArgumentForm{length, false, false}; };
    const auto trimmed = [](std::size_t length) { return ArgumentForm{length, true, false}; };
    const auto colour = [&](std::string_view keyword) {
        return Handler{keyword, copy(12), [=, this](auto& text) { Settings_.SetColour(keyword, text); }};
    };
    const auto fontSize = [&](std::string_view keyword) {
        return Handler{keyword, trimmed(12), [=, this](auto& text) { Settings_.SetFontSize(keyword, text); }};
    };
    const auto exists = [this](const std::string& path) {
        Branch(CheckExists(State_, Feedback_, Toppy_, path, HelpText()));
    };

    return {
        {"AllowExtraCfg", none, [this](auto&) { Settings_.AllowExtraCfg(); }},
        {"Background=RGB(", copy(12), [this](auto& text) { Settings_.SetBackground(text); }},
        {"CleanMainDir:", none, [this](auto&) { CleanMainDir(State_, Feedback_); }},
        {"ClearSourceDir:", none, [this](auto&) { ClearSourceDir(State_, Feedback_); }},
        {"CopyFile:", rest, [this](auto& text) { Files_.ScriptCopyFile(text); }},
        {"DeleteFile:", rest, [this](auto& text) { Files_.ScriptDeleteFile(text); }},
        {"DirConditional:", trimmed(300), [=](auto& path) { exists(platform::AsFolder(path)); }},
        {"DisplayProgress:", copy(300), [this](auto& text) { Settings_.SetDisplayProgress(text); }},
        {"ErrorTxtFile:", rest, [this](auto& name) { State_.ErrorTxtFile = name; }},
        {"ExtraCfgHelp:", trimmed(255), [this](auto& text) { Settings_.SetExtraCfgHelp(text); }},
        {"Exit:", none, [this](auto&) { Stopped_ = true; }},
        {"FileConditional:", trimmed(300), exists},
        {"FailMsg:", rest, [this](auto& text) { State_.FailMsg = text; }},
        fontSize("HelpFontSize:"),
        colour("HelpBgd=RGB("),
        colour("HelpText=RGB("),
        {"HddRoomConditional:", rest, [this](auto& text) { Branch(CheckHddRoom(Toppy_, text)); }},
        {"InternetConnectionConditional:", trimmed(100), [this](auto& url) { Branch(Downloader_.Answers(url)); }},
        {"LoadFw:", rest, [this](auto& file) { Files_.ScriptLoadFw(file); }},
        {"LoadFiles:", rest,
         [this](auto& text) {
             if (!Downloader_.DownloadWithRetry(text))
                 StopAsFailed();
         }},
        {"MkDir:", rest, [this](auto& path) { Files_.ScriptMkDir(path); }},
        {"MsgTime:", rest, [this](auto& text) { Settings_.SetMsgTime(text); }},
        colour("MessageText=RGB("),
        colour("MessageBgd=RGB("),
        fontSize("MessageFontSize:"),
        colour("ProgressBgd=RGB("),
        fontSize("ProgressFontSize:"),
        colour("ProgressText=RGB("),
        {"ResetToppy:", none, [this](auto&) { Files_.ScriptResetToppy(); }},
        {"RmDir:", rest, [this](auto& path) { Files_.ScriptRmDir(path); }},
        {"SaveLog to:", rest, [this](auto& folder) { Settings_.SetLogDir(folder); }},
        {"SelectFinalCleanUp:", none, [this](auto&) { SelectFinalCleanUp(State_, Feedback_); }},
        {"ShowErrorMessage:", copy(255),
         [this](auto& text) {
             ScriptShowMessage(Feedback_, text);
             StopAsFailed();
         }},
        {"ShowMessage:", copy(255), [this](auto& text) { ScriptShowMessage(Feedback_, text); }},
        {"SuccessMsg:", rest, [this](auto& text) { State_.SuccessMsg = text; }},
        {"SuccessTxtFile:", rest, [this](auto& name) { State_.SuccessTxtFile = name; }},
        {"Title:", rest, [this](auto& text) { Settings_.SetTitle(text); }},
        colour("TitleText=RGB("),
        fontSize("TitleFontSize:"),
        colour("TitleBgd=RGB("),
        {"UseDemoMode", none, [this](auto&) { Settings_.UseDemoMode(); }},
        {"UseTestMode", none, [this](auto&) { Settings_.UseTestMode(); }},
        {"UseTurboMode", none, [this](auto&) { Settings_.UseTurboMode(); }},
        {"UserConditional:", trimmed(300), [this](auto& question) { Branch(AskUser_(question, HelpText())); }},
        {"Width:", trimmed(100), [this](auto& text) { Settings_.SetWidth(text); }},
    };
}

ScriptInterpreter::ScriptInterpreter(RunState& state, Feedback& feedback, Appearance& appearance, AskUser askUser,
                                     TToppyWrapper& toppy, Downloader& downloader)
    : State_(state), Feedback_(feedback), AskUser_(std::move(askUser)), Toppy_(toppy), Downloader_(downloader),
      Settings_(state, feedback, appearance), Files_(state, feedback, toppy)
{
}

void ScriptInterpreter::DoActions()
{
    Feedback_.BeginStatements();
    Feedback_.Report(1, "\r\nStarting main installation script activities");

    const std::vector<Handler> catalogue = Catalogue();
    const std::size_t stmtCount = State_.Statements.size();
    Stopped_ = false;
    for (Slot_ = 0; Slot_ < stmtCount && !Stopped_; Slot_ = NextSlot_) {
        ReportIoError(State_, Feedback_, "Unidentified IO error found at start of \"DoActions\"");
        const double percent = static_cast<double>((Slot_ + 1) * 100) / static_cast<double>(stmtCount);
        Feedback_.ShowStatementProgress(std::max(static_cast<int>(std::lrint(percent)) - 1, 0));
        platform::ProcessMessages();
        Feedback_.ProcessF1Key();

        const Statement& statement = State_.Statements[Slot_];
        NextSlot_ = statement.Type == Statement::Kind::Jump ? statement.GoTo : Slot_ + 1;
        if (statement.Type == Statement::Kind::Action && !statement.Text.empty())
            Execute(statement, catalogue);
        platform::ProcessMessages();
    }
}

void ScriptInterpreter::Execute(const Statement& statement, const std::vector<Handler>& catalogue)
{
    if (!platform::Contains(statement.Text, "GoTo:"))
        Feedback_.Report(1, "Line " + std::to_string(statement.StatementLine) + ":  " + statement.Text + " ");

    std::string text = statement.Text;
    for (const auto& [keyword, form, run] : catalogue) {
        if (keyword.front() != statement.Text.front() || !text.starts_with(keyword))
            continue;
        const std::string argument = text.substr(keyword.size(), form.Length);
        if (form.RemovesKeyword)
            text.erase(0, keyword.size());
        run(form.Trimmed ? platform::Trim(argument) : argument);
    }
}

std::string ScriptInterpreter::HelpText() const
{
    const Statement& next = State_.Statements[Slot_ + 1];
    return next.Type == Statement::Kind::Help ? next.Text : "";
}

/// A true condition steps over its help text and its jump; a false one runs into them.
void ScriptInterpreter::Branch(bool condition)
{
    if (condition)
        NextSlot_ = Slot_ + 3;
}

void ScriptInterpreter::StopAsFailed()
{
    State_.ErrorFlag = true;
    Stopped_ = true;
}

} // namespace quennet

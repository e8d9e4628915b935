#include "installation/script/ScriptReader.h"

#include "installation/script/MiscUtils.h"
#include "platform/Files.h"
#include "platform/Text.h"
#include "platform/Wait.h"

#include <algorithm>
#include <span>

namespace quennet {
namespace {

using platform::Contains;

constexpr std::size_t kLongestLine = 200;
constexpr std::size_t kMostLines = 1000;

// The second group is consulted only when no keyword of the first occurs, so "ExtraCfgHelp:" does not also count as
// "Help:".
// clang-format off
constexpr std::string_view kFirstGroup[] = {
    "AllowExtraCfg", "Background=RGB(", "Exit:", "TitleText=RGB(", "TitleFontSize:", "ExtraCfgHelp:",
    "InternetConnectionConditional:", "ProgressText=RGB(", "ProgressBgd=RGB(", "ProgressFontSize:", "HelpFontSize:",
    "Width:", "HelpText=RGB(", "HelpBgd=RGB(", "MessageText=RGB(", "MessageBgd=RGB(", "MessageFontSize:",
    "SaveLog to:", "Title:", "MsgTime:", "UseDemoMode", "UseTestMode", "UseTurboMode", "TitleBgd=RGB(",
    "ClearSourceDir:", "CleanMainDir:", "CopyFile:", "DeleteFile:", "MkDir:", "RmDir:", "FileConditional:",
    "DirConditional:", "UserConditional:",
};
constexpr std::string_view kSecondGroup[] = {
    "Help:", "Else:", "EndCondition:", "ShowMessage:", "LoadFw:", "ResetToppy:", "SelectFinalCleanUp:", "SuccessMsg:",
    "SuccessTxtFile:", "FailMsg:", "ErrorTxtFile:", "DisplayProgress:", "LoadFiles:", "HddRoomConditional:",
    "ShowErrorMessage:",
};
// clang-format on

// To skip one of these in silence would be to call an incomplete installation a success.
constexpr std::string_view kFileKeywords[] = {"CopyFile:", "DeleteFile:", "MkDir:", "RmDir:", "LoadFw:", "LoadFiles:"};

std::string HeadOf(const std::string& line)
{
    const auto colon = line.find(':');
    return colon == std::string::npos ? line : line.substr(0, colon + 1);
}

std::string WithoutComment(std::string line)
{
    for (const char* mark : {"##", "??"})
        line.resize(std::min(line.find(mark), line.size()));
    return line;
}

/// 1 exactly when one keyword begins the head and no other occurs in it.
std::size_t SumOfPositions(std::span<const std::string_view> keywords, const std::string& head)
{
    std::size_t sum = 0;
    for (const std::string_view keyword : keywords)
        sum += head.find(keyword) + 1;
    return sum;
}

bool CheckLine(Reporter& reporter, const std::string& line)
{
    const std::string head = HeadOf(line);
    std::size_t sum = SumOfPositions(kFirstGroup, head);
    if (sum == 0)
        sum = SumOfPositions(kSecondGroup, head);

    bool valid = sum == 1 || platform::Trim(head).empty();
    if (valid && Contains(head, "CopyFile"))
        valid = Contains(line, " to ") && LastPos("*", line) <= line.find(" to ");
    if (!valid)
        reporter.Report(2,
                        "Error in following configuration file line: " + head + "(N := " + std::to_string(sum) + ")");
    return valid;
}

bool MaySkip(Reporter& reporter, const std::string& longLine)
{
    if (std::ranges::none_of(kFileKeywords, [&](std::string_view keyword) { return longLine.starts_with(keyword); }))
        return true;
    reporter.Report(2, "Error: Configuration file line too long: " + HeadOf(longLine));
    return false;
}

bool ReadLines(RunState& state, Reporter& reporter, const std::vector<std::string>& lines,
               const std::function<void()>& runPreRun)
{
    bool allValid = true;
    bool overflowed = false;
    for (const std::string& untrimmed : lines) {
        platform::ProcessMessages();
        std::string line = platform::Trim(untrimmed);
        const bool tooLong = line.size() > kLongestLine;
        if (tooLong && line.starts_with("ShowErrorMessage:")) {
            // It is there to keep the lines after it from running.
            line.resize(kLongestLine);
        } else if (tooLong) {
            allValid &= MaySkip(reporter, line);
            if (&untrimmed != &lines.back())
                continue;
            line.clear();
        }
        line = WithoutComment(line);

        if (!tooLong && Contains(line, "#:") && !std::exchange(state.UsesToppy, true) && state.PreRun) {
            runPreRun();
            state.RawLines.clear();
            state.PreRunDone = true;
        }

        if (state.RawLines.size() < kMostLines) {
            state.RawLines.push_back(line);
            allValid &= CheckLine(reporter, line);
        } else if (!line.empty() && !std::exchange(overflowed, true)) {
            reporter.Report(2, "Script error: Too many statements in configuration file");
        }
    }
    return allValid && !overflowed;
}

} // namespace

bool ReadConfigFile(RunState& state, Reporter& reporter, const std::string& name,
                    const std::function<void()>& runPreRun)
{
    state.UsesToppy = false;
    state.PreRunDone = false;
    state.RawLines.clear();

    // All of it is read first, because the pre-run may replace the file.
    const bool exists = platform::FileExists(name);
    const std::optional<std::string> text = platform::ReadFile(name);
    if (!exists)
        reporter.Report(2, "Configuration file not found");

    const bool valid = text && ReadLines(state, reporter, platform::SplitLines(*text), runPreRun);
    ReportIoError(state, reporter, "IO failure reading configuration file", exists && !text);
    return valid;
}

} // namespace quennet

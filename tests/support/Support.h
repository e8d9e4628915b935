#pragma once

#include "installation/run/Reporter.h"

#include <QProcess>
#include <QTemporaryDir>

#include <gmock/gmock.h>

#include <sys/resource.h>

#include <filesystem>
#include <functional>
#include <map>
#include <optional>

namespace quennet::test {

namespace fs = std::filesystem;
using namespace std::string_literals;
using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;

using Lines = std::vector<std::string>;
/// Relative path to content. A folder is listed only when it is empty, with a closing "/".
using Tree = std::map<std::string, std::string>;

inline constexpr int kClockSpeed = 50;
inline constexpr const char* kPython = "/usr/bin/python3";

/// Keeps the process away from the user's home, keyring, display and proxies, and speeds up its clock.
void IsolateProcess();

/// A temporary folder. Relative paths are host paths.
class Folder {
public:
    /// `name` is the folder's own name.
    explicit Folder(const std::string& name = "package");

    fs::path operator/(const std::string& relative) const { return Root / relative; }
    void Write(const std::string& relative, const std::string& content) const;
    void Write(const Tree& tree) const;
    void Copy(const fs::path& file, const std::string& relative) const;
    void MakeReadOnly(const std::string& relative) const;
    std::string Read(const std::string& relative) const;
    bool Has(const std::string& relative) const;
    Tree Contents() const;

private:
    QTemporaryDir Parent_;

public:
    const fs::path Root;
    /// In drive form, with a closing "\".
    const std::string Dir;
};

/// Sets environment variables, and puts them back when it goes.
class Environment {
public:
    ~Environment();
    void Set(const std::string& name, const std::string& value);

private:
    std::map<std::string, std::optional<std::string>> Before_;
};

/// Plays a full disk: while it lives, this process can write no file beyond `bytes`.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes);
    ~FileSizeLimit();

private:
    rlimit Before_{};
};

/// A receiver's disk with its two top folders, which the simulated driver sees for as long as this lives.
struct SimulatedReceiver {
    SimulatedReceiver();
    Lines Trace() const;

    Folder Disk{"disk"};
    Folder Notes{"notes"};
    Environment Settings;
};

/// Keeps each report as "<level> <text>".
struct RecordedFeedback : Feedback {
    void Report(int level, const std::string& text) override { Reports.push_back(std::to_string(level) + ' ' + text); }
    void ShowHelpLine(const std::string& text) override { Help.push_back(text); }
    void HideHelpPanel() override {}
    bool RevealProgressPanel() override { return true; }
    void SetProgressPanelVisible(bool) override {}
    void UpdateProgress(int) override {}
    void BeginStatements() override {}
    void ShowStatementProgress(int) override {}
    void ProcessF1Key() override {}

    Lines Reports;
    Lines Help;
};

/// A child process that is killed with its owner.
class Process : public QProcess {
public:
    Process(const std::string& program, const Lines& arguments, const fs::path& folder = {});
    ~Process() override;

    std::string ReadLine();
    /// -1 for a crash, or when it does not end.
    int ExitCode();
};

/// Runs a program to its end and gives its output. Throws when it fails.
std::string RunTool(const std::string& program, const Lines& arguments, const fs::path& folder = {},
                    const std::string& input = "");

/// Polls, with events handled, for something that another process brings about. The limit is only there to end a test
/// that has already failed.
[[nodiscard]] bool Eventually(const std::function<bool()>& condition);

/// Bytes of every value, the same for the same seed.
std::string Noise(std::size_t size, unsigned seed = 1);
std::string Repeat(const std::string& text, int count);
Lines Without(Lines lines, const std::string& part);

/// A line for each of `parts` that has it in it, in this order, with any lines between them.
MATCHER_P(HasInOrderImpl, parts, "")
{
    auto part = parts.begin();
    for (const std::string& line : arg) {
        if (part != parts.end() && line.find(*part) != std::string::npos)
            ++part;
    }
    if (part != parts.end())
        *result_listener << "which lacks \"" << *part << "\" at its place";
    return part == parts.end();
}

inline auto HasInOrder(Lines parts)
{
    return HasInOrderImpl(std::move(parts));
}

inline auto HasLine(const std::string& part)
{
    return Contains(HasSubstr(part));
}

} // namespace quennet::test

#include "installation/script/ScriptCompiler.h"

#include "platform/Text.h"

#include <algorithm>
#include <stdexcept>

namespace quennet {
namespace {

constexpr std::size_t kSlots = 1200;
constexpr std::size_t kDeepestNesting = 10;

constexpr std::string_view kTests[] = {
    "FileConditional:",
    "DirConditional:",
    "HddRoomConditional:",
    "InternetConnectionConditional",
};

struct ScriptError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

class Compiler {
public:
    explicit Compiler(bool demoMode) : DemoMode_(demoMode) {}

    void Add(const std::string& text, std::size_t line)
    {
        if (text.starts_with("UserConditional:"))
            Open(text, line, "Script error:> 10 levels of nesting of conditional statements in configuration file");
        else if (IsTest(text))
            Open(DemoMode_ && platform::Contains(text, "#:") ? AsQuestion(text) : text, line,
                 "Script error: > 10 levels of nesting of conditional statements in configuration file");
        else if (text.starts_with("Help:"))
            SetHelp(platform::Trim(text.substr(5)));
        else if (text.starts_with("Else"))
            BeginFalseBranch(line);
        else if (text.starts_with("EndCondition:"))
            Close();
        else if (!text.empty())
            Append({.Text = text, .StatementLine = line});
    }

    std::vector<Statement> Finish()
    {
        if (!Open_.empty())
            throw ScriptError("Script Error: Not enough \"EndCondition:\" statements in configuration file");
        Table_.emplace_back();
        return std::move(Table_);
    }

private:
    struct Conditional {
        std::size_t HelpSlot;
        std::size_t JumpSlot;
        std::optional<std::size_t> ElseSlot;
    };

    static bool IsTest(const std::string& text)
    {
        return std::ranges::any_of(kTests, [&](std::string_view keyword) { return text.starts_with(keyword); });
    }

    static std::string AsQuestion(const std::string& test)
    {
        const std::string subject = platform::Trim(test.substr(test.find(':') + 1, 100));
        return "UserConditional: Do you want to simulate \"" + subject + "\" being present (Y/N)?";
    }

    void Append(Statement statement)
    {
        // Whatever it is, there must be room for a conditional's three slots and the closing one.
        if (Table_.size() + 4 >= kSlots)
            throw ScriptError("Script error: Too many statements in configuration file");
        Table_.push_back(std::move(statement));
    }

    void JumpToHere(std::size_t slot)
    {
        Table_[slot].Type = Statement::Kind::Jump;
        Table_[slot].GoTo = Table_.size();
    }

    void Open(const std::string& condition, std::size_t line, const char* tooDeep)
    {
        if (Open_.size() == kDeepestNesting)
            throw ScriptError(tooDeep);
        Append({.Text = condition, .StatementLine = line});
        Open_.push_back({Table_.size(), Table_.size() + 1, std::nullopt});
        Table_.push_back({.Type = Statement::Kind::Help});
        Table_.emplace_back();
    }

    void SetHelp(const std::string& help)
    {
        if (!Open_.empty())
            Table_[Open_.back().HelpSlot].Text = help;
    }

    void BeginFalseBranch(std::size_t line)
    {
        if (Open_.empty())
            return;
        Open_.back().ElseSlot = Table_.size();
        Append({.StatementLine = line});
        JumpToHere(Open_.back().JumpSlot);
    }

    void Close()
    {
        if (Open_.empty())
            throw ScriptError("Script error: Too many \"EndCondition:\" statements in configuration file");
        JumpToHere(Open_.back().ElseSlot.value_or(Open_.back().JumpSlot));
        Open_.pop_back();
    }

    bool DemoMode_;
    std::vector<Statement> Table_;
    std::vector<Conditional> Open_;
};

} // namespace

bool CompileScript(RunState& state, Reporter& reporter)
{
    state.Statements.clear();
    try {
        Compiler compiler(state.CommsMode == cm_Demo);
        for (std::size_t index = 0; index < state.RawLines.size(); ++index)
            compiler.Add(platform::Trim(state.RawLines[index]), index + 1);
        state.Statements = compiler.Finish();
        return true;
    } catch (const ScriptError& error) {
        reporter.Report(2, error.what());
        return false;
    }
}

} // namespace quennet

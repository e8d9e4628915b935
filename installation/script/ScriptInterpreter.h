#pragma once

#include "installation/script/Download.h"
#include "installation/script/FileStatements.h"
#include "installation/script/SettingsStatements.h"

#include <functional>

namespace quennet {

/// Executes `state.Statements`. Its catalogue, at the head of the source file, says where each keyword is carried out.
class ScriptInterpreter {
public:
    using AskUser = std::function<bool(const std::string& question, const std::string& help)>;

    ScriptInterpreter(RunState& state, Feedback& feedback, Appearance& appearance, AskUser askUser,
                      TToppyWrapper& toppy, Downloader& downloader);

    /// Runs to the table's end or to the first stop. An action that fails sets `state.ErrorFlag` and the run goes on;
    /// only "Exit:", "ShowErrorMessage:" and a failed "LoadFiles:" stop it.
    void DoActions();

private:
    /// What a handler is given of the text that follows its keyword.
    struct ArgumentForm {
        std::size_t Length;
        bool Trimmed;
        /// The keyword is taken off the statement, and the later handlers of its letter test what remains.
        bool RemovesKeyword;
    };

    struct Handler {
        std::string_view Keyword;
        ArgumentForm Form;
        std::function<void(const std::string& argument)> Run;
    };

    std::vector<Handler> Catalogue();
    void Execute(const Statement& statement, const std::vector<Handler>& catalogue);
    std::string HelpText() const;
    void Branch(bool condition);
    void StopAsFailed();

    RunState& State_;
    Feedback& Feedback_;
    AskUser AskUser_;
    TToppyWrapper& Toppy_;
    Downloader& Downloader_;
    SettingsStatements Settings_;
    FileStatements Files_;

    std::size_t Slot_ = 0;
    std::size_t NextSlot_ = 0;
    bool Stopped_ = false;
};

} // namespace quennet

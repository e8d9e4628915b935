#pragma once

#include "installation/run/RunState.h"

#include <string>
#include <utility>

namespace quennet {

class Reporter {
public:
    virtual ~Reporter() = default;

    /// Logs the text and may show it, which can mean waiting for the message before it.
    /// Levels: 0 main step, 1 section or statement, 2 failure, 3 action, 4 check or answer, 5 detail.
    virtual void Report(int level, const std::string& text) = 0;
};

/// What running statements show the user besides their reports.
class Feedback : public Reporter {
public:
    /// An empty text hides the help line.
    virtual void ShowHelpLine(const std::string& text) = 0;
    virtual void HideHelpPanel() = 0;
    /// Shows the message line's panel unless the splash is up, and tells whether it was visible before.
    virtual bool RevealProgressPanel() = 0;
    virtual void SetProgressPanelVisible(bool visible) = 0;
    /// Moves the activity bar on.
    virtual void UpdateProgress(int step) = 0;

    virtual void BeginStatements() = 0;
    virtual void ShowStatementProgress(int percent) = 0;
    /// Carries out an F1 press that has been waiting for the end of a statement.
    virtual void ProcessF1Key() = 0;
};

/// Reports `text` when `failed` or when an earlier input/output error is still pending, and clears that error.
inline void ReportIoError(RunState& state, Reporter& reporter, const std::string& text, bool failed = false)
{
    if (std::exchange(state.IoErrorPending, false) || failed)
        reporter.Report(2, text);
}

/// Reports a failure that makes the whole run end as failed.
inline void ReportFailure(RunState& state, Reporter& reporter, const std::string& text)
{
    state.ErrorFlag = true;
    reporter.Report(2, text);
}

} // namespace quennet

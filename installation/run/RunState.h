#pragma once

#include "receiver_link/common/LinkTypes.h"

#include <string>
#include <vector>

namespace quennet {

inline constexpr const char* kDefaultFailMsg = "Sorry - not completed satisfactorily";

/// One slot of the statement table.
struct Statement {
    enum class Kind { Action, Help, Jump };

    Kind Type = Kind::Action;
    std::string Text = {};
    /// The position of its line within its part of the script, from 1; 0 for a slot without a line of its own.
    std::size_t StatementLine = 0;
    /// Where a jump goes on. Only the compiler makes jumps, and they all lead forwards.
    std::size_t GoTo = 0;
};

/// What the pieces of one installation run share.
struct RunState {
    /// The working folder: absolute, in drive form, with a closing "\".
    std::string MainDir;
    std::string LogDir;

    /// Some step of the run has failed. It is never cleared.
    bool ErrorFlag = false;
    /// A file operation has failed where nothing could be reported; the next step that looks reports and clears it.
    bool IoErrorPending = false;

    TConnectionMode CommsMode = cm_USB;
    bool TestMode = false;
    bool TurboRequested = false;
    /// A connection has been opened. It stays set when that connection is closed again.
    bool Connected = false;
    bool CommsFailed = false;
    bool IniFound = false;
    bool NoConfigScreens = false;

    /// While set, the reader runs the lines before the first receiver line as soon as it gets there.
    bool PreRun = false;
    bool PreRunDone = false;
    /// The script read last names the receiver.
    bool UsesToppy = false;
    bool AllowExtraCfg = false;
    bool FinalCleanUp = false;
    /// The lines of the current part of the script, and what the compiler has made of them.
    std::vector<std::string> RawLines;
    std::vector<Statement> Statements;

    std::string SuccessMsg = "Completed satisfactorily";
    std::string FailMsg = kDefaultFailMsg;
    std::string SuccessTxtFile = "Install Success.txt";
    std::string ErrorTxtFile = "Install Error.txt";

    /// The least number of seconds for which a message is shown.
    double MsgTime = 2.0;
    bool DisplayProgress = false;
};

} // namespace quennet

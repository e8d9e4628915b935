#pragma once

#include "installation/run/Reporter.h"

namespace quennet {

class TToppyWrapper;

/// The statements that change files, folders and the receiver. Each takes the text after its keyword. One that fails
/// reports so and sets `state.ErrorFlag`; none stops the run.
class FileStatements {
public:
    FileStatements(RunState& state, Reporter& reporter, TToppyWrapper& toppy)
        : State_(state), Reporter_(reporter), Toppy_(toppy)
    {
    }

    void ScriptCopyFile(std::string argument);
    void ScriptDeleteFile(const std::string& argument);
    void ScriptMkDir(const std::string& argument);
    void ScriptRmDir(const std::string& argument);
    void ScriptLoadFw(const std::string& argument);
    /// A reboot that fails is reported, but does not fail the run.
    void ScriptResetToppy();

private:
    bool IsDemo() const { return State_.CommsMode == cm_Demo; }
    bool IsUnconnected() const { return !IsDemo() && !State_.Connected; }
    bool CheckReachable(const std::string& path);
    Presence DirExistsAnywhere(const std::string& path);
    bool RemoveFolder(const std::string& path);
    void Fail(const std::string& line) { ReportFailure(State_, Reporter_, line); }

    RunState& State_;
    Reporter& Reporter_;
    TToppyWrapper& Toppy_;
};

} // namespace quennet

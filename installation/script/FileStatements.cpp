#include "installation/script/FileStatements.h"

#include "installation/script/ScriptPaths.h"
#include "platform/Files.h"
#include "platform/Paths.h"
#include "platform/Text.h"
#include "receiver_link/facade/My_ToppyWrap.h"

namespace quennet {
namespace {

constexpr std::string_view kNoWildcardWarning = ":NoWildcardWarning";

bool TakeNoOverwrite(std::string& text)
{
    const auto position = text.find(":NoOverwrite");
    if (position == std::string::npos || position == 0)
        return false;
    // The blank before it stays for now: it may be the one that ends " to ".
    text.resize(position);
    return true;
}

} // namespace

void FileStatements::ScriptCopyFile(std::string argument)
{
    const bool noWildcardWarning = platform::RemoveFirst(argument, kNoWildcardWarning);
    const bool noOverwrite = TakeNoOverwrite(argument);

    // The reader has reported a line without " to ", but a pre-run executes it all the same.
    const auto to = argument.find(" to ");
    const bool complete = to != std::string::npos;
    const std::string source = ResolvePath(State_, complete ? argument.substr(0, to) : "", PathRole::Source);
    const std::string destination = ResolvePath(State_, complete ? argument.substr(to + 4) : "", PathRole::Destination);

    if (CheckWriteAllowed(State_, Reporter_, destination) && CheckReachable(source) && CheckReachable(destination) &&
        !Toppy_.CopyFiles(source, destination, noOverwrite, noWildcardWarning))
        State_.ErrorFlag = true;
}

void FileStatements::ScriptDeleteFile(const std::string& argument)
{
    std::string path = ResolvePath(State_, argument, PathRole::Destination);
    const bool noWildcardWarning = platform::RemoveFirst(path, kNoWildcardWarning);
    path = platform::Trim(path);
    // Taking the modifier out of the middle of a path can make it lead somewhere else, so both forms are judged.
    if (!CheckWriteAllowed(State_, Reporter_, argument) || !CheckWriteAllowed(State_, Reporter_, path)) {
        Fail("Error: \"" + argument + "\" is protected by Pellor so unable to delete");
        return;
    }
    Reporter_.Report(2, "Deleting: " + argument);
    if (!CheckReachable(path))
        return;

    if (IsDemo() || (IsReceiverPath(path) ? Toppy_.DeleteFiles(path, noWildcardWarning) : platform::DeleteFile(path)))
        Reporter_.Report(3, "Successfully deleted \"" + path + "\"");
    else
        Fail("Error: Failed to delete \"" + path + "\"");
}

void FileStatements::ScriptMkDir(const std::string& argument)
{
    std::string path = ResolvePath(State_, argument, PathRole::Destination);
    if (path.ends_with('\\'))
        path.pop_back();
    if (!CheckReachable(path))
        return;
    if (DirExistsAnywhere(path) == Presence::Found) {
        Reporter_.Report(3, "Directory \"" + path + "\" already exists");
        return;
    }

    Reporter_.Report(3, "Making directory \"" + path + "\"");
    if (IsDemo() || (IsReceiverPath(path) ? Toppy_.CreateDir(path) : platform::CreateFolder(path)))
        Reporter_.Report(3, "Successfully made directory \"" + path + "\"");
    else
        Fail("Error: Failed to make directory \"" + path + "\"");
}

void FileStatements::ScriptRmDir(const std::string& argument)
{
    const std::string path = ResolvePath(State_, argument, PathRole::Destination);
    if (!CheckReachable(path))
        return;
    const Presence presence = IsDemo() ? Presence::Found : DirExistsAnywhere(path);
    if (presence == Presence::Missing) {
        Reporter_.Report(3, "Directory \"" + path + "\" already deleted");
        return;
    }

    if (presence == Presence::Found && RemoveFolder(path))
        Reporter_.Report(2, "Successfully deleted directory \"" + path + "\"");
    else
        Fail("Error: Failed to delete directory \"" + path + "\"");
}

void FileStatements::ScriptLoadFw(const std::string& argument)
{
    const std::string file = platform::FolderOf(argument).empty() ? State_.MainDir + "Source\\" + argument : argument;
    if (!platform::FileExists(file) || !file.ends_with(".tfd") || file.find(".tfd") != file.rfind(".tfd")) {
        Fail("Error: Invalid/Missing firmware file");
        return;
    }

    // The facade otherwise hears of test mode only with a connection, and the loader needs none.
    if (IsUnconnected())
        Toppy_.TestMode = State_.TestMode;
    if (!Toppy_.LoadFirmware(State_.CommsMode, file, State_.MainDir))
        State_.ErrorFlag = true;
}

void FileStatements::ScriptResetToppy()
{
    if (!IsUnconnected() && Toppy_.RebootToppy())
        Reporter_.Report(4, "Toppy has been instructed to reboot");
    else
        Reporter_.Report(2, "Problem rebooting Toppy");
}

/// A facade that has not been connected would simulate the receiver, and so report success.
bool FileStatements::CheckReachable(const std::string& path)
{
    if (!IsReceiverPath(path) || !IsUnconnected())
        return true;
    Fail("Error: Not connected to Toppy");
    return false;
}

Presence FileStatements::DirExistsAnywhere(const std::string& path)
{
    if (IsReceiverPath(path))
        return Toppy_.DirectoryExists(path);
    return platform::FolderExists(path) ? Presence::Found : Presence::Missing;
}

bool FileStatements::RemoveFolder(const std::string& path)
{
    Reporter_.Report(3, "Deleting directory \"" + path + "\"");
    if (IsDemo())
        return true;
    if (IsReceiverPath(path))
        return Toppy_.RemoveDir(path);

    const bool removed = platform::RemoveFolder(path);
    if (!removed)
        Reporter_.Report(2, "IO failure deleting " + path);
    return removed;
}

} // namespace quennet

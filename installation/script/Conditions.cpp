#include "installation/script/Conditions.h"

#include "installation/script/MiscUtils.h"
#include "installation/script/ScriptPaths.h"
#include "platform/Files.h"
#include "platform/Text.h"
#include "receiver_link/facade/My_ToppyWrap.h"

namespace quennet {
namespace {

bool Exists(TToppyWrapper& toppy, const std::string& path)
{
    const bool isFolder = path.ends_with('\\');
    if (!IsReceiverPath(path))
        return isFolder ? platform::FolderExists(path) : platform::FileExists(path);
    return !platform::HasWildcard(path) &&
           (isFolder ? toppy.DirectoryExists(path) : toppy.FileExists(path)) == Presence::Found;
}

} // namespace

bool CheckExists(const RunState& state, Feedback& feedback, TToppyWrapper& toppy, const std::string& argument,
                 const std::string& help)
{
    const std::string path = ResolvePath(state, argument, PathRole::Destination);
    feedback.Report(1, "Checking to see if \"" + path + "\" exists");
    if (!help.empty())
        feedback.ShowHelpLine(help);

    const bool found = Exists(toppy, path);
    if (state.DisplayProgress)
        feedback.HideHelpPanel();
    feedback.Report(4, (found ? "Found " : "Not Found: ") + path);
    return found;
}

bool CheckHddRoom(TToppyWrapper& toppy, std::string argument)
{
    if (!platform::RemoveFirst(argument, "#:"))
        return true;
    const auto megabytes = WholeNumber(platform::Trim(argument), 6);
    return megabytes && toppy.CheckHddSpace(*megabytes);
}

} // namespace quennet

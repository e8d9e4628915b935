#include "installation/run/CommandLine.h"

#include "platform/Files.h"
#include "platform/Paths.h"
#include "platform/Text.h"

namespace quennet {

std::string WorkingFolder(const std::vector<std::string>& arguments, const std::string& programFolder)
{
    constexpr std::string_view kSwitch = "/TestDir=";
    std::string folder = programFolder;
    for (std::size_t index = 0; index < 2 && index < arguments.size(); ++index) {
        const std::string& argument = arguments[index];
        if (platform::Contains(argument, kSwitch) && argument.size() > kSwitch.size())
            folder = argument.substr(kSwitch.size());
    }
    return platform::AsFolder(platform::FullPath(folder));
}

std::string ScriptName(const std::vector<std::string>& arguments)
{
    return !arguments.empty() && platform::FileExists(arguments.front()) ? arguments.front() : "Pellor.cfg";
}

} // namespace quennet

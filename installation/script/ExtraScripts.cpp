#include "installation/script/ExtraScripts.h"

#include "installation/script/MiscUtils.h"
#include "platform/Files.h"
#include "platform/Text.h"

#include <algorithm>

namespace quennet {
namespace {

constexpr std::size_t kMostScripts = 10;

void TakeMarkedText(const std::string& line, std::string_view marker, std::size_t length, std::string& text)
{
    if (const auto position = line.find(marker); position != std::string::npos)
        text = platform::Trim(line.substr(position + marker.size(), length));
}

} // namespace

std::vector<std::string> FindExtraScripts()
{
    std::vector<std::string> names;
    for (const auto& entry : platform::Search("Pellor*.cfg").value_or(std::vector<platform::FolderEntry>())) {
        if (entry.Name != "Pellor.cfg" && names.size() < kMostScripts)
            names.push_back(entry.Name);
    }
    return names;
}

std::vector<ExtraScript> DescribeExtraScripts(RunState& state, Reporter& reporter,
                                              const std::vector<std::string>& cfgFiles)
{
    std::vector<ExtraScript> scripts;
    for (const std::string& name : cfgFiles) {
        ExtraScript& script = scripts.emplace_back(ExtraScript{name});
        const auto text = platform::ReadFile(name);
        for (const std::string& line : platform::SplitLines(text.value_or(""))) {
            TakeMarkedText(line, "??Summary:", 50, script.Summary);
            TakeMarkedText(line, "??Details:", 1250, script.Details);
        }
        if (script.Summary.empty())
            script.Summary = name;
        WaitSeconds(0.2);
        ReportIoError(state, reporter, "IO failure reading " + name, !text);
    }
    std::ranges::stable_sort(scripts, {},
                             [](const ExtraScript& s) { return static_cast<unsigned char>(s.Summary[0]); });
    return scripts;
}

} // namespace quennet

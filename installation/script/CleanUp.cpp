#include "installation/script/CleanUp.h"

#include "installation/script/MiscUtils.h"
#include "platform/Files.h"
#include "platform/Paths.h"
#include "platform/Text.h"

#include <algorithm>

namespace quennet {
namespace {

constexpr const char* kProtectedFiles[] = {
    "DelZip179.dll",       "tfWinUsb.DLL", "Pellor.cfg", "Quenlo.exe", "Splash.jpg",  "Quennet.ini",
    "TFDN_USB.exe",        "Vista.dll",    "XP.dll",     "SetUp.exe",  "Quennet.exe", "Install Error.txt",
    "Install Success.txt", "FwLoad.tap",   "vOrK.tfd",   "Quennet",
};

std::vector<std::string> FilesIn(const std::string& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : platform::Search(folder + "*.*").value_or(std::vector<platform::FolderEntry>())) {
        if ((entry.IsLink || !entry.IsFolder) && !platform::IsProgramFile(folder + entry.Name))
            names.push_back(entry.Name);
    }
    return names;
}

/// A name with a "\" in it would lead to some other file.
bool Delete(const std::string& folder, const std::string& name)
{
    return platform::IsPlainName(name) && platform::DeleteFile(folder + name);
}

void ReportUndeleted(Reporter& reporter, const std::string& path)
{
    reporter.Report(2, "IO failure deleting " + path);
}

} // namespace

void ClearSourceDir(const RunState& state, Reporter& reporter)
{
    const std::string folder = state.MainDir + "Source\\";
    if (!platform::FolderExists(folder)) {
        reporter.Report(2, "\"Source\" subdirectory does not exist");
        return;
    }
    reporter.Report(3, "Deleting \"Source\" subdirectory and its contents");

    const bool isLink = platform::IsLink(folder);
    for (const std::string& name : isLink ? std::vector<std::string>() : FilesIn(folder)) {
        const bool deleted = Delete(folder, name);
        WaitSeconds(0.1);
        if (!deleted)
            ReportUndeleted(reporter, folder + name);
    }

    if (!platform::SetCurrentFolder(state.MainDir))
        reporter.Report(2, "IO failure to change current directory to " + state.MainDir);
    if (!(isLink ? Delete(state.MainDir, "Source") : platform::RemoveFolder(folder)))
        ReportUndeleted(reporter, folder);
}

void CleanMainDir(const RunState& state, Reporter& reporter)
{
    reporter.Report(1, "Clearing old configuration etc files");
    for (const std::string& name : FilesIn(state.MainDir)) {
        if (!IsProtectedFile(name) && !Delete(state.MainDir, name))
            ReportUndeleted(reporter, state.MainDir + name);
    }
}

void SelectFinalCleanUp(RunState& state, Reporter& reporter)
{
    state.FinalCleanUp = true;
    reporter.Report(3, "Selecting final clean up to remove all downloaded etc files");
}

bool IsProtectedFile(const std::string& name)
{
    const std::string lower = platform::ToLower(name);
    return platform::Contains(lower, ".log") ||
           std::ranges::any_of(kProtectedFiles, [&](const char* file) { return platform::ToLower(file) == lower; });
}

} // namespace quennet

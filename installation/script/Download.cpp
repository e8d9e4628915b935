#include "installation/script/Download.h"

#include "installation/script/MiscUtils.h"
#include "platform/Files.h"
#include "platform/Paths.h"
#include "platform/Text.h"
#include "platform/Wait.h"

namespace quennet {
namespace {

constexpr int kAttempts = 3;
constexpr int kPartialContent = 206;

bool IsErrorStatus(int status)
{
    return status < 200 || status > 299 || status == kPartialContent;
}

} // namespace

bool Downloader::DownloadWithRetry(const std::string& argument)
{
    for (int attempt = 1; attempt <= kAttempts; ++attempt) {
        if (attempt > 1)
            Feedback_.Report(1, "About to retry internet download");
        if (DownloadFiles(argument))
            return true;
    }
    State_.ErrorFlag = true;
    return false;
}

bool Downloader::Answers(const std::string& address)
{
    try {
        return Http_.IsConnected() && Request(address, [](std::string_view) { return true; }) == "OK";
    } catch (const std::exception&) {
        return false;
    }
}

bool Downloader::DownloadFiles(const std::string& argument)
{
    const Target target = PrepareTarget(argument);
    const bool panelWasVisible = Feedback_.RevealProgressPanel();

    bool succeeded = Fetch(target);
    if (succeeded && platform::Contains(platform::ToLower(target.FileName), ".zip"))
        succeeded = Unzip(target);
    else if (succeeded)
        Feedback_.Report(4, "Not a zip file - stored as received");

    Feedback_.SetProgressPanelVisible(panelWasVisible);
    return succeeded;
}

/// A leading "S" asks for the "Source" folder, and "M" for the working folder.
Downloader::Target Downloader::PrepareTarget(std::string argument)
{
    const std::string source = State_.MainDir + "Source\\";
    const bool wantsSource = argument.starts_with('S');
    const bool wantsMain = argument.starts_with('M');
    if (wantsSource || wantsMain)
        argument = platform::Trim(argument.substr(1));
    if (wantsSource && !platform::FolderExists(source) && !platform::CreateFolder(source))
        Feedback_.Report(2, "IO failure to make directory " + source);

    const bool intoSource = wantsSource || (!wantsMain && platform::FolderExists(source));
    return {platform::ReplaceAll(argument, '\\', '/'), intoSource ? source : State_.MainDir,
            platform::NameOf(argument)};
}

bool Downloader::Fetch(const Target& target)
{
    if (!Http_.IsConnected())
        return Fail("Error: Internet Explorer appears to be in Offline mode  - please correct and try again");
    Feedback_.Report(3, "Downloading latest version from the internet");
    platform::ProcessMessages();

    const std::string path = target.Folder + target.FileName;
    platform::StagedFile file(path);
    bool writeFailed = false;
    std::string result;
    try {
        result = Request(target.Address, [&](std::string_view block) {
            writeFailed = !file.Write(block);
            return !writeFailed;
        });
    } catch (const std::exception&) {
        return Fail("Error:Failed to access internet - check your firewall settings");
    }

    // An error page is not the file. A request that we broke off ourselves is the saving's failure, further down.
    if (result == "OK" || writeFailed)
        result = IsErrorStatus(Http_.Status()) ? "HTTP status " + std::to_string(Http_.Status()) : "OK";
    if (result != "OK")
        return Fail("Error:Failed to access internet with error report \"" + result +
                    "\" - check your internet connection and firewall settings");

    if (State_.DisplayProgress && !writeFailed)
        Feedback_.ShowHelpLine("Internet Download Progress: 100%");
    WaitSeconds(1.0);
    if (State_.DisplayProgress)
        Feedback_.ShowHelpLine("");
    Feedback_.HideHelpPanel();

    if (!file.Commit())
        return Fail("Error: Failed to save downloaded file " + path);
    Feedback_.UpdateProgress(5);
    return true;
}

bool Downloader::Unzip(const Target& target)
{
    const std::string path = target.Folder + target.FileName;
    Feedback_.Report(3, "Unzipping downloaded files");
    if (!WaitForFile(path, 10))
        return Fail("Error: Failed to find zip file \"" + target.FileName + "\"");
    if (Zip_.QueryZip(path) != platform::kPlainZipArchive)
        return Fail("Error - Downloaded file is not a valid zip file");

    Zip_.ZipFileName = path;
    Zip_.ExtrBaseDir = target.Folder;
    bool extracted = true;
    try {
        Zip_.Extract();
    } catch (const std::exception&) {
        extracted = Fail("Error in zip extraction; Fatal DLL Exception in mainunit");
    }

    std::string list = std::to_string(Zip_.ZipContents().size()) + " files: ";
    for (const std::string& name : Zip_.ZipContents())
        list += name + ", ";
    if (!extracted || Zip_.ZipContents().empty())
        return Fail("Error: Problem unzipping downloaded files: " + list + ", or invalid web address");
    Feedback_.Report(4, "Successfully unzipped and stored " + list);
    return true;
}

std::string Downloader::Request(std::string address, const platform::ByteSink& body)
{
    Http_.RequestMethod = platform::RemoveFirst(address, "{POST}") ? "POST" : "GET";
    return Http_.ExecuteURL(platform::Trim(address), body);
}

/// One attempt's failure is not yet the run's.
bool Downloader::Fail(const std::string& line)
{
    Feedback_.Report(2, line);
    return false;
}

} // namespace quennet

#pragma once

#include "installation/run/Reporter.h"
#include "platform/Http.h"
#include "platform/Zip.h"

namespace quennet {

/// The two statements that use the internet. The window takes no input while a request runs.
class Downloader {
public:
    Downloader(RunState& state, Feedback& feedback, platform::TIEHTTP& http, platform::TZipMaster& zip)
        : State_(state), Feedback_(feedback), Http_(http), Zip_(zip)
    {
    }

    /// "LoadFiles:": fetches one file in up to three attempts, and unzips it when its name has ".zip" in it.
    [[nodiscard]] bool DownloadWithRetry(const std::string& argument);
    /// "InternetConnectionConditional:": whether the address gives a response, of whatever status.
    bool Answers(const std::string& address);

private:
    struct Target {
        std::string Address;
        std::string Folder;
        std::string FileName;
    };

    bool DownloadFiles(const std::string& argument);
    Target PrepareTarget(std::string argument);
    bool Fetch(const Target& target);
    bool Unzip(const Target& target);
    std::string Request(std::string address, const platform::ByteSink& body);
    bool Fail(const std::string& line);

    RunState& State_;
    Feedback& Feedback_;
    platform::TIEHTTP& Http_;
    platform::TZipMaster& Zip_;
};

} // namespace quennet

#pragma once

#include "installation/run/Reporter.h"

namespace quennet {

struct ExtraScript {
    std::string FileName;
    /// From the script's last "??Summary:" line; its file name when that is missing or empty.
    std::string Summary = {};
    /// From its last "??Details:" line.
    std::string Details = {};
};

/// The first ten names in the current folder that match "Pellor*.cfg", other than "Pellor.cfg" itself.
std::vector<std::string> FindExtraScripts();

/// Reads what each script says of itself, and sorts them by the first character of their summaries.
std::vector<ExtraScript> DescribeExtraScripts(RunState& state, Reporter& reporter,
                                              const std::vector<std::string>& cfgFiles);

} // namespace quennet

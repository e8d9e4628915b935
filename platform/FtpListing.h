#pragma once

#include <QDate>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace quennet::platform {

struct FtpEntry {
    std::string Name;
    bool IsFolder = false;
    /// 0 where a 32-bit server has listed a negative one.
    std::uint64_t Size = 0;
    /// The listed clock reading in DOS form, whatever the computer's time zone.
    std::int32_t DosTime = 0;
    /// A listing does not say whether a link leads to a folder.
    bool IsLink = false;
};

struct FtpListing {
    std::vector<FtpEntry> Entries;
    /// False when a line could not be read: the file that it stands for must not pass for missing.
    bool AllRead = true;
};

/// Reads a listing in Unix or DOS style, leaving out "." and "..". `today` supplies the year where a line has none.
FtpListing ParseFtpListing(std::string_view listing, QDate today);

} // namespace quennet::platform

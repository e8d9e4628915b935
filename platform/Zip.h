#pragma once

#include <string>
#include <vector>

namespace quennet::platform {

/// What `QueryZip` can find in a file.
enum ZipStructure {
    kZipBeginsWithLocalHeader = 2,
    kZipEndRecordEndsFile = 16,
    kZipFirstEntryHasLocalHeader = 32,
    kZipDirectoryAtItsOffset = 64,
    kZipSinglePart = 128,
    /// All of the above: neither self-extracting, split, damaged nor empty.
    kPlainZipArchive = 242,
};

class TZipMaster {
public:
    std::string ZipFileName;
    /// Ends in "\".
    std::string ExtrBaseDir;

    /// The sum of the `ZipStructure` flags that hold for the file.
    static int QueryZip(const std::string& path);

    /// Writes every file of the archive directly into `ExtrBaseDir`, without its folders, as a plain file.
    /// Throws at the first entry that cannot be extracted; an older file of that entry's name stays whole.
    void Extract();
    /// The stored names of the entries that `Extract` found, in archive order.
    const std::vector<std::string>& ZipContents() const { return ZipContents_; }

private:
    std::vector<std::string> ZipContents_;
};

} // namespace quennet::platform

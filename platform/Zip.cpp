#include "platform/Zip.h"

#include "platform/FileStreams.h"
#include "platform/Paths.h"

#include <QtEndian>

#include <zip.h>
#include <zlib.h>

#include <memory>
#include <stdexcept>

namespace quennet::platform {
namespace {

constexpr std::string_view kLocalHeader = "PK\x03\x04";
constexpr std::string_view kDirectoryHeader = "PK\x01\x02";
constexpr std::string_view kEndRecord = "PK\x05\x06";
constexpr std::size_t kDirectoryHeaderSize = 46;
constexpr std::size_t kEndRecordSize = 22;
constexpr std::size_t kLongestComment = 0xFFFF;

template <typename Number>
Number NumberAt(std::string_view bytes, std::size_t offset)
{
    return qFromLittleEndian<Number>(bytes.data() + offset);
}

bool EndsFile(std::string_view endRecord)
{
    return endRecord.size() == kEndRecordSize + NumberAt<quint16>(endRecord, 20);
}

/// From the end record to the end of `tail`. A comment can hold the signature too, so one that fits is preferred.
std::string_view FindEndRecord(std::string_view tail)
{
    std::string_view found;
    for (auto at = tail.find(kEndRecord); at != std::string_view::npos; at = tail.find(kEndRecord, at + 1)) {
        const std::string_view candidate = tail.substr(at);
        if (candidate.size() >= kEndRecordSize && (found.empty() || EndsFile(candidate) || !EndsFile(found)))
            found = candidate;
    }
    return found;
}

bool ExtractEntry(zip_t* archive, zip_uint64_t index, const std::string& path)
{
    const std::unique_ptr<zip_file_t, decltype(&zip_fclose)> entry(zip_fopen_index(archive, index, 0), zip_fclose);
    zip_stat_t recorded;
    if (!entry || zip_stat_index(archive, index, 0, &recorded) != 0)
        return false;

    StagedFile file(path);
    char block[kBlockSize];
    zip_uint64_t size = 0;
    uLong crc = 0;
    zip_int64_t count = 0;
    while ((count = zip_fread(entry.get(), block, sizeof block)) > 0) {
        if (!file.Write({block, static_cast<std::size_t>(count)}))
            return false;
        size += static_cast<zip_uint64_t>(count);
        crc = crc32(crc, reinterpret_cast<const Bytef*>(block), static_cast<uInt>(count));
    }
    // libzip checks neither for an entry that is recorded as taking no room.
    return count == 0 && size == recorded.size && crc == recorded.crc && file.Commit();
}

} // namespace

int TZipMaster::QueryZip(const std::string& path)
{
    const InputFile file(path);
    const auto standsAt = [&](std::string_view signature, std::uint64_t offset) {
        return file.ReadAt(offset, signature.size()) == signature;
    };
    int structure = standsAt(kLocalHeader, 0) ? kZipBeginsWithLocalHeader : 0;

    const auto size = static_cast<std::uint64_t>(file.Status().st_size);
    const std::size_t tailSize = std::min(size, std::uint64_t{kEndRecordSize + kLongestComment});
    const std::string tail = file.ReadAt(size - tailSize, tailSize);
    const std::string_view end = FindEndRecord(tail);
    if (end.empty())
        return structure;

    if (EndsFile(end))
        structure |= kZipEndRecordEndsFile;
    const auto thisPart = NumberAt<quint16>(end, 4);
    const auto directoryPart = NumberAt<quint16>(end, 6);
    if (thisPart == 0 && directoryPart == 0)
        structure |= kZipSinglePart;

    const std::string firstEntry = file.ReadAt(NumberAt<quint32>(end, 16), kDirectoryHeaderSize);
    if (firstEntry.size() == kDirectoryHeaderSize && firstEntry.starts_with(kDirectoryHeader)) {
        structure |= kZipDirectoryAtItsOffset;
        if (standsAt(kLocalHeader, NumberAt<quint32>(firstEntry, 42)))
            structure |= kZipFirstEntryHasLocalHeader;
    }
    return structure;
}

void TZipMaster::Extract()
{
    ZipContents_.clear();
    const auto host = ToHostPath(ZipFileName);
    const std::unique_ptr<zip_t, decltype(&zip_discard)> archive(
        host ? zip_open(host->c_str(), ZIP_RDONLY, nullptr) : nullptr, zip_discard);
    if (!archive)
        throw std::runtime_error("Cannot open " + ZipFileName);

    const auto count = static_cast<zip_uint64_t>(zip_get_num_entries(archive.get(), 0));
    for (zip_uint64_t index = 0; index < count; ++index) {
        const char* name = zip_get_name(archive.get(), index, ZIP_FL_ENC_GUESS);
        if (!name)
            throw std::runtime_error("Cannot read the directory of " + ZipFileName);
        ZipContents_.emplace_back(name);
    }

    for (zip_uint64_t index = 0; index < count; ++index) {
        const std::string name = NameOf(ZipContents_[index]);
        if (IsPlainName(name) && !ExtractEntry(archive.get(), index, ExtrBaseDir + name))
            throw std::runtime_error("Cannot extract " + ZipContents_[index]);
    }
}

} // namespace quennet::platform

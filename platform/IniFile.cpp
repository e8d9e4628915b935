#include "platform/IniFile.h"

#include "platform/Text.h"

#include <charconv>

namespace quennet::platform {
namespace {

bool SameName(std::string_view a, std::string_view b)
{
    return ToLower(Trim(a)) == ToLower(Trim(b));
}

} // namespace

TIniFile::TIniFile(std::string_view text)
    : Lines_(SplitLines(text)), LineEnd_(Contains(text, "\n") && !Contains(text, "\r\n") ? "\n" : "\r\n")
{
}

std::string TIniFile::Text() const
{
    std::string text;
    for (const std::string& line : Lines_)
        text += line + LineEnd_;
    return text;
}

std::optional<std::string> TIniFile::ReadString(std::string_view section, std::string_view key) const
{
    const auto index = Find(section, key).Key;
    if (!index)
        return std::nullopt;
    const std::string& line = Lines_[*index];
    return Trim(line.substr(line.find('=') + 1));
}

std::optional<int> TIniFile::ReadInteger(std::string_view section, std::string_view key) const
{
    const std::string text = ToLower(ReadString(section, key).value_or(""));
    if (!text.starts_with("0x"))
        return ParseInteger(text);

    unsigned value = 0;
    const auto [end, error] = std::from_chars(text.data() + 2, text.data() + text.size(), value, 16);
    if (error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return static_cast<int>(value);
}

void TIniFile::WriteString(std::string_view section, std::string_view key, std::string value)
{
    std::erase_if(value, [](char c) { return c == '\r' || c == '\n'; });
    const Place place = Find(section, key);
    if (place.Key) {
        std::string& line = Lines_[*place.Key];
        line = line.substr(0, line.find('=') + 1) + value;
        return;
    }
    if (!place.SectionEnd)
        Lines_.push_back('[' + std::string(section) + ']');
    const auto position = static_cast<std::ptrdiff_t>(place.SectionEnd.value_or(Lines_.size()));
    Lines_.insert(Lines_.begin() + position, std::string(key) + '=' + value);
}

void TIniFile::WriteInteger(std::string_view section, std::string_view key, int value)
{
    WriteString(section, key, std::to_string(value));
}

void TIniFile::DeleteKey(std::string_view section, std::string_view key)
{
    while (const auto index = Find(section, key).Key)
        Lines_.erase(Lines_.begin() + static_cast<std::ptrdiff_t>(*index));
}

TIniFile::Place TIniFile::Find(std::string_view section, std::string_view key) const
{
    Place place;
    bool inSection = false;
    for (std::size_t index = 0; index < Lines_.size() && !place.Key; ++index) {
        const std::string line = Trim(Lines_[index]);
        if (line.starts_with('[')) {
            inSection = SameName(line.substr(1, line.find(']') - 1), section);
            if (inSection)
                place.SectionEnd = index + 1;
        } else if (inSection && !line.starts_with(';') && Contains(line, "=")) {
            place.SectionEnd = index + 1;
            if (SameName(line.substr(0, line.find('=')), key))
                place.Key = index;
        }
    }
    return place;
}

} // namespace quennet::platform

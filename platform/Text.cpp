#include "platform/Text.h"

#include <algorithm>
#include <charconv>

namespace quennet::platform {
namespace {

// Windows-1252 differs from Latin-1 only in the bytes 0x80 to 0x9F.
constexpr char16_t kWindows1252[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

struct Character {
    char32_t CodePoint;
    std::size_t Length;
};

std::optional<Character> FirstUtf8Sequence(std::string_view text)
{
    const auto lead = static_cast<unsigned char>(text.front());
    const std::size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : 2;
    if (lead < 0xC0 || lead > 0xF4 || text.size() < length)
        return std::nullopt;

    char32_t codePoint = lead & (0x7FU >> length);
    for (const char next : text.substr(1, length - 1)) {
        if ((next & 0xC0) != 0x80)
            return std::nullopt;
        codePoint = codePoint << 6 | (next & 0x3F);
    }
    constexpr char32_t kSmallestOfLength[] = {0, 0, 0x80, 0x800, 0x10000};
    if (codePoint < kSmallestOfLength[length] || codePoint > QChar::LastValidCodePoint || QChar::isSurrogate(codePoint))
        return std::nullopt;
    return Character{codePoint, length};
}

Character FirstCharacter(std::string_view text)
{
    if (const auto sequence = FirstUtf8Sequence(text))
        return *sequence;
    const auto byte = static_cast<unsigned char>(text.front());
    return {byte >= 0x80 && byte < 0xA0 ? char32_t{kWindows1252[byte - 0x80]} : char32_t{byte}, 1};
}

} // namespace

QString Decode(std::string_view text)
{
    QString decoded;
    decoded.reserve(std::ssize(text));
    while (!text.empty()) {
        const Character character = FirstCharacter(text);
        decoded += QStringView(QChar::fromUcs4(character.CodePoint));
        text.remove_prefix(character.Length);
    }
    return decoded;
}

std::string ToUtf8(std::string_view text)
{
    return Decode(text).toStdString();
}

std::string Trim(std::string_view text)
{
    const auto isBlank = [](char c) { return static_cast<unsigned char>(c) <= ' '; };
    while (!text.empty() && isBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back()))
        text.remove_suffix(1);
    return std::string(text);
}

std::string ToLower(std::string text)
{
    for (char& c : text) {
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    }
    return text;
}

std::string ReplaceAll(std::string text, char from, char to)
{
    std::ranges::replace(text, from, to);
    return text;
}

bool Contains(std::string_view text, std::string_view part)
{
    return text.find(part) != std::string_view::npos;
}

bool RemoveFirst(std::string& text, std::string_view part)
{
    const auto position = text.find(part);
    if (position == std::string::npos)
        return false;
    text.erase(position, part.size());
    return true;
}

std::vector<std::string> SplitLines(std::string_view text)
{
    if (text.starts_with("\xEF\xBB\xBF"))
        text.remove_prefix(3);

    std::vector<std::string> lines;
    while (!text.empty()) {
        std::string_view line = text.substr(0, text.find('\n'));
        text.remove_prefix(std::min(line.size() + 1, text.size()));
        if (line.ends_with('\r'))
            line.remove_suffix(1);
        lines.emplace_back(line);
    }
    return lines;
}

std::optional<int> ParseInteger(std::string_view text)
{
    if (text.starts_with('+') && !text.starts_with("+-"))
        text.remove_prefix(1);
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

bool HasWildcard(std::string_view text)
{
    return text.find_first_of("*?") != std::string_view::npos;
}

bool MatchesWildcards(std::string_view text, std::string_view wildcards)
{
    const QString name = Decode(text);
    const QString pattern = Decode(wildcards);
    qsizetype n = 0;
    qsizetype p = 0;
    qsizetype afterStar = -1;
    qsizetype starEnd = 0;
    while (n < name.size()) {
        if (p < pattern.size() && pattern[p] == u'*') {
            afterStar = ++p;
            starEnd = n;
        } else if (p < pattern.size() && (pattern[p] == u'?' || pattern[p] == name[n])) {
            ++p;
            ++n;
        } else if (afterStar >= 0) {
            p = afterStar;
            n = ++starEnd;
        } else {
            return false;
        }
    }
    return std::all_of(pattern.begin() + p, pattern.end(), [](QChar c) { return c == u'*'; });
}

bool MatchesPattern(std::string_view name, std::string_view pattern)
{
    return MatchesWildcards(name, pattern) ||
           (pattern.ends_with(".*") && MatchesWildcards(name, pattern.substr(0, pattern.size() - 2)));
}

} // namespace quennet::platform

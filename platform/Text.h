#pragma once

#include <QString>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

/// Strings are 8-bit throughout the program. They get a character set only at its edge, through `Decode`.
namespace quennet::platform {

/// Reads valid UTF-8 sequences as such and any other byte as Windows-1252.
QString Decode(std::string_view text);
std::string ToUtf8(std::string_view text);

/// Drops blanks and control characters from both ends.
std::string Trim(std::string_view text);
/// Lowers the letters A to Z only.
std::string ToLower(std::string text);
std::string ReplaceAll(std::string text, char from, char to);
bool Contains(std::string_view text, std::string_view part);
/// Removes the first `part` from `text`; false when there is none.
bool RemoveFirst(std::string& text, std::string_view part);

/// Splits at LF or CRLF and drops a leading UTF-8 mark. A final line end does not begin another line.
std::vector<std::string> SplitLines(std::string_view text);

/// Decimal digits after at most one sign, and nothing else.
std::optional<int> ParseInteger(std::string_view text);

bool HasWildcard(std::string_view text);
/// "*" is any run of characters and "?" is one; letter case counts.
bool MatchesWildcards(std::string_view text, std::string_view wildcards);
/// The same for a file name: a pattern that ends in ".*" also matches a name without that dot.
bool MatchesPattern(std::string_view name, std::string_view pattern);

} // namespace quennet::platform

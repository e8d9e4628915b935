#include "installation/script/MiscUtils.h"

#include "platform/Files.h"
#include "platform/Text.h"
#include "platform/Wait.h"

#include <cmath>
#include <limits>

namespace quennet {

std::string StripToNumber(std::string_view text)
{
    std::string number;
    for (const char c : text) {
        if ((c >= '0' && c <= '9') || (c == '.' && !platform::Contains(number, ".")))
            number += c;
    }
    return number;
}

double StrToReal(std::string_view text)
{
    const std::string number = StripToNumber(text);
    const std::string whole = number.substr(0, number.find('.'));
    const std::string fraction = number.substr(std::min(whole.size() + 1, number.size()), 9);

    const auto valueOf = [](const std::string& digits) {
        return digits.empty() ? 0 : platform::ParseInteger(digits).value_or(std::numeric_limits<int>::max());
    };
    const double value = valueOf(whole) + valueOf(fraction) / std::pow(10.0, fraction.size());
    return platform::Contains(text, "-") ? -value : value;
}

bool IsNumber(std::string_view text, std::size_t maxLen)
{
    return !text.empty() && text.size() <= maxLen && text.find_first_not_of("0123456789+-") == std::string_view::npos;
}

std::optional<int> WholeNumber(std::string_view text, std::size_t maxLen)
{
    return IsNumber(text, maxLen) ? platform::ParseInteger(text) : std::nullopt;
}

bool IsDecimal(std::string_view text)
{
    const std::string trimmed = platform::Trim(text);
    return trimmed == StripToNumber(trimmed);
}

Colour ParseRGB(std::string_view text)
{
    Colour colour = 0;
    int shift = 0;
    for (const char end : {',', ',', ')'}) {
        const auto length = text.find(end);
        const auto value = WholeNumber(text.substr(0, length), 3);
        if (length == std::string_view::npos || !value)
            return 0;
        colour |= static_cast<Colour>(*value & 0xFF) << shift;
        shift += 8;
        text.remove_prefix(length + 1);
    }
    return colour;
}

std::size_t LastPos(std::string_view sub, std::string_view text)
{
    return text.rfind(sub) + 1;
}

void WaitSeconds(double seconds)
{
    platform::WaitFor(platform::FromSeconds(seconds));
}

bool WaitForFile(const std::string& fileName, double seconds)
{
    // A file that appears is no event, so the wait looks again at intervals.
    const platform::Duration deadline = platform::Now() + platform::FromSeconds(seconds);
    while (!platform::WaitUntil([&] { return platform::FileExists(fileName); }, std::chrono::milliseconds(100))) {
        if (platform::Now() >= deadline)
            return false;
    }
    return true;
}

} // namespace quennet

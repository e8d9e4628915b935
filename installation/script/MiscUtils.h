#pragma once

#include "installation/script/Appearance.h"

#include <optional>
#include <string>
#include <string_view>

namespace quennet {

/// The digits and the first "." of `text`.
std::string StripToNumber(std::string_view text);
/// Knows no locale. A "-" anywhere makes the value negative, and the integer part is held at 2147483647.
double StrToReal(std::string_view text);
/// 1 to `maxLen` digits and signs, in any order.
bool IsNumber(std::string_view text, std::size_t maxLen);
/// The value of a text that passes `IsNumber` and is a whole number too.
std::optional<int> WholeNumber(std::string_view text, std::size_t maxLen);
/// Apart from blanks at its ends, only digits and at most one "."; an empty text passes.
bool IsDecimal(std::string_view text);
/// Reads "r,g,b)" without blanks; anything else is black.
Colour ParseRGB(std::string_view text);
/// Counted from 1; 0 when `sub` does not occur.
std::size_t LastPos(std::string_view sub, std::string_view text);

/// Both keep the window alive while they wait.
void WaitSeconds(double seconds);
bool WaitForFile(const std::string& fileName, double seconds);

} // namespace quennet

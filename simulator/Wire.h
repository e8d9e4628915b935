#pragma once

#include <cstdint>
#include <span>

/// The two things that a driver may choose for itself: its byte order and its check value.
namespace simulator {

std::uint32_t ReadNumber(std::span<const std::uint8_t> bytes);
void WriteNumber(std::span<std::uint8_t> bytes, std::uint32_t value);
std::uint16_t CheckValue(std::span<const std::uint8_t> bytes);

} // namespace simulator

// Least significant byte first, and the reflected CRC with the polynomial 0x8005.

#include "simulator/Wire.h"

namespace simulator {

// The first byte ends up lowest: 34 12 gives 0x34 | 0x12 << 8 = 0x1234.
std::uint32_t ReadNumber(std::span<const std::uint8_t> bytes)
{
    return bytes.empty() ? 0 : bytes.front() | ReadNumber(bytes.subspan(1)) << 8;
}

// Takes at most four bytes, as the shift must stay below 32.
void WriteNumber(std::span<std::uint8_t> bytes, std::uint32_t value)
{
    for (std::size_t index = 0; index < bytes.size(); ++index)
        bytes[index] = static_cast<std::uint8_t>(value >> 8 * index);
}

// 0xA001 is 0x8005 with its bits reversed, matching the lowest-bit-first order. Empty input gives
// 0.
std::uint16_t CheckValue(std::span<const std::uint8_t> bytes)
{
    std::uint32_t crc = 0;
    for (std::size_t bit = 0; bit < bytes.size() * 8; ++bit)
        crc = (crc ^ std::uint32_t{bytes[bit / 8]} >> bit % 8) & 1 ? crc >> 1 ^ 0xA001 : crc >> 1;
    return static_cast<std::uint16_t>(crc);
}

} // namespace simulator

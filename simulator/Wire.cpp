// Most significant byte first, and the CRC with the polynomial 0x1021.

#include "simulator/Wire.h"

namespace simulator {

// Converts byte spans to numbers and back and computes a 16-bit check value. The span's length
// sets the width, so the two bytes 0x12 0x34 read as 0x1234.
std::uint32_t ReadNumber(std::span<const std::uint8_t> bytes)
{
    std::uint32_t value = 0;
    for (const std::uint8_t byte : bytes)
        value = value << 8 | byte;
    return value;
}

void WriteNumber(std::span<std::uint8_t> bytes, std::uint32_t value)
{
    // Filled from the back, so a span shorter than four bytes keeps the low bytes of the value.
    for (auto byte = bytes.rbegin(); byte != bytes.rend(); ++byte, value >>= 8)
        *byte = static_cast<std::uint8_t>(value);
}

std::uint16_t CheckValue(std::span<const std::uint8_t> bytes)
{
    std::uint32_t crc = 0xFFFF;
    for (const std::uint32_t byte : bytes) {
        crc ^= byte << 8;
        for (int bit = 0; bit < 8; ++bit)
            crc = crc & 0x8000 ? crc << 1 ^ 0x1021 : crc << 1;
    }
    // Bits shifted above the sixteenth are not cleared in the loop; the cast drops them.
    return static_cast<std::uint16_t>(crc);
}

} // namespace simulator

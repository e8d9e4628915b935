#pragma once

#include <QDateTime>

#include <cstdint>

namespace quennet::platform {

/// Packs a clock reading into the DOS date-time form; 0 when it is invalid or its year is outside 1980 to 2107.
std::int32_t ToDosTime(QDate date, QTime time);
/// The same clock reading in the computer's time zone.
QDateTime FromDosTime(std::int32_t dosTime);

} // namespace quennet::platform

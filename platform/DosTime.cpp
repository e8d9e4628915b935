#include "platform/DosTime.h"

namespace quennet::platform {
namespace {

constexpr int kFirstYear = 1980;
constexpr int kLastYear = 2107;

} // namespace

std::int32_t ToDosTime(QDate date, QTime time)
{
    if (!date.isValid() || !time.isValid() || date.year() < kFirstYear || date.year() > kLastYear)
        return 0;
    return (date.year() - kFirstYear) << 25 | date.month() << 21 | date.day() << 16 | time.hour() << 11 |
           time.minute() << 5 | time.second() / 2;
}

QDateTime FromDosTime(std::int32_t dosTime)
{
    const auto field = [dosTime](int shift, int bits) { return dosTime >> shift & ((1 << bits) - 1); };
    return {QDate(kFirstYear + field(25, 7), field(21, 4), field(16, 5)),
            QTime(field(11, 5), field(5, 6), field(0, 5) * 2)};
}

} // namespace quennet::platform

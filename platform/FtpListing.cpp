#include "platform/FtpListing.h"

#include "platform/DosTime.h"
#include "platform/Text.h"

#include <QRegularExpression>
#include <QStringList>

#include <optional>

namespace quennet::platform {
namespace {

int Number(const QRegularExpressionMatch& match, const char* group)
{
    return match.captured(group).toInt();
}

/// 0 for a name in another language, which costs the entry its date and nothing else.
int MonthNumber(const QString& name)
{
    static const QStringList months = {"jan", "feb", "mar", "apr", "may", "jun",
                                       "jul", "aug", "sep", "oct", "nov", "dec"};
    return static_cast<int>(months.indexOf(name.toLower())) + 1;
}

QDate LatestDate(int month, int day, QDate today)
{
    // The server's clock may be a time zone ahead; 29 February may be four years back.
    const QDate latest = today.addDays(1);
    for (int year = latest.year(); year >= latest.year() - 4; --year) {
        if (const QDate date(year, month, day); date.isValid() && date <= latest)
            return date;
    }
    return {};
}

std::optional<FtpEntry> ParseUnixLine(const QString& line, QDate today)
{
    // Servers differ in their columns and in how they write the date. The link count and the owner are passed over
    // first, or "1 root 0 1234" would read as a size and a date.
    static const QRegularExpression pattern(R"(
        ^(?<kind>[-dlbcps])\S{9,} (?:\s+\d+)?+ (?:\s+\S+)+? \s+(?<size>-?\d+)\s+
        (?: (?<month>[^\s\d]+)\s+(?<day>\d\d?)
          | (?<dayFirst>\d\d?)\.?\s+(?<monthLast>[^\s\d]+)
          | (?<iso>\d{4}-\d\d-\d\d) )\s+
        (?: (?<hour>\d\d?):(?<minute>\d\d)(?::(?<second>\d\d))?
          | (?<year>(?<=\S[ ])\d{4}[ ](?=[ ]) | \d{4}) ) # A year is padded to a time's width on either side.
        [ ](?<name>.+)$)",
                                            QRegularExpression::ExtendedPatternSyntaxOption);
    const QRegularExpressionMatch match = pattern.match(line);
    if (!match.hasMatch())
        return std::nullopt;

    const int month = MonthNumber(match.captured("month") + match.captured("monthLast"));
    const int day = Number(match, "day") + Number(match, "dayFirst");
    QDate date = QDate::fromString(match.captured("iso"), Qt::ISODate);
    if (!date.isValid())
        date = match.hasCaptured(u"year") ? QDate(Number(match, "year"), month, day) : LatestDate(month, day, today);
    const QTime time(Number(match, "hour"), Number(match, "minute"), Number(match, "second"));

    const QString kind = match.captured("kind");
    const QString name = kind == "l" ? match.captured("name").section(" -> ", 0, 0) : match.captured("name");
    return FtpEntry{name.toLatin1().toStdString(), kind == "d", match.captured("size").toULongLong(),
                    ToDosTime(date, time), kind == "l"};
}

std::optional<FtpEntry> ParseDosLine(const QString& line)
{
    static const QRegularExpression pattern(R"(^(?<month>\d\d)[-/](?<day>\d\d)[-/](?<year>\d{4}|\d\d)\s+)"
                                            R"((?<hour>\d\d?):(?<minute>\d\d)\s*(?<half>[AP]M)?\s+)"
                                            R"((?<size><DIR>|-?\d[\d,]*)\s+(?<name>.+)$)",
                                            QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch match = pattern.match(line);
    if (!match.hasMatch())
        return std::nullopt;

    int year = Number(match, "year");
    if (year < 100)
        year += year < 70 ? 2000 : 1900;
    int hour = Number(match, "hour");
    if (match.hasCaptured(u"half"))
        hour = hour % 12 + (match.captured("half").toUpper() == "PM" ? 12 : 0);

    QString size = match.captured("size");
    const bool isFolder = size.startsWith('<');
    return FtpEntry{match.captured("name").toLatin1().toStdString(), isFolder, size.remove(',').toULongLong(),
                    ToDosTime({year, Number(match, "month"), Number(match, "day")}, {hour, Number(match, "minute")})};
}

} // namespace

FtpListing ParseFtpListing(std::string_view listing, QDate today)
{
    FtpListing parsed;
    for (const std::string& bytes : SplitLines(listing)) {
        if (Trim(bytes).empty() || ToLower(bytes).starts_with("total"))
            continue;
        // Latin-1 keeps a name's bytes as they are, so that it can be sent back to the server.
        const QString line = QString::fromLatin1(bytes.data(), std::ssize(bytes));
        auto entry = ParseUnixLine(line, today);
        if (!entry)
            entry = ParseDosLine(line);
        if (!entry)
            parsed.AllRead = false;
        else if (entry->Name != "." && entry->Name != "..")
            parsed.Entries.push_back(std::move(*entry));
    }
    return parsed;
}

} // namespace quennet::platform

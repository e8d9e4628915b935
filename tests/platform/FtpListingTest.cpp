/*
 * Parses listing lines as different FTP servers write them and compares each entry as one string
 * of kind, name, size and time. The current date is passed in, which keeps the results for lines
 * without a year the same on any day.
 */
#include "platform/FtpListing.h"
#include "platform/DosTime.h"
#include "tests/support/Support.h"

namespace quennet::test {
namespace {

using namespace platform;

// Decides the year where a line has none: Mar 9 falls just before it and becomes 2024, while Dec
// 24 would lie ahead and becomes 2023.
const QDate kToday(2024, 3, 10);

TEST(FtpListing, ReadsTheLinesOfManyServers)
{
    // DOS times count in steps of two seconds, so 07:08:09 comes back as 07:08:08. An unknown
    // month leaves the time empty but keeps the entry, and a negative size is read as 0.
    const std::pair<const char*, const char*> cases[] = {
        {"-rw-r--r--   1 root root  1234 Mar  9 14:05 a b  c.tap", "file|a b  c.tap|1234|2024-03-09T14:05:00"},
        {"drwxr-xr-x+ 2 0 0 4096 Dec 24 09:00 Auto Start", "folder|Auto Start|4096|2023-12-24T09:00:00"},
        {"-rw-r--r-- 1 ftp 5368709120 Jan  2  2007  leading", "file| leading|5368709120|2007-01-02T00:00:00"},
        {"-rw-r--r-- 1 u g 7 Jan 02 2007 9 Feb 3 10:00 x", "file|9 Feb 3 10:00 x|7|2007-01-02T00:00:00"},
        {"-rwxrwxrwx 1 u g 7 2021-05-06 07:08:09 -l.tap", "file|-l.tap|7|2021-05-06T07:08:08"},
        {"-rw-r--r-- 1 u g 7 6 May 2021 caf\xE9", "file|caf\xE9|7|2021-05-06T00:00:00"},
        {"-rw-r--r-- 1 u g 7 Okt  6 10:00 no date", "file|no date|7|"},
        {"-rw-r--r-- 1 root 0 1234 Mar  9 14:05 a.ini", "file|a.ini|1234|2024-03-09T14:05:00"},
        {"drwxr-xr-x 2 0 users 4096 Mar  9 14:05 b", "folder|b|4096|2024-03-09T14:05:00"},
        {"-rw-r--r-- owner group 77 Mar 09 2007  padded", "file|padded|77|2007-03-09T00:00:00"},
        {"lrwxrwxrwx 1 u g 7 Feb 29 10:00 link -> target", "file|link|7|2024-02-29T10:00:00"},
        {"-rw-r--r-- 1 0 0 -1294967296 Mar  9 14:05 long.rec", "file|long.rec|0|2024-03-09T14:05:00"},
        {"01-02-1999  02:03PM    -1294967296 long.rec", "file|long.rec|0|1999-01-02T14:03:00"},
        {"12-21-07  12:03AM       <DIR>          Program Files", "folder|Program Files|0|2007-12-21T00:03:00"},
        {"01-02-1999  02:03PM           1,024 [a] b.ini", "file|[a] b.ini|1024|1999-01-02T14:03:00"},
    };
    for (const auto& [line, expected] : cases) {
        // The "total" line must neither become an entry nor count as unread.
        const auto [entries, allRead] = ParseFtpListing("total 8\r\n"s + line + "\r\n", kToday);
        ASSERT_TRUE(allRead && entries.size() == 1) << line;
        const FtpEntry& entry = entries.front();
        EXPECT_EQ((entry.IsFolder ? "folder|" : "file|") + entry.Name + '|' + std::to_string(entry.Size) + '|' +
                      FromDosTime(entry.DosTime).toString(Qt::ISODate).toStdString(),
                  expected);
    }
}

TEST(FtpListing, AnEmptyFolderIsNotAListingThatCannotBeRead)
{
    // The ".." entry is dropped, yet the line counts as read. That is how an empty folder differs
    // from the format below, which gives no entries because it is not understood.
    const FtpListing empty = ParseFtpListing("total 0\ndrwxr-xr-x 2 u g 0 Jan 1 2020 ..\n", kToday);
    EXPECT_TRUE(empty.AllRead && empty.Entries.empty());
    EXPECT_FALSE(ParseFtpListing("+i8388621.48594,m825718503,r,s280,\ta.tap\n", kToday).AllRead);
}

} // namespace
} // namespace quennet::test

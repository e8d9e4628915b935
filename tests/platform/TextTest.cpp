/*
 * Covers decoding of mixed text to UTF-8, splitting into lines, and INI edits that must leave the
 * other lines as they were.
 */
#include "platform/Text.h"
#include "platform/IniFile.h"
#include "tests/support/Support.h"

namespace quennet::test {
namespace {

using namespace platform;

TEST(Text, ReadsUtf8WhereItIsValidAndWindows1252Elsewhere)
{
    // The choice is made for each sequence, not for the whole text: a valid é stays while a lone
    // \xE9 beside it is converted.
    const std::pair<std::string, std::string> cases[] = {
        {"caf\xE9 \x80", "café €"},   {"é and \xE9 and 🙂", "é and é and 🙂"},
        {"\xC0\xAF", "À¯"},           // an overlong "/"
        {"\xED\xA0\x80", "í\u00A0€"}, // a surrogate
        {"cut \xE2\x82", "cut â‚"},
    };
    for (const auto& [bytes, utf8] : cases)
        EXPECT_EQ(ToUtf8(bytes), utf8);
}

TEST(Text, SplitsLinesOfEitherKindAfterAUtf8Mark)
{
    EXPECT_THAT(SplitLines("\xEF\xBB\xBFone\r\n\ntwo\nlast"), ElementsAre("one", "", "two", "last"));
    EXPECT_THAT(SplitLines("one\r\n"), ElementsAre("one"));
}

TEST(IniFile, FindsKeysWithoutCaseAndChangesNothingElse)
{
    TIniFile ini("; a comment\r\n[main]\r\n WIDTH = 0x2BC \r\n;Top=1\r\nOther=kept\r\n\r\n[Next]\r\nTop=5x\r\nA=1\r\n");
    // 0x2BC is 2 * 256 + 11 * 16 + 12 = 700.
    EXPECT_EQ(ini.ReadInteger("Main", "Width"), 700);
    EXPECT_EQ(ini.ReadString("Main", "Top"), std::nullopt);
    // A number with something behind it is no number, rather than 5.
    EXPECT_EQ(ini.ReadInteger("Next", "Top"), std::nullopt);

    ini.WriteInteger("Main", "Width", 800);
    // The line end is taken out of the value, as "[line]" would otherwise begin a section.
    ini.WriteString("Main", "IP Field 1", "one\r\n[line]");
    ini.WriteString("New", "Key", "");
    ini.DeleteKey("next", "a");
    EXPECT_EQ(ini.Text(), "; a comment\r\n[main]\r\n WIDTH =800\r\n;Top=1\r\nOther=kept\r\nIP Field 1=one[line]\r\n\r\n"
                          "[Next]\r\nTop=5x\r\n[New]\r\nKey=\r\n");
}

} // namespace
} // namespace quennet::test

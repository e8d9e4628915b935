#include "tests/support/Keyring.h"
#include "installation/run/SettingsFile.h"

namespace quennet::test {
namespace {

TEST(Keyring, TheDefaultNeverReplacesAPasswordThatWasNotRead)
{
    const Keyring keyring;
    const Folder program;
    const Defaults defaults{.Password = "shipped", .Screen = {}, .Reader = {}};
    keyring.Store(program / "Quennet.ini", "precious");

    SettingsFile file(program.Dir, defaults);
    Settings settings;
    keyring.Lock();
    ASSERT_TRUE(file.ReadIni(settings));
    ASSERT_EQ(settings.Connection.Password, "shipped");
    EXPECT_FALSE(file.WriteIni(settings));
    keyring.Unlock();
    EXPECT_TRUE(file.WriteIni(settings));
    EXPECT_EQ(keyring.Lookup(program / "Quennet.ini"), "precious");

    settings.Connection.Password = "typed by the user";
    EXPECT_TRUE(file.WriteIni(settings));
    EXPECT_EQ(keyring.Lookup(program / "Quennet.ini"), "typed by the user");

    // A run in another working folder writes the file without having read it.
    program.Write("Quennet.ini", "[FTP Settings]\nPassword=only copy\n");
    EXPECT_TRUE(SettingsFile(program.Dir, defaults).WriteIni({ConnectionSettings::BuiltIn(defaults), {}}));
    EXPECT_EQ(keyring.Lookup(program / "Quennet.ini"), "only copy");
}

} // namespace
} // namespace quennet::test

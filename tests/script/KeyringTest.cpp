#include "tests/support/Keyring.h"
#include "installation/SettingsFile.h"

namespace quennet::test {
namespace {

TEST(Keyring, AFailedReadDoesNotCostTheStoredPassword)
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
}

} // namespace
} // namespace quennet::test

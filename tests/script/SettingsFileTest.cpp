/*
 * Checks reading and writing the settings file by itself, with default values parsed from a text.
 * The tests write from the built-in values or read into empty ones, and compare the file's lines.
 * None of them sets up a keyring, so they also show which writes can do without one.
 */
#include "installation/run/SettingsFile.h"
#include "platform/Text.h"
#include "tests/support/Support.h"

namespace quennet::test {
namespace {

// The screen and the reader have different addresses and host names, so a result shows which of
// the two sets was used.
const char* const kDefaults = "[Login]\nPassword=shipped\n[Screen]\nAddress=127.0.0.1\nHostName=screen\n"
                              "[Reader]\nAddress=127.0.0.2\nHostName=reader\n";

TEST(SettingsFile, ANewFileHasEveryKeyButThePassword)
{
    const Folder program;
    const Defaults defaults = Defaults::Parse(kDefaults);
    EXPECT_TRUE(SettingsFile(program.Dir, defaults).WriteIni({ConnectionSettings::BuiltIn(defaults), {1, 2, 3, 4}}))
        << "the default needs no Secret Service";
    // The list is complete and in order, so a password line would fail it.
    EXPECT_THAT(platform::SplitLines(program.Read("Quennet.ini")),
                ElementsAre("[Intro]", "Aim=This is ini file for Quennet", testing::StartsWith("Stored: ="),
                            "[Comms Settings]", "Mode=0", "[FTP Settings]", "IP Field 1=127", "IP Field 2=0",
                            "IP Field 3=0", "IP Field 4=1", "Server Name=screen", "IDType=0", "Port=  21",
                            "Username=anonymous", "[Main Screen]", "Left=1", "Top=2", "Width=3", "Height=4",
                            "[Application Settings]", "NoConfigScreens=0"));
}

TEST(SettingsFile, MissingKeysHaveTheReadersDefaultsAndThePasswordCanBeOverridden)
{
    const Folder program;
    Environment variables;
    // The variable takes the place of the default password, and as there is no file yet, nothing
    // else supplies one.
    variables.Set("QUENNET_DEFAULT_PASSWORD", "overridden");
    Settings settings;
    EXPECT_TRUE(SettingsFile(program.Dir, Defaults::Parse(kDefaults)).ReadIni(settings));
    EXPECT_THAT(settings.Connection.Server.Address, ElementsAre("127", "0", "0", "2"));
    EXPECT_EQ(settings.Connection.Server.HostName, "reader");
    EXPECT_EQ(settings.Connection.Password, "overridden");
}

TEST(SettingsFile, APlainPasswordStaysUntilTheStoreHasAcceptedIt)
{
    const Folder program;
    // The section and the key are in small letters, and both are still found.
    program.Write("Quennet.ini", "[ftp settings]\npassword=only copy\n");
    SettingsFile file(program.Dir, Defaults::Parse(kDefaults));
    Settings settings;
    ASSERT_TRUE(file.ReadIni(settings));
    EXPECT_EQ(settings.Connection.Password, "only copy");

    settings.Connection.UserName = "changed";
    // The password could not be stored, so the write reports failure; the next check shows that
    // the plain copy stays and the new user name is saved all the same.
    EXPECT_FALSE(file.WriteIni(settings));
    EXPECT_THAT(platform::SplitLines(program.Read("Quennet.ini")),
                HasInOrder({"password=only copy", "Username=changed"}));
}

} // namespace
} // namespace quennet::test

/*
 * Checks how the settings file and the session's keyring share the FTP password. Each Start stands
 * for one run of the program, which reads the file or not and then writes it with a given
 * password. NextReading makes a further Start, so it tells what the next run would get. The
 * entries are kept under the path of the ini file, and the keyring serves all the tests of the
 * suite.
 */
#include "tests/support/Keyring.h"
#include "installation/run/SettingsFile.h"

namespace quennet::test {
namespace {

const Defaults kDefaults{.Password = "shipped", .Screen = {}, .Reader = {}};

/// One start of the program.
struct Start {
    enum Reading { ReadsFile, DoesNotRead };

    // With DoesNotRead the values stay at the built-in defaults, as in a run that never saw the
    // file.
    explicit Start(const Folder& program, Reading reading = ReadsFile) : File(program.Dir, kDefaults)
    {
        if (reading == ReadsFile) {
            EXPECT_TRUE(File.ReadIni(Values));
        }
    }

    bool Write(const std::string& password)
    {
        Values.Connection.Password = password;
        return File.WriteIni(Values);
    }

    SettingsFile File;
    Settings Values{ConnectionSettings::BuiltIn(kDefaults), {}};
};

struct Passwords : testing::Test {
    // A process has one session bus for life.
    static void SetUpTestSuite() { Store.emplace(); }
    static void TearDownTestSuite() { Store.reset(); }

    std::string NextReading() const { return Start(Program).Values.Connection.Password; }

    static inline std::optional<Keyring> Store;
    const Folder Program;
    const fs::path Ini = Program / "Quennet.ini";
};

TEST_F(Passwords, OnlyWhatChangesTheNextReadingIsStored)
{
    EXPECT_TRUE(Start(Program).Write("shipped"));
    Program.Write("Quennet.ini", "[FTP Settings]\nPassword=shipped\n");
    EXPECT_TRUE(Start(Program).Write("shipped"));
    // An empty label means that there is no entry: the default password needs none, whether the
    // file names it or not.
    EXPECT_EQ(Store->Label(Ini), "");

    Store->Store(Ini, "mine");
    Program.Write("Quennet.ini", "[FTP Settings]\nPassword=mine\n");
    EXPECT_TRUE(Start(Program).Write("mine"));
    EXPECT_EQ(Store->Label(Ini), "test") << "storing would have given it the program's label";
    // The keyring already holds this password, so the plain copy can be taken out of the file.
    EXPECT_THAT(Program.Read("Quennet.ini"), Not(HasSubstr("Password")));

    Start start(Program);
    // Each password must come back byte for byte, be it a lone byte A3, its UTF-8 form or empty.
    // The default is stored as well here, because an older entry would otherwise win at the next
    // reading.
    for (const char* password : {"shipped", "p\xA3ss", "p£ss", "", "shipped"}) {
        EXPECT_TRUE(start.Write(password));
        EXPECT_EQ(NextReading(), password);
    }
}

TEST_F(Passwords, AKeyringThatHasRefusedIsNotAskedAgainAndLosesNothing)
{
    Store->Store(Ini, "precious");
    Store->Lock();
    Start start(Program);
    ASSERT_EQ(start.Values.Connection.Password, "shipped");
    // The keyring would answer again from here on, but this run was refused once and does not ask
    // a second time.
    Store->Unlock();
    EXPECT_TRUE(start.Write("shipped"));
    // The new password cannot be kept, so the write has to report failure. The default before it
    // loses nothing and succeeds.
    EXPECT_FALSE(start.Write("typed by the user"));
    EXPECT_EQ(NextReading(), "precious");
}

TEST_F(Passwords, TheDefaultReplacesAnUnreadPasswordOnlyWhenFtpIsSetUpAfresh)
{
    // A run in another working folder writes the file without having read it.
    Program.Write("Quennet.ini", "[FTP Settings]\nPassword=only copy\n");
    Start elsewhere(Program, Start::DoesNotRead);
    elsewhere.Values.Connection.UseFtp = true;
    // The file still has a password this run never read. It is moved to the keyring instead of
    // being replaced by the default, and the second write must not replace it either.
    EXPECT_TRUE(elsewhere.Write("shipped") && elsewhere.Write("shipped"));
    EXPECT_EQ(Store->Lookup(Ini), "only copy");

    // The order matters: the pass with FTP replaces the entry that the pass without it has to find
    // untouched.
    for (const bool useFtp : {false, true}) {
        fs::remove(Ini);
        Start afresh(Program, Start::DoesNotRead);
        afresh.Values.Connection.UseFtp = useFtp;
        EXPECT_TRUE(afresh.Write("shipped"));
        EXPECT_EQ(NextReading(), useFtp ? "shipped" : "only copy");
    }
}

} // namespace
} // namespace quennet::test

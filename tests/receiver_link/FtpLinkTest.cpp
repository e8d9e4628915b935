/*
 * Each test drives the facade `Toppy` over FTP against a scripted server that serves the folder
 * `Receiver.Disk`. After connecting, usually through `ConnectOverFtp`, a test uses `SetRule` to
 * change how the server answers one verb, then calls the facade. It judges the outcome by the
 * return value, the lines from `TakeLog`, the commands from `TakeCommands` and the files on both
 * sides. Rules go in after the connection is up where the login must not be affected by them. A
 * recurring theme is that `Presence::Unknown` must stay apart from `Presence::Missing`, because
 * uploads and deletions depend on it.
 */
#include "tests/support/FacadeFixture.h"

namespace quennet::test {
namespace {

using namespace std::chrono_literals;

struct FtpLink : testing::Test, FacadeFixture {};

// The three cases fail at different stages: the server rejects the password, nothing accepts the
// connection, and the name has no address. Each stage has its own code and its own hint.
TEST_F(FtpLink, ExplainsAFailedLoginWithoutGivingThePasswordAway)
{
    const FtpServer server(Receiver.Disk);
    // The reply quotes the password that `OpenToppy` is given below, so a log that copied the
    // server's text would contain it.
    server.SetRule("PASS", "530 The password hunter2 is wrong.");
    // A name with an empty label fails without any name server being asked.
    const std::tuple<const char*, int, const char*, const char*> cases[] = {
        {kLoopback, server.Port, "12014: The server did not accept the password", "Check Username and/or password"},
        {kLoopback, kClosedPort, "12029: No connection", "Check Server connection, IP address and port number"},
        {"no..such.invalid", 21, "12007: No server", "Check Server name"},
    };
    for (const auto& [host, port, code, hint] : cases) {
        EXPECT_FALSE(Toppy.OpenToppy(cm_FTP, false, host, FtpServer::kUser, "hunter2", port, dll_Automatic, 30));
        const Lines log = TakeLog();
        // The expected code line is put together per case, for example "Error code: 12029: No
        // connection" behind three tabs for the closed port.
        EXPECT_THAT(log, HasInOrder({"Attempting to create FPT objects", "\t\tError: Failed to log onto server",
                                     "Closing Toppy connection", "\t\t\tError code: "s + code, hint}));
        EXPECT_THAT(log, Not(HasLine("hunter2")));
    }
}

TEST_F(FtpLink, TellsFilesFromFoldersWhateverTheirNames)
{
    // A leading dash could be read as an option and brackets as a pattern if a name were passed to
    // LIST as it stands.
    Receiver.Disk.Write({{"ProgramFiles/-l.tap", "dash"}, {"ProgramFiles/[a b]/c [d].tap", "brackets"}});
    // Both link targets are relative and so resolve inside the disk folder. A link must count as
    // whatever it points to.
    fs::create_directory_symlink("DataFiles", Receiver.Disk / "folder link");
    fs::create_symlink("ProgramFiles/-l.tap", Receiver.Disk / "file link");
    ASSERT_TRUE(ConnectOverFtp());
    EXPECT_EQ(Toppy.DirectoryExists("#:\\folder link"), Presence::Found);
    EXPECT_EQ(Toppy.FileExists("#:\\file link"), Presence::Found);
    EXPECT_EQ(Toppy.DirectoryExists("#:\\"), Presence::Found);
    EXPECT_EQ(Toppy.DirectoryExists("#:\\ProgramFiles\\[a b]\\"), Presence::Found);
    // The folder question is answered with missing for a wrong letter case, for a file and for a
    // path whose parent does not exist. The loop after it asks the file question with a folder,
    // with and without the trailing backslash.
    for (const char* path : {"#:\\programfiles", "#:\\ProgramFiles\\-l.tap", "#:\\No\\Such\\Folder"})
        EXPECT_EQ(Toppy.DirectoryExists(path), Presence::Missing) << path;
    for (const char* path : {"#:\\ProgramFiles", "#:\\ProgramFiles\\", "#:\\DataFiles\\a", "#:\\No\\Such\\a"})
        EXPECT_EQ(Toppy.FileExists(path), Presence::Missing) << path;

    EXPECT_TRUE(Toppy.CopyFiles("#:\\ProgramFiles\\-l.tap", Package.Dir, false, false));
    // Brackets in a mask are plain characters. Read as a character class, `*[d].tap` would want a
    // "d" right before ".tap" and miss "c [d].tap", which has "]" there.
    EXPECT_TRUE(Toppy.CopyFiles("#:\\ProgramFiles\\[a b]\\*[d].tap", Package.Dir, false, false));
    EXPECT_EQ(Package.Contents(), (Tree{{"-l.tap", "dash"}, {"c [d].tap", "brackets"}}));
}

// A listing gives a clock reading without a zone, so the downloaded file must show the same
// reading in local time. POSIX zone strings count westwards: EAST-11 is eleven hours ahead of UTC
// and WEST+8 eight hours behind, so a reading taken as UTC would be shifted in both rounds.
TEST_F(FtpLink, ADownloadCarriesTheListedClockReadingInAnyTimeZone)
{
    Receiver.Disk.Write("DataFiles/a.rec", "a");
    ASSERT_TRUE(ConnectOverFtp("folder"));
    Toppy.SetTurboMode(true);
    Server->SetRule("LIST", "list -rw-r--r-- 1 u g 1 2007-12-21 14:03 a.rec\r\n");
    for (const char* zone : {"EAST-11", "WEST+8"}) {
        Environment variables;
        variables.Set("TZ", zone);
        ASSERT_TRUE(Toppy.CopyFiles("#:\\DataFiles\\a.rec", Package.Dir, false, false));
        // The tool prints the file's time under the same TZ value that the copy ran with, so 14:03
        // must come back unchanged.
        EXPECT_EQ(RunTool("date", {"-r", Package / "a.rec", "+%F %R"}), "2007-12-21 14:03\n");
        // The content is fetched through the turbo folder, but the listing with the date is taken
        // from the plain folder, after which the client returns to the turbo one.
        EXPECT_THAT(Server->TakeCommands(),
                    HasInOrder({"RETR /turbo/DataFiles/a.rec", "CWD /DataFiles", "LIST", "CWD /turbo/DataFiles"}));
    }
}

// Six ways of failing are tried in both directions, twelve connections in all. Data that has
// arrived or been sent proves nothing: the copy must report failure and leave the local folder as
// it was.
TEST_F(FtpLink, ATransferSucceedsOnlyOnTheServersClosingReply)
{
    const std::string big = Noise(8'000'000);
    Receiver.Disk.Write("DataFiles/a.rec", big);
    // The local a.rec differs from the receiver's, so a broken download that replaced it would
    // show up in the comparison with `before`.
    Package.Write({{"a.rec", "older"}, {"up.rec", big}});
    const Tree before = Package.Contents();

    for (const char* rule : {"550 No.", "end 552", "end 451 226", "cut", "die", "die 421-Going down\r\n"}) {
        for (const bool upload : {false, true}) {
            SCOPED_TRACE(rule + (upload ? " on upload"s : " on download"s));
            ASSERT_TRUE(ConnectOverFtp());
            Server->SetRule(upload ? "STOR" : "RETR", rule);
            EXPECT_FALSE(upload ? Toppy.CopyFiles("up.rec", "#:\\", false, false)
                                : Toppy.CopyFiles("#:\\DataFiles\\a.rec", Package.Dir, false, false));
            EXPECT_THAT(TakeLog(), HasLine("\t\tError: Failed to copy '"));
            // Comparing inside `EXPECT_TRUE` keeps a failure from printing both trees with their
            // megabytes of noise.
            EXPECT_TRUE(Package.Contents() == before);

            // The `s` suffix makes this a comparison of text; without it two pointers would be
            // compared.
            const bool alive = !std::string_view(rule).starts_with("die") && rule != "cut"s;
            // Once the link is gone the folder's state is unknown, not missing. After the other
            // failures the same connection must still be usable.
            EXPECT_EQ(Toppy.DirectoryExists("#:\\DataFiles"), alive ? Presence::Found : Presence::Unknown);
            // `ConnectOverFtp` accounts for the one login. A second USER would mean that the
            // client had quietly reconnected.
            EXPECT_THAT(Server->TakeCommands(), Contains("USER toppy").Times(1));
        }
    }
}

// If a failed listing passed for an empty one, the upload that should spare existing files would
// overwrite a.rec, and the deletion would count as having nothing to do.
TEST_F(FtpLink, AFailedListingIsNotAMissingFile)
{
    Receiver.Disk.Write("DataFiles/a.rec", "precious");
    Package.Write("a.rec", "new");
    const std::pair<const char*, const char*> failures[] = {
        {"LIST", "451 Disk error."},       {"LIST", "end 426"}, {"LIST", "list gibberish"}, {"LIST", "die"},
        {"CWD", "550 Permission denied."},
    };
    for (const auto& [verb, rule] : failures) {
        SCOPED_TRACE(rule);
        ASSERT_TRUE(ConnectOverFtp());
        // With SIZE refused the client cannot fall back on asking for the name, so the answer has
        // to come from the listing.
        Server->SetRule("SIZE", "500 Unknown command.");
        Server->SetRule(verb, rule);
        EXPECT_FALSE(Toppy.CopyFiles("a.rec", "#:\\DataFiles\\", true, false));
        EXPECT_FALSE(Toppy.DeleteFiles("#:\\DataFiles\\*.tmp", true));
        EXPECT_EQ(Receiver.Disk.Read("DataFiles/a.rec"), "precious");
    }
}

// Names beginning with a dot are left out of the listing here, so the client has to ask the server
// about each by name. This is repeated for each turbo method, since the paths it asks with may
// differ.
TEST_F(FtpLink, ANameThatIsNotListedIsAskedFor)
{
    Package.Write({{"new", "new"}, {"in/.Who?", "new"}});
    for (const char* method : {"none", "site", "folder"}) {
        SCOPED_TRACE(method);
        // The files are written anew in each round because the round ends by removing `.old`. A
        // name with a trailing slash stands for a folder.
        Receiver.Disk.Write(
            {{"DataFiles/.prefs", "precious"}, {"DataFiles/.Who?", "precious"}, {"DataFiles/.old/", ""}});
        ASSERT_TRUE(ConnectOverFtp(method));
        Server->SetRule("LIST", "hide");
        Toppy.SetTurboMode(true);
        EXPECT_EQ(Toppy.TurboMode(), method != "none"s);

        // With the third argument true an existing file is kept, and skipping it still counts as
        // success. The download below confirms that `.prefs` kept its content.
        EXPECT_TRUE(Toppy.CopyFiles("new", "#:\\DataFiles\\.prefs", true, false));
        EXPECT_TRUE(Toppy.CopyFiles("in\\*", "#:\\DataFiles\\", true, false));
        EXPECT_EQ(Receiver.Disk.Read("DataFiles/.Who?"), "precious");
        // The method's name doubles as the local file name, so each round reads back its own
        // download.
        EXPECT_TRUE(Toppy.CopyFiles("#:\\DataFiles\\.prefs", method, false, false));
        EXPECT_EQ(Package.Read(method), "precious");

        EXPECT_EQ(Toppy.DirectoryExists("#:\\DataFiles\\.prefs"), Presence::Missing);
        EXPECT_EQ(Toppy.FileExists("#:\\DataFiles\\.none"), Presence::Missing);
        EXPECT_EQ(Toppy.DirectoryExists("#:\\DataFiles\\.old"), Presence::Found);
        EXPECT_TRUE(Toppy.RemoveDir("#:\\DataFiles\\.old"));
        EXPECT_FALSE(Toppy.DeleteFiles("#:\\DataFiles\\*", false)) << "wildcards match what is listed";
    }
}

TEST_F(FtpLink, OnlyAClearAnswerAboutAnUnlistedNameCounts)
{
    Receiver.Disk.Write({{".file", ""}, {".folder/", ""}});
    ASSERT_TRUE(ConnectOverFtp());
    Server->SetRule("LIST", "hide");
    // A 213 reply means found whatever size it gives, even -1, unless the name turns out to be a
    // folder. Replies 502 and 202 count as missing, while 451 and a lost link leave the question
    // open. The dropped link comes last because all cases share one connection.
    const std::tuple<const char*, const char*, Presence> cases[] = {
        {"502 Not implemented.", "#:\\.file", Presence::Missing},
        {"202 Superfluous.", "#:\\.file", Presence::Missing},
        {"213 -1", "#:\\.file", Presence::Found},
        {"213 4096", "#:\\.folder", Presence::Missing},
        {"451 Busy.", "#:\\.file", Presence::Unknown},
        {"die", "#:\\.file", Presence::Unknown},
    };
    for (const auto& [rule, path, presence] : cases) {
        Server->SetRule("SIZE", rule);
        EXPECT_EQ(Toppy.FileExists(path), presence) << rule;
    }
}

TEST_F(FtpLink, AnUnreadableLineLeavesOnlyAbsenceAndWildcardsOpen)
{
    // The line break in the last name splits its listing entry in two, leaving a piece that cannot
    // be read as an entry.
    Receiver.Disk.Write({{"DataFiles/a.ini", ""}, {"DataFiles/sub/", ""}, {"DataFiles/two\nlines", ""}});
    ASSERT_TRUE(ConnectOverFtp());
    EXPECT_EQ(Toppy.FileExists("#:\\DataFiles\\a.ini"), Presence::Found);
    EXPECT_EQ(Toppy.DirectoryExists("#:\\DataFiles\\sub"), Presence::Found);
    // Names that were read from the listing need no further question, so no SIZE may have been
    // sent.
    EXPECT_THAT(Server->TakeCommands(), Not(HasLine("SIZE")));

    // The unreadable piece might be the name asked for, so absence cannot be claimed. For the same
    // reason the wildcard deletion fails as a whole, and a.ini is still there for the last check.
    EXPECT_EQ(Toppy.FileExists("#:\\DataFiles\\b.ini"), Presence::Unknown);
    EXPECT_EQ(Toppy.DirectoryExists("#:\\DataFiles\\other"), Presence::Unknown);
    EXPECT_FALSE(Toppy.DeleteFiles("#:\\DataFiles\\*.ini", true));

    Server->SetRule("LIST", "list -rw-r--r-- 1 u g cut sho");
    EXPECT_EQ(Toppy.FileExists("#:\\DataFiles\\a.ini"), Presence::Found) << "the server knows it by name";
}

TEST_F(FtpLink, AFailedUploadIsRemovedOnlyWhereThereWasNoFileBefore)
{
    Package.Write("a.rec", Noise(1'000'000));
    Receiver.Disk.Write({{"older", "precious"}, {".older", "precious"}});
    const Tree before = Receiver.Disk.Contents();
    ASSERT_TRUE(ConnectOverFtp());

    // This upload starts a file that did not exist before, so whatever part of it reached the disk
    // has to be removed again.
    Server->SetRule("STOR", "full");
    EXPECT_FALSE(Toppy.CopyFiles("a.rec", "#:\\", true, false));

    Server->SetRule("STOR", "553 No.");
    EXPECT_FALSE(Toppy.CopyFiles("a.rec", "#:\\older", false, false));
    // Hidden from the listing and with SIZE not implemented, `.older` looks missing to the client.
    // The STOR rule still refuses the upload, and the clean-up must not delete the file that was
    // there all along.
    Server->SetRule("LIST", "hide");
    Server->SetRule("SIZE", "502 Not implemented.");
    EXPECT_FALSE(Toppy.CopyFiles("a.rec", "#:\\.older", true, false));
    EXPECT_TRUE(Receiver.Disk.Contents() == before);
}

// Joined to its folder, the first listed name would give DataFiles/../x.rec, which is the real
// file one level up. The second has a slash at its end. Both operations must fail.
TEST_F(FtpLink, AListedNameNeverLeadsOutOfItsFolder)
{
    Receiver.Disk.Write("x.rec", "outside");
    Package.Write("in/", "");
    ASSERT_TRUE(ConnectOverFtp());
    Server->SetRule("LIST", "list -rw-r--r-- 1 u g 1 Jan 1 2020 ../x.rec\n-rw-r--r-- 1 u g 1 Jan 1 2020 x.rec/\n");
    EXPECT_FALSE(Toppy.CopyFiles("#:\\DataFiles\\*", Package.Dir + "in\\", false, false));
    EXPECT_FALSE(Toppy.DeleteFiles("#:\\DataFiles\\*", false));
    // Looking at the commands rather than the disk also catches an attempt that happened to fail.
    EXPECT_THAT(Server->TakeCommands(), Not(HasLine("x.rec")));
}

TEST_F(FtpLink, SwitchesTurboModeTheWayTheServerOffersAndOffAgainAtTheClose)
{
    // The client first tries SITE TURBO OFF and, if that is accepted, switches with ON and sends
    // OFF again before QUIT. Otherwise it tries to enter /turbo, and with "folder" the new
    // directory becomes /turbo/folder. With "none" both ways fail and the path stays /none.
    const std::pair<const char*, Lines> cases[] = {
        {"site", {"SITE TURBO OFF", "SITE TURBO ON", "MKD /site", "SITE TURBO OFF", "QUIT"}},
        {"folder",
         {"SITE TURBO OFF", "CWD /", "CWD /turbo", "CWD /", "MKD /turbo/folder", "CWD /", "SIZE /dummy.txt", "QUIT"}},
        {"none",
         {"SITE TURBO OFF", "CWD /", "CWD /turbo", "CWD /", "CWD /turbo", "CWD /turbo", "CWD /", "CWD /turbo",
          "MKD /none", "QUIT"}},
    };
    for (const auto& [method, commands] : cases) {
        ASSERT_TRUE(ConnectOverFtp(method));
        // This discards the commands of the login, so the comparison starts with the switch to
        // turbo mode.
        Server->TakeCommands();
        Toppy.SetTurboMode(true);
        EXPECT_EQ(Toppy.TurboMode(), method != "none"s);
        EXPECT_TRUE(Toppy.CreateDir("#:\\"s + method + '\\'));
        EXPECT_TRUE(Toppy.CloseConnection());
        EXPECT_EQ(Without(Server->TakeCommands(), "LIST"), commands);
    }
}

TEST_F(FtpLink, KeepsAnIdleLinkAliveAndReportsADroppedOneOnce)
{
    int disconnections = 0;
    Toppy.SendDisConnectedMsg = [&](auto&) { ++disconnections; };
    ASSERT_TRUE(ConnectOverFtp("none", 5));
    ASSERT_TRUE(Eventually([&] { return Log.Lines().back() == "\t\t\t\t\tSent FTP KeepAlive message"; }));
    EXPECT_THAT(Server->TakeCommands(), Contains("REST 0"));

    // Destroying the server drops the link from the far side.
    Server.reset();
    ASSERT_TRUE(Eventually([&] { return disconnections > 0; }));
    // The first report has already arrived; the extra wait gives a repeated one time to show up.
    platform::WaitFor(20s);
    EXPECT_EQ(disconnections, 1);
    EXPECT_THAT(TakeLog(), Contains("\t\tFTP connection has dropped out").Times(1));
}

TEST_F(FtpLink, ARefusedFirmwareUploadOrRebootIsAFailure)
{
    Package.Write("a.tfd", "firmware");
    ASSERT_TRUE(ConnectOverFtp());
    // The connection is open and no rule is set, so both failures come from how the server
    // answers, not from a missing link.
    EXPECT_FALSE(Toppy.LoadFirmware(cm_FTP, "a.tfd", Package.Dir));
    EXPECT_THAT(TakeLog(), Contains("\t\tError: Firmware download to server failure"));
    EXPECT_FALSE(Toppy.RebootToppy());
}

} // namespace
} // namespace quennet::test

/*
 * Downloads files from a test HTTP server through script arguments and checks what reaches a
 * temporary package folder. A test places files with the server, hands an argument to Load, then
 * compares the feedback, the requests received and the folder's contents. Load clears the feedback
 * first, so expectations on the reports concern the latest load alone. LoadZip serves an archive's
 * bytes and removes the stored archive afterwards, which leaves the extracted entries for
 * comparison.
 */
#include "installation/script/Download.h"
#include "tests/support/Servers.h"

namespace quennet::test {
namespace {

struct Download : testing::Test {
    Download() { State.MainDir = Package.Dir; }

    bool Load(const std::string& argument)
    {
        State.ErrorFlag = false;
        Feedback.Reports.clear();
        const bool loaded = Loader.DownloadWithRetry(argument);
        // The returned value and the run's error flag must agree on each load, so the tests need
        // to look at only one of them.
        EXPECT_EQ(State.ErrorFlag, !loaded);
        return loaded;
    }

    /// Runs Python statements on an open archive `z`, and gives the archive's bytes.
    static std::string PythonZip(const std::string& statements)
    {
        const Folder work;
        // The two blanks before the statements make them the body of the `with`. Several
        // statements on one line need semicolons, and a text of several lines must bring the same
        // indentation itself.
        RunTool(kPython, {"-c", "from zipfile import *\nwith ZipFile('a.zip', 'w') as z:\n  " + statements}, work.Root);
        return work.Read("a.zip");
    }

    /// Archives "sub/a.tap" and gives the archive's bytes; of a split one, its last part.
    static std::string InfoZip(Lines options, const std::string& content = Repeat("content ", 100))
    {
        const Folder work;
        work.Write("sub/a.tap", content);
        // Zipping the folder recursively yields two entries, "sub/" and "sub/a.tap", which is why
        // the reports speak of 2 files.
        options.insert(options.end(), {"-q", "-r", "a.zip", "sub"});
        // The last argument serves the option -z, with which zip asks for an archive comment. It
        // starts with the signature of an end record, so a reader that searches backwards from the
        // end meets this false one before the real one.
        RunTool("zip", options, work.Root, "PK\x05\x06 is a comment that looks like an end record");
        return work.Read("a.zip");
    }

    bool LoadZip(const std::string& bytes)
    {
        // The extension is in capitals, so the archive is unpacked only if the downloader ignores
        // case there.
        Server.Files.Write("a.ZIP", bytes);
        const bool loaded = Load("M" + Server.Url + "/file/a.ZIP");
        // Removing a file that is absent is no error, so this works whether or not the load left
        // the archive there.
        fs::remove(Package / "a.ZIP");
        return loaded;
    }

    HttpServer Server;
    Folder Package;
    RunState State;
    RecordedFeedback Feedback;
    platform::TIEHTTP Http;
    platform::TZipMaster Zip;
    // Members are built in the order of their declaration, so the loader has to follow the four
    // objects it is given.
    Downloader Loader{State, Feedback, Http, Zip};
};

TEST_F(Download, TheTargetLetterChoosesTheFolder)
{
    Server.Files.Write({{"1", "one"}, {"2", "two"}, {"3", "three"}, {"4", "four"}, {"empty", ""}});
    // Load clears the reports, so the list expected next belongs to "1", not to "empty".
    EXPECT_TRUE(Load(Server.Url + "/file/empty") && Load(Server.Url + "/file/1"));
    EXPECT_THAT(Feedback.Reports,
                ElementsAre("3 Downloading latest version from the internet", "4 Not a zip file - stored as received"));
    // A backslash in the address works as a slash. The second argument has no letter and still
    // lands in Source, because the "S" stays in force until another letter comes; hence the "M" on
    // the next load.
    EXPECT_TRUE(Load("S " + Server.Url + "\\file\\2") && Load(Server.Url + "/file/3{POST}"));
    EXPECT_TRUE(Load("M" + Server.Url + "/flaky/4"));
    // One retry report together with a successful load means that the first attempt failed and the
    // second got the file.
    EXPECT_THAT(Feedback.Reports, Contains("1 About to retry internet download").Times(1));
    EXPECT_EQ(Package.Contents(),
              (Tree{{"1", "one"}, {"Source/2", "two"}, {"Source/3{POST}", "three"}, {"4", "four"}, {"empty", ""}}));
    // The {POST} mark changes the method and is taken off the requested path, but the stored name
    // above keeps it.
    EXPECT_THAT(Server.Requests(), HasLine("POST /file/3 "));
}

TEST_F(Download, AFailedAttemptIsMadeThreeTimesAndSavesNothing)
{
    Server.Files.Write({{"a.tfd", Noise(100'000)}, {"locked", "new"}});
    // A plain file called Source makes it impossible to save anything under a folder of that name,
    // which the "S" case relies on.
    Package.Write({{"a.tfd", "older"}, {"locked", "older"}, {"Source", "a file in the folder's way"}});
    Package.MakeReadOnly("locked");
    const Tree before = Package.Contents();

    const std::string unsaved = "2 Error: Failed to save downloaded file " + Package.Dir;
    // The cases cover refused statuses, bodies that break off, an unusable redirect, a missing
    // address and targets that cannot be written. An address ending in a slash gives an empty file
    // name, so its report ends with the bare folder.
    const std::pair<std::string, std::string> cases[] = {
        {Server.Url + "/404/a.tfd", "2 Error:Failed to access internet with error report \"HTTP status 404\" - check"},
        {Server.Url + "/304/a.tfd", "\"HTTP status 304\""},
        {Server.Url + "/500/", "\"HTTP status 500\""},
        {Server.Url + "/cut/a.tfd", "(Connection aborted)"},
        {Server.Url + "/gzip-cut/a.tfd", "(Connection aborted)"},
        {Server.Url + "/gzip-none/a.tfd", "(Connection aborted)"},
        {Server.Url + "/head-cut/a.tfd", "(Connection aborted)"},
        {Server.Url + "/206/a.tfd", "\"HTTP status 206\""},
        {Server.Url + "/local/a.tfd", "(Unrecognized scheme)"},
        {"M", "2 Error:Failed to access internet - check your firewall settings"},
        {Server.Url + "/file/", unsaved},
        {Server.Url + "/file/x/..", unsaved + ".."},
        {Server.Url + "/file/locked", unsaved + "locked"},
        {"S" + Server.Url + "/file/a.tfd", unsaved + "Source\\a.tfd"},
    };
    for (const auto& [argument, line] : cases) {
        EXPECT_FALSE(Load(argument));
        // Load clears the reports once, before the first attempt, so three matching lines stand
        // for three attempts.
        EXPECT_THAT(Feedback.Reports, HasLine(line).Times(3)) << argument;
        // Comparing the whole folder also catches a partial or temporary file left behind by a
        // failed attempt.
        EXPECT_EQ(Package.Contents(), before) << argument;
    }
}

TEST_F(Download, ADiskThatFillsUpFailsTheSavingOrTheExtraction)
{
    // The 300,000 equal characters compress to far less than the limit, so a.zip itself can be
    // saved and only its extraction runs out of room. The noise hardly compresses and fails while
    // being saved.
    Server.Files.Write({{"a.tap", Noise(300'000)}, {"a.zip", InfoZip({}, Repeat("x", 300'000))}});
    Package.Write("a.tap", "older");
    // The limit starts only after the server's files are written, since a.tap alone is three times
    // as large.
    const FileSizeLimit limit(100'000);
    EXPECT_FALSE(Load(Server.Url + "/gzip/a.tap"));
    EXPECT_EQ(Feedback.Reports.back(), "2 Error: Failed to save downloaded file " + Package.Dir + "a.tap");
    EXPECT_FALSE(Load(Server.Url + "/file/a.zip"));
    EXPECT_THAT(Feedback.Reports.back(), HasSubstr("Problem unzipping"));
    EXPECT_EQ(Package.Read("a.tap"), "older");
}

TEST_F(Download, TheInternetConditionHoldsForAnyResponseAndNeverOffline)
{
    EXPECT_TRUE(Loader.Answers(Server.Url + "/404/a{POST}"));
    // None of these can give a response: an empty address, one without a listening server, and a
    // scheme other than HTTP.
    EXPECT_FALSE(Loader.Answers("") || Loader.Answers("127.0.0.1:1") || Loader.Answers("file:///etc/passwd"));

    Environment variables;
    variables.Set("QUENNET_OFFLINE", "1");
    EXPECT_FALSE(Loader.Answers(Server.Url) || Load(Server.Url + "/file/a"));
    EXPECT_THAT(Feedback.Reports, HasLine("appears to be in Offline mode  - please correct").Times(3));
    // The only request seen is the one made before the variable was set, so offline mode stops a
    // load before it reaches the server.
    EXPECT_THAT(Server.Requests(), ElementsAre(HasSubstr("POST /404/a ")));
}

TEST_F(Download, AcceptsTheArchivesOfOtherPrograms)
{
    const std::string write = "z.mkdir('sub'); z.writestr('sub/a.tap', 'content ' * 100, ";
    // `write` ends inside the call to writestr, and each use completes it with the compression
    // method. The five archives are stored or deflated, with and without an archive comment.
    for (const std::string& archive : {InfoZip({"-0"}), InfoZip({"-9"}), PythonZip(write + "ZIP_STORED)"),
                                       PythonZip(write + "ZIP_DEFLATED); z.comment = b'a comment'"), InfoZip({"-z"})}) {
        // The older file is put back for each archive, so each pass shows that extraction replaces
        // an existing file.
        Package.Write("a.tap", "older");
        EXPECT_TRUE(LoadZip(archive));
        EXPECT_EQ(Feedback.Reports.back(), "4 Successfully unzipped and stored 2 files: sub/, sub/a.tap, ");
        // The entry "sub/a.tap" is stored as a.tap: its folder part is dropped, and the entry
        // "sub/" creates nothing.
        EXPECT_EQ(Package.Contents(), (Tree{{"a.tap", Repeat("content ", 100)}}));
    }
}

TEST_F(Download, RefusesWhatIsNoPlainArchive)
{
    const std::string good = InfoZip({});
    // In turn: bytes before the archive, the last part of a split one, a cut end record, bytes
    // after the end, an archive without entries, and no bytes at all.
    for (const std::string& archive : {"MZ self-extractor" + good, InfoZip({"-s", "64k"}, Noise(100'000)),
                                       good.substr(0, good.size() - 5), good + "trailer", PythonZip("pass"), ""s}) {
        EXPECT_FALSE(LoadZip(archive));
        // An invalid archive counts as a failed attempt, so it is fetched again until the three
        // attempts are used up.
        EXPECT_THAT(Feedback.Reports, Contains("2 Error - Downloaded file is not a valid zip file").Times(3));
        EXPECT_THAT(Package.Contents(), IsEmpty());
    }
}

TEST_F(Download, AnEntryThatCannotBeExtractedReplacesNothing)
{
    std::string damaged = InfoZip({"-0"});
    // The option -0 stores the text uncompressed, so it can be found in the bytes. Changing one
    // letter leaves the recorded checksum wrong.
    damaged[damaged.find("content")] = 'X';
    // Entry 0 is "sub/", so entry 1 is the file. Its fields are changed after the data is written
    // and therefore reach only the central directory, which then contradicts the entry's own
    // header.
    const std::string write = "z.mkdir('sub'); z.writestr('sub/a.tap', 'content'); entry = z.filelist[1]; ";
    Package.Write("a.tap", "older");
    for (const std::string& archive :
         {damaged, InfoZip({"-P", "secret"}), PythonZip(write + "entry.compress_size = entry.file_size = 0"),
          PythonZip(write + "entry.compress_size = entry.CRC = 0")}) {
        EXPECT_FALSE(LoadZip(archive));
        EXPECT_THAT(
            Feedback.Reports,
            HasInOrder({"2 Error in zip extraction; Fatal DLL Exception in mainunit",
                        "2 Error: Problem unzipping downloaded files: 2 files: sub/, sub/a.tap, , or invalid"}));
    }
    // A sound archive must also leave the older file alone when that file is read-only.
    Package.MakeReadOnly("a.tap");
    EXPECT_FALSE(LoadZip(InfoZip({})));
    EXPECT_EQ(Package.Contents(), (Tree{{"a.tap", "older"}}));
}

TEST_F(Download, ExtractsOnlyPlainFilesAndOnlyIntoTheTargetFolder)
{
    Package.Write({{"../outside", "precious"}, {"tool", "older"}});
    fs::permissions(Package / "tool", fs::perms::owner_all);
    // Writing through this link would change the file outside the folder, so extraction has to
    // replace the link itself.
    fs::create_symlink("../outside", Package / "planted");
    // The names climb out with either separator, start at the root, or leave no file name at all,
    // as '.', 'x/..' and 'folder\' do. The upper half of external_attr holds the Unix mode:
    // 0o120777 marks a symbolic link, 0o104755 a set-uid program.
    EXPECT_TRUE(LoadZip(PythonZip(R"(
  for name in ['../up', 'a\\..\\..\\back', '/abs/root', 'planted', '.', 'x/..', 'folder\\']: z.writestr(name, 'new')
  for name, mode in [('link', 0o120777), ('tool', 0o104755)]:
    entry = ZipInfo(name); entry.external_attr = mode << 16; z.writestr(entry, 'new'))")));

    // Only the last part of a name counts, so '../up' becomes "up". The three names without a last
    // part produce nothing.
    EXPECT_EQ(
        Package.Contents(),
        (Tree{{"up", "new"}, {"back", "new"}, {"root", "new"}, {"planted", "new"}, {"link", "new"}, {"tool", "new"}}));
    // The mask 07111 covers set-uid, set-gid, sticky and the three execute bits. The older file
    // had its execute bit, so keeping its permissions would fail here as well.
    EXPECT_EQ(fs::status(Package / "tool").permissions() & fs::perms(07111), fs::perms::none);
    EXPECT_EQ(Package.Read("../outside"), "precious");
}

} // namespace
} // namespace quennet::test

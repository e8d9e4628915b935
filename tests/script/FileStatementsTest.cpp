/*
 * Runs the script's file statements and conditions against a package folder on the computer and a
 * simulated receiver. A statement gives its outcome through the run's error flag and the feedback;
 * Succeeds clears both, calls the statement and turns the flag into a result. The first tests fix
 * how a path is resolved and which paths may be written, and the later ones build on that with
 * copying, deleting, folders and firmware. Tests that need the receiver connect first and set
 * State.Connected where statements depend on it.
 */
#include "installation/script/FileStatements.h"
#include "installation/script/Conditions.h"
#include "installation/script/ScriptPaths.h"
#include "tests/support/FacadeFixture.h"

namespace quennet::test {
namespace {

// The base classes are built before the members, so the receiver's facade exists by the time Files
// is given it.
struct Statements : testing::Test, FacadeFixture {
    Statements() { State.MainDir = Package.Dir; }

    /// Whether the statement went through without failing the run.
    template <typename Handler>
    bool Succeeds(Handler handler, const std::string& argument)
    {
        // The flag would otherwise stay set from an earlier failure, and a later statement would
        // seem to fail too.
        State.ErrorFlag = false;
        Feedback.Reports.clear();
        (Files.*handler)(argument);
        return !State.ErrorFlag;
    }

    RunState State;
    RecordedFeedback Feedback;
    FileStatements Files{State, Feedback, Toppy};
};

// Pointers to the handlers, so that a test can pass a statement to Succeeds like a value.
constexpr auto Copy = &FileStatements::ScriptCopyFile;
constexpr auto Delete = &FileStatements::ScriptDeleteFile;
constexpr auto MkDir = &FileStatements::ScriptMkDir;
constexpr auto RmDir = &FileStatements::ScriptRmDir;
constexpr auto LoadFw = &FileStatements::ScriptLoadFw;

TEST_F(Statements, ABareNameLiesInItsFolderAndADestinationWithoutADriveOnTheReceiver)
{
    Package.Write("source/", "");
    // Blanks around the name are trimmed, and a name without separators is looked up in Source.
    EXPECT_EQ(ResolvePath(State, " a.tap ", PathRole::Source), Package.Dir + "Source\\a.tap");
    // An empty destination means the main folder, not its Destination folder.
    EXPECT_EQ(ResolvePath(State, "", PathRole::Destination), Package.Dir);
    // A source keeps its leading separator as it is, whereas a destination with a separator but no
    // drive, like the next one, gets the receiver's "#:".
    EXPECT_EQ(ResolvePath(State, "\\a\\b", PathRole::Source), "\\a\\b");
    EXPECT_EQ(ResolvePath(State, "a/b", PathRole::Destination), "#:a/b");
    EXPECT_EQ(ResolvePath(State, "#:", PathRole::Destination), "#:");
    EXPECT_EQ(ResolvePath(State, "#:a.tap", PathRole::Source), "#:a.tap");
    EXPECT_EQ(ResolvePath(State, "D:\\b", PathRole::Destination), "D:\\b");
}

TEST_F(Statements, TheGuardJudgesWhereAPathLeads)
{
    // The main folder is in UTF-8, while the first path below writes é as the single byte E9 and
    // the name in another case. Both must count as the same folder.
    State.MainDir = "C:\\Pké\\";
    // Dots are resolved before judging, so C:\a\..\Temp\.\x is C:\Temp\x. Other drives and the
    // receiver are allowed, and a later colon, as in "Music: live.rec", does not make a drive.
    for (const char* path : {"C:\\pk\xE9\\Sub\\x", "c:/Temp/x", R"(C:\Users\me\My Desktops\x)", R"(C:\a\..\Temp\.\x)",
                             R"(c:\program files\qorv\x)", R"(D:\etc\x)", R"(#:\Music: live.rec)"})
        EXPECT_TRUE(CheckWriteAllowed(State, Feedback, path)) << path;
    EXPECT_FALSE(State.ErrorFlag);

    // C:\temp is refused as the folder itself, and MyTemp because only the whole name counts.
    // C:\Temp\..\etc\x leads to C:\etc\x, and "C:..\x" has no separator after its drive.
    for (const char* path : {R"(C:\Windows\x)", R"(C:\temp)", R"(C:\MyTemp\x)", R"(C:\Temp\..\etc\x)", R"(C:\Pké\..\x)",
                             R"(C:..\x)", R"(1:\..\..\..\x)"}) {
        EXPECT_FALSE(CheckWriteAllowed(State, Feedback, path)) << path;
        EXPECT_EQ(Feedback.Reports.back(), "2 Error: Attempting illegal write to C: drive ("s + path + ")");
    }
    // The allowed paths left the flag alone; the refusals set it, which is what fails a statement.
    EXPECT_TRUE(State.ErrorFlag);
}

TEST_F(Statements, NothingOutsideTheAllowedFoldersIsWrittenOrDeleted)
{
    Package.Write({{"a", "new"}, {"../outside", "precious"}});
    EXPECT_FALSE(Succeeds(Copy, "a to " + Package.Dir + "..\\outside"));
    // In the second path, taking out the modifier joins the dots on both sides of it into
    // "..\outside". The guard therefore has to judge the path as it is after the modifiers are
    // removed.
    for (const char* trick : {"..\\outside", ".:NoWildcardWarning.\\outside"}) {
        EXPECT_FALSE(Succeeds(Delete, Package.Dir + trick));
        EXPECT_THAT(Feedback.Reports, HasInOrder({"illegal write", "\" is protected by Pellor so unable to delete"}));
    }
    EXPECT_EQ(Package.Read("../outside"), "precious");
}

TEST_F(Statements, ModifiersLeaveTheDestinationWhole)
{
    const std::string longName = Repeat("n", 120);
    Package.Write({{"Source/a", "a"}, {"Destination/", ""}});
    // Modifiers are taken off in either order, with or without a blank before them. In small
    // letters the text is no modifier and stays part of the name. With a modifier alone, the copy
    // keeps the source's name, giving Destination/a.
    for (const std::string& rest : {"b:NoOverwrite"s, "c :NoWildcardWarning :NoOverwrite"s,
                                    "d :NoOverwrite :NoWildcardWarning"s, "e :nooverwrite"s, ":NoOverwrite"s, longName})
        EXPECT_TRUE(Succeeds(Copy, "a to " + rest)) << rest;
    for (const std::string& name : {"a"s, "b"s, "c"s, "d"s, "e :nooverwrite"s, longName})
        EXPECT_TRUE(Package.Has("Destination/" + name)) << name;

    // The loop has already created b, so this time the modifier turns the copy into a failure.
    EXPECT_FALSE(Succeeds(Copy, "a to b :NoOverwrite"));
    // A pattern without matches does not fail the run when this modifier is given.
    EXPECT_TRUE(Succeeds(Copy, "*.none to b :NoWildcardWarning"));
    EXPECT_FALSE(Succeeds(Copy, "a"));
}

TEST_F(Statements, WithoutAConnectionTheReceiverIsNotSimulated)
{
    Package.Write("a.tap", "a");
    const auto failsUnconnected = [&](auto handler, const std::string& argument) {
        EXPECT_FALSE(Succeeds(handler, argument));
        EXPECT_EQ(Feedback.Reports.back(), "2 Error: Not connected to Toppy");
    };
    // The destination has no drive but a separator, so it means the receiver and needs a
    // connection.
    failsUnconnected(Copy, "a.tap to \\ProgramFiles\\");
    failsUnconnected(Delete, "\\ProgramFiles\\* :NoWildcardWarning");
    failsUnconnected(MkDir, "\\New");
    failsUnconnected(RmDir, "\\Old");
    // Restarting is called directly, since only its report is of interest here.
    Files.ScriptResetToppy();
    EXPECT_EQ(Feedback.Reports.back(), "2 Problem rebooting Toppy");
    EXPECT_THAT(TakeLog(), IsEmpty());
}

TEST_F(Statements, ChangeTheComputersFoldersExceptInDemoMode)
{
    Package.Write({{"full/a", "a"}, {"empty/", ""}, {"b", "b"}});
    State.CommsMode = cm_Demo;
    const Tree before = Package.Contents();
    // The last folder is on the receiver, and in demo mode it needs no connection either.
    EXPECT_TRUE(Succeeds(Delete, "b") && Succeeds(MkDir, "new") && Succeeds(RmDir, "empty") && Succeeds(RmDir, "\\x"));
    EXPECT_EQ(Package.Contents(), before);

    State.CommsMode = cm_USB;
    // Each call has to return false for the next to run, so the reports checked next are those of
    // removing "full", which fails because the folder is not empty.
    EXPECT_FALSE(Succeeds(Delete, "*") || Succeeds(MkDir, Package.Dir + "no\\parent") || Succeeds(RmDir, "full"));
    EXPECT_THAT(Feedback.Reports, ElementsAre("3 Deleting directory \"" + Package.Dir + "full\"",
                                              "2 IO failure deleting " + Package.Dir + "full",
                                              "2 Error: Failed to delete directory \"" + Package.Dir + "full\""));
    // "B" deletes b, as case is ignored. Creating a folder that exists and removing one that is
    // gone both succeed, so a script can be run again.
    EXPECT_TRUE(Succeeds(Delete, "B") && Succeeds(MkDir, "new") && Succeeds(MkDir, "new") && Succeeds(RmDir, "empty") &&
                Succeeds(RmDir, "empty"));
    EXPECT_THAT(Feedback.Reports, ElementsAre("3 Directory \"" + Package.Dir + "empty\" already deleted"));
    EXPECT_EQ(Package.Contents(), (Tree{{"full/a", "a"}, {"new/", ""}}));
}

TEST_F(Statements, AFolderThatCannotBeLookedUpIsNotAlreadyDeleted)
{
    Receiver.Disk.Write("DataFiles/Old/", "");
    Receiver.Settings.Set("QUENNET_SIM_FAULT", "bad-listing");
    ASSERT_TRUE(State.Connected = ConnectOverUsb());
    // With the listing broken, the folder's absence is not established, so the statement must fail
    // instead of reporting it as already deleted.
    EXPECT_FALSE(Succeeds(RmDir, "#:\\DataFiles\\Old"));
    EXPECT_THAT(Feedback.Reports, ElementsAre("2 Error: Failed to delete directory \"#:\\DataFiles\\Old\""));
    EXPECT_FALSE(CheckExists(State, Feedback, Toppy, "#:\\DataFiles\\Old\\", ""));
}

TEST_F(Statements, ClosingSeparatorsMeanTheSameOverUsbAndFtp)
{
    Receiver.Disk.Write("a.tap", "");
    const Tree before = Receiver.Disk.Contents();
    for (const bool overFtp : {false, true}) {
        ASSERT_TRUE(State.Connected = overFtp ? ConnectOverFtp() : ConnectOverUsb());
        // The endings mix and repeat both separators; each must mean the same as a single one.
        for (const std::string end : {"\\", "/\\", "\\\\\\"}) {
            SCOPED_TRACE(end + (overFtp ? " over FTP" : " over USB"));
            EXPECT_TRUE(Succeeds(MkDir, "#:Old" + end) && Succeeds(MkDir, "#:Old" + end));
            EXPECT_TRUE(CheckExists(State, Feedback, Toppy, "#:/Old" + end, ""));
            // The root itself must be found, however many separators follow the drive.
            EXPECT_TRUE(CheckExists(State, Feedback, Toppy, "#:" + end, ""));
            EXPECT_TRUE(Succeeds(RmDir, "#:\\Old" + end));
            // A closing separator names a folder, so the file a.tap must not be deleted through
            // such a path.
            EXPECT_FALSE(Succeeds(Delete, "#:\\a.tap" + end));
            EXPECT_EQ(Receiver.Disk.Contents(), before);
        }
    }
}

TEST_F(Statements, FirmwareMustBeATfdFileInSourceAndIsNotLoadedInTestMode)
{
    Package.Write({{"beside.tfd", ""}, {"Source/a.TFD", ""}, {"Source/a.tfd.tfd", ""}, {"Source/good.tfd", ""}});
    // The first lies outside Source, the second has its extension in capitals, and the third has
    // the extension twice.
    for (const char* name : {"beside.tfd", "a.TFD", "a.tfd.tfd"}) {
        EXPECT_FALSE(Succeeds(LoadFw, name));
        EXPECT_THAT(Feedback.Reports, ElementsAre("2 Error: Invalid/Missing firmware file"));
    }
    EXPECT_FALSE(Succeeds(LoadFw, "good.tfd")) << "there is no loader";
    // In test mode the same valid file passes, because loading is skipped after the checks.
    State.TestMode = true;
    EXPECT_TRUE(Succeeds(LoadFw, "good.tfd"));
}

TEST_F(Statements, ConditionsTellFilesFromFoldersOnBothSides)
{
    Package.Write({{"Destination/a", ""}, {"Destination/folder/", ""}});
    Receiver.Disk.Write("ProgramFiles/a.tap", "");
    // This is 10 x 1024 x 1024 bytes, so the receiver has exactly 10 MB free.
    Receiver.Settings.Set("QUENNET_SIM_FREE", "10485760");
    ASSERT_TRUE(ConnectOverUsb());
    // A path without a closing separator asks for a file and one with it for a folder, so "folder"
    // is not found although a folder of that name exists. Wildcards match nothing.
    const std::pair<std::string, bool> paths[] = {
        {"a", true},
        {"folder", false},
        {Package.Dir + "Destination\\folder\\", true},
        {"\\ProgramFiles\\a.tap", true},
        {"#:\\ProgramFiles\\*.tap", false},
        {"#:\\ProgramFiles", false},
        {"#:\\ProgramFiles\\", true},
    };
    for (const auto& [path, found] : paths)
        EXPECT_EQ(CheckExists(State, Feedback, Toppy, path, ""), found) << path;

    // Only an argument with "#:", before or after the number, is measured against the receiver:
    // 500 passes without it. Asking for exactly the 10 MB that are free is enough; 11 is not.
    EXPECT_TRUE(CheckHddRoom(Toppy, "500") && CheckHddRoom(Toppy, "#: 10") && CheckHddRoom(Toppy, "10 #:"));
    EXPECT_FALSE(CheckHddRoom(Toppy, "#: 11") || CheckHddRoom(Toppy, "#: lots"));
    // A condition that does not hold is an answer, not an error, so the run goes on.
    EXPECT_FALSE(State.ErrorFlag);
}

} // namespace
} // namespace quennet::test

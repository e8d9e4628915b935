/*
 * These tests work one level below the facade: first the path and mask functions, then
 * `TTopfieldReceiver` on top of a simulated driver library. The receiver calls the driver through
 * the table behind `Driver()`, and tests overwrite single entries of it to feed in chosen packets
 * or a transfer that does not end. `AnswerWith` scripts the replies and records the requests,
 * while `StartEndlessTransfer` and `Post` stand in for the driver's window messages. Callbacks
 * note their calls in `Events`, so a test can check the order in which things happened.
 */
#include "platform/DosTime.h"
#include "platform/Paths.h"
#include "receiver_link/usb/TopfieldPaths.h"
#include "receiver_link/usb/TopfieldReceiver.h"
#include "receiver_link/usb/tfdllex.h"
#include "tests/support/Support.h"

#include <QScopeGuard>

#include <dlfcn.h>

#include <deque>
#include <thread>

namespace quennet::test {
namespace {

using Bytes = std::vector<std::uint8_t>;
using namespace std::chrono_literals;

TEST(TopfieldPaths, AreBroughtIntoTheInternalForm)
{
    // The prefix "#:" or a leading dot is dropped and doubled separators are merged. In the third
    // case ".." at the root has nowhere to go and vanishes, then "b" is cancelled by the later
    // "..", which leaves \a\c. A single dot at the very end stays.
    const std::pair<const char*, const char*> cases[] = {
        {R"(#:\ProgramFiles\)", R"(\ProgramFiles\)"},
        {R"(.\ProgramFiles)", R"(\ProgramFiles)"},
        {R"(#:\..\a\\b\.\..\c)", R"(\a\c)"},
        {R"(\a\..)", R"(\)"},
        {R"(\a\.)", R"(\a\.)"},
        {"#:", ""},
    };
    for (const auto& [path, internal] : cases)
        EXPECT_EQ(ToReceiverPath(path), internal);
}

// Name and mask are each split at their last dot and the halves compared separately, with letter
// case counting. So "a.tap.bak" has the extension "bak" and fails "*.tap", while a mask without an
// extension, such as "a*", accepts whatever extension there is. A question mark stands for one
// character or none.
TEST(TopfieldPaths, MasksMatchBaseAndExtensionApart)
{
    const std::tuple<const char*, const char*, bool> cases[] = {
        {"settings.ini", "*s.ini", true},
        {"aba", "a*a", true},
        {"abxx", "ab*b*", false},
        {"a", "*a", true},
        {"ab", "ab?", true},
        {"abcd", "ab?", false},
        {"a.TAP", "*.tap", false},
        {"README", "*.*", true},
        {"a.b.tap", "a*", true},
        {"a.tap.bak", "*.tap", false},
        {"a.txt", "a.*.txt", false},
    };
    for (const auto& [name, mask, matches] : cases)
        EXPECT_EQ(MatchFileMask(name, mask), matches) << name << " against " << mask;
}

/// The simulated driver, with single entry points replaced where a test needs it to misbehave.
struct UsbReceiver : testing::Test {
    // The folder and library name are set before the receiver is created, and the callbacks before
    // `StartNotify`, so that the first "found" is already recorded. The file a.tap is the source
    // for the uploads.
    UsbReceiver()
    {
        Package.Copy(SIMULATOR_FOLDER "/XP.DLL", "XP.DLL");
        Package.Write("a.tap", "new");
        EXPECT_TRUE(platform::SetCurrentFolder(Package.Dir));
        SetTFDllName("XP.DLL");
        Receiver.emplace();
        Receiver->OnAfterCopyFile = [this](auto&) { Events.emplace_back("copied"); };
        Receiver->OnCopyFileFailed = [this](auto&) { Events.emplace_back("failed"); };
        Receiver->OnDeviceRemoved = [this](auto&) { Events.emplace_back("removed"); };
        Receiver->OnAfterNotifyDevice = [this](auto&) { Events.emplace_back("found"); };
        Receiver->StartNotify();
    }

    // The cast opens the driver's constant table for writing. The receiver calls through the same
    // table, so a replaced address takes effect at its next call.
    static DriverEntryPoints& Replace() { return const_cast<DriverEntryPoints&>(Driver()); }

    // Builds a valid packet: length in bytes 0 and 1, checksum in 2 and 3, command in 4 to 7, then
    // the payload. An empty payload gives a length of 8.
    static Bytes Packet(std::uint32_t command, const Bytes& payload = {})
    {
        Bytes packet(8);
        packet.insert(packet.end(), payload.begin(), payload.end());
        const auto length = static_cast<std::uint16_t>(packet.size());
        Driver().Put16bit(&packet[0], length);
        Driver().Put32bit(&packet[4], command);
        // The checksum covers everything from byte 4 on, so command and payload must be in place
        // before it is computed.
        Driver().Put16bit(&packet[2], static_cast<std::uint16_t>(Driver().GetCrc16(&packet[4], length - 4U)));
        return packet;
    }

    /// The last reply is repeated. Like a careless driver, it claims the whole length even when that did not fit.
    static void AnswerWith(std::deque<Bytes> replies)
    {
        Replies = std::move(replies);
        Requests.clear();
        Replace().UsbCommandSend.Address = [](std::uint32_t command, const std::uint8_t*, std::uint32_t) {
            Requests.push_back(command);
            return 1;
        };
        Replace().UsbRead.Address = [](std::uint8_t* buffer, std::uint32_t limit) {
            const Bytes reply = Replies.front();
            if (Replies.size() > 1)
                Replies.pop_front();
            std::copy_n(reply.begin(), std::min<std::size_t>(reply.size(), limit), buffer);
            return static_cast<std::int32_t>(reply.size());
        };
    }

    // The replaced entry accepts the transfer and keeps the window to report to, but does nothing
    // more. The transfer stays open until a test posts its end.
    void StartEndlessTransfer()
    {
        Replace().UsbTaskFileSend.Address = [](const char*, const char*, TfWindow window, std::uint32_t) {
            Window = window;
            return 1;
        };
        ASSERT_TRUE(Receiver->CopyFile("a.tap", "#:\\a.tap"));
    }

    // Needs `StartEndlessTransfer` first, which fills in `Window`. Processing the messages at once
    // lets the receiver react before the next check.
    static void Post(std::uint32_t message, std::uint32_t wParam, std::int32_t lParam)
    {
        Window.post(Window.handle, message, wParam, lParam, "device");
        platform::ProcessMessages();
    }

    // The replaced entry points capture nothing, so what they share with a test has to be static.
    // `AnswerWith` resets the replies and requests.
    static inline std::deque<Bytes> Replies;
    static inline std::vector<std::uint32_t> Requests;
    static inline TfWindow Window;
    Folder Package;
    SimulatedReceiver Simulated;
    // Optional, so that a test can destroy the receiver and create another. It is declared after
    // the two folders' owners and therefore goes before them.
    std::optional<TTopfieldReceiver> Receiver;
    Lines Events;
};

TEST_F(UsbReceiver, TheSimulatorExportsEveryEntryPointAndNoRequestLeavesItsDisk)
{
// The list macro applies this to each entry point, so an entry added there is checked as well.
#define EXPECT_BOUND(name) EXPECT_NE(Driver().name.Address, nullptr) << #name;
    QUENNET_DRIVER_ENTRY_POINTS(EXPECT_BOUND)

    fs::create_directory_symlink(Package.Root, Simulated.Disk / "link");
    // The paths try to leave the disk by "..", by a mix of separators, by an absolute path and
    // through a link. Each must be refused, and the check at the end looks for traces outside.
    for (const char* path : {"\\..\\out", "\\../out", "/tmp/out", "\\link\\out"})
        EXPECT_EQ(Receiver->HddCreateDir(path), 0xF0003) << path;
    EXPECT_EQ(Receiver->HddDelete("\\link\\a.tap"), 0xF0003);
    EXPECT_FALSE(Simulated.Disk.Has("../out") || Package.Has("out") || !Package.Has("a.tap"));
}

TEST_F(UsbReceiver, ReadsALongListingWithItsSizesAndDates)
{
    for (int index = 100; index < 200; ++index)
        Simulated.Disk.Write("DataFiles/" + std::to_string(index) + ".rec", "");
    // 5 * 2^30 bytes do not fit into 32 bits, so the size has to survive in full.
    fs::resize_file(Simulated.Disk / "DataFiles/199.rec", 5ULL << 30);
    RunTool("touch", {"-d", "2007-12-21 14:03:27", Simulated.Disk / "DataFiles/199.rec"});

    TTopfieldSearchRec search;
    int count = 0;
    for (int result = Receiver->FindFirst("#:\\DataFiles\\*.*", 0, search); result == 0;
         result = Receiver->FindNext(search))
        ++count;
    // The failed last search leaves the record of 199.rec in place, which the following checks
    // rely on.
    EXPECT_EQ(count, 100);
    EXPECT_EQ(search.Size, 5ULL << 30);
    // DOS times count in steps of two seconds, so 27 becomes 26. The day was a Friday, which is 6
    // when Sunday is 1.
    EXPECT_EQ(platform::FromDosTime(search.Time), QDateTime({2007, 12, 21}, {14, 3, 26}));
    EXPECT_EQ(search.WeekDay, 6);
}

TEST_F(UsbReceiver, WantsTheExactNameAndRefusesWhatItMustNotChange)
{
    Simulated.Disk.Write({{"Settings.old/x", ""}, {"notes.txt", ""}, {"locked", ""}, {"E.R./", ""}});
    Simulated.Disk.MakeReadOnly("locked");
    // As a mask, a name without an extension would accept any extension, so "Settings" would find
    // Settings.old. Without wildcards the names must be equal.
    EXPECT_EQ(Receiver->DirectoryExists("#:\\Settings"), Presence::Missing);
    EXPECT_EQ(Receiver->DirectoryExists("#:\\E.R."), Presence::Found);
    EXPECT_EQ(Receiver->FileExists("#:\\notes"), Presence::Missing);
    EXPECT_EQ(Receiver->FileExists("#:\\note*"), Presence::Found);
    EXPECT_EQ(Receiver->FileExists("#:\\Settings.old"), Presence::Missing);
    EXPECT_EQ(Receiver->FileExists("#:\\No\\Such\\Folder"), Presence::Missing);

    const Tree before = Simulated.Disk.Contents();
    // Each refusal leaves the disk as it was: a locked file, a folder passed as a file, an
    // existing folder, a missing parent, a folder that is not empty, and a copy from the receiver
    // to itself. `StartNotify` throws because the constructor has already called it.
    EXPECT_FALSE(Receiver->DeleteFile("#:\\locked") || Receiver->DeleteFile("#:\\DataFiles"));
    EXPECT_FALSE(Receiver->TryCreateDir("#:\\DataFiles") || Receiver->TryCreateDir("#:\\No\\Parent"));
    EXPECT_FALSE(Receiver->TryRemoveDir("#:\\Settings.old") || Receiver->CopyFile("#:\\notes.txt", "#:\\copy"));
    EXPECT_THROW(Receiver->RemoveDir("#:\\"), EPvrError);
    EXPECT_THROW(Receiver->StartNotify(), EPvrError);
    EXPECT_EQ(Simulated.Disk.Contents(), before);
}

TEST_F(UsbReceiver, ABadReplyGivesItsCodeAfterEveryTry)
{
    const auto changed = [](Bytes packet, std::size_t index, std::uint8_t value) {
        packet[index] = value;
        return packet;
    };
    // The first packet is altered after its checksum was computed, and the second is sound but of
    // the wrong kind. Then come an empty reply, one too short for a header, and two whose length
    // field disagrees with the bytes received.
    const std::pair<Bytes, int> cases[] = {
        {changed(Packet(TF_LIST_END), 6, 0xFF), 0xF0001},
        {Packet(TF_ACKNOWLEDGE), 0xF0003},
        {{}, 0xF0004},
        {{0}, 0xF0005},
        {changed(Packet(TF_LIST_END), 1, 7), 0xF0005},
        {changed(Packet(TF_LIST_END), 0, 0xFF), 0xF0005},
    };
    TTopfieldSearchRec search;
    for (const auto& [reply, code] : cases) {
        AnswerWith({reply});
        EXPECT_EQ(Receiver->FindFirst("#:\\*", 0, search), code);
        // One try and three repeats.
        EXPECT_EQ(Requests.size(), 4U);
    }
    Receiver->SetAttemptRetry(255);
    AnswerWith({{}});
    EXPECT_EQ(Receiver->FileExists("#:\\a"), Presence::Unknown);
    // 255 repeats and the first try make 256, one more than an 8-bit counter can hold.
    EXPECT_EQ(Requests.size(), 256U);

    AnswerWith({Packet(TF_ACKNOWLEDGE, Bytes(100))});
    EXPECT_EQ(Receiver->HddDelete("\\a"), 0xF0005);
    Receiver->SetTurboMode(true);
    EXPECT_FALSE(Receiver->TurboMode());

    std::uint32_t total = 0;
    std::uint32_t free = 0;
    // The reply needs two 32-bit numbers, eight bytes, and carries seven.
    AnswerWith({Packet(TF_DISK_SIZE_REPLY, Bytes(7, 1))});
    EXPECT_EQ(Receiver->HddSize(total, free), 0xF0005);
    // With its header this request would exceed the 16-bit length, so it is turned down before
    // anything is sent. The single request counted below belongs to `HddSize`, which shows that a
    // sound packet with a wrong payload is not asked for again.
    EXPECT_EQ(Receiver->HddCreateDir(std::string(65535, 'x')), 161);
    EXPECT_EQ(Requests.size(), 1U);
}

TEST_F(UsbReceiver, AListingIsAcknowledgedPartByPartAndItsLastPieceFilledUp)
{
    // An entry has 114 bytes, so 115 make one full entry and a single byte of a second. The
    // missing 113 bytes are filled with 'x', which is why the second entry consists of nothing
    // else.
    Bytes payload(115);
    payload.back() = 'x';
    AnswerWith({Packet(TF_LIST_ENTRIES), Packet(TF_LIST_ENTRIES, payload), Packet(TF_LIST_END)});
    std::vector<DirectoryEntry> list;
    ASSERT_EQ(Receiver->HddDir("\\", list), 0);
    EXPECT_THAT(list, ElementsAre(testing::Each(0), testing::Each('x')));
    // Both parts are acknowledged, even the empty one, but the end of the list is not.
    EXPECT_THAT(Requests, ElementsAre(TF_LIST, TF_ACKNOWLEDGE, TF_ACKNOWLEDGE));

    // The filled-up entry's hour is 120.
    AnswerWith({Packet(TF_LIST_ENTRIES, {'a'}), Packet(TF_LIST_END)});
    EXPECT_THROW(Receiver->FileExists("#:\\a*"), std::exception);
}

// The same part comes back for ever, either empty or with 500 entries. Without a limit the listing
// would run on; here it has to end as unknown.
TEST_F(UsbReceiver, AListingThatNeverEndsFails)
{
    Receiver->SetAttemptRetry(0);
    for (const std::size_t entriesInAPart : {0U, 500U}) {
        AnswerWith({Packet(TF_LIST_ENTRIES, Bytes(114 * entriesInAPart))});
        EXPECT_EQ(Receiver->FileExists("#:\\a"), Presence::Unknown);
    }
}

TEST_F(UsbReceiver, ANameThatIsTooLongToCompareIsUnknownAndPassesForNoOther)
{
    // The name field has room for 94 characters and a terminator. A longer name cannot be compared
    // with what is listed, so the answer is unknown.
    const std::string longest(94, 'n');
    Simulated.Disk.Write(longest, "");
    EXPECT_EQ(Receiver->FileExists("#:\\" + longest), Presence::Found);
    EXPECT_EQ(Receiver->FileExists("#:\\" + longest + 'n'), Presence::Unknown);
    EXPECT_EQ(Receiver->DirectoryExists("#:\\" + longest + 'n'), Presence::Unknown);

    Bytes entry(114);
    // This entry fills all 95 bytes from offset 14 and leaves no terminator. Cut to 94 characters
    // it would pass for the longest name.
    std::fill_n(&entry[14], 95, 'n');
    AnswerWith({Packet(TF_LIST_ENTRIES, entry), Packet(TF_LIST_END)});
    EXPECT_EQ(Receiver->FileExists("#:\\" + longest), Presence::Missing);
}

TEST_F(UsbReceiver, AFolderThatCouldNotBeListedIsNotTakenForEmpty)
{
    Bytes folder(114);
    folder[5] = 1;
    folder[14] = 'F';
    // The first two replies list the folder F; the empty one is then repeated, so the look inside
    // F fails. Taking that for an empty folder would send the deletion.
    AnswerWith({Packet(TF_LIST_ENTRIES, folder), Packet(TF_LIST_END), {}});
    EXPECT_FALSE(Receiver->TryRemoveDir("#:\\F"));
    EXPECT_THAT(Requests, Not(Contains(TF_DELETE)));
}

TEST_F(UsbReceiver, ARemovalFailsTheTransferAndItsLateEndIsNotTakenForAnother)
{
    StartEndlessTransfer();
    Post(TF_WM_DEVICECHANGE, TF_DEVICE_REMOVAL, TF_DEVICE_INTERFACE);
    ASSERT_TRUE(Eventually([&] { return Receiver->Connected(); }));
    // The open transfer fails before the removal is reported, and the device is then found again.
    EXPECT_THAT(Events, ElementsAre("found", "failed", "removed", "found"));

    // The locks are recursive, so only another thread can tell that they are free.
    std::jthread([&] { Receiver->SetAttemptRetry(1); }).join();

    // The driver has not yet ended the old transfer, so a new one is refused. Its late end is
    // posted next; it must not count as a finished copy, but it clears the way for another.
    EXPECT_FALSE(Receiver->CopyFile("a.tap", "#:\\b.tap"));
    Post(TF_WM_COMMAND, 4000, 1);
    EXPECT_THAT(Events, Not(Contains("copied")));
    EXPECT_TRUE(Receiver->CopyFile("a.tap", "#:\\b.tap"));
}

TEST_F(UsbReceiver, TheLibraryIsUnloadedExceptUnderItsRunningTransfer)
{
    // With RTLD_NOLOAD nothing is loaded, so a result other than null means that the library was
    // already there.
    const auto isInMemory = [&] { return ::dlopen((Package / "XP.DLL").c_str(), RTLD_NOW | RTLD_NOLOAD) != nullptr; };
    Receiver.reset();
    EXPECT_FALSE(isInMemory());

    Receiver.emplace().StartNotify();
    StartEndlessTransfer();
    // The transfer is still running in the driver's code, so the library has to stay. Its end
    // arrives below, after the receiver is gone.
    Receiver.reset();
    EXPECT_TRUE(isInMemory());
    Post(TF_WM_COMMAND, 4000, 1);
}

TEST_F(UsbReceiver, ATransferFailsOnlyWhenItStandsStillForTenMinutes)
{
    platform::SetClockSpeed(2000);
    // The guard restores the usual speed even when an assertion leaves the test early.
    const auto restore = qScopeGuard([] { platform::SetClockSpeed(kClockSpeed); });
    static int percent;
    StartEndlessTransfer();

    // The percentage moves at every look, for longer than the limit.
    Replace().UsbTaskGetPercent.Address = [] { return ++percent % 100; };
    platform::WaitFor(11min);
    EXPECT_THAT(Events, ElementsAre("found"));

    // Standing at 100 percent is no end either; without the driver's message it counts as standing
    // still, and failure may come ten minutes later at the earliest.
    Replace().UsbTaskGetPercent.Address = [] { return 100; };
    const platform::Duration stoodStill = platform::Now();
    ASSERT_TRUE(Eventually([&] { return Events.back() == "failed"; }));
    EXPECT_GE(platform::Now() - stoodStill, 10min);
}

} // namespace
} // namespace quennet::test

/*
 * These tests drive the facade over USB, with simulated driver libraries placed in the package
 * folder and a simulated receiver behind them. Which driver variant comes first depends on the
 * device descriptions under "devices"; when they name none, each variant is tried in turn. Tests
 * change the receiver through `Receiver.Settings` before connecting, then check return values, the
 * log and the files on the simulated disk. `OpenUsb` works with the libraries and devices that a
 * test has laid out itself.
 */
#include "tests/support/FacadeFixture.h"

namespace quennet::test {
namespace {

struct UsbLink : testing::Test, FacadeFixture {
    // Describes one attached device by two small files, so "1-2" yields devices/1-2/manufacturer
    // and devices/1-2/product. The facade reads them to count receivers and pick a driver.
    void Attach(const std::string& device, const std::string& maker, const std::string& product) const
    {
        Package.Write({{"devices/" + device + "/manufacturer", maker}, {"devices/" + device + "/product", product}});
    }
};

TEST_F(UsbLink, TriesTheVariantsInTurn)
{
    // The empty devices folder gives the counts 0, 0 and 0, which leads to trying each variant.
    // The three libraries then fail in different ways: the first is plain text and cannot be
    // loaded, the second loads but finds no receiver in time, and the third works.
    Package.Write({{"devices/", ""}, {"XP.DLL", "no library at all"}});
    Package.Copy(PARTIAL_DRIVER, "vista.dll");
    Package.Copy(SIMULATOR_FOLDER "/tfWinUsb.DLL", "tfWinUsb.DLL");

    ASSERT_TRUE(OpenUsb());
    EXPECT_EQ(Toppy.SuccessfulDll(), dll_WinUSB);
    EXPECT_THAT(TakeLog(), HasInOrder({
                               "\t\t\t\t\tConnection results: 0 \\ 0 \\ 0",
                               "No Toppy connections found - will try each dll in turn",
                               "\t\tError: Cannot find XP.DLL file",
                               "Error: Drivers/Objects failed to initialise correctly",
                               "Failed to connect using XP.DLL",
                               "Closing Toppy connection",
                               "Attempting to open USB connection using Vista.DLL",
                               "Error: Unable to connect to receiver. Timeout reached.",
                               "Failed to connect using Vista.DLL",
                               "Topfield device found. Ready to proceed.",
                               "USB connection to Toppy established",
                               "Top level directory found",
                           }));
}

TEST_F(UsbLink, TheAttachedDevicesChooseTheFirstVariant)
{
    Package.Copy(SIMULATOR_FOLDER "/Vista.DLL", "Vista.DLL");
    // The maker decides whether a device counts at all. This one is ignored in spite of its
    // product text, so the first count stays 0.
    Attach("1-1", "Somebody", "TfBulk lookalike");
    // The line breaks imitate the way Linux ends such description files and must not spoil the
    // comparison.
    Attach("1-2", "Topfield\n", "PVR (LibUsb driver)\n");
    ASSERT_TRUE(ConnectOverUsb());
    EXPECT_EQ(Toppy.SuccessfulDll(), dll_Vista);
    Toppy.CloseConnection();
    TakeLog();

    Attach("1-3", "Topfield", "PVR winusb");
    EXPECT_FALSE(OpenUsb());
    // `ElementsAre` covers the whole log: with two receivers attached the facade stops after
    // counting and opens no driver.
    EXPECT_THAT(
        TakeLog(),
        ElementsAre("\t\t\t\t\tConnection results: 0 \\ 1 \\ 1",
                    "\t\tMultiple Toppy connections found - this application will only work with one at a time"));
    EXPECT_EQ(Toppy.HelpMsg, "Disconnect the Toppies you do not wish to use with this application");
}

// Two different failures: first a receiver answers but lacks both top folders, so the opened
// connection is closed again; then no device turns up and the wait runs out.
TEST_F(UsbLink, WithoutAReceiverOrItsTopFoldersItDoesNotOpen)
{
    fs::remove(Receiver.Disk / "ProgramFiles");
    fs::remove(Receiver.Disk / "DataFiles");
    EXPECT_FALSE(ConnectOverUsb());
    EXPECT_THAT(TakeLog(), HasInOrder({"Error: Unable to detect Toppy directories",
                                       "Error: Unable to get directory info from Toppy", "Closing Toppy connection"}));

    Receiver.Settings.Set("QUENNET_SIM_DISK", "");
    EXPECT_FALSE(OpenUsb());
    EXPECT_THAT(TakeLog(), HasInOrder({"Waiting for Topfield device...", "Timeout reached.",
                                       "Failed to establish USB connection to Toppy using any of the drivers"}));
}

TEST_F(UsbLink, FreeSpaceIsComparedToTheByte)
{
    // Five megabytes are 5 * 1024 * 1024 = 5242880 bytes, which is just enough; one byte less is
    // not.
    for (const auto& [bytes, enough] : {std::pair("5242880", true), std::pair("5242879", false)}) {
        Receiver.Settings.Set("QUENNET_SIM_FREE", bytes);
        ASSERT_TRUE(ConnectOverUsb());
        EXPECT_EQ(Toppy.CheckHddSpace(5), enough);
        // 4096 megabytes are 2^32 bytes, which would wrap to 0 in 32-bit arithmetic and seem to
        // fit.
        EXPECT_FALSE(Toppy.CheckHddSpace(4096));
        Toppy.CloseConnection();
    }
    // With the connection closed the same request is let through.
    EXPECT_TRUE(Toppy.CheckHddSpace(4096));
}

TEST_F(UsbLink, AWildcardDeleteTriesEveryFileAndFailsWhenAnyFailed)
{
    Receiver.Disk.Write({{"DataFiles/a.rec", ""}, {"DataFiles/b.rec", ""}});
    Receiver.Disk.MakeReadOnly("DataFiles/a.rec");
    ASSERT_TRUE(ConnectOverUsb());
    EXPECT_FALSE(Toppy.DeleteFiles("#:\\DataFiles\\*.rec", false));
    // The read-only file fails the call as a whole, yet b.rec is gone, so one failure does not end
    // the pass.
    EXPECT_EQ(Receiver.Disk.Contents(), (Tree{{"DataFiles/a.rec", ""}, {"ProgramFiles/", ""}}));
}

// A question mark in a mask may also stand for nothing, so "Who?.rec" used as a mask would match
// Who.rec and the upload would be skipped as already present. "Why?.rec" does exist by its exact
// name and is kept.
TEST_F(UsbLink, NoOverwriteTakesAQuestionMarkInAListedNameLiterally)
{
    Receiver.Disk.Write({{"Who.rec", "another"}, {"Why?.rec", "older"}});
    Package.Write({{"Who?.rec", "new"}, {"Why?.rec", "new"}});
    ASSERT_TRUE(ConnectOverUsb());
    EXPECT_TRUE(Toppy.CopyFiles("*.rec", "#:\\", true, false));
    EXPECT_EQ(Receiver.Disk.Read("Who?.rec"), "new");
    EXPECT_EQ(Receiver.Disk.Read("Why?.rec"), "older");
}

TEST_F(UsbLink, AnUnpluggedReceiverIsNeitherEmptyNorRebooted)
{
    // Connecting still succeeds with this fault set; the link is lost during the copy.
    Receiver.Settings.Set("QUENNET_SIM_FAULT", "unplug");
    Package.Write("a.tap", "new");
    ASSERT_TRUE(ConnectOverUsb());
    EXPECT_FALSE(Toppy.CopyFiles("a.tap", "#:\\", false, false));
    EXPECT_THAT(TakeLog(), HasLine("Lost connection to Topfield device."));
    // No file can be listed any more, but that must not pass for a folder without matches.
    EXPECT_FALSE(Toppy.DeleteFiles("#:\\*.rec", true));
    EXPECT_FALSE(Toppy.RebootToppy());
}

TEST_F(UsbLink, TheFirmwareHandOverEndsTheConnectionAndFailsWithoutAWorkingLoader)
{
    // Quotes, a dollar sign and a semicolon would be changed by a shell, and the single byte E9 is
    // not valid UTF-8. The name has to reach the loader byte for byte, as the last check shows.
    const std::string firmware = "a \"b\" $HOME; \xE9.tfd";
    Package.Write(firmware, "firmware");
    ASSERT_TRUE(ConnectOverUsb());
    // The connection is closed before the loader is looked for, so it is gone even though the
    // hand-over fails.
    EXPECT_FALSE(Toppy.LoadFirmware(cm_USB, firmware, Package.Dir));
    EXPECT_THAT(TakeLog(), HasInOrder({"Closing Toppy connection", "\t\tError: Unable to locate TFDN_USB.exe"}));

    // After the hand-over each call has to fail by itself: the file operations return false, and
    // the question about a file stays unknown.
    EXPECT_FALSE(Toppy.CopyFiles("#:\\*", Package.Dir, false, true));
    EXPECT_FALSE(Toppy.DeleteFiles("#:\\*", true));
    EXPECT_EQ(Toppy.FileExists("#:\\a"), Presence::Unknown);
    EXPECT_FALSE(Toppy.RebootToppy());
    EXPECT_THAT(TakeLog(), HasInOrder({"Error: File copy exception failure", "Error: Delete file exception failure",
                                       "Error: FileExists exception failure"}));

    // The loader is now found but is no program that could run, which gives a different message.
    // No new connection is needed for this or the next attempt.
    Package.Write("TFDN_USB.exe", "MZ");
    EXPECT_FALSE(Toppy.LoadFirmware(cm_USB, firmware, Package.Dir));
    EXPECT_THAT(TakeLog(), Contains("\t\tError: Firmware download failure"));

    Package.Copy(SIMULATOR_FOLDER "/TFDN_USB.exe", "TFDN_USB.exe");
    // A path to something inside the folder serves as well as the folder itself.
    EXPECT_TRUE(Toppy.LoadFirmware(cm_USB, firmware, Package.Dir + "a file in the folder"));
    // The loader runs on its own, so its trace may appear after `LoadFirmware` has returned.
    EXPECT_TRUE(Eventually([&] { return Receiver.Trace().back() == "firmware " + (Package / firmware).native(); }));
}

} // namespace
} // namespace quennet::test

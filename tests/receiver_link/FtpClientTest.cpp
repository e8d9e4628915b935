/*
 * Drives the FTP client against a server in the test that serves an ordinary folder. Results are
 * judged by what a call returns or throws, by the files in that folder and by the commands that
 * the server received. SetRule changes how the server answers one command, which is how refusals,
 * stalls and slow transfers are staged.
 */
#include "receiver_link/common/LinkTypes.h"
#include "receiver_link/ftp/WinInetFTPClient.h"
#include "tests/support/Servers.h"

namespace quennet::test {
namespace {

struct FtpClient : testing::Test {
    FtpClient()
    {
        Client.SetServerName(kLoopback);
        // Only the low 16 bits of a port count: 2121 + 65536 = 67657 has to reach port 2121.
        Client.SetServerPort(Server.Port + 0x10000);
        Client.SetUserName(FtpServer::kUser);
        Client.SetPassword(FtpServer::kPassword);
    }

    // Disconnects first, so that settings changed since the last login take effect and the test
    // starts from a fresh session.
    void Reconnect()
    {
        Client.Disconnect();
        Client.Connect();
        ASSERT_TRUE(Client.GetConnected());
    }

    Folder Disk{"disk"};
    Folder Local;
    FtpServer Server{Disk};
    TWinInetFTPClient Client;
    TFtpclientSearchRec Record;
};

TEST_F(FtpClient, CarriesOutEveryOperationInActiveAndInPassiveMode)
{
    const std::string content = Noise(300'000);
    Local.Write("a", content);
    std::vector<platform::FtpStatus> statuses;
    Client.OnStatusChange = [&](auto&, platform::FtpStatus status) { statuses.push_back(status); };

    for (const bool passive : {false, true}) {
        Client.SetInternetOptions(Client.InternetOptions().set(wFtpIo_Passive, passive));
        Client.SetConnected(true);
        // The steps are chained because each one needs the one before: b is uploaded into the
        // current folder /one and then moved to the root as /c.
        EXPECT_TRUE(Client.CreateDirectory("\\one") && Client.SetCurrentDirectory("/one"));
        EXPECT_EQ(Client.GetCurrentDirectory(), "/one");
        EXPECT_TRUE(Client.PutFile(Local.Dir + "a", "b") && Client.RenameFile("b", "/c"));
        EXPECT_EQ(Client.GetFileSize("/c"), 300'000);

        // Returns 0 on success and an error code otherwise. With attributes of 0 the folder /one
        // is left out, so c is the only match.
        EXPECT_EQ(Client.FindFirst("\\*", 0, Record), 0U);
        EXPECT_EQ(Record.Name, "c");
        EXPECT_EQ(Client.FindNext(Record), platform::kErrorNoMoreFiles);
        EXPECT_EQ(Client.FindFirst("", faDirectory, Record), platform::kErrorNoMoreFiles) << "/one is empty";
        // The handle is released when a search finds nothing more.
        EXPECT_FALSE(Record.FindHandle);

        // The last argument refuses to overwrite, and the local file a already exists.
        EXPECT_FALSE(Client.GetFile("/c", Local.Dir + "a", true));
        EXPECT_TRUE(Client.GetFile("/c", Local.Dir + "back", false));
        EXPECT_TRUE(Local.Read("back") == content);
        EXPECT_TRUE(Client.DeleteFile("/c") && Client.RemoveDirectory("/one") && Client.SendCommand("REST 0"));
        EXPECT_THAT(Disk.Contents(), IsEmpty());
        // EPSV must appear in the passive round and be absent from the active one.
        EXPECT_EQ(testing::Value(Server.TakeCommands(), Contains("EPSV")), passive);
    }
    // One login for each of the two modes.
    EXPECT_THAT(statuses, Contains(platform::FtpStatus::Connected).Times(2));
}

TEST_F(FtpClient, FallsBackOnTheCommandsThatOldServersKnow)
{
    Local.Write("a", "a");
    // Both replies, 500 and 502, mean that the command is not available, and the client then has
    // to use PORT or PASV.
    Server.SetRule("EPRT", "500 Unknown command.");
    Server.SetRule("EPSV", "502 Not implemented.");
    for (const bool passive : {false, true}) {
        Client.SetInternetOptions(Client.InternetOptions().set(wFtpIo_Passive, passive));
        Client.Connect();
        EXPECT_TRUE(Client.PutFile(Local.Dir + "a", "b"));
        EXPECT_THAT(Server.TakeCommands(), HasLine(passive ? "PASV" : "PORT "));
    }
    // Some servers report an empty folder this way, so it counts as no match and not as a failure.
    Server.SetRule("LIST", "450 No files found");
    EXPECT_EQ(Client.FindFirst("*", 0, Record), platform::kErrorNoMoreFiles);
}

TEST_F(FtpClient, OnlyASettingThatTheLoginRestsOnDisconnects)
{
    TFTPClientProxyParams other;
    other.SetProxyServer("other");
    // The flag tells whether the connection outlasts the change. Giving the same server name again
    // keeps it, whereas a new port, access type or proxy port ends it.
    const std::pair<std::function<void()>, bool> changes[] = {
        {[&] { Client.SetServerName(kLoopback); }, true},
        {[&] { Client.SetInternetOptions(Client.InternetOptions().set(wftpIo_Reload)); }, true},
        {[&] { Client.ProxyParams.SetProxyUserName("user"); }, true},
        {[&] { other.AssignTo(Client.ProxyParams); }, true},
        {[&] { Client.SetServerPort(Server.Port); }, false},
        {[&] { Client.SetInternetOptions(Client.InternetOptions().set(wFtpIo_From_Cache)); }, false},
        {[&] { Client.SetAccessType(wFtpAt_Direct); }, false},
        {[&] { Client.ProxyParams.SetProxyPort(8080); }, false},
    };
    for (const auto& change : changes) {
        // An earlier change may have ended the connection, so each one starts with a new login.
        Reconnect();
        change.first();
        EXPECT_EQ(Client.GetConnected(), change.second) << "change " << &change - changes;
    }
}

TEST_F(FtpClient, FailuresShowInTheResultOrAsExceptions)
{
    // There is no connection yet. The first two calls report that in their results, while an
    // upload throws even without RaiseExceptionOnError.
    EXPECT_FALSE(Client.CreateDirectory("a") || Client.SetCurrentDirectory("/"));
    EXPECT_EQ(Client.FindFirst("*", 0, Record), 1U);
    EXPECT_THROW(std::ignore = Client.PutFile("a", "b"), EFTPClientException);

    Reconnect();
    Server.SetRule("DELE", "550 Not today.");
    EXPECT_FALSE(Client.DeleteFile("a"));
    EXPECT_EQ(Client.GetLastErrorText(), "550 Not today.");
    Client.RaiseExceptionOnError = true;
    EXPECT_THROW(std::ignore = Client.DeleteFile("a"), EFTPClientException);
    // A refused raw command still returns false with the exceptions switched on.
    EXPECT_FALSE(Client.SendCommand("SITE NONSENSE"));

    Client.SetPassword("wrong");
    // RaiseExceptionOnError is still set here; without it a refused login just leaves the client
    // unconnected.
    EXPECT_THROW(Client.Connect(), EFTPClientException);
    EXPECT_FALSE(Client.GetConnected());

    Environment variables;
    variables.Set("QUENNET_OFFLINE", "1");
    // Being offline has an exception type of its own, apart from those of the FTP client.
    EXPECT_THROW(Client.Connect(), EAbort);
}

TEST_F(FtpClient, NoLineEndOrNulReachesTheServer)
{
    Local.Write("a", "a");
    Reconnect();
    // A server reads up to the line end, so the rest of such a name would arrive as a command of
    // its own. The s suffix keeps the text behind the NUL.
    for (const std::string& name : {"x\r\nMKD evil"s, "x\nMKD evil"s, "x\0evil"s}) {
        // Joined by ||, so the next call is made only while the ones before it have returned
        // false; a pass means that all seven refused.
        EXPECT_FALSE(Client.CreateDirectory(name) || Client.DeleteFile(name) || Client.SetCurrentDirectory(name) ||
                     Client.PutFile(Local.Dir + "a", name) || Client.GetFile(name, Local.Dir + "b", false) ||
                     Client.RenameFile("a", name) || Client.SendCommand(name));
        EXPECT_EQ(Client.FindFirst(name + "/*", 0, Record), platform::kErrorInvalidParameter);
    }
    Client.SetUserName("x\r\nMKD evil");
    Client.Connect();
    Client.SetUserName(FtpServer::kUser);
    Client.SetPassword(FtpServer::kPassword + "\r\nMKD evil"s);
    Client.Connect();
    EXPECT_FALSE(Client.GetConnected());
    // Covers the names as well as the user name and the password.
    EXPECT_THAT(Server.TakeCommands(), Not(HasLine("evil")));
}

TEST_F(FtpClient, ASilentServerFailsTheCallAndIsNotAskedAgain)
{
    Client.ReceiveTimeout = 200;
    Server.SetRule("NOOP", "stall");
    Reconnect();
    EXPECT_FALSE(Client.SendCommand("NOOP"));
    EXPECT_EQ(Client.GetLastError(), platform::kErrorTimeout);
    // A late reply to NOOP could be taken for the answer to this command, so it must fail without
    // being sent. The empty disk shows that it was not.
    EXPECT_FALSE(Client.CreateDirectory("a"));
    EXPECT_THAT(Disk.Contents(), IsEmpty());

    Client.Disconnect();
    Client.ConnectTimeout = 200;
    // Here the server is silent from the start, which puts the connect limit to the test.
    Server.SetRule("CONNECT", "stall");
    Client.Connect();
    EXPECT_EQ(Client.GetLastError(), platform::kErrorTimeout);
}

// The larger file holds up the sending; the smaller one fits into the system's buffers and holds up the reply.
TEST_F(FtpClient, AnUploadEndsAfterOneLimitWithoutProgressAndNotWhileItMoves)
{
    Client.SendTimeout = 2000;
    for (const std::size_t size : {16'000'000U, 2'000'000U}) {
        SCOPED_TRACE(size);
        Local.Write("a", std::string(size, 'a'));
        Client.ReceiveTimeout = Client.SendTimeout;
        // The server still takes data, so the upload has to succeed.
        Server.SetRule("STOR", "slow");
        // The round before has left the client on the port of its frozen server.
        Client.SetServerPort(Server.Port);
        Reconnect();
        EXPECT_TRUE(Client.PutFile(Local.Dir + "a", "b"));
        EXPECT_EQ(fs::file_size(Disk / "b"), size);

        // Lives for one round and shares the folder with the first server.
        const FtpServer frozen(Disk);
        frozen.SetRule("STOR", "freeze");
        // Were this limit to follow the other, the test would never end.
        Client.ReceiveTimeout = std::numeric_limits<int>::max();
        Client.SetServerPort(frozen.Port);
        Reconnect();
        // With the receive limit out of reach, the send limit of 2000 has to end this call, also
        // while only the reply is outstanding.
        EXPECT_FALSE(Client.PutFile(Local.Dir + "a", "b"));
        EXPECT_EQ(Client.GetLastError(), platform::kErrorTimeout);
    }
}

} // namespace
} // namespace quennet::test

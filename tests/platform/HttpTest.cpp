/*
 * Runs the HTTP client against a server in the test and compares the exact result text and the
 * body. Each request goes through Get, which empties Body and then gathers the blocks that the
 * client hands to its callback.
 */
#include "platform/Http.h"
#include "tests/support/Servers.h"

namespace quennet::test {
namespace {

struct Http : testing::Test {
    std::string Get(const std::string& address)
    {
        Body.clear();
        return Client.ExecuteURL(address, [this](std::string_view block) {
            Body += block;
            return true;
        });
    }

    platform::TIEHTTP Client;
    std::string Body;
};

TEST_F(Http, FollowsRedirectsUndoesGzipAndSendsAQueryAsAForm)
{
    const HttpServer server;
    const std::string content = Noise(200'000) + Repeat("compressible", 100'000);
    server.Files.Write("a", content);
    for (const std::string& address : {server.Url + "/moved/a", server.Url + "/gzip/a", server.Url + "/trailer/a",
                                       server.Url.substr(7) + "/x y/a"}) {
        EXPECT_EQ(Get(address), "OK") << address;
        EXPECT_TRUE(Body == content) << address;
    }

    Client.RequestMethod = "POST";
    EXPECT_EQ(Get(server.Url + "/file/a?x=1+2&y=3"), "OK");
    // The query has left the address and become the body. Its plus sign is sent as %2B, because a
    // form reads a bare plus as a space.
    EXPECT_EQ(server.Requests().back(), "POST /file/a application/x-www-form-urlencoded x=1%2B2&y=3");
}

TEST_F(Http, NamesEachFailureAndRequestsNothingButHttp)
{
    const HttpServer server;
    server.Files.Write("a", "a local file");
    EXPECT_EQ(Get("http://127.0.0.1:1/a"), "wininet error # 12029 : (Cannot connect)");
    EXPECT_EQ(Get(server.Url + "/cut/a"), "wininet error # 12030 : (Connection aborted)");
    for (const std::string& address : {"file://" + (server.Files / "a").native(), server.Url + "/local/a"}) {
        EXPECT_EQ(Get(address), "wininet error # 12006 : (Unrecognized scheme)");
        // An empty body shows that nothing of the local file came through.
        EXPECT_EQ(Body, "");
    }
    EXPECT_THROW(Get(""), std::exception);

    // Shortened so that the stalled request ends after a second.
    Client.Timeout = std::chrono::seconds(1);
    EXPECT_EQ(Get(server.Url + "/stall/a"), "wininet error # 12002 : (Timeout)");
}

TEST_F(Http, ChecksTheCertificate)
{
    const HttpServer server(HttpServer::Tls);
    // The same port under another host name, taken from the last colon of the address.
    const std::string otherName = "https://localhost" + server.Url.substr(server.Url.rfind(':'));
    EXPECT_EQ(Get(server.Url + "/file/a"), "wininet error # 12045 : (Invalid certificate)");

    Client.TrustedCertificates = server.Certificate();
    // The certificate is now trusted, but it does not cover this name.
    EXPECT_EQ(Get(otherName + "/file/a"), "wininet error # 12045 : (Invalid certificate)");
    EXPECT_THAT(server.Requests(), IsEmpty());
    EXPECT_EQ(Get(server.Url + "/file/a"), "OK");
}

} // namespace
} // namespace quennet::test

/*
 * Runs Python servers as child processes and reads what they received from files in a notes
 * folder. Each constructor waits for the server's first line, which carries its port, so a
 * constructed object can be connected to at once.
 */
#include "tests/support/Servers.h"

#include "platform/Text.h"

namespace quennet::test {

FtpServer::FtpServer(const Folder& disk, const std::string& turbo)
    : Process_(kPython, {"-W", "ignore", SOURCE_FOLDER "/tests/support/ftp_server.py", disk.Root, Notes_.Root, turbo}),
      Port(std::stoi(Process_.ReadLine()))
{
}

Lines FtpServer::TakeCommands()
{
    const std::string all = Notes_.Read("commands");
    // Taken_ is the length already handed out: after 40 of 100 bytes, this call returns bytes 40
    // to 99.
    return Without(platform::SplitLines(all.substr(std::exchange(Taken_, all.size()))), "EPRT ");
}

std::string FtpServer::SettingsText() const
{
    return "[Comms Settings]\nMode=1\n[FTP Settings]\nIDType=1\nServer Name="s + kLoopback +
           "\nPort=" + std::to_string(Port) + "\nUsername=" + kUser + "\nPassword=" + kPassword + '\n';
}

HttpServer::HttpServer(Security security)
    : Process_(kPython, Arguments(security)),
      Url((security == Tls ? "https://"s : "http://"s) + kLoopback + ':' + Process_.ReadLine())
{
}

Lines HttpServer::Requests() const
{
    return platform::SplitLines(Notes_.Read("requests"));
}

// Runs while Process_ is being constructed, so it can use only members declared before it, as
// Files and Notes_ are.
Lines HttpServer::Arguments(Security security) const
{
    Lines arguments{SOURCE_FOLDER "/tests/support/http_server.py", Files.Root, Notes_.Root};
    if (security == Tls) {
        // Clients connect by address, so the certificate has to name it as an IP.
        RunTool("openssl", {"req", "-x509", "-newkey", "ed25519", "-nodes", "-subj", "/CN=test", "-addext",
                            "subjectAltName=IP:"s + kLoopback, "-keyout", Notes_ / "key", "-out", Certificate()});
        arguments.insert(arguments.end(), {Certificate(), Notes_ / "key"});
    }
    return arguments;
}

} // namespace quennet::test

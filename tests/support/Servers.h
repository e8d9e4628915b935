#pragma once

#include "tests/support/Support.h"

namespace quennet::test {

inline constexpr const char* kLoopback = "127.0.0.1";
/// A privileged port that nothing listens on.
inline constexpr int kClosedPort = 1;

/// See ftp_server.py.
class FtpServer {
public:
    static constexpr const char* kUser = "toppy";
    static constexpr const char* kPassword = "s3cret-word";

    explicit FtpServer(const Folder& disk, const std::string& turbo = "none");

    void SetRule(const std::string& verb, const std::string& rule) const { Notes_.Write("rule-" + verb, rule); }
    /// The commands since the last call, without those that only set up a data connection.
    Lines TakeCommands();
    /// A settings file, of the older form with the password in it, that leads to this server.
    std::string SettingsText() const;

private:
    Folder Notes_{"notes"};
    Process Process_;
    std::size_t Taken_ = 0;

public:
    const int Port;
};

/// See http_server.py.
class HttpServer {
public:
    enum Security { Plain, Tls };
    explicit HttpServer(Security security = Plain);

    Lines Requests() const;
    /// Self-signed, made for this server.
    fs::path Certificate() const { return Notes_ / "certificate"; }

    Folder Files{"files"};

private:
    Lines Arguments(Security security) const;

    Folder Notes_{"notes"};
    Process Process_;

public:
    /// Without a closing "/".
    const std::string Url;
};

} // namespace quennet::test

/*
 * Builds a session bus and a secrets daemon that share a temporary home, and works on the daemon
 * through command-line tools. The constructor sets the environment first, then starts the bus,
 * then the daemon, as each step needs the one before. The tools find the daemon through the same
 * environment.
 */
#include "tests/support/Keyring.h"

#include "platform/Text.h"

#include <csignal>

namespace quennet::test {
namespace {

constexpr const char* kMasterPassword = "master password";

// What a login manager says to the daemon's control socket.
constexpr const char* kUnlock = R"(
import socket, struct, sys
password = sys.argv[2].encode()
control = socket.socket(socket.AF_UNIX)
control.connect(sys.argv[1])
control.sendall(b"\0" + struct.pack(">III", 12 + len(password), 1, len(password)) + password)
sys.exit(control.recv(8, socket.MSG_WAITALL) != struct.pack(">II", 8, 0))
)";

// Waits for the reply and returns it as printed text; an error reply makes the tool fail, and
// RunTool throws.
std::string Call(const std::string& service, const std::string& path, const Lines& call)
{
    Lines arguments{"--session", "--print-reply", "--dest=" + service, path};
    arguments.insert(arguments.end(), call.begin(), call.end());
    return RunTool("dbus-send", arguments);
}

} // namespace

Keyring::Keyring()
{
    for (const char* name : {"HOME", "XDG_RUNTIME_DIR", "XDG_DATA_HOME"})
        Environment_.Set(name, Home_.Root);
    // The shell prints the bus address and then turns into cat, which keeps the session open until
    // its input is closed.
    Bus_.emplace("dbus-run-session", Lines{"--", "sh", "-c", "echo $DBUS_SESSION_BUS_ADDRESS; exec cat"});
    Environment_.Set("DBUS_SESSION_BUS_ADDRESS", Bus_->ReadLine());

    Daemon_.emplace("gnome-keyring-daemon", Lines{"--foreground", "--unlock", "--components=secrets"});
    Daemon_->write(kMasterPassword);
    // The daemon reads the password up to the end of input, so it has no newline and the channel
    // must be closed.
    Daemon_->closeWriteChannel();
    const auto isUp = [] {
        const Lines call{"org.freedesktop.DBus.NameHasOwner", "string:org.freedesktop.secrets"};
        return platform::Contains(Call("org.freedesktop.DBus", "/", call), "true");
    };
    if (!Eventually(isUp))
        throw std::runtime_error("The keyring did not start");
}

Keyring::~Keyring()
{
    // A kill also ends a daemon that Freeze has stopped, where a terminate signal would stay
    // pending.
    Daemon_->kill();
    Daemon_.reset();
    // The session ends its bus only when its own command ends, not when it is signalled.
    Bus_->closeWriteChannel();
    Bus_->ExitCode();
}

std::string Keyring::Lookup(const fs::path& settingsFile) const
{
    return RunTool("secret-tool", {"lookup", "name", settingsFile});
}

void Keyring::Store(const fs::path& settingsFile, const std::string& password) const
{
    RunTool("secret-tool", {"store", "--label=test", "xdg:schema", "org.quennet.Password", "name", settingsFile}, {},
            password);
}

std::string Keyring::Label(const fs::path& settingsFile) const
{
    constexpr std::string_view kKey = "label = ";
    // A line "label = test" gives "test"; the first such line wins.
    for (const std::string& line : platform::SplitLines(RunTool("secret-tool", {"search", "name", settingsFile}))) {
        if (line.starts_with(kKey))
            return line.substr(kKey.size());
    }
    return "";
}

void Keyring::Lock() const
{
    Call("org.freedesktop.secrets", "/org/freedesktop/secrets",
         {"org.freedesktop.Secret.Service.Lock", "array:objpath:/org/freedesktop/secrets/collection/login"});
}

void Keyring::Unlock() const
{
    // The script sends a zero byte, three big-endian numbers and the password. The first number
    // leaves out the zero byte: 12 + 15 = 27 for this password. Any reply but 8 and 0 makes the
    // script fail, so RunTool throws.
    RunTool(kPython, {"-c", kUnlock, Home_ / "keyring/control", kMasterPassword});
}

void Keyring::Freeze() const
{
    ::kill(static_cast<pid_t>(Daemon_->processId()), SIGSTOP);
}

} // namespace quennet::test

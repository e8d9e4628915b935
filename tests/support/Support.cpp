/*
 * Gives the tests an isolated environment, temporary folders, child processes and a way to wait
 * for them. Environment, FileSizeLimit and Process undo their effect when destroyed, so their
 * lifetime sets how long it lasts. RunTool is built on Process and suits programs that end by
 * themselves, while Eventually polls for effects that show up later.
 */
#include "tests/support/Support.h"

#include "platform/Paths.h"
#include "platform/Text.h"
#include "platform/Wait.h"

#include <QDeadlineTimer>
#include <QThread>

#include <sys/prctl.h>

#include <csignal>
#include <fstream>
#include <random>

namespace quennet::test {
namespace {

constexpr int kPatienceMs = 90'000;

} // namespace

void IsolateProcess()
{
    // Static, so that the folder lasts until the process exits and is removed then.
    static const QTemporaryDir home;
    for (const char* name : {"HOME", "XDG_RUNTIME_DIR", "XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME"})
        qputenv(name, home.path().toLocal8Bit());
    // Loops over a copy of the names, so variables can be removed meanwhile. It has to come before
    // the settings below, or it would remove QT_QPA_PLATFORM again.
    for (const QString& name : QProcessEnvironment::systemEnvironment().keys()) {
        if (name.startsWith("QUENNET_") || name.startsWith("QT_") || name.startsWith("GNOME_KEYRING") ||
            name.endsWith("DISPLAY") || name.endsWith("_proxy", Qt::CaseInsensitive))
            qunsetenv(qPrintable(name));
    }
    // Nothing can listen below /dev/null, so connecting fails; without the variable a client might
    // look for a bus elsewhere.
    qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/dev/null/no-bus");
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("LC_ALL", "C.UTF-8");
    platform::SetClockSpeed(kClockSpeed);
}

// Only the parent is made canonical, because the folder itself does not exist yet. Parent_ is
// declared before Root, and Root before Dir, as each is computed from the one before.
Folder::Folder(const std::string& name)
    : Root(fs::canonical(Parent_.path().toStdString()) / name), Dir(platform::FromHostPath(Root) + '\\')
{
    fs::create_directory(Root);
}

void Folder::Write(const std::string& relative, const std::string& content) const
{
    // For "a/b/" the parent path is "a/b", so a closing "/" creates the folder itself and no file
    // is written.
    fs::create_directories((Root / relative).parent_path());
    if (!relative.ends_with('/'))
        std::ofstream(Root / relative, std::ios::binary) << content;
}

void Folder::Write(const Tree& tree) const
{
    for (const auto& [relative, content] : tree)
        Write(relative, content);
}

void Folder::Copy(const fs::path& file, const std::string& relative) const
{
    fs::copy(file, Root / relative, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
}

void Folder::MakeReadOnly(const std::string& relative) const
{
    fs::permissions(Root / relative, fs::perms(0444));
}

std::string Folder::Read(const std::string& relative) const
{
    // A file that is missing or cannot be opened reads as empty.
    std::ostringstream content;
    content << std::ifstream(Root / relative, std::ios::binary).rdbuf();
    return content.str();
}

bool Folder::Has(const std::string& relative) const
{
    // Looks at a link itself, so one with a missing target still counts.
    return fs::exists(fs::symlink_status(Root / relative));
}

Tree Folder::Contents() const
{
    Tree tree;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(Root)) {
        const std::string relative = entry.path().lexically_relative(Root);
        // Tested first, because is_directory follows links and would take a link to a folder for a
        // folder.
        if (entry.is_symlink())
            tree[relative] = "-> link";
        else if (!entry.is_directory())
            tree[relative] = Read(relative);
        else if (fs::is_empty(entry))
            tree[relative + '/'] = "";
    }
    return tree;
}

Environment::~Environment()
{
    for (const auto& [name, value] : Before_)
        value ? ::setenv(name.c_str(), value->c_str(), 1) : ::unsetenv(name.c_str());
    ::tzset();
}

void Environment::Set(const std::string& name, const std::string& value)
{
    const char* before = std::getenv(name.c_str());
    // Keeps only the first value seen, so after setting a variable twice the destructor still
    // restores what was there before both. No value means that it was unset.
    Before_.try_emplace(name, before ? std::optional<std::string>(before) : std::nullopt);
    ::setenv(name.c_str(), value.c_str(), 1);
    ::tzset();
}

FileSizeLimit::FileSizeLimit(rlim_t bytes)
{
    // Otherwise a write beyond the limit would end the process by signal instead of failing with
    // an error. The signal stays ignored afterwards.
    std::signal(SIGXFSZ, SIG_IGN);
    ::getrlimit(RLIMIT_FSIZE, &Before_);
    // Only the soft limit changes; with the hard one lowered, an unprivileged process could not
    // raise it back.
    const rlimit limit{bytes, Before_.rlim_max};
    ::setrlimit(RLIMIT_FSIZE, &limit);
}

FileSizeLimit::~FileSizeLimit()
{
    ::setrlimit(RLIMIT_FSIZE, &Before_);
}

SimulatedReceiver::SimulatedReceiver()
{
    Disk.Write({{"ProgramFiles/", ""}, {"DataFiles/", ""}});
    Settings.Set("QUENNET_SIM_DISK", Disk.Root);
    Settings.Set("QUENNET_SIM_TRACE", Notes / "trace");
}

Lines SimulatedReceiver::Trace() const
{
    return platform::SplitLines(Notes.Read("trace"));
}

Process::Process(const std::string& program, const Lines& arguments, const fs::path& folder)
{
    QStringList list;
    for (const std::string& argument : arguments)
        list += QString::fromStdString(argument);
    setWorkingDirectory(QString::fromStdString(folder));
    setProcessChannelMode(ForwardedErrorChannel);
    // Runs in the child before the program is loaded, so the kernel kills it even if the tests
    // crash and no destructor runs.
    setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGKILL); });
    start(QString::fromStdString(program), list);
    if (!waitForStarted(kPatienceMs))
        throw std::runtime_error("Cannot start " + program);
}

Process::~Process()
{
    // Programs that stop at the end of their input, or on request, get five seconds before they
    // are killed.
    closeWriteChannel();
    terminate();
    if (!waitForFinished(5000))
        kill();
    waitForFinished();
}

std::string Process::ReadLine()
{
    // Part of a line is not enough. A process that ends without completing one makes the wait
    // fail, and this throws.
    while (!canReadLine()) {
        if (!waitForReadyRead(kPatienceMs))
            throw std::runtime_error("No answer from " + program().toStdString());
    }
    return readLine().trimmed().toStdString();
}

int Process::ExitCode()
{
    // The result is ignored, as it is also false for a process that had already ended; the state
    // decides.
    waitForFinished(kPatienceMs);
    return state() == NotRunning && exitStatus() == NormalExit ? exitCode() : -1;
}

std::string RunTool(const std::string& program, const Lines& arguments, const fs::path& folder,
                    const std::string& input)
{
    Process tool(program, arguments, folder);
    tool.write(input.data(), std::ssize(input));
    // Closed even without input, so that a tool that reads to the end does not hang.
    tool.closeWriteChannel();
    if (tool.ExitCode() != 0)
        throw std::runtime_error(program + " failed");
    return tool.readAll().toStdString();
}

bool Eventually(const std::function<bool()>& condition)
{
    for (const QDeadlineTimer deadline(kPatienceMs); !deadline.hasExpired(); QThread::msleep(5)) {
        platform::ProcessMessages();
        if (condition())
            return true;
    }
    return false;
}

std::string Noise(std::size_t size, unsigned seed)
{
    std::mt19937 random(seed);
    std::string bytes(size, '\0');
    // Keeps the low eight bits of each number.
    std::ranges::generate(bytes, [&] { return static_cast<char>(random()); });
    return bytes;
}

std::string Repeat(const std::string& text, int count)
{
    std::string repeated;
    while (count-- > 0)
        repeated += text;
    return repeated;
}

Lines Without(Lines lines, const std::string& part)
{
    std::erase_if(lines, [&](const std::string& line) { return platform::Contains(line, part); });
    return lines;
}

} // namespace quennet::test

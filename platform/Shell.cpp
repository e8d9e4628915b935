#include "platform/Shell.h"

#include "platform/Files.h"
#include "platform/Paths.h"
#include "platform/Text.h"

#include <QDesktopServices>
#include <QScopeGuard>
#include <QUrl>

#include <spawn.h>
#include <unistd.h>

#include <csignal>

namespace quennet::platform {
namespace {

int ToShellResult(int error)
{
    switch (error) {
    case 0:
        return kShellStarted;
    case ENOENT:
        return kShellFileNotFound;
    case ENOTDIR:
        return kShellPathNotFound;
    case EACCES:
    case EPERM:
        return kShellAccessDenied;
    case ENOMEM:
        return kShellOutOfMemory;
    case ENOEXEC:
        return kShellBadFormat;
    case ETXTBSY:
        return kShellSharingViolation;
    case ELIBBAD:
        return kShellLibraryNotFound;
    default:
        return kShellOutOfResources;
    }
}

} // namespace

// QProcess would pass the arguments through Unicode, which a host file name need not survive.
int StartProgram(const std::string& program, std::vector<std::string> arguments, const std::string& folder)
{
    const auto hostProgram = ToHostPath(program);
    const auto hostFolder = ToHostPath(folder);
    if (!hostProgram || !hostFolder || !FolderExists(folder))
        return kShellPathNotFound;

    arguments.insert(arguments.begin(), hostProgram->native());
    std::vector<char*> argv;
    for (std::string& argument : arguments)
        argv.push_back(argument.data());
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawnattr_t attributes;
    posix_spawn_file_actions_init(&actions);
    posix_spawnattr_init(&attributes);
    const auto release = qScopeGuard([&] {
        posix_spawnattr_destroy(&attributes);
        posix_spawn_file_actions_destroy(&actions);
    });

    // The program outlives us: it gets none of our files, blocked or ignored signals, or terminal.
    sigset_t signals;
    sigemptyset(&signals);
    posix_spawnattr_setsigmask(&attributes, &signals);
    sigaddset(&signals, SIGPIPE);
    posix_spawnattr_setsigdefault(&attributes, &signals);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSID | POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
    if (posix_spawn_file_actions_addclosefrom_np(&actions, STDERR_FILENO + 1) != 0 ||
        posix_spawn_file_actions_addchdir_np(&actions, hostFolder->c_str()) != 0)
        return kShellOutOfMemory;

    return ToShellResult(posix_spawn(nullptr, argv.front(), &actions, &attributes, argv.data(), environ));
}

void OpenLink(const std::string& address)
{
    if (address.starts_with("http://") || address.starts_with("https://") || address.starts_with("mailto:"))
        QDesktopServices::openUrl(QUrl(Decode(address)));
}

} // namespace quennet::platform

#include "Platform/Processes/ProcessStart.h"

#include "Collections/ResourceStrings_y.h"

#include "Collections/Exception_y.h"

#include <cerrno>
#include <memory>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>
#include <vector>

extern char **environ;

pid_t StartProcess(const QString &Program, const QStringList &Arguments) {
    std::vector<QByteArray> texts;
    texts.reserve(size_t(Arguments.size()) + 1);
    texts.push_back(Program.toLocal8Bit());
    for (const QString &a : Arguments)
        texts.push_back(a.toLocal8Bit());
    std::vector<char *> argv;
    argv.reserve(texts.size() + 1);
    for (QByteArray &t : texts)
        argv.push_back(t.data());
    argv.push_back(nullptr);

    // Only the standard handles go across: a descriptor of ours that lacks
    // close-on-exec (a lock, a socket, a file being written) must not live
    // on in the other program.
    posix_spawn_file_actions_t actions;
    ::posix_spawn_file_actions_init(&actions);
    const std::unique_ptr<posix_spawn_file_actions_t, int (*)(posix_spawn_file_actions_t *)> destroy(
        &actions, ::posix_spawn_file_actions_destroy);
    ::posix_spawn_file_actions_addclosefrom_np(&actions, 3);
    pid_t pid = 0;
    // glibc reports a failed exec (a missing program) as the result here.
    const int r = ::posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    // The message names the program; the system's reason and code follow.
    if (r != 0)
        throw QuintleException(RESOURCE_STRING("ProcessStart", "Cannot start the program \"%s\"."), {Program},
                               QuintleException(int32_t(r)));
    return pid;
}

void StartDetachedProcess(const QString &Program, const QStringList &Arguments) {
    const pid_t pid = StartProcess(Program, Arguments);
    std::thread([pid] {
        int status;
        while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
    }).detach();
}

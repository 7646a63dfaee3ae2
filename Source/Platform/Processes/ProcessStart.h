#pragma once
// Starting another program: posix_spawn with an argument vector, never a
// shell, so no argument text is ever interpreted. The new process inherits
// the environment and the standard handles.

#include <QStringList>

#include <sys/types.h>

// Starts Program (a path) with Arguments (argv[1..]); argv[0] is Program.
// Raises QuintleException with errno and its text when it cannot start.
// The caller waits for the process (waitpid) itself.
pid_t StartProcess(const QString &Program, const QStringList &Arguments);

// The same, and nobody waits: the process is reaped in the background when
// it ends, so it never lingers as a zombie.
void StartDetachedProcess(const QString &Program, const QStringList &Arguments);

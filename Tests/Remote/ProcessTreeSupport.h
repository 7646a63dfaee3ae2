#pragma once
// The processes a test server started, found from /proc, so that a test can
// end a server together with every session it serves.

#include <QDir>
#include <QFile>
#include <QList>

#include <sys/types.h>

// The direct children of a process.
inline QList<pid_t> ChildProcesses(pid_t Parent) {
    QList<pid_t> Children;
    for (const QString &Entry : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
        bool Number = false;
        const pid_t Pid = Entry.toInt(&Number);
        if (!Number)
            continue;
        QFile Stat(QStringLiteral("/proc/%1/stat").arg(Pid));
        if (!Stat.open(QIODevice::ReadOnly))
            continue;
        // The command name in parentheses may hold spaces; the fields after
        // it are the state and then the parent's ID.
        const QByteArray Text = Stat.readAll();
        const QList<QByteArray> Fields = Text.mid(Text.lastIndexOf(')') + 2).split(' ');
        if (Fields.size() > 1 && Fields[1].toInt() == Parent)
            Children << Pid;
    }
    return Children;
}

// Every descendant of a process, parents before their children. Read before
// the process ends, which would hand its children to init.
inline QList<pid_t> DescendantProcesses(pid_t Ancestor) {
    QList<pid_t> All = ChildProcesses(Ancestor);
    for (qsizetype i = 0; i < All.size(); ++i)
        All << ChildProcesses(All[i]);
    return All;
}

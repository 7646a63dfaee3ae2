#pragma once
// Where the program's own files lie, from the program file's place. In the
// build tree the data folders (Settings, Frameworks, …) sit beside the
// program; installed, the program is PREFIX/bin/tarnwick and they sit in
// PREFIX/share/tarnwick. The libraries of the program's own (its modules)
// are in ../lib/tarnwick from the program in both.

#include <QString>

// The folder of the running program file, with links resolved, no trailing "/".
QString ProgramFileFolder();
// The folder holding the data folders of a program file in ProgramFolder
// (given with a trailing "/"), with a trailing "/".
QString ProgramDataFolderOf(const QString &ProgramFolder);
// The path of one of the program's own libraries.
QString ProgramModulePath(const QString &FileName);

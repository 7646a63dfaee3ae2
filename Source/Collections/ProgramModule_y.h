#pragma once
// The libraries of the program's own that it loads when they are first
// needed (its modules, lib<name>.so in its library folder, ProgramLayout_y.h):
// each is linked to what it wraps (Xerces, Qt Qml, libcurl, ...), so that the
// program's start loads and relocates none of that. A module answers its
// entry points through one function of C linkage, EntryName; the program
// reaches it only there and exports nothing under another library's names.
// A module is opened the first time and never closed: what it made (handles,
// threads, types registered with GLib) may live to the end of the process.

#include "Collections/ProgramLayout_y.h"

#include <QString>

// The function EntryName of the module FileName; null, and the loader's
// reason in Error, when the module or the function cannot be found.
void *ProgramModuleEntry(const QString &FileName, const char *EntryName, QString *Error);

// A module whose entry function takes nothing and answers its table of
// entry points (a Table that lives as long as the module).
template <typename Table> struct TyProgramModuleTable {
    const Table *Entries = nullptr;
    // Why Entries is null: the module's path and the loader's reason.
    QString Error;
};

// The table of the module FileName, loaded on the first call for this Table.
template <typename Table>
const TyProgramModuleTable<Table> &LoadedProgramModuleTable(const char *FileName, const char *EntryName) {
    static const TyProgramModuleTable<Table> loaded = [&] {
        TyProgramModuleTable<Table> result;
        using TyOpen = const Table *(*)();
        QString reason;
        if (auto open = reinterpret_cast<TyOpen>(ProgramModuleEntry(QLatin1String(FileName), EntryName, &reason)))
            result.Entries = open();
        else
            result.Error = ProgramModulePath(QLatin1String(FileName)) + QStringLiteral(": ") + reason;
        return result;
    }();
    return loaded;
}

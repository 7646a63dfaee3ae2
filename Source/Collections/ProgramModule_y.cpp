/*
 * Opens a library from the program's module folder and looks up one function in it.
 */
#include "Collections/ProgramModule_y.h"

#include <QFile>

#include <dlfcn.h>

void *ProgramModuleEntry(const QString &FileName, const char *EntryName, QString *Error) {
    const QString path = ProgramModulePath(FileName);
    void *handle = ::dlopen(QFile::encodeName(path).constData(), RTLD_NOW | RTLD_LOCAL);
    // Skipping dlsym after a failed load keeps dlerror's text about the load itself.
    void *entry = handle ? ::dlsym(handle, EntryName) : nullptr;
    if (!entry && Error)
        *Error = QString::fromLocal8Bit(::dlerror());
    return entry;
}

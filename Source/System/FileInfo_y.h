#pragma once
// File time stamps and the program's HTTP user-agent text. (ELF program files
// carry no version resource, so there is no reading of file versions here.)

#include "Collections/DateTime_y.h"

// The file's creation, last-access and last-write times as local date-time
// values; false on any failure (a missing file too). Where the file system
// keeps no creation time, the earlier of the change and write times stands in.
bool GetFileTimes(const QString &Path, Ref<IyLocalDateTime> &Created, Ref<IyLocalDateTime> &LastAccessed,
                  Ref<IyLocalDateTime> &LastWritten);

// "Tarnwick/22": the product and its major version.
QString GetUserAgent();

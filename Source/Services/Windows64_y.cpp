/*
 * Reads and moves a descriptor's file offset through lseek, whose one failure value, -1, becomes
 * an exception made from the system's last error.
 */
#include "Services/Windows64_y.h"

#include "Collections/Exception_y.h"

#include <unistd.h>

int64_t GetFilePosition64(int FileDescriptor) {
    const off_t at = ::lseek(FileDescriptor, 0, SEEK_CUR);
    if (at == off_t(-1))
        RaiseLastOSError();
    return int64_t(at);
}

int64_t SetFilePosition64(int FileDescriptor, int64_t Distance, int Origin) {
    const off_t at = ::lseek(FileDescriptor, off_t(Distance), Origin);
    if (at == off_t(-1))
        RaiseLastOSError();
    return int64_t(at);
}

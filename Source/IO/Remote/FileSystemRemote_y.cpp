/*
 * Refuses locking and the hidden and read-only attributes for back ends that have none of them:
 * each override picks its message and hands it with the URL to one helper that throws, so control
 * never comes back to the caller.
 */
#include "IO/Remote/FileSystemRemote_y.h"

#include "Collections/Exception_y.h"
#include "Collections/ResourceStrings_y.h"
#include "IO/URL_y.h"

namespace {

const ResourceString SRemoteNoLocking("FileSystemRemote_y", "Protocol \"%s\" does not support locking.");
const ResourceString SRemoteNoHidden("FileSystemRemote_y", "Protocol \"%s\" does not support hidden file attribute.");
const ResourceString SRemoteNoReadOnly("FileSystemRemote_y",
                                       "Protocol \"%s\" does not support read-only file attribute.");

// A null URL still gets its message, with an empty protocol name in it. Being [[noreturn]], the
// helper can end a method without a return after it.
[[noreturn]] void RaiseRemoteNotSupported(const ResourceString &Message, const Ref<IyURL> &URL) {
    throw QuintleException(Message.get(), {TyVarRec(URL ? URL->getParts({TyURLPart::urlProtocol}) : QString())});
}

} // namespace

void CyRemoteFileSystem::Lock(const Ref<IyURL> &URL) { RaiseRemoteNotSupported(SRemoteNoLocking, URL); }

void CyRemoteFileSystem::Unlock(const Ref<IyURL> &URL, const QString &) {
    RaiseRemoteNotSupported(SRemoteNoLocking, URL);
}

void CyRemoteFileSystem::ToggleHiddenFileAttribute(const Ref<IyURL> &FileURL) {
    RaiseRemoteNotSupported(SRemoteNoHidden, FileURL);
}

void CyRemoteFileSystem::ToggleReadOnlyFileAttribute(const Ref<IyURL> &FileURL) {
    RaiseRemoteNotSupported(SRemoteNoReadOnly, FileURL);
}

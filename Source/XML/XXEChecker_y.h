#pragma once
// The origin check of external entities and DTDs fetched while a document
// is read: URL1 is the referring document or DTD, URL2 the URL about to be
// fetched. A local file may be read only from local content: content that
// came from a remote source (http, https, ftp, ftps, sftp, or an archive
// inside a remote URL) may not pull a local file. A remote URL may be
// fetched only from the same origin (protocol, user, password, host and
// port, exactly as written). A refusal raises QuintleException with an empty
// message; the caller's fetch then fails.

#include "Collections/Exception_y.h"

struct CyXXEChecker {
    CyXXEChecker() = delete;
    static void Check(const QString &URL1, const QString &URL2);
    // The non-raising core.
    static bool IsAllowed(const QString &URL1, const QString &URL2);
};

#pragma once
// Texts for selected parts of a URL or path, as lists and breadcrumbs show
// them. They never raise: a failure shows the given text between marks
// ("?1? ", "?2? ", "?3? "); user names and passwords are never shown.

#include "IO/Path_y.h"
#include "IO/URL_y.h"

struct CyUTFDisplay {
    // urlHostName selects the drive, urlFolders the folders, urlFileName the
    // file name, urlFileExt the extension; other parts have no path counterpart.
    static QString DisplayPath(const QString &Path, TyURLParts URLParts);
    static QString DisplayPath(const Ref<IyPath> &Path, TyURLParts URLParts);
    // Local URLs show in path form; when the parts chosen give nothing and
    // AltURLParts is not empty, AltURLParts are shown instead.
    static QString DisplayURL(const QString &URL, TyURLParts URLParts, TyURLParts AltURLParts);
    static QString DisplayURL(const Ref<IyURL> &URL, TyURLParts URLParts, TyURLParts AltURLParts);
};

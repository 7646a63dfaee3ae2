#pragma once
// Whether a file is a ZIP archive that may be opened as a folder: by its
// extension and by the signature its content starts with.

#include "IO/URL_y.h"

class CyZip {
public:
    CyZip() = delete;

    // False for a URL inside an archive ("zip:…"), for any other extension,
    // and for a file that cannot be read or does not start like an archive.
    static bool IsZip(const Ref<IyURL> &URL);
    // The same for a URL text; an invalid text gives false.
    static bool IsZip(const QString &URL);
    // FileExt with its "." (".docx"), letter case ignored.
    static bool IsZipByFileExt(const QString &FileExt);
    // The file starts with a local file header or with the end record of an
    // empty archive; read through the file-system registry. Anything that
    // cannot be opened or read gives false.
    static bool IsZipByMagicBytes(const Ref<IyURL> &URL);
};

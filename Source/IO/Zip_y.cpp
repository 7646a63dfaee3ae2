#include "IO/Zip_y.h"

#include "IO/FileSystem_y.h"
#include "IO/Streams_y.h"

#include <QByteArray>

#include <array>

namespace {

// The extensions of the formats that are ZIP archives inside.
const std::array<const char *, 41> ZipExts = {
    ".3dxml", ".apk",  ".cdpz", ".docm", ".docx",  ".dotm", ".dotx", ".epub", ".epub2", ".glox", ".idml",
    ".jar",   ".kmz",  ".mscz", ".mxl",  ".nupkg", ".odf",  ".odg",  ".odp",  ".ods",   ".odt",  ".pmlz",
    ".potm",  ".potx", ".ppam", ".ppsm", ".ppsx",  ".pptm", ".pptx", ".sldm", ".sldx",  ".thmx", ".vsix",
    ".war",   ".xlam", ".xlsb", ".xlsm", ".xlsx",  ".xltm", ".xltx", ".zip"};

} // namespace

bool CyZip::IsZip(const Ref<IyURL> &URL) {
    if (!URL || URL->getProtocol().startsWith(QLatin1String("zip:")))
        return false;
    return IsZipByFileExt(URL->getFileExt()) && IsZipByMagicBytes(URL);
}

bool CyZip::IsZip(const QString &URL) {
    const Ref<IyURL> Value = CyURL::TryNew(URL);
    return Value && IsZip(Value);
}

bool CyZip::IsZipByFileExt(const QString &FileExt) {
    const QString Ext = FileExt.toLower();
    for (const char *Zip : ZipExts)
        if (Ext == QLatin1String(Zip))
            return true;
    return false;
}

bool CyZip::IsZipByMagicBytes(const Ref<IyURL> &URL) {
    if (!URL)
        return false;
    try {
        // Through the registry, so an archive on any file system with a back
        // end is recognised; four bytes are all that is read.
        const Ref<IyInputStream> Input = FileSystems()->OpenInputStream(URL);
        char Head[4];
        for (char &Byte : Head)
            if (Input->Read(&Byte, 1) != 1)
                return false;
        const QByteArray Bytes(Head, 4);
        return Bytes == QByteArrayLiteral("PK\x03\x04") || Bytes == QByteArrayLiteral("PK\x05\x06");
    } catch (const std::exception &E) {
        // What cannot be opened or read is no archive; a refused log-on ends
        // the open.
        if (IsCancelledByUser(E))
            throw;
        return false;
    }
}

#include "IO/Zip_y.h"

#include "IO/URLSyntax_y.h"

#include <QFile>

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
    if (!URL || !URL->getIsLocal() || !URL->getIsFile())
        return false;
    QString Path;
    try {
        Path = CyURLSyntax::ToPathSyntax(URL);
    } catch (const std::exception &) {
        // A local URL without a path of its own is no archive we can read.
        return false;
    }
    QFile File(Path);
    if (!File.open(QIODevice::ReadOnly))
        return false;
    const QByteArray Head = File.read(4);
    return Head == QByteArrayLiteral("PK\x03\x04") || Head == QByteArrayLiteral("PK\x05\x06");
}

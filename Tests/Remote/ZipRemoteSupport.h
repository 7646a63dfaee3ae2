#pragma once
// Shared pieces of the archive tests: archives made on the spot in a
// temporary folder, and the message of what a call raises.

#include "Support/TestStrings.h"

#include "Collections/Exception_y.h"
#include "IO/PathSyntax_y.h"
#include "IO/URL_y.h"
#include "Remote/Chilkat_y.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <string>
#include <utility>
#include <vector>

namespace ziptest {

using testsupport::S;

struct TyZipRaised {
    std::string Message = "<none>";
    bool NotFound = false;
};

template <class F> TyZipRaised ZipRaised(F Call) {
    TyZipRaised R;
    try {
        Call();
    } catch (const QuintleException &E) {
        R.Message = S(E.getMessageW());
        R.NotFound = dynamic_cast<const QuintleFileNotFoundException *>(&E) != nullptr;
    }
    return R;
}

using TyZipFixture = std::vector<std::pair<QString, QByteArray>>;

// An archive holding the entries in this order; a name ending with "/" is a
// folder entry.
inline QByteArray ZipBytes(const TyZipFixture &Entries) {
    TyZipArchiveWriter Writer;
    for (const auto &[Name, Data] : Entries)
        Writer.Add(Name, Data, ZipDosDateNow());
    return Writer.Finish();
}

inline void WriteZipFile(const QString &Path, const QByteArray &Bytes) {
    QFile File(Path);
    if (File.open(QIODevice::WriteOnly | QIODevice::Truncate))
        File.write(Bytes);
}

inline QByteArray ReadZipFile(const QString &Path) {
    QFile File(Path);
    return File.open(QIODevice::ReadOnly) ? File.readAll() : QByteArray("<missing>");
}

class CyZipFolder {
public:
    CyZipFolder() : _Path(QDir(_Dir.path()).canonicalPath()) {}
    QString Path(const QString &Name) const { return _Path + u'/' + Name; }
    QString Path(const char *Name) const { return Path(QString::fromUtf8(Name)); }
    QString URLText(const char *Name) const { return CyPathSyntax::ToURLSyntax(Path(Name)); }
    Ref<IyURL> URL(const char *Name) const { return New<CyURL>(URLText(Name)); }
    // The archive Name holding Entries, as its file URL.
    Ref<IyURL> Zip(const char *Name, const TyZipFixture &Entries) const {
        WriteZipFile(Path(Name), ZipBytes(Entries));
        return URL(Name);
    }

private:
    QTemporaryDir _Dir;
    QString _Path;
};

} // namespace ziptest

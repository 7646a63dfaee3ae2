#pragma once
// Shared pieces of the file-system tests: a temporary folder with its URLs,
// raw file helpers, the text of a raised exception and its inner message.

#include "Support/TestStrings.h"

#include "Collections/Exception_y.h"
#include "IO/FileSystem_y.h"
#include "IO/PathSyntax_y.h"
#include "IO/Streams_y.h"
#include "StreamTestSupport.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <string>

namespace fstest {

using testsupport::S;

// Message, first (inner) message and code of what the call raises.
struct TyRaised {
    std::string Message = "<none>", First;
    int32_t Code = 0;
    bool NotFound = false;
};

template <class F> TyRaised Raised(F Call) {
    TyRaised r;
    try {
        Call();
    } catch (const QuintleException &E) {
        r.Message = S(E.getMessageW());
        r.First = S(E.getFirstMessageW());
        r.Code = E.getFirstCode();
        r.NotFound = dynamic_cast<const QuintleFileNotFoundException *>(&E) != nullptr;
    }
    return r;
}

inline Ref<IyURL> URLOfPath(const QString &Path) { return New<CyURL>(CyPathSyntax::ToURLSyntax(Path)); }

inline QByteArray ReadFile(const QString &Path) {
    QFile f(Path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

inline void WriteFile(const QString &Path, const QByteArray &Bytes) {
    QFile f(Path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(Bytes);
}

// A temporary folder (its real path, so that paths compare as the file
// system gives them back) with its items as paths and URLs.
class CyTempFolder {
public:
    CyTempFolder() : _Path(QDir(_Dir.path()).canonicalPath()) {}
    QString Path(const QString &Name = QString()) const { return Name.isEmpty() ? _Path + u'/' : _Path + u'/' + Name; }
    QString Path(const char *Name) const { return Path(QString::fromUtf8(Name)); }
    Ref<IyURL> URL(const QString &Name = QString()) const { return URLOfPath(Path(Name)); }
    Ref<IyURL> URL(const char *Name) const { return URL(QString::fromUtf8(Name)); }

private:
    QTemporaryDir _Dir;
    QString _Path;
};

} // namespace fstest

#pragma once
// Helpers of the text model's tests: lists made from texts, their lines as
// strings, unique-ID counters and local file URLs.

#include "Support/TestStrings.h"

#include "IO/PathSyntax_y.h"
#include "IO/URL_y.h"
#include "Support/TestPaths.h"
#include "Text/TextList_xT.h"

#include <QFile>
#include <QStringList>
#include <QTemporaryDir>

#include <memory>

namespace texttest {

using testsupport::S;

inline QStringList Lines(const Ref<IxTextListRD> &List) {
    QStringList lines;
    for (Int64 i = 1; i <= List->getCount(); ++i)
        lines << List->getItems(i)->TextUTF16.getAsString();
    return lines;
}

// A list whose unique-ID event counts from First.
inline Ref<TxTextList> CountingList(Int64 First = 1) {
    Ref<TxTextList> list = New<TxTextList>();
    auto next = std::make_shared<Int64>(First);
    list->setOnCreateUniqueID([next](Int64 Count) {
        const Int64 first = *next;
        *next += Count;
        return first;
    });
    return list;
}

inline Ref<TxTextList> ListOf(const QString &Text, QString *NL = nullptr) {
    Ref<TxTextList> list = CountingList();
    QString nl;
    list->LoadFromText__PARALLEL__(Text, nl);
    if (NL)
        *NL = nl;
    return list;
}

inline Ref<IyURL> FileURL(const QString &Path) { return New<CyURL>(CyPathSyntax::ToURLSyntax(Path)); }

inline QByteArray ReadFile(const QString &Path) {
    QFile f(Path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

inline void WriteFile(const QString &Path, const QByteArray &Bytes) {
    QFile f(Path);
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        f.write(Bytes);
}

// The counted references of an object (a reference dynamic_cast: never null).
template <class T> int32_t RefCount(const Ref<T> &Object) {
    return dynamic_cast<TxObject &>(*Object.get()).getRefCount();
}

inline QString DataPath(const char *Name) { return TestDataPath("/Text/") + QLatin1String(Name); }

} // namespace texttest

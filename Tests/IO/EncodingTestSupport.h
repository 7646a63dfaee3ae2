#pragma once
// Helpers of the encoding, escape, text-output and atomic-output tests.

#include "Collections/Exception_y.h"
#include "IO/Streams_y.h"
#include "StreamTestSupport.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <functional>

#include <ostream>

inline void PrintTo(const QString &S, std::ostream *Os) { *Os << '"' << S.toStdString() << '"'; }

// "EF BB BF 41" -> bytes.
inline QByteArray Hex(const char *Text) { return QByteArray::fromHex(QByteArray(Text).replace(' ', "")); }

// The UTF-16LE bytes of a string.
inline QByteArray LE(const QString &S) { return QByteArray(reinterpret_cast<const char *>(S.utf16()), S.size() * 2); }

// A string from UTF-16LE bytes.
inline QString FromLE(const QByteArray &B) {
    return QString::fromUtf16(reinterpret_cast<const char16_t *>(B.constData()), B.size() / 2);
}

// The message of the exception of type E that F raises ("" when none).
template <class E> QString MessageOf(const std::function<void()> &F) {
    try {
        F();
    } catch (const E &e) {
        return e.getMessage();
    }
    ADD_FAILURE() << "no exception raised";
    return QString();
}

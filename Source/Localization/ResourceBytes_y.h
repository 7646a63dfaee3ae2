#pragma once
// Little-endian fields of the catalogue file and of the resource data
// formats: counts and UTF-16LE texts. Internal to the Localization units.

#include <QByteArray>
#include <QString>
#include <QtEndian>

// Reads fields in order; running past the end calls Fail, which raises the
// format's own error.
class TyResourceBytesReader {
public:
    explicit TyResourceBytesReader(const QByteArray &Bytes) : _Bytes(Bytes) {}
    virtual ~TyResourceBytesReader() = default;

    const char *Take(qsizetype Count) {
        if (Count < 0 || _Bytes.size() - _Where < Count)
            Fail();
        const char *p = _Bytes.constData() + _Where;
        _Where += Count;
        return p;
    }
    quint8 UInt8() { return quint8(*Take(1)); }
    quint16 UInt16() { return qFromLittleEndian<quint16>(Take(2)); }
    quint32 UInt32() { return qFromLittleEndian<quint32>(Take(4)); }
    // Count UTF-16 code units.
    QString Units(qsizetype Count) {
        const char *p = Take(Count * 2);
        QString s(Count, Qt::Uninitialized);
        qFromLittleEndian<char16_t>(p, Count, s.data());
        return s;
    }
    // A 32-bit count of code units, then the units.
    QString String32() {
        const quint32 n = UInt32();
        if (n > quint32(_Bytes.size()))
            Fail();
        return Units(qsizetype(n));
    }
    bool AtEnd() const { return _Where == _Bytes.size(); }
    [[noreturn]] virtual void Fail() = 0;

private:
    const QByteArray &_Bytes;
    qsizetype _Where = 0;
};

inline void AppendUInt16(QByteArray &B, quint16 V) {
    char b[2];
    qToLittleEndian(V, b);
    B.append(b, 2);
}

inline void AppendUInt32(QByteArray &B, quint32 V) {
    char b[4];
    qToLittleEndian(V, b);
    B.append(b, 4);
}

inline void AppendUnits(QByteArray &B, const QString &S) {
    for (QChar c : S)
        AppendUInt16(B, c.unicode());
}

inline void AppendString32(QByteArray &B, const QString &S) {
    AppendUInt32(B, quint32(S.size()));
    AppendUnits(B, S);
}

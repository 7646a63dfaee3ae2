/*
 * Breaks each value into bytes by shifting, so the output is little-endian whatever the
 * processor's byte order, and passes them to the one output stream it holds.
 */
#include "IO/OutputStreamWriter_y.h"

#include <QByteArray>

#include <bit>

CyOutputStreamWriter::CyOutputStreamWriter(const Ref<IyOutputStream> &OutputStream) : _OutputStream(OutputStream) {}

void CyOutputStreamWriter::WriteBoolean(bool Data) {
    const uint8_t b = Data ? 1 : 0;
    _OutputStream->Write(&b, 1);
}

void CyOutputStreamWriter::WriteInteger(int32_t Data) {
    // Unsigned, so the shifts below work on the plain bit pattern of negative values too; 258 goes
    // out as 02 01 00 00.
    const uint32_t v = uint32_t(Data);
    const uint8_t b[4] = {uint8_t(v), uint8_t(v >> 8), uint8_t(v >> 16), uint8_t(v >> 24)};
    _OutputStream->Write(b, 4);
}

void CyOutputStreamWriter::WritePointer(const void *Data) {
    // Widened to 64 bits first, so a 32-bit build also writes 8 bytes, the upper four zero.
    UInt64 v = UInt64(reinterpret_cast<uintptr_t>(Data));
    uint8_t b[8];
    for (uint8_t &x : b) {
        x = uint8_t(v);
        v >>= 8;
    }
    _OutputStream->Write(b, 8);
}

void CyOutputStreamWriter::WriteUnicodeChar(QChar Data) {
    const uint8_t b[2] = {uint8_t(Data.unicode()), uint8_t(Data.unicode() >> 8)};
    _OutputStream->Write(b, 2);
}

void CyOutputStreamWriter::WriteString(const QString &Data) {
    // The length counts code units, not bytes: "AB" gives 02 00 00 00 41 00 42 00, and an empty
    // text just four zero bytes.
    WriteInteger(int32_t(Data.size()));
    if (Data.isEmpty())
        return;
    if constexpr (std::endian::native == std::endian::little) {
        _OutputStream->Write(Data.utf16(), Int64(Data.size()) * 2);
    } else {
        QByteArray b(Data.size() * 2, Qt::Uninitialized);
        for (qsizetype i = 0; i < Data.size(); ++i) {
            b[2 * i] = char(Data[i].unicode());
            b[2 * i + 1] = char(Data[i].unicode() >> 8);
        }
        _OutputStream->Write(b.constData(), b.size());
    }
}

// Documents of the DOM layer: the read ahead of a stream, which sizes a
// document before its load chooses how to read it.
#include "DOM/MSXML/DOMDocument_Internal.h"

// Reads up to Limit + 1 bytes of Stream, keeping at most Kept of them; a
// failed read ends it with its reason in Error, as a failed read of the
// parser does.
TyReadAhead ReadAhead(const Ref<IyInputStream> &Stream, qint64 Limit, qint64 Kept, QString &Error) {
    static const QByteArray doctype = QByteArrayLiteral("<!DOCTYPE");
    TyReadAhead ahead;
    char buffer[65536];
    // One block of the most it can hold: growing by doubling would hold the
    // old block and one twice its size at once.
    ahead.Head.reserve(qsizetype(std::min(Limit, Kept)) + qsizetype(sizeof buffer) + 1);
    // The end of the block before, for a name that straddles two blocks.
    QByteArray seam;
    try {
        while (ahead.Count <= Limit) {
            const Int64 n = Stream->Read(buffer, Int64(sizeof buffer));
            if (n <= 0)
                break;
            const QByteArrayView block(buffer, qsizetype(n));
            if (!ahead.Doctype) {
                const qsizetype edge = doctype.size() - 1;
                seam.append(block.first(std::min(block.size(), edge)));
                ahead.Doctype = seam.contains(doctype) || block.contains(doctype);
                seam = block.size() >= edge ? block.last(edge).toByteArray() : seam.right(edge);
            }
            ahead.Count += n;
            if (!ahead.Dropped && ahead.Count <= Kept) {
                ahead.Head.append(block);
            } else if (!ahead.Dropped) {
                ahead.Dropped = true;
                ahead.Head = QByteArray();
            }
        }
    } catch (const std::exception &E) {
        Error = GetExceptionMessage(E);
    }
    return ahead;
}

qint64 &StreamedValidationThreshold() {
    // Past half a megabyte a tree costs more than the text and the editor's
    // lines together.
    static qint64 Bytes = qint64(512) << 10;
    return Bytes;
}

void SetStreamedValidationThreshold(qint64 Bytes) { StreamedValidationThreshold() = Bytes; }

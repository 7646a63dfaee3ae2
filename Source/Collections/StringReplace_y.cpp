#include "Collections/StringReplace_y.h"

#include "Text/TextReplacer_y.h"

bool StringReplace(const QChar *V, int64_t VCount, const QString &OldV, const QString &NewV, bool CaseSensitive,
                   QString &Result) {
    if (OldV.isEmpty() || VCount <= 0)
        return false;
    const Ref<CyTextReplacer> replacer = CyTextReplacer::Create(OldV, NewV, CaseSensitive, false);
    Ref<IyFIFO> fifo;
    TyArrayOfInt64 markers;
    Int64 replaceCount = 0;
    if (!replacer->Replace(reinterpret_cast<const char16_t *>(V), VCount, 0, VCount, fifo, markers, replaceCount))
        return false;
    SetStringFromBuffer(Result, reinterpret_cast<const QChar *>(fifo->getReaderP()),
                        fifo->getReaderCount() / Int64(sizeof(QChar)));
    return true;
}

/*
 * Fixes the four positions of an address at construction and joins them on request, as in
 * "1:6:1:8".
 */
#include "json/JSONAddress_y.h"

CyJSONAddress::CyJSONAddress(int32_t HeadLine, int32_t HeadLinepos, int32_t TailLine, int32_t TailLinepos)
    : _HeadLine(HeadLine), _HeadLinepos(HeadLinepos), _TailLine(TailLine), _TailLinepos(TailLinepos) {}

QString CyJSONAddress::getToStr() {
    return QStringLiteral("%1:%2:%3:%4").arg(_HeadLine).arg(_HeadLinepos).arg(_TailLine).arg(_TailLinepos);
}

#include "json/JSONAddress_y.h"

CyJSONAddress::CyJSONAddress(int32_t HeadLine, int32_t HeadLinepos, int32_t TailLine, int32_t TailLinepos)
    : _HeadLine(HeadLine), _HeadLinepos(HeadLinepos), _TailLine(TailLine), _TailLinepos(TailLinepos) {}

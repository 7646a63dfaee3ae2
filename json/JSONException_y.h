#pragma once
// A syntax error of the JSON readers, with its 1-based line and line position.

#include "Collections/Quintle_y.h"

class JSONException : public CyException {
public:
    JSONException(int32_t Line, int32_t Linepos, const QString &Reason)
        : CyException(Reason), _Line(Line), _Linepos(Linepos), _Reason(Reason) {}
    int32_t getLine() const { return _Line; }
    int32_t getLinepos() const { return _Linepos; }
    const QString &getReason() const { return _Reason; }

private:
    int32_t _Line;
    int32_t _Linepos;
    QString _Reason;
};

#pragma once
// What a marker knows of the error it marks: its reason, its severity and
// the stretch of its document it was placed at. The XML layer's errors
// implement it; markers hold it typed, so no layer above has to cast back.

#include "Collections/Quintle_y.h"

#include <QString>

#include <cstdint>

// Alphabetical; nothing compares severities by order.
enum class TyXMLErrSeverity : uint8_t { errError, errFatal, errInfo, errOk, errTermination, errWarning };

// The document's URL text and a range in it, 1-based; -1 marks an unknown
// number.
struct TyMarkupErrorRange {
    QString URL;
    int32_t Line = -1;
    int32_t Linepos = -1;
    int32_t Line2 = -1;
    int32_t Linepos2 = -1;
};

class IyMarkupError : public virtual IyObject {
public:
    virtual QString getReason() = 0;
    // The reason's documentation, shown below it; empty for none.
    virtual QString getReasonDoc() = 0;
    virtual TyXMLErrSeverity getSeverity() = 0;
    virtual TyMarkupErrorRange getRange() = 0;
};

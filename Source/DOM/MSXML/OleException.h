#pragma once
// The failure of a call into the DOM, schema-collection, template or SAX layer:
// the HRESULT-style code of the failing call as its error code and the layer's
// description as its message.

#include "Collections/Exception_y.h"

// Result codes the layer raises with (the values the original platform uses).
inline constexpr int32_t cE_FAIL = int32_t(0x80004005);
inline constexpr int32_t cE_INVALIDARG = int32_t(0x80070057);
inline constexpr int32_t cE_ABORT = int32_t(0x80004004);
inline constexpr int32_t cE_NOTIMPL = int32_t(0x80004001);
inline constexpr int32_t cE_ACCESSDENIED = int32_t(0x80070005);
// An object of the wrong kind, or no object where one is needed.
inline constexpr int32_t cE_NOINTERFACE = int32_t(0x80004002);
inline constexpr int32_t cE_POINTER = int32_t(0x80004003);

class EOleException : public QuintleException {
public:
    EOleException(int32_t ErrorCode, const QString &Message) : QuintleException(ErrorCode, Message) {}
    int32_t getErrorCode() const { return getFirstCode(); }
};

// The text of E_FAIL shown where a reason is missing.
QString EFailMessageText();

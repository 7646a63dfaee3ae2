/*
 * Presents the first entry of an error list as a single parse error. The getters go through
 * FirstError, directly or by way of FirstLocation, and turn a null result into their neutral
 * value. Nothing is cached, so two getters called in turn can describe different errors if the
 * list changes between them.
 */
#include "XML/XMLDOMParseErrorWrapper_y.h"

Ref<IyXMLErr> CyXMLDOMParseErrorWrapper::FirstError() {
    if (!_XMLErrs)
        return nullptr;
    try {
        return _XMLErrs->getCount() > 0 ? _XMLErrs->getXMLErr(0) : nullptr;
    } catch (const std::exception &) {
        // A list that cannot give its first error reports as one without.
        return nullptr;
    }
}

Ref<IyXMLLocation> CyXMLDOMParseErrorWrapper::FirstLocation() {
    const Ref<IyXMLErr> error = FirstError();
    return error ? error->getLocation() : nullptr;
}

int32_t CyXMLDOMParseErrorWrapper::getErrorCode() {
    if (!_XMLErrs)
        return 0;
    const Ref<IyXMLErr> error = FirstError();
    if (!error)
        return 1;
    // Decimal, or hexadecimal after "$", as the program reads integers.
    const QString id = error->getReasonID();
    bool ok = false;
    // The hexadecimal branch reads unsigned, so eight digits with the top bit set still parse:
    // "$FF" gives 255 and "$80000000" gives a negative code, where a signed read would overflow
    // and fall back to 1.
    const int32_t code = id.startsWith(u'$') ? int32_t(id.mid(1).toUInt(&ok, 16)) : id.toInt(&ok, 10);
    return ok ? code : 1;
}

int32_t CyXMLDOMParseErrorWrapper::getLine() {
    const Ref<IyXMLLocation> location = FirstLocation();
    return location ? location->getLine() : 0;
}

int32_t CyXMLDOMParseErrorWrapper::getLinepos() {
    const Ref<IyXMLLocation> location = FirstLocation();
    return location ? location->getLinepos() : 0;
}

QString CyXMLDOMParseErrorWrapper::getReason() {
    const Ref<IyXMLErr> error = FirstError();
    return error ? error->getReason() : QString();
}

QString CyXMLDOMParseErrorWrapper::getURL() {
    const Ref<IyXMLLocation> location = FirstLocation();
    return location ? location->getURL() : QString();
}

CyXMLDOMDocument2Wrapper::CyXMLDOMDocument2Wrapper(const Ref<IyXMLErrs> &XMLErrs)
    : _XMLDOMParseError(New<CyXMLDOMParseErrorWrapper>(XMLErrs)) {}

/*
 * Presents MSXML's error objects through the program's own error interfaces. The list chooses the
 * adapter: one over each detailed error when MSXML supplies a list, otherwise one over the single
 * parse error.
 */
#include "XMLProcessor/MSXMLErrs_y.h"

Ref<IyXMLLocation> CyMSXMLErrByMSXMLError::getLocation() {
    return New<CyXMLLocation>(_MSXMLError->getURL(), _MSXMLError->getLine(), _MSXMLError->getLinepos(), -1, -1, -1,
                              _MSXMLError->getXMLAddressWithText(), _MSXMLError->getXPath());
}

TyXMLErrSeverity CyMSXMLErrByMSXMLError::getSeverity() { return XMLErrSeverityFromMSXML(_MSXMLError->getSeverity()); }

// Ordering goes by location, which is built anew for each comparison.
Int64 CyMSXMLErrByMSXMLError::CompareToObject(const Ref<IyObject> &O) {
    return CompareXMLErrByLocation(*this, getLocation(), O);
}

Ref<IyXMLLocation> CyMSXMLErrByXMLError::getLocation() {
    return New<CyXMLLocation>(_XMLError->getURL(), _XMLError->getLine(), _XMLError->getLinepos(), -1, -1, -1,
                              _XMLError->getXMLAddressWithText(), _XMLError->getXPath());
}

QString CyMSXMLErrByXMLError::getReasonID() {
    const int32_t code = _XMLError->getReasonCode();
    if (code == -1)
        return QString();
    // The cast keeps the bit pattern of a negative code: -2 gives "0xFFFFFFFE", and 5 gives
    // "0x00000005". Only the digits are upper-cased, as the prefix is joined on afterwards.
    return QStringLiteral("0x") + QString::number(uint32_t(code), 16).toUpper().rightJustified(8, u'0');
}

Int64 CyMSXMLErrByXMLError::CompareToObject(const Ref<IyObject> &O) {
    return CompareXMLErrByLocation(*this, getLocation(), O);
}

int32_t CyMSXMLErrs::getCount() {
    const Ref<IyMSXMLErrors> errors = _XMLError->getMSXMLErrors();
    return errors ? errors->getCount() : 1;
}

// The index is passed on unchecked when there is a list, and ignored when there is none.
Ref<IyXMLErr> CyMSXMLErrs::getXMLErr(int32_t Index) {
    if (const Ref<IyMSXMLErrors> errors = _XMLError->getMSXMLErrors())
        return New<CyMSXMLErrByMSXMLError>(_ProcessorInfo, errors->getMSXMLErrors(Index));
    return New<CyMSXMLErrByXMLError>(_ProcessorInfo, _XMLError);
}

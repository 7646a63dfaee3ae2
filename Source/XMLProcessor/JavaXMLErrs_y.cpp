#include "XMLProcessor/JavaXMLErrs_y.h"

#include "Collections/Fast/FastList_y.h"

#include <stdexcept>

namespace {

constexpr QChar FieldEnd(0xFFFF);
const QString RecordEnd = QString(2, QChar(0xFFFF));

constexpr int FieldCount = 8;
constexpr int ParameterLabel = 16;

bool SeverityOfLetter(QChar Letter, TyXMLErrSeverity &Severity) {
    switch (Letter.unicode()) {
    case u'E':
        Severity = TyXMLErrSeverity::errError;
        return true;
    case u'F':
        Severity = TyXMLErrSeverity::errFatal;
        return true;
    case u'M':
        Severity = TyXMLErrSeverity::errInfo;
        return true;
    case u'O':
        Severity = TyXMLErrSeverity::errOk;
        return true;
    case u'T':
        Severity = TyXMLErrSeverity::errTermination;
        return true;
    case u'W':
        Severity = TyXMLErrSeverity::errWarning;
        return true;
    default:
        return false;
    }
}

int32_t ToInteger(const QString &Value) {
    bool ok = false;
    const int32_t v = Value.toInt(&ok);
    if (!ok)
        throw EConvertError(QStringLiteral("'%1' is not a valid integer value").arg(Value));
    return v;
}

} // namespace

CyJavaXMLErrs::CyJavaXMLErrs(const Ref<IyProcessorInfo> &ProcessorInfo, const QString &Errors, bool ReasonRaw)
    : _ProcessorInfo(ProcessorInfo), _ReasonRaw(ReasonRaw) {
    for (qsizetype from = 0;;) {
        const qsizetype end = Errors.indexOf(RecordEnd, from);
        if (end < 0)
            break;
        _Errors.push_back(Errors.mid(from, end - from));
        from = end + 2;
    }
}

Ref<IyXMLErr> CyJavaXMLErrs::getXMLErr(int32_t Index) {
    if (Index < 0 || Index >= getCount())
        throw std::out_of_range("error index out of range");
    return New<CyJavaXMLErr>(_ProcessorInfo, _Errors[size_t(Index)] + RecordEnd, _ReasonRaw);
}

CyJavaXMLErr::CyJavaXMLErr(const Ref<IyProcessorInfo> &ProcessorInfo, const QString &Error, bool ReasonRaw)
    : _ProcessorInfo(ProcessorInfo), _Error(Error), _ErrorParts(Error.split(FieldEnd)), _ReasonRaw(ReasonRaw) {
    // A closed record ends in two empty parts.
    if (_ErrorParts.size() >= 2 && Error.endsWith(RecordEnd))
        _ErrorParts.resize(_ErrorParts.size() - 2);
}

QString CyJavaXMLErr::Field(int Index, int LabelLength) const {
    if (Index >= _ErrorParts.size())
        return QString();
    return _ErrorParts[Index].mid(LabelLength);
}

bool CyJavaXMLErr::IsMalformed() const {
    TyXMLErrSeverity severity;
    return _ErrorParts.size() < FieldCount || _ErrorParts[7].size() < 10 ||
           !SeverityOfLetter(_ErrorParts[7][9], severity);
}

Ref<IyXMLLocation> CyJavaXMLErr::getLocation() {
    if (!_Location) {
        if (IsMalformed())
            _Location = New<CyXMLLocation>(Field(0, 4), -1, -1, -1, -1, -1);
        else
            _Location = New<CyXMLLocation>(Field(0, 4), ToInteger(Field(1, 5)), ToInteger(Field(2, 8)), -1, -1,
                                           ToInteger(Field(3, 7)));
    }
    return _Location;
}

QString CyJavaXMLErr::getReason() {
    if (_Reason.isEmpty()) {
        QString reason;
        if (IsMalformed()) {
            reason = _Error;
            reason.replace(FieldEnd, QChar(u' '));
            reason = reason.trimmed();
        } else {
            reason = Field(4, 7).trimmed();
        }
        _Reason = _ReasonRaw ? reason : EndWithPeriod(reason);
    }
    return _Reason;
}

QString CyJavaXMLErr::getReasonDoc() {
    if (_ReasonDoc.isEmpty() && !IsMalformed())
        _ReasonDoc = Field(5, 10);
    return _ReasonDoc;
}

QString CyJavaXMLErr::getReasonID() {
    if (_ReasonID.isEmpty() && !IsMalformed())
        _ReasonID = Field(6, 9);
    return _ReasonID;
}

Ref<IyFastStringList> CyJavaXMLErr::getReasonParameters() {
    if (!_ReasonParameters) {
        _ReasonParameters = New<CyFastStringList>();
        if (!IsMalformed())
            for (qsizetype i = FieldCount; i < _ErrorParts.size(); ++i)
                _ReasonParameters->InsertAtEnd(_ErrorParts[i].mid(ParameterLabel));
    }
    return _ReasonParameters;
}

TyXMLErrSeverity CyJavaXMLErr::getSeverity() {
    if (_Severity == TyXMLErrSeverity::errOk) {
        if (IsMalformed())
            _Severity = TyXMLErrSeverity::errError;
        else
            SeverityOfLetter(_ErrorParts[7][9], _Severity);
    }
    return _Severity;
}

Int64 CyJavaXMLErr::CompareToObject(const Ref<IyObject> &O) {
    try {
        return CompareXMLErrByLocation(*this, getLocation(), O);
    } catch (const EConvertError &) {
        return CyObject::CompareToObject(O);
    }
}

/*
 * Turns the parser's error objects into program values that no longer depend on the parse error.
 * CyMSXMLError copies one error and tidies its reason through CleanReason; CyMSXMLErrors gathers
 * such errors in a list, from a parse error or from ready-made ones.
 */
#include "XML/MSXMLError_y.h"

QString CyMSXMLError::CleanReason(const QString &Reason) {
    QString cleaned;
    cleaned.reserve(Reason.size());
    bool blank = false;
    for (QChar c : Reason) {
        if (c == u' ' || c == u'\t' || c == u'\r' || c == u'\n') {
            blank = true;
            continue;
        }
        // The space is written only when another character follows, so blanks at either end
        // vanish: " a\r\n b " becomes "a b".
        if (blank && !cleaned.isEmpty())
            cleaned += u' ';
        blank = false;
        cleaned += c;
    }
    return cleaned.isEmpty() ? EFailMessageText() : cleaned;
}

CyMSXMLError::CyMSXMLError(const QString &URL, const QString &Reason, const QString &ReasonDoc, const QString &ReasonID,
                           TyMSXMLErrorSeverity Severity, int32_t Line, int32_t Linepos, const QString &XPath)
    : _Line(Line), _Linepos(Linepos), _Reason(CleanReason(Reason)), _ReasonDoc(ReasonDoc), _ReasonID(ReasonID),
      _ReasonParameters(New<CyFastStringList>()), _Severity(Severity), _URL(URL), _XPath(XPath) {}

CyMSXMLError::CyMSXMLError(const QString &URL, const QString &Reason, TyMSXMLErrorSeverity Severity, int32_t Line,
                           int32_t Linepos, const QString &XPath)
    : CyMSXMLError(URL, Reason, QString(), QString(), Severity, Line, Linepos, XPath) {}

CyMSXMLError::CyMSXMLError(const Ref<IyDOMParseError> &ParseError)
    : _ReasonParameters(New<CyFastStringList>()), _Severity(TyMSXMLErrorSeverity::sevError) {
    const int32_t line = ParseError->getLine(), linepos = ParseError->getLinepos();
    // The parse error gives 0 for an unknown place, which becomes -1 here; the other constructors
    // take their numbers unchanged.
    _Line = line == 0 ? -1 : line;
    _Linepos = linepos == 0 ? -1 : linepos;
    // The E_FAIL line must go before the cleaning, which would turn the CR LF it is matched by
    // into a space.
    _Reason = CleanReason(ParseError->getReason().replace(EFailMessageText() + QLatin1String("\r\n"), QString()));
    // The code becomes eight hexadecimal digits, so E_FAIL reads "0x80004005".
    _ReasonID = yString::Format(QStringLiteral("0x%.8x"), {ParseError->getErrorCode()});
    const int32_t count = ParseError->getErrorParametersCount();
    for (int32_t i = 0; i < count; ++i)
        _ReasonParameters->InsertAtEnd(ParseError->getErrorParameters(i));
    // The layer hands URLs back as they were given to it.
    _URL = ParseError->getURL();
    _XPath = ParseError->getErrorXPath();
}

CyMSXMLErrors::CyMSXMLErrors(const Ref<IyDOMParseError> &ParseError)
    : MSXMLErrors(New<CyFastObjectList<IyMSXMLError>>()) {
    // Only the entries of the list count: with none the result is empty, and ParseError itself is
    // not added.
    const int32_t count = ParseError->getAllErrorsCount();
    for (int32_t i = 0; i < count; ++i)
        MSXMLErrors->InsertAtEnd(New<CyMSXMLError>(ParseError->getAllErrors(i)));
}

CyMSXMLErrors::CyMSXMLErrors(const std::vector<Ref<IyMSXMLError>> &Errors)
    : MSXMLErrors(New<CyFastObjectList<IyMSXMLError>>()) {
    // The list is new, but the error objects in it are shared with the caller.
    for (const Ref<IyMSXMLError> &e : Errors)
        MSXMLErrors->InsertAtEnd(e);
}

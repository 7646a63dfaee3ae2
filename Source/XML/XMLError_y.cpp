/*
 * Builds error values from several sources (given coordinates, a format string, a parser's error
 * object, a C++ exception) and renders them as a short or a long text. Each Create_ function fills
 * the private fields of a fresh object; after that the getters and the two display functions only
 * read them. Fields that a function does not set keep their defaults, so -1 stands for an unknown
 * line, column or code, and the display functions leave such parts out.
 */
#include "XML/XMLError_y.h"

#include "Collections/ResourceStrings_y.h"
#include "DOM/MSXML/OleException.h"
#include "IO/URLGUI_y.h"
#include "XML/MSFakeURL_y.h"

namespace {
const ResourceString SLineColumn("XMLError_y", "Line %d Column %d");
const ResourceString SPath("XMLError_y", "Path");
const ResourceString SURL("XMLError_y", "URL");
const ResourceString SReason("XMLError_y", "Reason");
const ResourceString SCode("XMLError_y", "Code");
const ResourceString SLine("XMLError_y", "Line");
const ResourceString SColumn("XMLError_y", "Column");
const ResourceString SXPath("XMLError_y", "XPath");

const QString cCRLF = QStringLiteral("\r\n");

// The precision pads the code with zeros to eight digits: 255 shows as 0x000000FF.
QString Hex8(int32_t Code) { return yString::Format(QStringLiteral("0x%.8X"), {Code}); }

QString OneSentence(const QString &Reason) {
    QString text = Reason;
    // With LF turned into CR, one separator covers CR, LF and CR LF. The pair leaves an empty
    // part, which the split skips: "a\r\n b" becomes "a b.".
    text.replace(u'\n', u'\r');
    QStringList parts;
    for (const QString &part : text.split(u'\r', Qt::SkipEmptyParts)) {
        const QString trimmed = part.trimmed();
        if (!trimmed.isEmpty())
            parts << trimmed;
    }
    QString r = parts.join(u' ');
    if (!r.endsWith(u'.'))
        r += u'.';
    return r;
}
} // namespace

QString CyXMLError::CleanReason(const QString &Reason) {
    QString cleaned;
    cleaned.reserve(Reason.size());
    bool blank = false;
    for (QChar c : Reason) {
        if (c == u' ' || c == u'\t' || c == u'\r' || c == u'\n') {
            // Only the first blank of a run writes a space; the flag holds back the others until
            // another character comes.
            if (!blank)
                cleaned += u' ';
            blank = true;
            continue;
        }
        blank = false;
        cleaned += c;
    }
    // The test for empty comes after the prefixes are replaced, so it sees the final text. A
    // reason made only of blanks arrives here as one space, not as an empty string.
    cleaned = InternalProtocolURLToURL(cleaned);
    return cleaned.isEmpty() ? EFailMessageText() : cleaned;
}

// Only the list is set: URL and reason stay empty and the numbers -1, so the details are to be
// read through getMSXMLErrors().
Ref<CyXMLError> CyXMLError::Create_AAA(const std::vector<Ref<IyMSXMLError>> &MSXMLErrors) {
    Ref<CyXMLError> e = New<CyXMLError>();
    e->_MSXMLErrors = New<CyMSXMLErrors>(MSXMLErrors);
    return e;
}

Ref<CyXMLError> CyXMLError::Create_BBB(const QString &URL, int32_t Line, int32_t Linepos, const QString &Reason,
                                       int32_t ReasonCode, const Ref<IyXMLAddress> &XMLAddress, const QString &XPath) {
    Ref<CyXMLError> e = Create_CCC(URL, Line, Linepos, Reason, ReasonCode);
    e->_XMLAddress = XMLAddress;
    e->_XPath = XPath;
    return e;
}

Ref<CyXMLError> CyXMLError::Create_CCC(const QString &URL, int32_t Line, int32_t Linepos, const QString &Reason,
                                       int32_t ReasonCode) {
    Ref<CyXMLError> e = New<CyXMLError>();
    e->_URL = URL;
    e->_Line = Line;
    e->_Linepos = Linepos;
    e->_Reason = CleanReason(Reason);
    e->_ReasonCode = ReasonCode;
    return e;
}

Ref<CyXMLError> CyXMLError::Create_DDD(const QString &URL, const QString &FormatStr, const TyArgs &Args) {
    return Create_EEE(URL, FormatStr, Args, -1);
}

// There is no parameter for a position, so line and column stay -1 and neither display text shows
// them.
Ref<CyXMLError> CyXMLError::Create_EEE(const QString &URL, const QString &FormatStr, const TyArgs &Args,
                                       int32_t ReasonCode) {
    Ref<CyXMLError> e = New<CyXMLError>();
    e->_URL = URL;
    e->_Reason = yString::Format(FormatStr, Args);
    e->_ReasonCode = ReasonCode;
    return e;
}

Ref<CyXMLError> CyXMLError::Create_FFF(const QString &URL, const Ref<IyDOMParseError> &XMLDOMParseError) {
    Ref<CyXMLError> e = New<CyXMLError>();
    try {
        const QString url = XMLDOMParseError->getURL();
        // The caller's URL stands in when the parser names none. A URL equal to the caller's is
        // kept untouched; only a different one goes through MSFakeURLToURL.
        e->_URL = url.isEmpty() ? URL : (url == URL ? url : MSFakeURLToURL(url));
        QString reason = XMLDOMParseError->getReason();
        // This has to come before the split, because the text looked for includes its CR LF and
        // would no longer be found in the parts.
        reason.remove(EFailMessageText() + cCRLF);
        QStringList parts = reason.split(cCRLF);
        // The layer ends its reasons with CR LF: the empty tail goes. A
        // reason without the break keeps its last part.
        if (parts.size() > 1 && parts.last().isEmpty())
            parts.removeLast();
        // "A\r\nB\r\n" has become the parts "A" and "B" here and gives "A B". With the empty tail
        // left in, the reason would end in a space, since CleanReason trims nothing.
        e->_Reason = CleanReason(parts.join(u' '));
        const int32_t line = XMLDOMParseError->getLine(), linepos = XMLDOMParseError->getLinepos();
        // A 0 from the parser becomes -1, this class's value for an unknown position.
        e->_Line = line == 0 ? -1 : line;
        e->_Linepos = linepos == 0 ? -1 : linepos;
        e->_ReasonCode = XMLDOMParseError->getErrorCode();
    } catch (const std::exception &) {
        // A getter may raise after some fields are already filled, so each field set in the try
        // block is set again here and no half-read mixture remains.
        e->_URL = URL;
        e->_Line = -1;
        e->_Linepos = -1;
        e->_Reason = EFailMessageText() + cCRLF;
        e->_ReasonCode = -1;
    }
    // A try block of its own: a failure while reading the list must not discard the reason and
    // position gathered above.
    try {
        if (XMLDOMParseError && XMLDOMParseError->getAllErrorsCount() > 0)
            e->_MSXMLErrors = New<CyMSXMLErrors>(XMLDOMParseError);
    } catch (const std::exception &) {
        // The list is extra detail: an error without it is still complete.
        e->_MSXMLErrors = nullptr;
    }
    return e;
}

Ref<CyXMLError> CyXMLError::Create_GGG(const std::exception &E) {
    Ref<CyXMLError> e = New<CyXMLError>();
    int32_t code = -1;
    if (auto ole = dynamic_cast<const EOleException *>(&E))
        code = ole->getErrorCode();
    const QString text = GetExceptionMessage(E);
    const QString marker = QStringLiteral("\r\n\n");
    const qsizetype at = text.indexOf(marker);
    if (at >= 0) {
        e->_Reason = CleanReason(text.left(at));
        const qsizetype from = at + marker.size();
        const qsizetype arrow = text.indexOf(QLatin1String("-->"), from);
        const QString prefix = arrow >= 0 ? text.mid(from, arrow - from) : QString();
        const QStringList lines = prefix.split(cCRLF);
        e->_Line = int32_t(lines.size());
        e->_Linepos = int32_t(lines.last().size()) + 1;
    } else {
        e->_Reason = CleanReason(text);
    }
    e->_ReasonCode = code;
    return e;
}

QString CyXMLError::getShortDisplayMessage() {
    QString r;
    // The position appears only when both numbers are known, while the long text decides on each
    // separately.
    if (_Line > 0 && _Linepos > 0)
        r += yString::Format(SLineColumn.get(), {_Line, _Linepos}) + cCRLF;
    if (_ReasonCode != -1)
        r += Hex8(_ReasonCode) + QStringLiteral(" - ");
    return r + _Reason;
}

QString CyXMLError::getLongDisplayMessage() {
    // The separators differ in their spaces so that the English labels line up before the tab:
    // "URL:   " and "Reason:" are both seven characters long.
    auto line = [](const QString &Label, const char *Sep, const QString &Value) {
        return u' ' + Label + QLatin1String(Sep) + u'\t' + Value + cCRLF;
    };
    QString r;
    if (_URL.startsWith(QLatin1String("file://")))
        r += line(SPath.get(), ":  ", CyURLGUI::DisplayAbsoluteURL__NO_INPUT__(_URL));
    else
        r += line(SURL.get(), ":   ", CyURLGUI::DisplayAbsoluteURL__NO_INPUT__(_URL));
    r += line(SReason.get(), ":", OneSentence(_Reason));
    if (_ReasonCode != -1)
        r += line(SCode.get(), ":  ", Hex8(_ReasonCode));
    if (_Line > 0)
        r += line(SLine.get(), ":  ", QString::number(_Line));
    if (_Linepos > 0)
        r += line(SColumn.get(), ":", QString::number(_Linepos));
    if (!_XPath.isEmpty())
        r += line(SXPath.get(), ": ", _XPath);
    return r;
}

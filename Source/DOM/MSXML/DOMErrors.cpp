// libxml2's errors as the layer's values, and the text helpers the units share.
#include "Collections/ResourceStrings_y.h"
#include "DOM/MSXML/DOMInternal.h"
#include "Services/XYZ30_y.h"

#include <QCoreApplication>
#include <QRegularExpression>
#include <QStringDecoder>

#include <libxml/parser.h>
#include <libxml/parserInternals.h>

#include <cstdarg>
#include <optional>

QString EFailMessageText() { return QCoreApplication::translate("MSXML", "Unspecified error"); }

QString FromXmlChar(const xmlChar *Text) {
    return Text ? QString::fromUtf8(reinterpret_cast<const char *>(Text)) : QString();
}

QString FromXmlChar(const xmlChar *Text, int Length) {
    return Text ? QString::fromUtf8(reinterpret_cast<const char *>(Text), Length) : QString();
}

QByteArray ToXmlBytes(const QString &Text) { return Text.toUtf8(); }

QString XmlQualifiedName(const xmlChar *Prefix, const xmlChar *Name) {
    if (Prefix && *Prefix)
        return FromXmlChar(Prefix) + u':' + FromXmlChar(Name);
    return FromXmlChar(Name);
}

int32_t LibXMLErrorCode(int Code) { return int32_t(0xC00C0000u | uint32_t(Code & 0xFFFF)); }

namespace {

QString Quoted(const QString &Text) {
    const QChar q = Text.contains(u'"') ? u'\'' : u'"';
    return q + Text + q;
}

bool SameName(xmlNodePtr A, xmlNodePtr B) {
    if (A->type != B->type || !xmlStrEqual(A->name, B->name))
        return false;
    const xmlChar *na = A->ns ? A->ns->href : nullptr;
    const xmlChar *nb = B->ns ? B->ns->href : nullptr;
    return xmlStrEqual(na, nb);
}

bool IsTextKind(xmlNodePtr N) { return N->type == XML_TEXT_NODE || N->type == XML_CDATA_SECTION_NODE; }

int PositionAmongSiblings(xmlNodePtr Node) {
    int position = 1;
    for (xmlNodePtr p = Node->prev; p; p = p->prev) {
        if (Node->type == XML_ELEMENT_NODE || Node->type == XML_PI_NODE) {
            if (SameName(p, Node))
                ++position;
        } else if (IsTextKind(Node) ? IsTextKind(p) : p->type == Node->type) {
            ++position;
        }
    }
    return position;
}

QString NameTest(xmlNodePtr Node, bool LocalNamesOnly) {
    const QString local = FromXmlChar(Node->name);
    if (LocalNamesOnly || !Node->ns || !Node->ns->href || !*Node->ns->href)
        return local;
    return QStringLiteral("*[local-name()=%1 and namespace-uri()=%2]")
        .arg(Quoted(local), Quoted(FromXmlChar(Node->ns->href)));
}

QString Step(xmlNodePtr Node, bool LocalNamesOnly) {
    switch (Node->type) {
    case XML_ATTRIBUTE_NODE:
        return u'@' + NameTest(Node, LocalNamesOnly);
    case XML_ELEMENT_NODE: {
        const QString test = NameTest(Node, LocalNamesOnly);
        if (!Node->parent || Node->parent->type == XML_DOCUMENT_NODE)
            return test;
        return test + QStringLiteral("[%1]").arg(PositionAmongSiblings(Node));
    }
    case XML_TEXT_NODE:
    case XML_CDATA_SECTION_NODE:
        return QStringLiteral("text()[%1]").arg(PositionAmongSiblings(Node));
    case XML_COMMENT_NODE:
        return QStringLiteral("comment()[%1]").arg(PositionAmongSiblings(Node));
    case XML_PI_NODE:
        return QStringLiteral("processing-instruction(%1)[%2]")
            .arg(Quoted(FromXmlChar(Node->name)))
            .arg(PositionAmongSiblings(Node));
    default:
        return QString();
    }
}

QString WrittenName(xmlNodePtr Node) { return XmlQualifiedName(Node->ns ? Node->ns->prefix : nullptr, Node->name); }

// The element before Node in document order, its ancestors included.
xmlNodePtr PreviousElement(xmlNodePtr Node) {
    for (xmlNodePtr p = Node->prev; p; p = p->prev)
        if (p->type == XML_ELEMENT_NODE) {
            while (xmlNodePtr last = xmlGetLastChild(p)) {
                while (last && last->type != XML_ELEMENT_NODE)
                    last = last->prev;
                if (!last)
                    break;
                p = last;
            }
            return p;
        }
    return Node->parent && Node->parent->type == XML_ELEMENT_NODE ? Node->parent : nullptr;
}

void NoteNodeOnLine(TyLibXMLError &E, xmlNodePtr Node) {
    if (Node->type == XML_ATTRIBUTE_NODE) {
        E.NodeAttributeName = WrittenName(Node);
        Node = Node->parent;
        if (!Node || Node->type != XML_ELEMENT_NODE)
            return;
    }
    E.NodeElementName = WrittenName(Node);
    // A schema error of an attribute names the element as its node and the
    // attribute in its message only.
    static const QRegularExpression cAttribute(QStringLiteral("^Element '[^']*', attribute '(?:\\{[^}]*\\})?([^']+)'"));
    if (E.NodeAttributeName.isEmpty())
        if (const QRegularExpressionMatch m = cAttribute.match(E.Message); m.hasMatch())
            E.NodeAttributeName = m.captured(1);
    const long line = xmlGetLineNo(Node);
    for (xmlNodePtr p = PreviousElement(Node); p && xmlGetLineNo(p) == line; p = PreviousElement(p))
        if (WrittenName(p) == E.NodeElementName)
            ++E.NodeOrdinalOnLine;
}

bool IsXmlNameChar(QChar C) {
    return C.isLetterOrNumber() || C == u'_' || C == u'-' || C == u'.' || C == u':' || C.unicode() == 0xB7;
}

// The 1-based column of the error's node on its line; 0 when the line does
// not show it.
int ColumnOfNode(const QString &Line, const TyLibXMLError &E) {
    const QString open = u'<' + E.NodeElementName;
    int seen = 0;
    for (qsizetype at = Line.indexOf(open); at >= 0; at = Line.indexOf(open, at + 1)) {
        const qsizetype end = at + open.size();
        if (end < Line.size() && IsXmlNameChar(Line.at(end)))
            continue;
        if (seen++ < E.NodeOrdinalOnLine)
            continue;
        if (E.NodeAttributeName.isEmpty())
            return int(at) + 2;
        // The attribute's name within the start tag, when the tag holds it on
        // this line; the element's name otherwise.
        const qsizetype close = Line.indexOf(u'>', end);
        const QString tag = Line.mid(end, close < 0 ? -1 : close - end);
        // Written with a prefix or without.
        for (qsizetype a = tag.indexOf(E.NodeAttributeName); a >= 0; a = tag.indexOf(E.NodeAttributeName, a + 1)) {
            const qsizetype after = a + E.NodeAttributeName.size();
            if (after < tag.size() && IsXmlNameChar(tag.at(after)))
                continue;
            qsizetype start = a;
            if (start > 0 && tag.at(start - 1) == u':')
                for (--start; start > 0 && IsXmlNameChar(tag.at(start - 1));)
                    --start;
            if (start > 0 && tag.at(start - 1).isSpace()) {
                if (!E.AfterAttributeValue)
                    return int(end + start) + 1;
                qsizetype v = end + after;
                while (v < Line.size() && (Line.at(v).isSpace() || Line.at(v) == u'='))
                    ++v;
                const qsizetype close = v < Line.size() ? Line.indexOf(Line.at(v), v + 1) : -1;
                if (close > 0 && (Line.at(v) == u'"' || Line.at(v) == u'\''))
                    return int(close) + 2;
                return int(end + start) + 1;
            }
        }
        return int(at) + 2;
    }
    return 0;
}

} // namespace

void FindLibXMLErrorColumns(std::vector<TyLibXMLError> &Errors, const QByteArray &Text, const char *Encoding) {
    QStringList lines;
    for (TyLibXMLError &e : Errors) {
        if (e.Column > 0 || e.Line <= 0 || e.NodeElementName.isEmpty())
            continue;
        if (lines.isEmpty()) {
            // A byte-order mark decides, then the declared encoding; a name
            // Qt does not decode is read byte for byte, which keeps the
            // columns of every single-byte encoding.
            std::optional<QStringConverter::Encoding> encoding = QStringConverter::encodingForData(Text);
            if (!encoding)
                encoding = Encoding ? QStringConverter::encodingForName(Encoding) : QStringConverter::Utf8;
            QStringDecoder decoder(encoding ? *encoding : QStringConverter::Latin1);
            static const QRegularExpression cLineEnd(QStringLiteral("\\r\\n|\\r|\\n"));
            lines = QString(decoder.decode(Text)).split(cLineEnd);
        }
        if (e.Line <= lines.size())
            e.Column = ColumnOfNode(lines.at(e.Line - 1), e);
    }
}

QString DOMNodeXPath(xmlNodePtr Node, bool LocalNamesOnly) {
    if (!Node)
        return QString();
    if (Node->type == XML_DOCUMENT_NODE)
        return QStringLiteral("/");
    QStringList steps;
    for (xmlNodePtr n = Node; n && n->type != XML_DOCUMENT_NODE; n = n->parent) {
        const QString step = Step(n, LocalNamesOnly);
        if (step.isEmpty())
            return QString();
        steps.prepend(step);
    }
    return u'/' + steps.join(u'/');
}

// ---------------------------------------------------------------------------

TyLibXMLErrorScope::TyLibXMLErrorScope()
    : _OldStructuredContext(xmlStructuredErrorContext), _OldStructured(xmlStructuredError),
      _OldGenericContext(xmlGenericErrorContext), _OldGeneric(xmlGenericError) {
    xmlSetStructuredErrorFunc(this, &OnStructuredError);
    xmlSetGenericErrorFunc(this, &OnGenericError);
}

TyLibXMLErrorScope::~TyLibXMLErrorScope() {
    xmlSetStructuredErrorFunc(_OldStructuredContext, _OldStructured);
    xmlSetGenericErrorFunc(_OldGenericContext, _OldGeneric);
}

std::optional<TyLibXMLError> TyLibXMLErrorScope::Unkept() const {
    if (_Unkept == 0)
        return std::nullopt;
    TyLibXMLError e;
    e.ErrorCode = cE_FAIL;
    e.Level = XML_ERR_ERROR;
    e.File = _UnkeptFile;
    e.Line = _UnkeptLine;
    e.Message = RESOURCE_STRING("DOMErrors", "%1 more errors").arg(_Unkept);
    return e;
}

std::vector<TyLibXMLError> TyLibXMLErrorScope::getErrors() const {
    std::vector<TyLibXMLError> all = _Errors;
    if (std::optional<TyLibXMLError> more = Unkept())
        all.push_back(std::move(*more));
    return all;
}

std::vector<TyLibXMLError> TyLibXMLErrorScope::getSeriousErrors() const {
    std::vector<TyLibXMLError> serious;
    for (const TyLibXMLError &e : _Errors)
        if (e.Level >= XML_ERR_ERROR)
            serious.push_back(e);
    if (std::optional<TyLibXMLError> more = Unkept())
        serious.push_back(std::move(*more));
    return serious;
}

void TyLibXMLErrorScope::OnStructuredError(void *UserData, xmlErrorPtr Error) {
    auto *scope = static_cast<TyLibXMLErrorScope *>(UserData);
    if (!scope || !Error)
        return;
    // A background run that was stopped ends its parse at the next error
    // rather than reading on to the end: a document with an error at every
    // element reports millions, and the stop waits for the run. What the
    // parser reports after the stop is of no use to anyone.
    if (CyXYZ30::Stopped()) {
        // libxml2 hands the parser's context with the errors it finds while
        // parsing, validity errors of a validating parse among them; those
        // of a validation on its own come without one.
        if (Error->ctxt && (Error->domain == XML_FROM_PARSER || Error->domain == XML_FROM_NAMESPACE ||
                            Error->domain == XML_FROM_DTD || Error->domain == XML_FROM_VALID))
            xmlStopParser(static_cast<xmlParserCtxtPtr>(Error->ctxt));
        return;
    }
    // Past the kept errors nothing of an error is built: its path alone
    // walks its earlier siblings.
    if (Error->level >= XML_ERR_ERROR ? scope->_KeptSerious >= cKeptErrors : scope->_KeptWarnings >= cKeptErrors) {
        if (Error->level >= XML_ERR_ERROR && scope->_Unkept++ == 0) {
            scope->_UnkeptLine = Error->line;
            scope->_UnkeptFile = QString::fromUtf8(Error->file);
        }
        return;
    }
    ++(Error->level >= XML_ERR_ERROR ? scope->_KeptSerious : scope->_KeptWarnings);
    TyLibXMLError e;
    e.Domain = Error->domain;
    e.Code = Error->code;
    e.Level = Error->level;
    e.File = QString::fromUtf8(Error->file);
    e.Line = Error->line;
    e.Column = Error->int2;
    e.Int1 = Error->int1;
    e.Message = QString::fromUtf8(Error->message).trimmed();
    for (const char *p : {Error->str1, Error->str2, Error->str3})
        if (p && *p)
            e.Parameters.push_back(QString::fromUtf8(p));
    // The node is alive only now: libxml2 may free a failed schema's
    // documents before the caller sees the error.
    auto *node = static_cast<xmlNodePtr>(Error->node);
    if (node && scope->_NodePaths && (node->type == XML_ELEMENT_NODE || node->type == XML_ATTRIBUTE_NODE)) {
        e.XPath = DOMNodeXPath(node);
        e.LocalNamesXPath = DOMNodeXPath(node, true);
        NoteNodeOnLine(e, node);
    }
    // Where the parser stood: the line of text and the byte offset.
    if ((Error->domain == XML_FROM_PARSER || Error->domain == XML_FROM_NAMESPACE) && Error->ctxt) {
        auto *ctxt = static_cast<xmlParserCtxtPtr>(Error->ctxt);
        xmlParserInputPtr in = ctxt->input;
        if (in && in->base && in->cur && in->cur >= in->base && in->end >= in->cur) {
            const xmlChar *start = in->cur;
            while (start > in->base && start[-1] != '\n' && start[-1] != '\r' && in->cur - start < 256)
                --start;
            const xmlChar *end = in->cur;
            while (end < in->end && *end != '\n' && *end != '\r' && end - start < 512)
                ++end;
            e.SrcText = FromXmlChar(start, int(end - start));
            e.Filepos = int(in->consumed + (in->cur - in->base));
        }
    }
    scope->_Errors.push_back(e);
}

void TyLibXMLErrorScope::OnGenericError(void *, const char *, ...) {
    // Everything that matters also comes as a structured error.
}

QString LibXMLErrorReason(const TyLibXMLError &Error) {
    QString reason;
    if (Error.Code == XML_ERR_ENTITY_LOOP && Error.ErrorCode == 0)
        reason = RESOURCE_STRING("DOMErrors", "The document's entities expand beyond the allowed limit "
                                              "(an entity that refers to itself, or an entity expansion attack).");
    else
        reason = Error.Message.simplified();
    if (reason.isEmpty())
        reason = EFailMessageText();
    return reason + QLatin1String("\r\n");
}

// ---------------------------------------------------------------------------

CyDOMParseError::CyDOMParseError(int32_t ErrorCode, const QString &URL, const QString &Reason, int32_t Line,
                                 int32_t Linepos)
    : _ErrorCode(ErrorCode), _URL(URL), _Reason(Reason), _Line(Line), _Linepos(Linepos) {}

Ref<CyDOMParseError> CyDOMParseError::FromError(const TyLibXMLError &Error, const QString &DefaultURL) {
    auto e = New<CyDOMParseError>(Error.ErrorCode ? Error.ErrorCode : LibXMLErrorCode(Error.Code),
                                  Error.File.isEmpty() ? DefaultURL : Error.File, LibXMLErrorReason(Error),
                                  Error.Line > 0 ? Error.Line : 0, Error.Column > 0 ? Error.Column : 0);
    e->_SrcText = Error.SrcText;
    e->_Filepos = Error.Filepos;
    e->_ErrorXPath = Error.XPath;
    e->_Parameters = Error.Parameters;
    return e;
}

Ref<CyDOMParseError> CyDOMParseError::FromErrors(const std::vector<TyLibXMLError> &Errors, const QString &DefaultURL,
                                                 bool Multiple) {
    std::vector<TyLibXMLError> errors = Errors;
    // An expansion that runs away is reported once for every entity level it
    // passed; the last report stands where the document referenced it.
    for (auto it = errors.rbegin(); it != errors.rend(); ++it)
        if (it->Code == XML_ERR_ENTITY_LOOP) {
            errors = {*it};
            break;
        }
    Ref<CyDOMParseError> main = FromError(errors.front(), DefaultURL);
    std::vector<Ref<IyDOMParseError>> all;
    for (const TyLibXMLError &e : errors) {
        all.push_back(Ref<IyDOMParseError>(FromError(e, DefaultURL)));
        if (!Multiple)
            break;
    }
    main->setAllErrors(std::move(all));
    return main;
}

QString CyDOMParseError::getErrorParameters(int32_t Index) {
    if (Index < 0 || Index >= int32_t(_Parameters.size()))
        throw EOleException(cE_INVALIDARG, RESOURCE_STRING("DOMErrors", "The index is out of range."));
    return _Parameters[size_t(Index)];
}

Ref<IyDOMParseError> CyDOMParseError::getAllErrors(int32_t Index) {
    if (Index < 0 || Index >= int32_t(_AllErrors.size()))
        throw EOleException(cE_INVALIDARG, RESOURCE_STRING("DOMErrors", "The index is out of range."));
    return _AllErrors[size_t(Index)];
}

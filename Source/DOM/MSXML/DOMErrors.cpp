// libxml2's errors as the layer's values, and the text helpers the units share.
#include "Collections/Quintle_y_String.h"
#include "Collections/ResourceStrings_y.h"
#include "DOM/MSXML/DOMInternal.h"
#include "Services/XYZ30_y.h"

#include <QCoreApplication>
#include <QRegularExpression>
#include <QStringDecoder>

#include <libxml/parser.h>
#include <libxml/parserInternals.h>

#include <cstdarg>
#include <initializer_list>
#include <optional>

// Turns libxml2's reports into values that outlive them, and those into paths, columns, messages
// and parse error objects. TyLibXMLErrorScope takes libxml2's handlers over while it lives and
// copies reports, up to a cap, with the path and place of the node, which may be gone later.
// FindLibXMLErrorColumns can then find missing columns in the document's text. LibXMLErrorReason
// chooses between a translated message and libxml2's own, where an empty string from the
// translating functions means that there is none. CyDOMParseError packs the result for users of
// the DOM.
QString EFailMessageText() { return QCoreApplication::translate("MSXML", "Unspecified error"); }

QString FromXmlChar(const xmlChar *Text) {
    return Text ? QString::fromUtf8(reinterpret_cast<const char *>(Text)) : QString();
}

// Length counts bytes of UTF-8, not characters.
QString FromXmlChar(const xmlChar *Text, int Length) {
    return Text ? QString::fromUtf8(reinterpret_cast<const char *>(Text), Length) : QString();
}

QByteArray ToXmlBytes(const QString &Text) { return Text.toUtf8(); }

// An empty prefix counts as none, so the name never starts with a colon of its own making.
QString XmlQualifiedName(const xmlChar *Prefix, const xmlChar *Name) {
    if (Prefix && *Prefix)
        return FromXmlChar(Prefix) + u':' + FromXmlChar(Name);
    return FromXmlChar(Name);
}

// The low 16 bits carry libxml2's code, and the mask keeps it out of the upper half: 76 (0x4C)
// becomes 0xC00C004C, a negative number as int32_t.
int32_t LibXMLErrorCode(int Code) { return int32_t(0xC00C0000u | uint32_t(Code & 0xFFFF)); }

namespace {

// An XPath literal has no escape for its own delimiter, so the text decides which quote surrounds
// it: a name with a double quote in it is put in single ones.
QString Quoted(const QString &Text) {
    const QChar q = Text.contains(u'"') ? u'\'' : u'"';
    return q + Text + q;
}

// Namespaces are compared by name, not by prefix. Two nodes without one match, as xmlStrEqual
// holds two null pointers equal.
bool SameName(xmlNodePtr A, xmlNodePtr B) {
    if (A->type != B->type || !xmlStrEqual(A->name, B->name))
        return false;
    const xmlChar *na = A->ns ? A->ns->href : nullptr;
    const xmlChar *nb = B->ns ? B->ns->href : nullptr;
    return xmlStrEqual(na, nb);
}

bool IsTextKind(xmlNodePtr N) { return N->type == XML_TEXT_NODE || N->type == XML_CDATA_SECTION_NODE; }

// The 1-based index that an XPath predicate needs, counted over the earlier siblings the step's
// test would also select. Elements and processing instructions count by name: among the siblings
// a, b, a the last gets 2. Text and CDATA sections count as one kind, because text() selects both.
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

// A name in a namespace is tested by a predicate, so the path works without any prefix being
// bound: "item" in "urn:x" gives *[local-name()="item" and namespace-uri()="urn:x"].
QString NameTest(xmlNodePtr Node, bool LocalNamesOnly) {
    const QString local = FromXmlChar(Node->name);
    if (LocalNamesOnly || !Node->ns || !Node->ns->href || !*Node->ns->href)
        return local;
    // One arg call with both texts fills the two places at once; in chained calls a "%2" inside
    // the first text would be taken for a place.
    return QStringLiteral("*[local-name()=%1 and namespace-uri()=%2]")
        .arg(Quoted(local), Quoted(FromXmlChar(Node->ns->href)));
}

QString Step(xmlNodePtr Node, bool LocalNamesOnly) {
    switch (Node->type) {
    case XML_ATTRIBUTE_NODE:
        return u'@' + NameTest(Node, LocalNamesOnly);
    case XML_ELEMENT_NODE: {
        const QString test = NameTest(Node, LocalNamesOnly);
        // A document has one element at its top, so that step needs no index; neither does the top
        // of a detached tree.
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
    // An empty step tells DOMNodeXPath that the node has no path.
    default:
        return QString();
    }
}

QString WrittenName(xmlNodePtr Node) { return XmlQualifiedName(Node->ns ? Node->ns->prefix : nullptr, Node->name); }

// The element before Node in document order, its ancestors included.
xmlNodePtr PreviousElement(xmlNodePtr Node) {
    // The nearest earlier sibling element is followed down through its last child elements, since
    // its deepest last one directly precedes Node. In <a><b/><c><d/></c><e/></a> the walk from e
    // goes d, c, b, a.
    for (xmlNodePtr p = Node->prev; p; p = p->prev)
        if (p->type == XML_ELEMENT_NODE) {
            while (xmlNodePtr last = xmlGetLastChild(p)) {
                // Text, comments and the like after the last child element are stepped over; a
                // child list without elements ends the descent.
                while (last && last->type != XML_ELEMENT_NODE)
                    last = last->prev;
                if (!last)
                    break;
                p = last;
            }
            return p;
        }
    // With no element among the earlier siblings, the parent's start tag is what came before.
    return Node->parent && Node->parent->type == XML_ELEMENT_NODE ? Node->parent : nullptr;
}

// Records what ColumnOfNode needs to find the node again in the text once the tree is gone: the
// names as written, prefix included, and how many elements of the same written name precede it on
// its line. For the second element of <a/><a/> the ordinal is raised by one.
void NoteNodeOnLine(TyLibXMLError &E, xmlNodePtr Node) {
    if (Node->type == XML_ATTRIBUTE_NODE) {
        E.NodeAttributeName = WrittenName(Node);
        // From here on the element that carries the attribute is the node. A detached attribute
        // keeps just its own name, and without an element name no column is searched for later.
        Node = Node->parent;
        if (!Node || Node->type != XML_ELEMENT_NODE)
            return;
    }
    E.NodeElementName = WrittenName(Node);
    // A schema error of an attribute names the element as its node and the
    // attribute in its message only.
    static const QRegularExpression cAttribute(QStringLiteral("^Element '[^']*', attribute '(?:\\{[^}]*\\})?([^']+)'"));
    // From "Element 'a', attribute '{urn:y}b': ..." this takes "b", without the namespace. A name
    // already set from an attribute node stays.
    if (E.NodeAttributeName.isEmpty())
        if (const QRegularExpressionMatch m = cAttribute.match(E.Message); m.hasMatch())
            E.NodeAttributeName = m.captured(1);
    const long line = xmlGetLineNo(Node);
    // Document order lets the walk stop at the first element on another line, so its cost stays
    // with the elements of this one.
    for (xmlNodePtr p = PreviousElement(Node); p && xmlGetLineNo(p) == line; p = PreviousElement(p))
        if (WrittenName(p) == E.NodeElementName)
            ++E.NodeOrdinalOnLine;
}

// Used to tell where a name ends in the text, so that a search for "item" does not stop at
// "items". 0xB7 is the middle dot, which XML allows within names.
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
        // Earlier elements of the same name on the line are passed over until the recorded ordinal
        // is reached.
        if (seen++ < E.NodeOrdinalOnLine)
            continue;
        // The index of "<" is 0-based and the column is 1-based, so adding 2 points at the name's
        // first character: in <a/><a/> the second tag starts at index 4 and gives column 6.
        if (E.NodeAttributeName.isEmpty())
            return int(at) + 2;
        // The attribute's name within the start tag, when the tag holds it on
        // this line; the element's name otherwise.
        const qsizetype close = Line.indexOf(u'>', end);
        // Only the rest of this start tag is searched, so an attribute of a later element cannot
        // match. Without a ">" the tag goes on to the end of the line.
        const QString tag = Line.mid(end, close < 0 ? -1 : close - end);
        // Written with a prefix or without.
        for (qsizetype a = tag.indexOf(E.NodeAttributeName); a >= 0; a = tag.indexOf(E.NodeAttributeName, a + 1)) {
            const qsizetype after = a + E.NodeAttributeName.size();
            if (after < tag.size() && IsXmlNameChar(tag.at(after)))
                continue;
            qsizetype start = a;
            // The recorded name may lack its prefix, so a match after a colon is widened to the
            // left: for "id" in "x:id" the start moves to the "x".
            if (start > 0 && tag.at(start - 1) == u':')
                for (--start; start > 0 && IsXmlNameChar(tag.at(start - 1));)
                    --start;
            // A name inside a tag follows a blank. This passes over a match at the tail of a
            // longer name, such as "id" in "valid".
            if (start > 0 && tag.at(start - 1).isSpace()) {
                if (!E.AfterAttributeValue)
                    return int(end + start) + 1;
                // Skips the equals sign and blanks up to the opening quote, then looks for the
                // same quote again. In <a b="c"> the closing quote is at index 7, and the result
                // is column 9, directly behind it.
                qsizetype v = end + after;
                while (v < Line.size() && (Line.at(v).isSpace() || Line.at(v) == u'='))
                    ++v;
                const qsizetype close = v < Line.size() ? Line.indexOf(Line.at(v), v + 1) : -1;
                if (close > 0 && (Line.at(v) == u'"' || Line.at(v) == u'\''))
                    return int(close) + 2;
                // The value is not quoted or not closed on this line, so the attribute's own
                // column has to do.
                return int(end + start) + 1;
            }
        }
        // The tag does not show the attribute on this line: the element's name is the nearest
        // place.
        return int(at) + 2;
    }
    return 0;
}

} // namespace

// Fills in the column where libxml2 gave none but a line and an element name are known, and leaves
// the other errors as they are. Text must be the bytes the line numbers refer to. Columns count
// UTF-16 units of the decoded line, not bytes.
void FindLibXMLErrorColumns(std::vector<TyLibXMLError> &Errors, const QByteArray &Text, const char *Encoding) {
    QStringList lines;
    for (TyLibXMLError &e : Errors) {
        if (e.Column > 0 || e.Line <= 0 || e.NodeElementName.isEmpty())
            continue;
        // The text is decoded only when the first error needs it, and once for all of them: the
        // split leaves at least one line, so the list is not empty again.
        if (lines.isEmpty()) {
            // A byte-order mark decides, then the declared encoding; a name
            // Qt does not decode is read byte for byte, which keeps the
            // columns of every single-byte encoding.
            std::optional<QStringConverter::Encoding> encoding = QStringConverter::encodingForData(Text);
            if (!encoding)
                encoding = Encoding ? QStringConverter::encodingForName(Encoding) : QStringConverter::Utf8;
            QStringDecoder decoder(encoding ? *encoding : QStringConverter::Latin1);
            // The pair stands first in the pattern, so that a carriage return with its line feed
            // ends one line, not two.
            static const QRegularExpression cLineEnd(QStringLiteral("\\r\\n|\\r|\\n"));
            lines = QString(decoder.decode(Text)).split(cLineEnd);
        }
        // A line number past the end of the text leaves the error without a column.
        if (e.Line <= lines.size())
            e.Column = ColumnOfNode(lines.at(e.Line - 1), e);
    }
}

// Climbs from Node to the document and puts each step in front, which gives for example
// /order/item[2]/@id. LocalNamesOnly leaves the namespace tests out. A null node gives an empty
// path, the document itself "/".
QString DOMNodeXPath(xmlNodePtr Node, bool LocalNamesOnly) {
    if (!Node)
        return QString();
    if (Node->type == XML_DOCUMENT_NODE)
        return QStringLiteral("/");
    QStringList steps;
    for (xmlNodePtr n = Node; n && n->type != XML_DOCUMENT_NODE; n = n->parent) {
        const QString step = Step(n, LocalNamesOnly);
        // One node without a step voids the whole path, as a path with a gap would lead elsewhere.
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
    // The handlers are libxml2's globals, so the scope's address goes along as the context by
    // which OnStructuredError finds its way back. The old ones were saved by the initialisers
    // before this replaces them.
    xmlSetStructuredErrorFunc(this, &OnStructuredError);
    xmlSetGenericErrorFunc(this, &OnGenericError);
}

// Puts back the handlers found at construction. Nested scopes must therefore end in the reverse
// order of their start, or an older one would restore handlers over a scope still in use.
TyLibXMLErrorScope::~TyLibXMLErrorScope() {
    xmlSetStructuredErrorFunc(_OldStructuredContext, _OldStructured);
    xmlSetGenericErrorFunc(_OldGenericContext, _OldGeneric);
}

// One error that stands for the serious ones past the cap, placed at the first of them; nothing
// when none was dropped. It has no libxml2 code, so it carries cE_FAIL as its own ErrorCode, which
// FromError prefers.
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

// The kept errors and warnings in the order of their report, with the count of the dropped ones
// last.
std::vector<TyLibXMLError> TyLibXMLErrorScope::getErrors() const {
    std::vector<TyLibXMLError> all = _Errors;
    if (std::optional<TyLibXMLError> more = Unkept())
        all.push_back(std::move(*more));
    return all;
}

// Leaves warnings out; errors and fatal errors stay. The count of dropped ones belongs here too,
// since it counts no warnings.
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
        // Nothing is recorded after a stop, whether or not there was a parser to halt.
        return;
    }
    // Past the kept errors nothing of an error is built: its path alone
    // walks its earlier siblings.
    if (Error->level >= XML_ERR_ERROR ? scope->_KeptSerious >= cKeptErrors : scope->_KeptWarnings >= cKeptErrors) {
        // Dropped warnings vanish without a count. Only the first dropped serious error leaves its
        // line and file, for Unkept.
        if (Error->level >= XML_ERR_ERROR && scope->_Unkept++ == 0) {
            scope->_UnkeptLine = Error->line;
            scope->_UnkeptFile = QString::fromUtf8(Error->file);
        }
        return;
    }
    // Warnings and serious errors have a cap each, so a flood of warnings cannot crowd out the
    // errors.
    ++(Error->level >= XML_ERR_ERROR ? scope->_KeptSerious : scope->_KeptWarnings);
    TyLibXMLError e;
    e.Domain = Error->domain;
    e.Code = Error->code;
    e.Level = Error->level;
    e.File = QString::fromUtf8(Error->file);
    e.Line = Error->line;
    // libxml2 gives the column here, or 0 where it knows none; FindLibXMLErrorColumns can fill
    // those in later.
    e.Column = Error->int2;
    e.Int1 = Error->int1;
    e.Message = QString::fromUtf8(Error->message).trimmed();
    // The parameters close up over empty strings, so an index into them need not match the number
    // of the string. Str1 to Str3 below keep their places, which the message tables rely on.
    for (const char *p : {Error->str1, Error->str2, Error->str3})
        if (p && *p)
            e.Parameters.push_back(QString::fromUtf8(p));
    e.Str1 = QString::fromUtf8(Error->str1);
    e.Str2 = QString::fromUtf8(Error->str2);
    e.Str3 = QString::fromUtf8(Error->str3);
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
        // The cast holds only because of the domain test above: errors of other domains may bring
        // a context of another type, or none.
        auto *ctxt = static_cast<xmlParserCtxtPtr>(Error->ctxt);
        xmlParserInputPtr in = ctxt->input;
        if (in && in->base && in->cur && in->cur >= in->base && in->end >= in->cur) {
            const xmlChar *start = in->cur;
            // At most 256 bytes before the parser's position are taken, and the excerpt ends at
            // 512 bytes in all, so a document on one huge line stays cheap. At byte 1000 of a
            // 5000-byte line the excerpt runs from 744 to 1256.
            while (start > in->base && start[-1] != '\n' && start[-1] != '\r' && in->cur - start < 256)
                --start;
            const xmlChar *end = in->cur;
            while (end < in->end && *end != '\n' && *end != '\r' && end - start < 512)
                ++end;
            e.SrcText = FromXmlChar(start, int(end - start));
            // The parser drops text it has read from its buffer and counts it in consumed; with
            // the distance into the present buffer this gives the offset from the start of the
            // input.
            e.Filepos = int(in->consumed + (in->cur - in->base));
        }
    }
    scope->_Errors.push_back(e);
}

// It has to be installed even so, because libxml2's default handler writes to stderr.
void TyLibXMLErrorScope::OnGenericError(void *, const char *, ...) {
    // Everything that matters also comes as a structured error.
}

namespace {

// libxml2's messages that people meet most, by code, in the interface's
// language. The English texts are the catalogue's keys only: in English
// libxml2's own message stands, as every English test and user sees it.
const ResourceString SXmlTagMismatch("DOMErrors", "The start tag \"%s\" on line %s does not match the end tag \"%s\".");
// Every directive in these texts is %s, numbers included, as Formatted passes strings only. A
// translation has to keep their order, since the arguments are given by position.
const ResourceString SXmlTagNotFinished("DOMErrors",
                                        "The document ends before the element \"%s\" from line %s is closed.");
const ResourceString SXmlAttributeWithoutValue("DOMErrors", "The attribute \"%s\" has no value.");
const ResourceString SXmlAttributeTwice("DOMErrors", "The attribute \"%s\" is given twice.");
const ResourceString SXmlEntityUndeclared("DOMErrors", "The entity \"%s\" is not declared.");
const ResourceString SXmlCharacterNotAllowed("DOMErrors", "The character #x%s is not allowed here.");
const ResourceString SXmlNotUTF8("DOMErrors", "The text is not proper UTF-8; declare its encoding. %s");
const ResourceString SXmlStartTagExpected("DOMErrors",
                                          "The document does not start with an element: \"<\" is missing.");
const ResourceString SXmlContentAfterEnd("DOMErrors", "Content follows the end of the document's element.");
const ResourceString SXmlEncodingUnsupported("DOMErrors", "The encoding \"%s\" is not supported.");
const ResourceString SDtdElementUndeclared("DOMErrors", "The element \"%s\" is not declared.");
const ResourceString SDtdContentModel("DOMErrors",
                                      "The content of the element \"%s\" does not follow its model %s: found %s.");
const ResourceString SDtdContentModelEmpty("DOMErrors",
                                           "The content of the element \"%s\" does not follow its model %s: it is "
                                           "empty.");
const ResourceString SDtdAttributeUndeclared("DOMErrors",
                                             "The attribute \"%s\" of the element \"%s\" is not declared.");
const ResourceString SDtdAttributeMissing("DOMErrors", "The element \"%s\" lacks its required attribute \"%s\".");
const ResourceString SDtdIDTwice("DOMErrors", "The ID \"%s\" is given more than once.");
const ResourceString SDtdValueNotAllowed("DOMErrors",
                                         "The value \"%s\" of the attribute \"%s\" of \"%s\" is not among its allowed "
                                         "values.");
// The two frames for schema messages: the last %s takes one of the texts below, already
// translated.
const ResourceString SXsdElement("DOMErrors", "Element \"%s\": %s");
const ResourceString SXsdAttribute("DOMErrors", "Element \"%s\", attribute \"%s\": %s");
const ResourceString SXsdNotExpected("DOMErrors", "This element is not expected here.");
const ResourceString SXsdMissingChild("DOMErrors", "Child elements are missing.");
const ResourceString SXsdExpected("DOMErrors", "Expected: %s.");
const ResourceString SXsdExpectedOneOf("DOMErrors", "Expected: one of %s.");
const ResourceString SXsdInvalidValue("DOMErrors", "\"%s\" is not a valid value of the type \"%s\".");
const ResourceString SXsdNoRootDeclaration("DOMErrors", "No global declaration matches the document's element.");
const ResourceString SXsdAttributeNotAllowed("DOMErrors", "The attribute \"%s\" is not allowed.");
const ResourceString SXsdAttributeMissing("DOMErrors", "The required attribute \"%s\" is missing.");
const ResourceString SXsdNotInSet("DOMErrors", "The value \"%s\" is not one of {%s}.");

// The catalogue's text; empty when it has none, so libxml2's stands.
QString Translated(const ResourceString &Text) {
    // A text equal to the built-in one counts as not translated.
    QString t = Text.get();
    return t == Text.getBuiltIn() ? QString() : t;
}

// An empty format passes through as empty, so a missing translation reaches the caller as such and
// no argument is put into it.
QString Formatted(const QString &Format, const std::initializer_list<QString> &Arguments) {
    if (Format.isEmpty())
        return Format;
    TyArgs args;
    for (const QString &a : Arguments)
        args.push_back(TyVarRec(a));
    try {
        return yString::Format(Format, args);
    } catch (const std::exception &) {
        // A translation whose directives do not fit: libxml2's text stands.
        return QString();
    }
}

QString Translated(const ResourceString &Text, const std::initializer_list<QString> &Arguments) {
    return Formatted(Translated(Text), Arguments);
}

QString ParserMessage(const TyLibXMLError &E) {
    switch (E.Code) {
    case XML_ERR_TAG_NAME_MISMATCH:
        return E.Str1.isEmpty() || E.Str2.isEmpty()
                   ? QString()
                   : Translated(SXmlTagMismatch, {E.Str1, QString::number(E.Int1), E.Str2});
    case XML_ERR_TAG_NOT_FINISHED:
        return E.Str1.isEmpty() ? QString() : Translated(SXmlTagNotFinished, {E.Str1, QString::number(E.Int1)});
    case XML_ERR_ATTRIBUTE_WITHOUT_VALUE:
        return E.Str1.isEmpty() ? QString() : Translated(SXmlAttributeWithoutValue, {E.Str1});
    case XML_ERR_ATTRIBUTE_REDEFINED:
        return E.Str1.isEmpty() ? QString() : Translated(SXmlAttributeTwice, {E.Str1});
    case XML_ERR_UNDECLARED_ENTITY:
    case XML_WAR_UNDECLARED_ENTITY:
        // The code also stands for an entity whose text does not parse and
        // for parameter entities; only libxml2's words tell them apart.
        return E.Str1.isEmpty() || !E.Message.endsWith(u"not defined") ? QString()
                                                                       : Translated(SXmlEntityUndeclared, {E.Str1});
    case XML_ERR_INVALID_CHAR:
        // Bytes that do not decode come with the bytes as text, a character
        // that is no XML character with its code.
        if (E.Str1.startsWith(u"Bytes:"))
            return Translated(SXmlNotUTF8, {E.Str1.simplified()});
        // The code is shown in hexadecimal, as in a character reference: 31 becomes "1F".
        return E.Str1.isEmpty() && E.Int1 > 0
                   ? Translated(SXmlCharacterNotAllowed, {QString::number(E.Int1, 16).toUpper()})
                   : QString();
    case XML_ERR_DOCUMENT_EMPTY:
        return Translated(SXmlStartTagExpected);
    case XML_ERR_DOCUMENT_END:
        return Translated(SXmlContentAfterEnd);
    case XML_ERR_UNKNOWN_ENCODING:
    case XML_ERR_UNSUPPORTED_ENCODING:
        return E.Str1.isEmpty() ? QString() : Translated(SXmlEncodingUnsupported, {E.Str1});
    default:
        return QString();
    }
}

// Serves both the validity and the DTD domain, by the same rule as ParserMessage: an empty result
// leaves libxml2's text standing.
QString DTDMessage(const TyLibXMLError &E) {
    switch (E.Code) {
    case XML_DTD_UNKNOWN_ELEM:
        return E.Str1.isEmpty() ? QString() : Translated(SDtdElementUndeclared, {E.Str1});
    case XML_DTD_CONTENT_MODEL:
        // The model as the DTD writes it, "(…)"; the code also stands for a
        // check child by child that names no model.
        if (E.Str1.isEmpty() || !E.Str2.startsWith(u'('))
            return QString();
        // Str3 lists the children found. When it is empty, the sentence that ends in "found" would
        // have nothing to name, so the other one is used.
        return E.Str3.isEmpty() ? Translated(SDtdContentModelEmpty, {E.Str1, E.Str2})
                                : Translated(SDtdContentModel, {E.Str1, E.Str2, E.Str3});
    case XML_DTD_UNKNOWN_ATTRIBUTE:
        return E.Str1.isEmpty() || E.Str2.isEmpty() ? QString() : Translated(SDtdAttributeUndeclared, {E.Str1, E.Str2});
    case XML_DTD_MISSING_ATTRIBUTE:
        // A prefixed attribute comes as prefix and local name.
        if (E.Str1.isEmpty() || E.Str2.isEmpty())
            return QString();
        // With Str3 filled, Str2 is the prefix: "xml" and "lang" are joined to "xml:lang".
        // Otherwise Str2 is the whole name.
        return Translated(SDtdAttributeMissing, {E.Str1, E.Str3.isEmpty() ? E.Str2 : E.Str2 + u':' + E.Str3});
    case XML_DTD_ID_REDEFINED:
        return E.Str1.isEmpty() ? QString() : Translated(SDtdIDTwice, {E.Str1});
    case XML_DTD_ATTRIBUTE_VALUE:
        // Str1, the value, may be empty, because an empty value can be the one that is not
        // allowed.
        return E.Str2.isEmpty() || E.Str3.isEmpty() ? QString()
                                                    : Translated(SDtdValueNotAllowed, {E.Str1, E.Str2, E.Str3});
    default:
        return QString();
    }
}

// A schema error names its element (and attribute) in libxml2's message
// only, and the expected elements and the type too: those names are taken
// from it, the words around them are the table's.
QString SchemaMessage(const TyLibXMLError &E) {
    static const QRegularExpression cWhere(QStringLiteral("^Element '([^']*)'(?:, attribute '([^']*)')?: (.*)$"));
    // Folding line breaks and runs of blanks into single spaces lets the pattern, whose dot
    // matches no line break, reach the end of the message.
    const QRegularExpressionMatch where = cWhere.match(E.Message.simplified());
    if (!where.hasMatch())
        return QString();
    const QString rest = where.captured(3);
    QString text;
    switch (E.Code) {
    case XML_SCHEMAV_ELEMENT_CONTENT: {
        // " Expected is one of ( b, c )." yields the list "( b, c )"; whether "one of " was there
        // picks the sentence for several names or for a single one.
        static const QRegularExpression cExpected(QStringLiteral(" Expected is (one of )?(\\(.*\\))\\.$"));
        if (rest.startsWith(u"This element is not expected."))
            text = Translated(SXsdNotExpected);
        else if (rest.startsWith(u"Missing child element(s)."))
            text = Translated(SXsdMissingChild);
        // Another wording, or no translation for it: the message as a whole stays libxml2's,
        // rather than half of it in each language.
        if (text.isEmpty())
            return QString();
        // The list of expected elements is optional in the message and is added only when present.
        if (const QRegularExpressionMatch m = cExpected.match(rest); m.hasMatch())
            text += u' ' + Translated(m.capturedLength(1) ? SXsdExpectedOneOf : SXsdExpected, {m.captured(2)});
        break;
    }
    case XML_SCHEMAV_CVC_DATATYPE_VALID_1_2_1:
    case XML_SCHEMAV_CVC_DATATYPE_VALID_1_2_2:
    case XML_SCHEMAV_CVC_DATATYPE_VALID_1_2_3: {
        // The type's name stands only in the message; the value itself comes in Str1. A wording
        // without a type gives no translation.
        static const QRegularExpression cType(QStringLiteral(" of the (?:atomic|list|union) type '([^']*)'\\.$"));
        const QRegularExpressionMatch m = cType.match(rest);
        if (!m.hasMatch())
            return QString();
        text = Translated(SXsdInvalidValue, {E.Str1, m.captured(1)});
        break;
    }
    case XML_SCHEMAV_CVC_ELT_1:
        text = Translated(SXsdNoRootDeclaration);
        break;
    case XML_SCHEMAV_CVC_COMPLEX_TYPE_3_2_1:
    case XML_SCHEMAV_CVC_COMPLEX_TYPE_3_2_2:
        text = E.Str1.isEmpty() ? QString() : Translated(SXsdAttributeNotAllowed, {E.Str1});
        break;
    case XML_SCHEMAV_CVC_COMPLEX_TYPE_4:
        text = E.Str1.isEmpty() ? QString() : Translated(SXsdAttributeMissing, {E.Str1});
        break;
    case XML_SCHEMAV_CVC_ENUMERATION_VALID:
        // Only the set must be there; an empty value is shown as such.
        text = E.Str2.isEmpty() ? QString() : Translated(SXsdNotInSet, {E.Str1, E.Str2});
        break;
    default:
        return QString();
    }
    if (text.isEmpty())
        return QString();
    // The frame's words may read the same in a language: the text inside
    // decides whether the message is translated.
    return where.capturedLength(2) ? Formatted(SXsdAttribute.get(), {where.captured(1), where.captured(2), text})
                                   : Formatted(SXsdElement.get(), {where.captured(1), text});
}

} // namespace

// The domain selects the table, and an empty result means that the caller has to use libxml2's
// message. Namespace errors are among those that have no table.
QString LibXMLMessageInLanguage(const TyLibXMLError &Error) {
    switch (Error.Domain) {
    case XML_FROM_PARSER:
        return ParserMessage(Error);
    case XML_FROM_VALID:
    case XML_FROM_DTD:
        return DTDMessage(Error);
    case XML_FROM_SCHEMASV:
        return SchemaMessage(Error);
    default:
        return QString();
    }
}

// The reason is the first of these that exists: the text for runaway entities, the translation,
// libxml2's message on one line, the unspecified error. It is never empty and ends with a line
// break.
QString LibXMLErrorReason(const TyLibXMLError &Error) {
    QString reason;
    // An ErrorCode of its own marks an error that did not come from OnStructuredError, which
    // leaves that field alone.
    if (Error.Code == XML_ERR_ENTITY_LOOP && Error.ErrorCode == 0)
        reason = RESOURCE_STRING("DOMErrors", "The document's entities expand beyond the allowed limit "
                                              "(an entity that refers to itself, or an entity expansion attack).");
    else if (const QString translated = LibXMLMessageInLanguage(Error); !translated.isEmpty())
        reason = translated;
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

// An ErrorCode set by the layer wins over the one derived from libxml2's code. An error without a
// file is put down to DefaultURL, and an unknown line or column becomes 0.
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
    // Works on a copy, as the list may be cut down to one error below. Errors must hold at least
    // one, because the first becomes the main error.
    std::vector<TyLibXMLError> errors = Errors;
    // An expansion that runs away is reported once for every entity level it
    // passed; the last report stands where the document referenced it.
    for (auto it = errors.rbegin(); it != errors.rend(); ++it)
        if (it->Code == XML_ERR_ENTITY_LOOP) {
            // The braces copy the error before the vector is overwritten. The assignment
            // invalidates the iterator, so the loop must end here.
            errors = {*it};
            break;
        }
    Ref<CyDOMParseError> main = FromError(errors.front(), DefaultURL);
    std::vector<Ref<IyDOMParseError>> all;
    for (const TyLibXMLError &e : errors) {
        // The list starts with the main error again, as an object of its own, so index 0 of
        // getAllErrors describes the same error. Without Multiple it is the only entry.
        all.push_back(Ref<IyDOMParseError>(FromError(e, DefaultURL)));
        if (!Multiple)
            break;
    }
    main->setAllErrors(std::move(all));
    return main;
}

// Index is 0-based; a value below 0 or past the last parameter throws cE_INVALIDARG rather than
// returning an empty text.
QString CyDOMParseError::getErrorParameters(int32_t Index) {
    if (Index < 0 || Index >= int32_t(_Parameters.size()))
        throw EOleException(cE_INVALIDARG, RESOURCE_STRING("DOMErrors", "The index is out of range."));
    return _Parameters[size_t(Index)];
}

// Follows the same index rule, on the list that FromErrors fills. The entries are made by
// FromError, which gives them no list of their own.
Ref<IyDOMParseError> CyDOMParseError::getAllErrors(int32_t Index) {
    if (Index < 0 || Index >= int32_t(_AllErrors.size()))
        throw EOleException(cE_INVALIDARG, RESOURCE_STRING("DOMErrors", "The index is out of range."));
    return _AllErrors[size_t(Index)];
}

#include "XMLProcessor/XSLTExpertInFile_y.h"

#include "XML/ClarkName_y.h"
#include "XML/Redirector_y.h"
#include "XML/XMLFootprint_y.h"
#include "XMLProcessor/JavaXPathProcessor_y.h"

#include <libxml/parser.h>
#include <libxml/parserInternals.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cstring>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

namespace {

const QString cXSLT = QStringLiteral("Q{http://www.w3.org/1999/XSL/Transform}");

// Each path gets the predicate of its naming attribute; the prefix is spelt
// out, and the root step matches any XSLT root (stylesheet, transform,
// package), so the query needs no prefix bindings.
TyXSLTExpertInFile Describe(const QString &ID, std::initializer_list<const char *> Paths) {
    QStringList parts;
    for (const char *path : Paths)
        parts << QString::fromLatin1(path) + QStringLiteral("[@") + ID + u']';
    QString query = parts.join(u'|');
    query.replace(QStringLiteral("xsl:"), cXSLT);
    const QString root = QStringLiteral("/") + cXSLT;
    query.replace(root + QStringLiteral("stylesheet"), root + QStringLiteral("*"));
    query.replace(root + QStringLiteral("transform"), root + QStringLiteral("*"));
    return {ID, query};
}

const std::array<TyXSLTExpertInFile, 14> &Descriptions() {
    static const std::array<TyXSLTExpertInFile, 14> descriptions = {
        Describe(QStringLiteral("name"), {"/xsl:stylesheet/xsl:accumulator"}),
        Describe(QStringLiteral("name"), {"/xsl:stylesheet/xsl:attribute-set"}),
        Describe(QStringLiteral("name"), {"/xsl:stylesheet/xsl:character-map"}),
        Describe(QStringLiteral("name"), {"/xsl:stylesheet/xsl:function"}),
        Describe(QStringLiteral("name"),
                 {"/xsl:stylesheet/xsl:function[@static=(\"yes\", \"true\", \"1\") or @_static]"}),
        Describe(QStringLiteral("href"), {"/xsl:stylesheet/xsl:import"}),
        Describe(QStringLiteral("schema-location"), {"/xsl:stylesheet/xsl:import-schema"}),
        Describe(QStringLiteral("href"), {"/xsl:stylesheet/xsl:include"}),
        Describe(QStringLiteral("name"), {"/xsl:stylesheet/xsl:output"}),
        Describe(QStringLiteral("name"), {"/xsl:stylesheet/xsl:param"}),
        Describe(QStringLiteral("mode"), {"/xsl:stylesheet/xsl:template"}),
        Describe(QStringLiteral("name"), {"/xsl:stylesheet/xsl:template"}),
        Describe(QStringLiteral("name"), {"/xsl:stylesheet/xsl:param", "/xsl:stylesheet/xsl:variable"}),
        Describe(QStringLiteral("name"),
                 {"/xsl:stylesheet/xsl:param[@static=(\"yes\", \"true\", \"1\") or @_static]",
                  "/xsl:stylesheet/xsl:variable[@static=(\"yes\", \"true\", \"1\") or @_static]"}),
    };
    return descriptions;
}

using TyHolder = IyXMLFootprintAsXSLTStylesheet::TyDictionary;
using TyGetter = TyHolder (IyXMLFootprintAsXSLTStylesheet::*)();
using TySetter = void (IyXMLFootprintAsXSLTStylesheet::*)(const TyHolder &);
struct TyCache {
    TyGetter Get;
    TySetter Set;
};

// The footprint holder of a cached kind; none for the three reference kinds.
bool CacheOf(TyXSLTExpertInFileKind Kind, TyCache &Cache) {
    using F = IyXMLFootprintAsXSLTStylesheet;
    using K = TyXSLTExpertInFileKind;
    switch (Kind) {
    case K::Accumulator:
        Cache = {&F::getAccumulatorClarkNamesStatic, &F::setAccumulatorClarkNamesStatic};
        return true;
    case K::AttributeSet:
        Cache = {&F::getAttributeSetClarkNamesStatic, &F::setAttributeSetClarkNamesStatic};
        return true;
    case K::CharacterMap:
        Cache = {&F::getCharacterMapClarkNamesStatic, &F::setCharacterMapClarkNamesStatic};
        return true;
    case K::Function:
        Cache = {&F::getFunctionClarkNamesStatic, &F::setFunctionClarkNamesStatic};
        return true;
    case K::FunctionMustBeStatic:
        Cache = {&F::getFunctionMustBeStaticClarkNamesStatic, &F::setFunctionMustBeStaticClarkNamesStatic};
        return true;
    case K::Output:
        Cache = {&F::getOutputClarkNamesStatic, &F::setOutputClarkNamesStatic};
        return true;
    case K::Parameter:
        Cache = {&F::getParameterClarkNamesStatic, &F::setParameterClarkNamesStatic};
        return true;
    case K::TemplateMode:
        Cache = {&F::getTemplateClarkModesStatic, &F::setTemplateClarkModesStatic};
        return true;
    case K::TemplateName:
        Cache = {&F::getTemplateClarkNamesStatic, &F::setTemplateClarkNamesStatic};
        return true;
    case K::Variable:
        Cache = {&F::getVariableClarkNamesStatic, &F::setVariableClarkNamesStatic};
        return true;
    case K::VariableMustBeStatic:
        Cache = {&F::getVariableMustBeStaticClarkNamesStatic, &F::setVariableMustBeStaticClarkNamesStatic};
        return true;
    case K::ImportHRef:
    case K::ImportSchemaSchemaLocation:
    case K::IncludeHRef:
        return false;
    }
    return false;
}

// Experts of different listeners share one footprint; its holders are plain
// fields, so every read and write of them goes through this lock.
std::mutex &FootprintCacheLock() {
    static std::mutex lock;
    return lock;
}

std::atomic<int64_t> &QueryCount() {
    static std::atomic<int64_t> count{0};
    return count;
}

// The top-level declaration kinds the scan tells apart: the annotation of a
// record depends on them.
enum class TyScannedElement : uint8_t { Other, Param, Variable };

// A top-level declaration that the text scan selected for its kind: an
// element in the XSLT namespace directly below an XSLT root, with its
// attributes as its record keeps them (the naming attribute first, then
// namespace declarations made on it, as the DOM view of a processor tree
// shows them, then the other attributes) and the place just after its start
// tag.
struct TyScannedDeclaration {
    TyScannedElement Element = TyScannedElement::Other;
    TyXSLTElementValues Values;
    int32_t Line = 0;
    int32_t Linepos = 0;
};

// What one scan selects, and how its records read names.
struct TyScanRequest {
    TyXSLTExpertInFileKind Kind;
    QString ID;
    // A reference kind keeps its target as written: a path or URL is no
    // QName, yet names it.
    bool Reference = false;
    Ref<IyXMLPrefixMappings> XMLPrefixMappings;
};

struct TyScanState {
    const TyScanRequest *Request = nullptr;
    int Depth = 0;
    bool XSLTRoot = false;
    bool NamespaceError = false;
    QString RootLocalName;
    std::vector<TyScannedDeclaration> Declarations;
    // The places: the text, how far lines and columns are counted, and where.
    const QByteArray *Text = nullptr;
    qsizetype At = 0;
    int32_t Line = 1;
    int32_t Column = 1;
    // Attribute names by the parser's dictionary entry, so a name that many
    // declarations carry is made once per scan.
    std::vector<std::pair<const xmlChar *, QString>> Names;
};

QString FromXmlChars(const xmlChar *Text) {
    return Text ? QString::fromUtf8(reinterpret_cast<const char *>(Text)) : QString();
}

QString FromXmlChars(const xmlChar *Begin, const xmlChar *End) {
    return QString::fromUtf8(reinterpret_cast<const char *>(Begin), qsizetype(End - Begin));
}

bool Is(const xmlChar *Text, const char *Literal) {
    return Text && std::strcmp(reinterpret_cast<const char *>(Text), Literal) == 0;
}

// The xml prefix's declaration, as every record below the root lists it.
const std::pair<QString, QString> &XMLPrefixPair() {
    static const std::pair<QString, QString> pair{QStringLiteral("xmlns:xml"),
                                                  QStringLiteral("http://www.w3.org/XML/1998/namespace")};
    return pair;
}

// The parser hands out names from its dictionary, one pointer per name for
// the whole parse.
QString NameOf(TyScanState &State, const xmlChar *Name) {
    for (const auto &[entry, name] : State.Names)
        if (entry == Name)
            return name;
    State.Names.emplace_back(Name, FromXmlChars(Name));
    return State.Names.back().second;
}

// Whether a kind selects a top-level element of this local name with these
// attributes (five pointers each, as libxml2 passes them), as its query does.
bool Selects(TyXSLTExpertInFileKind Kind, const xmlChar *LocalName, int AttributeCount, const xmlChar **Attributes,
             TyScannedElement &Element) {
    using K = TyXSLTExpertInFileKind;
    // Only an attribute without a prefix has the name the queries ask for.
    const auto has = [&](const char *Name) {
        for (int i = 0; i < AttributeCount; ++i)
            if (!Attributes[5 * i + 1] && Is(Attributes[5 * i], Name))
                return true;
        return false;
    };
    const auto isStatic = [&] {
        for (int i = 0; i < AttributeCount; ++i) {
            const xmlChar **a = Attributes + 5 * i;
            if (a[1])
                continue;
            if (Is(a[0], "_static"))
                return true;
            if (Is(a[0], "static")) {
                const auto value = std::string_view(reinterpret_cast<const char *>(a[3]), size_t(a[4] - a[3]));
                if (value == "yes" || value == "true" || value == "1")
                    return true;
            }
        }
        return false;
    };
    const bool param = Is(LocalName, "param");
    const bool variable = Is(LocalName, "variable");
    Element = param ? TyScannedElement::Param : variable ? TyScannedElement::Variable : TyScannedElement::Other;
    switch (Kind) {
    case K::Accumulator:
        return Is(LocalName, "accumulator") && has("name");
    case K::AttributeSet:
        return Is(LocalName, "attribute-set") && has("name");
    case K::CharacterMap:
        return Is(LocalName, "character-map") && has("name");
    case K::Function:
        return Is(LocalName, "function") && has("name");
    case K::FunctionMustBeStatic:
        return Is(LocalName, "function") && isStatic() && has("name");
    case K::ImportHRef:
        return Is(LocalName, "import") && has("href");
    case K::ImportSchemaSchemaLocation:
        return Is(LocalName, "import-schema") && has("schema-location");
    case K::IncludeHRef:
        return Is(LocalName, "include") && has("href");
    case K::Output:
        return Is(LocalName, "output") && has("name");
    case K::Parameter:
        return param && has("name");
    case K::TemplateMode:
        return Is(LocalName, "template") && has("mode");
    case K::TemplateName:
        return Is(LocalName, "template") && has("name");
    case K::Variable:
        return (param || variable) && has("name");
    case K::VariableMustBeStatic:
        return (param || variable) && isStatic() && has("name");
    }
    return false;
}

// The place just after the start tag that ends at or beyond End (a byte
// offset; the parser stands at its ">" or "/>"), as the processor trees
// record it: lines end at LF, CR or CR LF, a column counts characters from
// 1, a byte-order mark is none. Declarations come in document order, so the
// count goes on from the previous one.
void Place(TyScanState &State, qsizetype End, int32_t &Line, int32_t &Linepos) {
    const char *p = State.Text->constData();
    const qsizetype size = State.Text->size();
    // Forward to the ">" that ends the start tag; quotes hide any ">".
    qsizetype end = qBound(State.At, End, size);
    char quote = 0;
    while (end < size && (quote || p[end] != '>')) {
        if (quote ? p[end] == quote : (p[end] == '"' || p[end] == '\''))
            quote = quote ? 0 : p[end];
        ++end;
    }
    end = qMin(end + 1, size);
    // Text without CR (most is so) counts by searching for LF, and columns
    // only on the last line of the stretch.
    if (State.At < end && !std::memchr(p + State.At, '\r', size_t(end - State.At))) {
        const char *last = p + State.At;
        for (const char *lf; (lf = static_cast<const char *>(std::memchr(last, '\n', size_t(p + end - last))));) {
            ++State.Line;
            State.Column = 1;
            last = lf + 1;
        }
        for (; last < p + end; ++last)
            State.Column += (uchar(*last) & 0xC0) != 0x80;
        State.At = end;
        Line = State.Line;
        Linepos = State.Column;
        return;
    }
    for (qsizetype at = State.At; at < end; ++at) {
        const char c = p[at];
        if (c == '\n' || (c == '\r' && (at + 1 >= size || p[at + 1] != '\n'))) {
            ++State.Line;
            State.Column = 1;
        } else if (c != '\r' && (uchar(c) & 0xC0) != 0x80) {
            ++State.Column;
        }
    }
    State.At = qMax(State.At, end);
    Line = State.Line;
    Linepos = State.Column;
}

void ScanStartElement(void *Ctx, const xmlChar *LocalName, const xmlChar *, const xmlChar *URI, int NamespaceCount,
                      const xmlChar **Namespaces, int AttributeCount, int, const xmlChar **Attributes) {
    auto *ctxt = static_cast<xmlParserCtxtPtr>(Ctx);
    auto &state = *static_cast<TyScanState *>(ctxt->_private);
    const int depth = state.Depth++;
    if (depth > 1)
        return;
    const bool xslt = Is(URI, "http://www.w3.org/1999/XSL/Transform");
    if (depth == 0) {
        state.XSLTRoot = xslt;
        state.RootLocalName = FromXmlChars(LocalName);
        return;
    }
    const TyScanRequest &request = *state.Request;
    TyScannedElement element;
    if (!state.XSLTRoot || !xslt || !Selects(request.Kind, LocalName, AttributeCount, Attributes, element))
        return;
    TyScannedDeclaration d;
    d.Element = element;
    // Exactly what it will hold: the record keeps this list for as long as
    // its file is cached. The naming attribute is among the attributes.
    d.Values.reserve(1 + NamespaceCount + AttributeCount);
    d.Values.emplaceBack(request.ID, QString());
    // The DOM view of a processor tree lists the xml prefix on every
    // element below the root; the records keep that shape.
    d.Values.append(XMLPrefixPair());
    for (int i = 0; i < NamespaceCount; ++i) {
        const xmlChar *prefix = Namespaces[2 * i];
        d.Values.emplaceBack(prefix ? QStringLiteral("xmlns:") + FromXmlChars(prefix) : QStringLiteral("xmlns"),
                             TrimXSLTElementValue(FromXmlChars(Namespaces[2 * i + 1])));
    }
    for (int i = 0; i < AttributeCount; ++i) {
        const xmlChar **a = Attributes + 5 * i;
        const QString local = NameOf(state, a[0]);
        QString value = TrimXSLTElementValue(FromXmlChars(a[3], a[4]));
        if (!a[1] && local == request.ID) {
            d.Values[0].second = std::move(value);
            continue;
        }
        d.Values.emplaceBack(a[1] ? NameOf(state, a[1]) + u':' + local : local, std::move(value));
    }
    // The naming attribute as a Clark name, unless a reference keeps it as
    // written; a declaration whose name does not resolve adds nothing.
    if (!request.Reference)
        d.Values[0].second = TrimXSLTElementValue(
            ToClarkName(d.Values.constFirst().second, request.XMLPrefixMappings, false));
    if (d.Values.constFirst().second.isEmpty())
        return;
    Place(state, qsizetype(xmlByteConsumed(ctxt)), d.Line, d.Linepos);
    state.Declarations.push_back(std::move(d));
}

void ScanEndElement(void *Ctx, const xmlChar *, const xmlChar *, const xmlChar *) {
    --static_cast<TyScanState *>(static_cast<xmlParserCtxtPtr>(Ctx)->_private)->Depth;
}

void ScanCharacters(void *, const xmlChar *, int) {}
void ScanOther(void *, const xmlChar *, const xmlChar *) {}
void ScanComment(void *, const xmlChar *) {}
void ScanReference(void *, const xmlChar *) {}
// Errors decide only whether the scan counts; they are not reported here,
// the open that needs the content reports them. Of the namespace errors
// only those fail the text that a processor tree refuses too (an IRI with
// letters beyond ASCII is fine).
void ScanStructuredError(void *Ctx, xmlErrorPtr Error) {
    if (!Ctx || !Error || Error->domain != XML_FROM_NAMESPACE)
        return;
    if (Error->code >= XML_NS_ERR_XML_NAMESPACE && Error->code <= XML_NS_ERR_COLON)
        static_cast<TyScanState *>(static_cast<xmlParserCtxtPtr>(Ctx)->_private)->NamespaceError = true;
}
void ScanError(void *, const char *, ...) {}
// True when the text is UTF-8 (or ASCII) by its start and declaration, so
// byte offsets into it give the places the parser meant.
bool IsUTF8Text(const QByteArray &Text) {
    if (Text.startsWith("\xEF\xBB\xBF"))
        return true;
    if (Text.size() >= 2 && (Text[0] == '\0' || Text[1] == '\0' || uchar(Text[0]) >= 0xFE))
        return false;
    if (!Text.startsWith("<?xml"))
        return true;
    const qsizetype end = Text.indexOf("?>");
    const QByteArray declaration = Text.left(end < 0 ? 0 : end);
    const qsizetype at = declaration.indexOf("encoding");
    if (at < 0)
        return true;
    qsizetype quote = at + 8;
    while (quote < declaration.size() && declaration[quote] != '"' && declaration[quote] != '\'')
        ++quote;
    const qsizetype close = quote < declaration.size() ? declaration.indexOf(declaration[quote], quote + 1) : -1;
    if (close < 0)
        return false;
    const QByteArray name = declaration.mid(quote + 1, close - quote - 1).toUpper();
    return name == "UTF-8" || name == "UTF8" || name == "US-ASCII" || name == "ASCII";
}

struct TyCtxtFree {
    void operator()(xmlParserCtxtPtr C) const {
        if (C->myDoc)
            xmlFreeDoc(C->myDoc);
        C->myDoc = nullptr;
        xmlFreeParserCtxt(C);
    }
};
using TyCtxt = std::unique_ptr<xmlParserCtxt, TyCtxtFree>;

TyCtxt NewScanContext() {
    TyCtxt ctxt(xmlNewParserCtxt());
    if (!ctxt)
        return ctxt;
    xmlSAXHandler &sax = *ctxt->sax;
    xmlSAXVersion(&sax, 2);
    sax.startElementNs = &ScanStartElement;
    sax.endElementNs = &ScanEndElement;
    sax.characters = &ScanCharacters;
    sax.ignorableWhitespace = &ScanCharacters;
    sax.cdataBlock = &ScanCharacters;
    sax.comment = &ScanComment;
    sax.processingInstruction = &ScanOther;
    sax.reference = &ScanReference;
    sax.serror = &ScanStructuredError;
    sax.error = &ScanError;
    sax.warning = &ScanError;
    sax.fatalError = &ScanError;
    return ctxt;
}

// Lends the calling thread's parser context for one scan: making a context
// (its name dictionary and buffers) cost more than scanning a small
// stylesheet, and a tree of stylesheets is scanned file after file. Each
// read resets the context; one whose dictionary has grown large is made
// anew, and a scan started while the thread's context is lent (an entity
// loader scanning) gets a context of its own.
class TyScanContext {
public:
    TyScanContext() {
        TyCtxt &kept = Kept();
        if (InUse()) {
            _Own = NewScanContext();
            _Ctxt = _Own.get();
            return;
        }
        if (kept && xmlDictSize(kept->dict) > cMaxNames)
            kept.reset();
        if (!kept)
            kept = NewScanContext();
        _Ctxt = kept.get();
        _Lent = _Ctxt != nullptr;
        InUse() = _Lent;
    }
    ~TyScanContext() {
        if (!_Ctxt)
            return;
        if (_Ctxt->myDoc)
            xmlFreeDoc(_Ctxt->myDoc);
        _Ctxt->myDoc = nullptr;
        _Ctxt->_private = nullptr;
        if (_Lent)
            InUse() = false;
    }
    TyScanContext(const TyScanContext &) = delete;
    TyScanContext &operator=(const TyScanContext &) = delete;
    xmlParserCtxtPtr get() const { return _Ctxt; }

private:
    static constexpr int cMaxNames = 10000;
    static TyCtxt &Kept() {
        thread_local TyCtxt ctxt;
        return ctxt;
    }
    static bool &InUse() {
        thread_local bool inUse = false;
        return inUse;
    }
    TyCtxt _Own;
    xmlParserCtxtPtr _Ctxt = nullptr;
    bool _Lent = false;
};

struct TyScannedStylesheet {
    QString RootLocalName;
    std::vector<TyScannedDeclaration> Declarations;
};

// One pass of libxml2's SAX parser over the text: the root's local name and
// the top-level declarations the request selects. No declarations when the
// text is no well-formed XML, as no processor tree is built from it;
// nothing at all (the caller asks the processor tree) when the text is not
// UTF-8.
std::optional<TyScannedStylesheet> ScanStylesheet(const QByteArray &Text, const TyScanRequest &Request) {
    if (!IsUTF8Text(Text))
        return std::nullopt;
    const TyScanContext scan;
    xmlParserCtxtPtr ctxt = scan.get();
    if (!ctxt)
        return std::nullopt;
    TyScanState state;
    state.Request = &Request;
    state.Text = &Text;
    state.At = Text.startsWith("\xEF\xBB\xBF") ? 3 : 0;
    ctxt->_private = &state;
    ++QueryCount();
    // Entities expand as in the processor trees; an external one comes
    // through the program's entity loader, never from the network directly.
    xmlDocPtr doc = xmlCtxtReadMemory(ctxt, Text.constData(), int(Text.size()), nullptr, nullptr,
                                      XML_PARSE_NOENT | XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING);
    if (doc && doc != ctxt->myDoc)
        xmlFreeDoc(doc);
    else if (doc)
        ctxt->myDoc = doc;
    if (!ctxt->wellFormed || state.NamespaceError)
        return TyScannedStylesheet{};
    return TyScannedStylesheet{std::move(state.RootLocalName), std::move(state.Declarations)};
}
QString AnnotationOf(const QString &LocalName, const QString &ParentLocalName) {
    if (LocalName == u"param")
        return yString::FirstCharToUpper(ParentLocalName) + QStringLiteral(" parameter reference.");
    if (LocalName == u"variable")
        return QStringLiteral("Variable reference.");
    return QString();
}

// A stylesheet's text, read into the calling thread's buffer: a tree is
// read file after file, and a fresh block for each file cost more than
// reading it. A read while the thread's buffer is lent gets a block of its own; a
// buffer grown past a large file is let go after it.
class TyStylesheetText {
public:
    explicit TyStylesheetText(const Ref<IyInputStream> &Stream) {
        TyBlock &kept = Kept();
        _Block = InUse() ? &_Own : &kept;
        _Lent = _Block == &kept;
        InUse() = InUse() || _Lent;
        try {
            qsizetype size = 0;
            for (;;) {
                if (size == _Block->Capacity)
                    _Block->Grow(size);
                const Int64 n = Stream->Read(_Block->P.get() + size, Int64(_Block->Capacity - size));
                if (n <= 0)
                    break;
                size += qsizetype(n);
            }
            _Text = QByteArray::fromRawData(_Block->P.get(), size);
        } catch (...) {
            Release();
            throw;
        }
    }
    ~TyStylesheetText() { Release(); }
    TyStylesheetText(const TyStylesheetText &) = delete;
    TyStylesheetText &operator=(const TyStylesheetText &) = delete;
    // Valid while this object lives.
    const QByteArray &get() const { return _Text; }

private:
    struct TyBlock {
        std::unique_ptr<char[]> P;
        qsizetype Capacity = 0;
        void Grow(qsizetype Held) {
            const qsizetype capacity = std::max<qsizetype>(65536, 2 * Capacity);
            std::unique_ptr<char[]> p(new char[size_t(capacity)]);
            if (Held > 0)
                std::memcpy(p.get(), P.get(), size_t(Held));
            P = std::move(p);
            Capacity = capacity;
        }
    };
    static constexpr qsizetype cMaxKept = 1 << 20;
    static TyBlock &Kept() {
        thread_local TyBlock block;
        return block;
    }
    static bool &InUse() {
        thread_local bool inUse = false;
        return inUse;
    }
    void Release() {
        _Text = QByteArray();
        if (!_Lent)
            return;
        _Lent = false;
        InUse() = false;
        if (_Block->Capacity > cMaxKept)
            *_Block = TyBlock();
    }

    TyBlock _Own;
    TyBlock *_Block = nullptr;
    bool _Lent = false;
    QByteArray _Text;
};

// The declarations a text scan found, with what a file's records share:
// its URL and the annotation of each element kind.
struct TyScannedRecords {
    Ref<IyURL> URL;
    std::array<QString, 3> Annotations; // by TyScannedElement
    std::vector<TyScannedDeclaration> Declarations;
};

// The text scan of one kind over the content; false when the text cannot
// be read that way (the tree is asked then). Unreadable content or none
// scans to nothing.
bool ScanText(TyXSLTExpertInFileKind Kind, const Ref<IyXMLInputData> &XMLInputData, TyScannedRecords &Out) {
    Ref<IyFiletype> filetype;
    std::optional<TyStylesheetText> text;
    try {
        if (!XMLInputData)
            return true;
        filetype = XMLInputData->getFiletype();
        text.emplace(XMLInputData->OpenRewindableInputStream());
    } catch (const std::exception &) {
        // As above: unreadable content declares nothing.
        return true;
    }
    if (!filetype)
        return true;
    const TyXSLTExpertInFile &description = XSLTExpertInFileOf(Kind);
    const TyScanRequest request{Kind, description.ID, description.ID == u"href" || description.ID == u"schema-location",
                                filetype->getAsXML()->getXMLPrefixMappings()};
    std::optional<TyScannedStylesheet> scanned = ScanStylesheet(text->get(), request);
    if (!scanned)
        return false;
    Out.URL = filetype->getURL();
    Out.Annotations[size_t(TyScannedElement::Param)] = AnnotationOf(QStringLiteral("param"), scanned->RootLocalName);
    Out.Annotations[size_t(TyScannedElement::Variable)] = AnnotationOf(QStringLiteral("variable"), QString());
    Out.Declarations = std::move(scanned->Declarations);
    return true;
}

// The records a footprint keeps of one kind for a stylesheet with static
// content, in order of their names, the first of a name only. Kept compact,
// as a tree of stylesheets keeps hundreds of them: per declaration only its
// place, its name and the attributes beyond the naming one and the xml
// prefix that every record lists; what a file's records share once. Every
// getItems makes a record of the caller's own, so no reader holds, let alone
// changes, what another reads (the attributes are shared by value until a
// reader changes its copy). Read only.
class CyXSLTElementsKept : public CyObject, public virtual IyFastObjectDictionary<IyObject> {
public:
    // Copies what it keeps: the scanning reader takes the scanned records
    // themselves (the texts are shared by value).
    explicit CyXSLTElementsKept(const TyScannedRecords &Scanned)
        : _URL(Scanned.URL), _Annotations(Scanned.Annotations) {
        // In order of their names, the first in the document of a name first.
        std::vector<const TyScannedDeclaration *> order;
        order.reserve(Scanned.Declarations.size());
        for (const TyScannedDeclaration &declaration : Scanned.Declarations)
            order.push_back(&declaration);
        std::sort(order.begin(), order.end(), [](const TyScannedDeclaration *A, const TyScannedDeclaration *B) {
            // The order records compare by; the first in the document of a name first.
            const Int64 c = yString::CompareTo(A->Values.constFirst().second, B->Values.constFirst().second);
            return c != 0 ? c < 0 : A < B;
        });
        _Declarations.reserve(order.size());
        for (const TyScannedDeclaration *declaration : order) {
            const TyXSLTElementValues &values = declaration->Values;
            if (!_Declarations.empty() && _Declarations.back().Name == values.constFirst().second)
                continue;
            _ID = values.constFirst().first;
            TyKept kept{declaration->Line,      declaration->Linepos, values.constFirst().second,
                        uint32_t(_Rest.size()), declaration->Element, false};
            qsizetype rest = 1;
            if (values.size() > 1 && values.at(1) == XMLPrefixPair()) {
                kept.XMLPrefix = true;
                rest = 2;
            }
            for (qsizetype i = rest; i < values.size(); ++i)
                _Rest.append(values.at(i));
            _Declarations.push_back(std::move(kept));
        }
        _Rest.squeeze();
    }

    Ref<IyFastObjectDictionary<IyObject>> Clone() override {
        std::vector<Ref<IyObject>> items;
        for (int32_t i = 0; i < getCount(); ++i)
            items.push_back(getItems(i));
        return New<CyFastObjectDictionary<IyObject>>(
            Ref<IyFastObjectList<IyObject>>(New<CyFastObjectList<IyObject>>(items)));
    }
    void Insert(const Ref<IyObject> &, int32_t &) override { throw CyShouldNeverHappenException(); }
    void Insert(const Ref<IyObject> &) override { throw CyShouldNeverHappenException(); }
    void Insert(const Ref<IyFastObjectDictionary<IyObject>> &) override { throw CyShouldNeverHappenException(); }
    void Remove(const Ref<IyObject> &) override { throw CyShouldNeverHappenException(); }
    void Clear() override { throw CyShouldNeverHappenException(); }
    bool Find(const Ref<IyObject> &Item, int32_t &Where) override {
        return ySortedFind(getCount(), Where, [&](int32_t i) { return Item->CompareToObject(getItems(i)); });
    }
    bool Find(const Ref<IyObject> &Item) override {
        int32_t where;
        return Find(Item, where);
    }
    int32_t getCount() override { return int32_t(_Declarations.size()); }
    Ref<IyObject> getItems(int32_t Index) override { return MakeRecord(Index); }
    // A record of the caller's own.
    Ref<IyXSLTElement> MakeRecord(int32_t Index) const {
        const TyKept &d = _Declarations.at(size_t(Index));
        const qsizetype end = size_t(Index) + 1 < _Declarations.size()
                                  ? qsizetype(_Declarations[size_t(Index) + 1].RestStart)
                                  : _Rest.size();
        TyXSLTElementValues values;
        values.reserve(1 + qsizetype(d.XMLPrefix) + end - qsizetype(d.RestStart));
        values.emplaceBack(_ID, d.Name);
        if (d.XMLPrefix)
            values.append(XMLPrefixPair());
        for (qsizetype i = d.RestStart; i < end; ++i)
            values.append(_Rest.at(i));
        return New<CyXSLTElementFixed>(d.Line, d.Linepos, _URL, std::move(values), _Annotations[size_t(d.Element)]);
    }
    QString getText(const QString &Separator) override {
        QStringList texts;
        for (int32_t i = 0; i < getCount(); ++i)
            texts << getItems(i)->getToStr();
        return texts.join(Separator);
    }

private:
    // 40 bytes: the attributes beyond the name and the xml prefix of every
    // declaration lie in one list, each declaration's from its RestStart to
    // the next one's.
    struct TyKept {
        int32_t Line, Linepos;
        QString Name;
        uint32_t RestStart;
        TyScannedElement Element;
        bool XMLPrefix;
    };
    Ref<IyURL> _URL;
    QString _ID;
    std::array<QString, 3> _Annotations;
    std::vector<TyKept> _Declarations;
    TyXSLTElementValues _Rest;
};

} // namespace

const TyXSLTExpertInFile &XSLTExpertInFileOf(TyXSLTExpertInFileKind Kind) { return Descriptions()[size_t(Kind)]; }

int64_t CyXSLTExpertInFile::getQueryCount() { return QueryCount().load(); }

QString XSLTDeclarationAnnotation(const Ref<IyDOMNode> &Node) {
    const QString local = Node->getBaseName();
    if (local != u"param")
        return AnnotationOf(local, QString());
    const Ref<IyDOMNode> parent = Node->getParentNode();
    return AnnotationOf(local, parent ? parent->getBaseName() : QString());
}

void CyXSLTExpertInFile::Collect(const TyXSLTExpertInFile &XSLTExpertInFile, const Ref<IyXOMInputTree> &XOMInputTree,
                                 const Ref<IyXSLTElementDictionary> &XSLTElements) {
    if (!XOMInputTree)
        return;
    const Ref<IyFiletype> filetype = XOMInputTree->getFiletype();
    const Ref<IyXMLPrefixMappings> mappings = filetype->getAsXML()->getXMLPrefixMappings();
    Ref<IyXMLErr> err;
    ++QueryCount();
    // An evaluation error leaves the list empty; it is not read.
    const Ref<IXMLDOMXPathList> list = New<CySaxonHE12XPathProcessor>(QStringLiteral("3.1"))
                                           ->EvaluateFromXOMInputTree(XSLTExpertInFile.XPath31, XOMInputTree, mappings,
                                                                      err);
    if (!list)
        return;
    const bool reference = XSLTExpertInFile.ID == u"href" || XSLTExpertInFile.ID == u"schema-location";
    const int32_t count = list->getLength();
    for (int32_t i = 0; i < count; ++i) {
        const Ref<IyDOMNode> node = list->getItem(i);
        const Ref<IyXSLTElement> record = New<CyXSLTElement>(XSLTExpertInFile.ID, node, list->getXMLMoodyPint(i),
                                                             filetype->getURL(), mappings,
                                                             XSLTDeclarationAnnotation(node));
        // An import, include or schema import keeps its target as written: a
        // path or an absolute URL is no QName, yet it names the target.
        if (reference) {
            const Ref<IyDOMNode> attribute = node->getAttributes()->getNamedItem(XSLTExpertInFile.ID);
            record->setValues(XSLTExpertInFile.ID, attribute ? yString::Trim(attribute->getNodeValue()) : QString());
        }
        if (!record->getName().isEmpty())
            XSLTElements->Insert(record);
    }
}

void CyXSLTExpertInFile::Collect(const TyXSLTExpertInFile &XSLTExpertInFile, const Ref<IyURL> &URL,
                                 const Ref<IyXSLTElementDictionary> &XSLTElements) {
    // The kinds of this expert are answered from one pass of libxml2 over
    // the text, far cheaper than building a processor tree and running a
    // query on it; a description of another making still runs its query.
    const auto &descriptions = Descriptions();
    const auto kind = std::find_if(descriptions.begin(), descriptions.end(), [&](const TyXSLTExpertInFile &D) {
        return D.ID == XSLTExpertInFile.ID && D.XPath31 == XSLTExpertInFile.XPath31;
    });
    if (kind != descriptions.end() &&
        CollectFromText(TyXSLTExpertInFileKind(kind - descriptions.begin()), URL, XSLTElements))
        return;
    CollectFromTree(XSLTExpertInFile, URL, XSLTElements);
}

void CyXSLTExpertInFile::CollectFromTree(const TyXSLTExpertInFile &XSLTExpertInFile, const Ref<IyURL> &URL,
                                         const Ref<IyXSLTElementDictionary> &XSLTElements) {
    Ref<IyXOMInputTree> tree;
    try {
        tree = Redirector()->OpenAsXOMInputTree(URL).as<IyXOMInputTree>();
    } catch (const std::exception &) {
        // A stylesheet that cannot be read declares nothing here; the open
        // that needs its content reports the failure.
        return;
    }
    Collect(XSLTExpertInFile, tree, XSLTElements);
}

bool CyXSLTExpertInFile::CollectFromText(TyXSLTExpertInFileKind Kind, const Ref<IyURL> &URL,
                                         const Ref<IyXSLTElementDictionary> &XSLTElements) {
    Ref<IyXMLInputData> data;
    try {
        data = Redirector()->OpenAsXMLInputData(URL);
    } catch (const std::exception &) {
        // As above: unreadable content declares nothing.
        return true;
    }
    return CollectFromText(Kind, data, XSLTElements);
}

bool CyXSLTExpertInFile::CollectFromText(TyXSLTExpertInFileKind Kind, const Ref<IyXMLInputData> &XMLInputData,
                                         const Ref<IyXSLTElementDictionary> &XSLTElements) {
    TyScannedRecords scanned;
    if (!ScanText(Kind, XMLInputData, scanned))
        return false;
    for (TyScannedDeclaration &d : scanned.Declarations)
        XSLTElements->Insert(New<CyXSLTElementFixed>(d.Line, d.Linepos, scanned.URL, std::move(d.Values),
                                                     scanned.Annotations[size_t(d.Element)]));
    return true;
}

void CyXSLTExpertInFile::CollectCached(TyXSLTExpertInFileKind Kind, const Ref<IyURL> &URL,
                                       const Ref<IyXSLTElementDictionary> &E) {
    CollectKind(Kind, URL, nullptr, E);
}

void CyXSLTExpertInFile::CollectKind(TyXSLTExpertInFileKind Kind, const Ref<IyURL> &URL,
                                     const Ref<IyXMLInputData> &XMLInputData, const Ref<IyXSLTElementDictionary> &E) {
    TyCache cache{};
    if (!CacheOf(Kind, cache)) {
        if (!XMLInputData)
            Collect(XSLTExpertInFileOf(Kind), URL, E);
        else if (!CollectFromText(Kind, XMLInputData, E))
            CollectFromTree(XSLTExpertInFileOf(Kind), URL, E);
        return;
    }
    std::lock_guard lock(_CriticalSection);
    // One open (the caller's, when it has one) serves both the file type
    // and, when nothing is kept yet, the text.
    Ref<IyXMLInputData> data = XMLInputData;
    Ref<IyFiletype> filetype;
    try {
        if (!data)
            data = Redirector()->OpenAsXMLInputData(URL);
        filetype = data ? data->getFiletype() : Ref<IyFiletype>();
        if (!filetype || filetype->getID() != TyFiletypeID::idXML ||
            filetype->getIDNamespace() != TyFiletypeIDNamespace::idnXSLTStylesheet)
            return;
    } catch (const std::exception &) {
        // Unreadable or no stylesheet: nothing to add, nothing to keep.
        return;
    }
    const Ref<IyXMLFootprintAsXSLTStylesheet> footprint = filetype->getAsXMLAsXSLTStylesheet();
    TyHolder kept;
    {
        std::lock_guard footprintLock(FootprintCacheLock());
        kept = ((*footprint).*cache.Get)();
    }
    if (!kept) {
        TyScannedRecords scanned;
        const bool byText = ScanText(Kind, data, scanned);
        if (byText && filetype->getIsStatic()) {
            kept = New<CyXSLTElementsKept>(scanned);
            {
                std::lock_guard footprintLock(FootprintCacheLock());
                ((*footprint).*cache.Set)(kept);
            }
            // The scanned records are this reader's own; handing them out
            // spares making each again from the kept ones. The dictionary
            // keeps the first of a name, as the kept ones do.
            for (TyScannedDeclaration &d : scanned.Declarations)
                E->Insert(New<CyXSLTElementFixed>(d.Line, d.Linepos, scanned.URL, std::move(d.Values),
                                                  scanned.Annotations[size_t(d.Element)]));
            return;
        }
        const Ref<IyXSLTElementDictionary> found = New<CyFastObjectDictionary<IyXSLTElement>>();
        if (byText)
            for (TyScannedDeclaration &d : scanned.Declarations)
                found->Insert(New<CyXSLTElementFixed>(d.Line, d.Linepos, scanned.URL, std::move(d.Values),
                                                      scanned.Annotations[size_t(d.Element)]));
        else
            CollectFromTree(XSLTExpertInFileOf(Kind), URL, found);
        if (!filetype->getIsStatic()) {
            E->Insert(found);
            return;
        }
        // Found is in order and holds each name once: the holder keeps it so.
        std::vector<Ref<IyObject>> items;
        items.reserve(size_t(found->getCount()));
        for (int32_t i = 0; i < found->getCount(); ++i)
            items.push_back(found->getItems(i));
        kept = New<CyFastObjectDictionary<IyObject>>(
            Ref<IyFastObjectList<IyObject>>(New<CyFastObjectList<IyObject>>(items)));
        std::lock_guard footprintLock(FootprintCacheLock());
        ((*footprint).*cache.Set)(kept);
    }
    // The kept records are shared by every reader of this footprint; each
    // reader gets records of its own (the dictionary keeps the first of a
    // name, so a copy of a name it has is dropped). The compact holder makes
    // them so already.
    if (auto *compact = dynamic_cast<CyXSLTElementsKept *>(kept.get())) {
        const int32_t count = compact->getCount();
        for (int32_t i = 0; i < count; ++i)
            E->Insert(compact->MakeRecord(i));
        return;
    }
    for (int32_t i = 0; i < kept->getCount(); ++i) {
        const Ref<IyObject> item = kept->getItems(i);
        if (auto *record = dynamic_cast<CyXSLTElementRecord *>(item.get()))
            E->Insert(record->Copy());
    }
}

Ref<IyXSLTElementDictionary> CyXSLTExpertInFile::CollectTree(TyXSLTExpertInFileKind Kind,
                                                             const Ref<IyXOMInputTree> &T) {
    const Ref<IyXSLTElementDictionary> found = New<CyFastObjectDictionary<IyXSLTElement>>();
    Collect(XSLTExpertInFileOf(Kind), T, found);
    return found;
}

#define TW_EXPERT_KIND(Operation, Kind)                                                                                \
    void CyXSLTExpertInFile::Operation(const Ref<IyURL> &URL, const Ref<IyXSLTElementDictionary> &E) {                 \
        CollectCached(TyXSLTExpertInFileKind::Kind, URL, E);                                                           \
    }                                                                                                                  \
    Ref<IyXSLTElementDictionary> CyXSLTExpertInFile::Operation(const Ref<IyXOMInputTree> &T) {                         \
        return CollectTree(TyXSLTExpertInFileKind::Kind, T);                                                           \
    }

TW_EXPERT_KIND(CollectAccumulatorClarkNames, Accumulator)
TW_EXPERT_KIND(CollectAttributeSetClarkNames, AttributeSet)
TW_EXPERT_KIND(CollectCharacterMapClarkNames, CharacterMap)
TW_EXPERT_KIND(CollectFunctionClarkNames, Function)
TW_EXPERT_KIND(CollectFunctionMustBeStaticClarkNames, FunctionMustBeStatic)
TW_EXPERT_KIND(CollectImportHRefs, ImportHRef)
TW_EXPERT_KIND(CollectImportSchemaSchemaLocations, ImportSchemaSchemaLocation)
TW_EXPERT_KIND(CollectIncludeHRefs, IncludeHRef)
TW_EXPERT_KIND(CollectOutputClarkNames, Output)
TW_EXPERT_KIND(CollectParameterClarkNames, Parameter)
TW_EXPERT_KIND(CollectTemplateClarkModes, TemplateMode)
TW_EXPERT_KIND(CollectTemplateClarkNames, TemplateName)
TW_EXPERT_KIND(CollectVariableClarkNames, Variable)
TW_EXPERT_KIND(CollectVariableMustBeStaticClarkNames, VariableMustBeStatic)

#undef TW_EXPERT_KIND

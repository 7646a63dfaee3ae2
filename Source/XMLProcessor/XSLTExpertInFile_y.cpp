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

// A top-level declaration as the text scan saw it: an element in the XSLT
// namespace directly below an XSLT root, its attributes (namespace
// declarations made on it count as attributes, as the DOM view of a
// processor tree shows them) and the place just after its start tag.
struct TyScannedDeclaration {
    QString LocalName;
    std::vector<std::pair<QString, QString>> Attributes;
    int64_t EndOfStartTag = 0; // byte offset; becomes Line and Linepos
    int32_t Line = 0;
    int32_t Linepos = 0;
};

struct TyScannedStylesheet {
    QString RootLocalName;
    std::vector<TyScannedDeclaration> Declarations;
};

struct TyScanState {
    int Depth = 0;
    bool XSLTRoot = false;
    bool NamespaceError = false;
    TyScannedStylesheet *Result = nullptr;
};

QString FromXmlChars(const xmlChar *Text) {
    return Text ? QString::fromUtf8(reinterpret_cast<const char *>(Text)) : QString();
}

QString FromXmlChars(const xmlChar *Begin, const xmlChar *End) {
    return QString::fromUtf8(reinterpret_cast<const char *>(Begin), qsizetype(End - Begin));
}

void ScanStartElement(void *Ctx, const xmlChar *LocalName, const xmlChar *, const xmlChar *URI, int NamespaceCount,
                      const xmlChar **Namespaces, int AttributeCount, int, const xmlChar **Attributes) {
    auto *ctxt = static_cast<xmlParserCtxtPtr>(Ctx);
    auto *state = static_cast<TyScanState *>(ctxt->_private);
    const int depth = state->Depth++;
    const bool xslt = URI &&
                      std::strcmp(reinterpret_cast<const char *>(URI), "http://www.w3.org/1999/XSL/Transform") == 0;
    if (depth == 0) {
        state->XSLTRoot = xslt;
        state->Result->RootLocalName = FromXmlChars(LocalName);
        return;
    }
    if (depth != 1 || !state->XSLTRoot || !xslt)
        return;
    TyScannedDeclaration d;
    d.LocalName = FromXmlChars(LocalName);
    // The DOM view of a processor tree lists the xml prefix on every
    // element below the root; the records keep that shape.
    d.Attributes.emplace_back(QStringLiteral("xmlns:xml"), QStringLiteral("http://www.w3.org/XML/1998/namespace"));
    for (int i = 0; i < NamespaceCount; ++i) {
        const xmlChar *prefix = Namespaces[2 * i];
        d.Attributes.emplace_back(prefix ? QStringLiteral("xmlns:") + FromXmlChars(prefix) : QStringLiteral("xmlns"),
                                  FromXmlChars(Namespaces[2 * i + 1]));
    }
    for (int i = 0; i < AttributeCount; ++i) {
        const xmlChar **a = Attributes + 5 * i;
        const QString local = FromXmlChars(a[0]);
        d.Attributes.emplace_back(a[1] ? FromXmlChars(a[1]) + u':' + local : local, FromXmlChars(a[3], a[4]));
    }
    // The parser stands at the end of the start tag (its ">" or "/>").
    d.EndOfStartTag = int64_t(xmlByteConsumed(ctxt));
    state->Result->Declarations.push_back(std::move(d));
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

// The places of the declarations as the processor trees record them: the
// line and the column just after the start tag's ">" (lines end at LF, CR
// or CR LF; a column counts characters from 1; a byte-order mark is none).
void PlaceDeclarations(const QByteArray &Text, std::vector<TyScannedDeclaration> &Declarations) {
    const char *p = Text.constData();
    const qsizetype size = Text.size();
    qsizetype at = Text.startsWith("\xEF\xBB\xBF") ? 3 : 0;
    int32_t line = 1, column = 1;
    for (TyScannedDeclaration &d : Declarations) {
        // Forward to the ">" that ends the start tag; quotes hide any ">".
        qsizetype end = qBound(at, qsizetype(d.EndOfStartTag), size);
        char quote = 0;
        while (end < size && (quote || p[end] != '>')) {
            if (quote ? p[end] == quote : (p[end] == '"' || p[end] == '\''))
                quote = quote ? 0 : p[end];
            ++end;
        }
        end = qMin(end + 1, size);
        for (; at < end; ++at) {
            const char c = p[at];
            if (c == '\n' || (c == '\r' && (at + 1 >= size || p[at + 1] != '\n'))) {
                ++line;
                column = 1;
            } else if (c != '\r' && (uchar(c) & 0xC0) != 0x80) {
                ++column;
            }
        }
        d.Line = line;
        d.Linepos = column;
    }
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

// One pass of libxml2's SAX parser over the text: the root's local name and
// the top-level declarations. Nothing when the text is no well-formed XML,
// as no processor tree is built from it; also nothing (the caller asks the
// processor tree) when the text is not UTF-8.
std::optional<TyScannedStylesheet> ScanStylesheet(const QByteArray &Text) {
    if (!IsUTF8Text(Text))
        return std::nullopt;
    const TyScanContext scan;
    xmlParserCtxtPtr ctxt = scan.get();
    if (!ctxt)
        return std::nullopt;
    TyScannedStylesheet result;
    TyScanState state;
    state.Result = &result;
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
    PlaceDeclarations(Text, result.Declarations);
    return result;
}

// Which scanned declarations a kind selects, as its query does.
bool Selects(TyXSLTExpertInFileKind Kind, const TyScannedDeclaration &D) {
    using K = TyXSLTExpertInFileKind;
    const auto has = [&](QStringView Name) {
        for (const auto &a : D.Attributes)
            if (a.first == Name)
                return true;
        return false;
    };
    const auto isStatic = [&] {
        for (const auto &a : D.Attributes)
            if ((a.first == u"static" && (a.second == u"yes" || a.second == u"true" || a.second == u"1")) ||
                a.first == u"_static")
                return true;
        return false;
    };
    const QString &n = D.LocalName;
    switch (Kind) {
    case K::Accumulator:
        return n == u"accumulator" && has(u"name");
    case K::AttributeSet:
        return n == u"attribute-set" && has(u"name");
    case K::CharacterMap:
        return n == u"character-map" && has(u"name");
    case K::Function:
        return n == u"function" && has(u"name");
    case K::FunctionMustBeStatic:
        return n == u"function" && isStatic() && has(u"name");
    case K::ImportHRef:
        return n == u"import" && has(u"href");
    case K::ImportSchemaSchemaLocation:
        return n == u"import-schema" && has(u"schema-location");
    case K::IncludeHRef:
        return n == u"include" && has(u"href");
    case K::Output:
        return n == u"output" && has(u"name");
    case K::Parameter:
        return n == u"param" && has(u"name");
    case K::TemplateMode:
        return n == u"template" && has(u"mode");
    case K::TemplateName:
        return n == u"template" && has(u"name");
    case K::Variable:
        return (n == u"param" || n == u"variable") && has(u"name");
    case K::VariableMustBeStatic:
        return (n == u"param" || n == u"variable") && isStatic() && has(u"name");
    }
    return false;
}

QString AnnotationOf(const QString &LocalName, const QString &ParentLocalName) {
    if (LocalName == u"param")
        return yString::FirstCharToUpper(ParentLocalName) + QStringLiteral(" parameter reference.");
    if (LocalName == u"variable")
        return QStringLiteral("Variable reference.");
    return QString();
}

QByteArray ReadAll(const Ref<IyInputStream> &Stream) {
    QByteArray all;
    char buffer[65536];
    for (Int64 n; (n = Stream->Read(buffer, Int64(sizeof buffer))) > 0;)
        all.append(buffer, qsizetype(n));
    return all;
}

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
    Ref<IyFiletype> filetype;
    QByteArray text;
    try {
        if (!XMLInputData)
            return true;
        filetype = XMLInputData->getFiletype();
        text = ReadAll(XMLInputData->OpenRewindableInputStream());
    } catch (const std::exception &) {
        // As above: unreadable content declares nothing.
        return true;
    }
    if (!filetype)
        return true;
    const std::optional<TyScannedStylesheet> scanned = ScanStylesheet(text);
    if (!scanned)
        return false;
    const TyXSLTExpertInFile &description = XSLTExpertInFileOf(Kind);
    const QString &id = description.ID;
    const bool reference = id == u"href" || id == u"schema-location";
    const Ref<IyXMLPrefixMappings> mappings = filetype->getAsXML()->getXMLPrefixMappings();
    const Ref<IyURL> url = filetype->getURL();
    for (const TyScannedDeclaration &d : scanned->Declarations) {
        if (!Selects(Kind, d))
            continue;
        TyArrayOfString names{id}, values{QString()};
        QString written;
        for (const auto &[name, value] : d.Attributes) {
            if (name == id) {
                written = yString::Trim(value);
                continue;
            }
            names.push_back(name);
            values.push_back(value);
        }
        // The naming attribute as a Clark name; a reference keeps its
        // target as written (a path or URL is no QName, yet names it).
        values[0] = reference ? written : ToClarkName(written, mappings, false);
        if (yString::Trim(values[0]).isEmpty())
            continue;
        const Ref<IyXSLTElement> record = New<CyXSLTElementFixed>(d.Line, d.Linepos, url, names, values,
                                                                  AnnotationOf(d.LocalName, scanned->RootLocalName));
        XSLTElements->Insert(record);
    }
    return true;
}

void CyXSLTExpertInFile::CollectCached(TyXSLTExpertInFileKind Kind, const Ref<IyURL> &URL,
                                       const Ref<IyXSLTElementDictionary> &E) {
    TyCache cache{};
    if (!CacheOf(Kind, cache)) {
        Collect(XSLTExpertInFileOf(Kind), URL, E);
        return;
    }
    std::lock_guard lock(_CriticalSection);
    // One open serves both the file type and, when nothing is kept yet, the
    // text: a cached file hands out its bytes without copying them.
    Ref<IyXMLInputData> data;
    Ref<IyFiletype> filetype;
    try {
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
        const Ref<IyXSLTElementDictionary> found = New<CyFastObjectDictionary<IyXSLTElement>>();
        if (!CollectFromText(Kind, data, found))
            CollectFromTree(XSLTExpertInFileOf(Kind), URL, found);
        if (filetype->getIsStatic()) {
            const TyHolder holder = New<CyFastObjectDictionary<IyObject>>();
            for (int32_t i = 0; i < found->getCount(); ++i)
                holder->Insert(found->getItems(i));
            std::lock_guard footprintLock(FootprintCacheLock());
            ((*footprint).*cache.Set)(holder);
            kept = holder;
        } else {
            E->Insert(found);
            return;
        }
    }
    // The kept records are shared by every reader of this footprint; each
    // reader gets records of its own.
    for (int32_t i = 0; i < kept->getCount(); ++i) {
        const Ref<CyXSLTElementRecord> record = kept->getItems(i).as<CyXSLTElementRecord>();
        if (record && !E->Find(record))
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

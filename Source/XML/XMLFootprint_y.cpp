/*
 * Reads the start of a document up to its root element and keeps what identifies it: XML
 * declaration, doctype, root element, namespace prefixes and schema references. All of this
 * happens in the constructor: Parse walks the nodes, Completion makes the schema and stylesheet
 * views and settles the root element's schema, and Resolve then maps the remaining xml-model
 * references through the catalogs. A located error ends the walk and is kept in the footprint,
 * with the doctype and schema tables reset. The iterator is dropped at the end, so the getters
 * work from stored fields.
 */
#include "XML/XMLFootprint_y.h"

#include "Collections/Quintle_y_String.h"
#include "Collections/ResourceStrings_y.h"
#include "IO/FiletypeByFileExt_y.h"
#include "IO/InputStreamLineIterator_y.h"
#include "IO/MemoryStreams_y.h"
#include "IO/RFC2396Merger_y.h"
#include "IO/URLSyntax_y.h"
#include "XML/Resolver_y.h"
#include "XML/XMLCatalog_y.h"
#include "XML/XMLFootprintException_y.h"
#include "XML/XMLFootprintPIParser_y.h"
#include "XML/XMLFootprintRootSchema_y.h"
#include "XML/XMLFootprintXSIParser_y.h"

#include <algorithm>
#include <cstring>

namespace {
const ResourceString SURLNotValid("XMLFootprint_y", "The URL is not valid (%s).");
const ResourceString SSystemIDMissing("XMLFootprint_y", "The system identifier is missing.");
const ResourceString SSystemIDInvalid("XMLFootprint_y", "The system identifier is invalid.");
const ResourceString SElementNameInvalid("XMLFootprint_y", "The element name \"%s\" is invalid.");

bool IsBlank(const QString &Text) { return Text.trimmed().isEmpty(); }

// The lines of at most MaxByteCount bytes of UTF-16LE text, read from the
// stream only as far as the lines are asked for: the pre-parse stops at the
// root element, so a large document costs no more than a small one. Line
// ends are CR LF, CR, LF and a zero code unit; the text after the last line
// end is always one more line.
class CyBoundedLineIterator : public CyObject, public virtual IyLineIterator {
public:
    CyBoundedLineIterator(const Ref<IyInputStream> &InputStream, Int64 MaxByteCount)
        : _InputStream(InputStream), _Budget(MaxByteCount) {
        Next();
    }
    void Next() override {
        // The last line was handed out by the previous call; the walk is over one step later. An
        // empty stream therefore still gives one empty line before getIsDone turns true.
        if (_Final) {
            _Done = true;
            _Line.clear();
            return;
        }
        qsizetype k = _Pos;
        for (;;) {
            while (k < _Buffer.size() && _Buffer[k] != u'\r' && _Buffer[k] != u'\n' && _Buffer[k] != QChar(0))
                ++k;
            // A CR at the very end of the buffer may be the first half of a CR LF, so it is not
            // taken as a line end until more text or the end of the stream is seen. With "a", CR
            // in one read and LF, "b" in the next, the lines are "a" and "b"; without the wait an
            // empty line would come between them and shift every later line number.
            if (k < _Buffer.size() && !(_Buffer[k] == u'\r' && k + 1 == _Buffer.size() && !_EOF)) {
                _Line = _Buffer.mid(_Pos, k - _Pos);
                _Pos = k + 1;
                if (_Buffer[k] == u'\r' && _Pos < _Buffer.size() && _Buffer[_Pos] == u'\n')
                    ++_Pos;
                break;
            }
            // No line end is left in the buffer, so the rest is the last line. Text that ends with
            // a line end gets an empty last line here.
            if (_EOF) {
                _Line = _Buffer.mid(_Pos);
                _Pos = _Buffer.size();
                _Final = true;
                break;
            }
            // Drop the lines already handed out before reading more.
            _Buffer.remove(0, _Pos);
            // The scan position moves back by the length removed, so the search goes on where it
            // stopped and a long line is not scanned again after each read.
            k -= _Pos;
            _Pos = 0;
            Fill();
        }
        ++_CurrentLine;
    }
    bool getIsDone() override { return _Done; }
    // Stays false on the last line too; a walk ends by getIsDone.
    bool getIsLastLine() override { return false; }
    int32_t getCurrentLine() override { return _CurrentLine; }
    // Points into _Line, so the text holds until the next call of Next. A zero code unit counts as
    // a line end, so none occurs inside a line and the terminating zero marks its true end.
    const char16_t *getCurrentText() override { return reinterpret_cast<const char16_t *>(_Line.utf16()); }
    bool getMustParseCurrent() override { return true; }

private:
    Ref<IyInputStream> _InputStream;
    // Bytes that may still be read; Fill lowers it by what it gets.
    Int64 _Budget;
    // _Buffer holds decoded text not yet dropped, and _Pos is where the next line starts in it.
    // _Line is a copy, so changes to the buffer leave the current line intact.
    QString _Buffer, _Line;
    qsizetype _Pos = 0;
    int32_t _CurrentLine = 0;
    bool _EOF = false, _Final = false, _Done = false;
    // A read may end in the middle of a code unit. Its first byte waits here for the next read.
    bool _HasOddByte = false;
    uint8_t _OddByte = 0;

    void Fill() {
        char bytes[65536];
        const Int64 want = std::min<Int64>(sizeof(bytes), _Budget);
        // A spent budget asks for nothing and looks like the end of the stream, so the text is cut
        // there and its remainder becomes the last line.
        const Int64 got = want > 0 ? _InputStream->Read(bytes, want) : 0;
        if (got <= 0) {
            _EOF = true;
            // An odd last byte becomes a code unit of its own.
            if (_HasOddByte)
                _Buffer += QChar(char16_t(_OddByte));
            _HasOddByte = false;
            return;
        }
        _Budget -= got;
        Int64 i = 0;
        if (_HasOddByte) {
            // The waiting byte is the low half, the first new byte the high half: 0x41 followed by
            // 0x00 gives "A".
            _Buffer += QChar(char16_t(_OddByte | (uint8_t(bytes[0]) << 8)));
            _HasOddByte = false;
            i = 1;
        }
        // Five bytes with none waiting give two code units and one byte kept. If four more follow,
        // the first completes the kept one, the next two make a code unit and the last is kept
        // again.
        const Int64 pairs = (got - i) / 2;
        _Buffer += QString::fromUtf16(reinterpret_cast<const char16_t *>(bytes + i), qsizetype(pairs));
        i += pairs * 2;
        if (i < got) {
            _HasOddByte = true;
            _OddByte = uint8_t(bytes[i]);
        }
    }
};

// Refuses blank references before a merge, as an empty reference merged with a base would name the
// base document itself.
void TestURLText(const QString &Text) {
    if (IsBlank(Text))
        throw QuintleException(SURLNotValid.get(), TyArgs{Text});
}
} // namespace

CyXMLFootprint::CyXMLFootprint(const Ref<IyURL> &BaseURL, bool BaseURLIsReal, const Ref<IyInputStream> &InputStream,
                               const TyFiletypeDetectorOptionsType &FiletypeDetectorOptions,
                               TyXMLFootprintOptionsType XMLFootprintOptions)
    : _BaseURL(BaseURL), _BaseURLIsReal(BaseURLIsReal), _FiletypeDetectorOptions(FiletypeDetectorOptions),
      _XMLFootprintOptions(XMLFootprintOptions) {
    // A binary file or a DTD, told by its name, is not read as XML: the iterator gets empty text
    // and InputStream stays untouched. The name counts just when BaseURLIsReal says it is that of
    // the document.
    if (BaseURLIsReal && (CyFiletypeByFileExt::IsBinary(BaseURL) || CyFiletypeByFileExt::IsDTD(BaseURL))) {
        _XMLIterator = New<CyXMLIterator>(New<CyInputStreamLineIterator>(New<CyMemoryInputStream>(nullptr, 0)));
    } else {
        Int64 maxByteCount = 0;
        switch (XMLFootprintOptions) {
        case TyXMLFootprintOptionsType::foFull:
            maxByteCount = MaxByteCountFull;
            break;
        case TyXMLFootprintOptionsType::foRootOnly:
            maxByteCount = MaxByteCountRootOnly;
            break;
        default:
            throw CyShouldNeverHappenException();
        }
        _XMLIterator = New<CyXMLIterator>(New<CyBoundedLineIterator>(InputStream, maxByteCount));
    }
    // Both values are copied now because the iterator is gone once the constructor ends, while
    // getID still needs the second.
    _DataStartsAtLine = _XMLIterator->getDataStartsAtLine();
    _DataStartsWithXMLBracket = _XMLIterator->getDataStartsWithXMLBracket();
    // The tables must exist before Parse, whose steps fill them and look schemas up in them.
    _XMLModels = New<CyXMLModels>();
    _XMLStylesheetLocation = New<CyLocation>(-1, -1, -1, -1);
    _RelaxNCSchemas = New<CyRelaxNCSchemas>();
    _RelaxNGSchemas = New<CyRelaxNGSchemas>();
    _XMLSchemas = New<CyXMLSchemas>();
    _XMLPrefixMappings = New<CyXMLPrefixMappings>();
    Parse();
    // Runs after an error too, but Parse has then put in empty xml-model lists and nothing is left
    // to resolve.
    Resolve();
    // Nothing reads the iterator once the views are made; it holds the
    // decoder chain, its buffers and the text read so far, which a footprint
    // kept with its file (a tree of stylesheets keeps hundreds) would carry
    // for nothing.
    _XMLIterator = nullptr;
}

// With Empty false, makes each view whose condition the document meets; one document can meet
// several. With Empty true, makes the views still missing, in the reduced foRootOnly mode, and
// keeps those already there.
void CyXMLFootprint::CreateViews(const Ref<IyXMLIterator> &Iterator, bool Empty) {
    const TyXMLFootprintOptionsType options = Empty ? TyXMLFootprintOptionsType::foRootOnly : _XMLFootprintOptions;
    const QString ns = _RootElementNamespaceURI;
    // The compact syntax is not XML and has no root element to go by, so the file name decides.
    if (Empty ? !_AsRelaxNCSchema : CyFiletypeByFileExt::IsRelaxNCSchema(_BaseURL))
        _AsRelaxNCSchema = CreateXMLFootprintAsRelaxNCSchema(this, options, Iterator);
    if (Empty ? !_AsRelaxNGSchema : ns == cNamespaceRelaxNG)
        _AsRelaxNGSchema = CreateXMLFootprintAsRelaxNGSchema(this, options, Iterator);
    if (Empty ? !_AsSchematronSchema : ns == cNamespaceSchematron)
        _AsSchematronSchema = CreateXMLFootprintAsSchematronSchema(this, options, Iterator);
    if (Empty ? !_AsXMLSchema : ns == cNamespaceXMLSchema)
        _AsXMLSchema = CreateXMLFootprintAsXMLSchema(this, options, Iterator);
    if (Empty ? !_AsXProcScript : ns == cNamespaceXProc || !_RootElementXProcVersion.isEmpty())
        _AsXProcScript = CreateXMLFootprintAsXProcScript(this, options, Iterator);
    // The version test also catches a literal result element used as a stylesheet: an html root
    // with an XSLT version attribute gets this view although its namespace is another.
    if (Empty ? !_AsXSLTStylesheet : ns == cNamespaceXSLT || !_RootElementXSLTVersion.isEmpty())
        _AsXSLTStylesheet = CreateXMLFootprintAsXSLTStylesheet(this, options, Iterator);
}

void CyXMLFootprint::Parse() {
    try {
        ParseNodes();
    } catch (const XMLFootprintException &E) {
        // Just located errors are kept here; any other exception leaves the constructor and no
        // footprint is made.
        _Error = CreateXMLErr(New<CyXMLLocation>(_BaseURL, E.getLine(), E.getLinepos(), E.getLine2(), E.getLinepos2()),
                              E.getReason(), E.getReasonDoc(), E.getReasonID(), TyXMLErrSeverity::errError);
        // What was collected before the error may be incomplete, so doctype, references and tables
        // start afresh. The XML declaration's values stay, which lets getID still recognise the
        // document as XML.
        _XMLModels = New<CyXMLModels>();
        _DoctypePresent = TyXMLFootprintDTDPresentType::NoDTD;
        _DoctypeName.clear();
        _DoctypePublicID.clear();
        _DoctypeSystemID.clear();
        _DoctypeSystemIDLiteral.clear();
        _DoctypeSystemIDLiteralLocation = nullptr;
        _RelaxNCSchemas = New<CyRelaxNCSchemas>();
        _RelaxNGSchemas = New<CyRelaxNGSchemas>();
        _XMLSchemas = New<CyXMLSchemas>();
    }
}

// The walk completes at the root element or at the end of the text. A refused doctype, an end tag
// or an invalid node leaves without Completion, so neither views nor a root schema are made.
void CyXMLFootprint::ParseNodes() {
    while (!_XMLIterator->getIsDone()) {
        const TyNode &node = *_XMLIterator->getCurrentNode();
        switch (node.Type_) {
        case TyNodeType::ntDoctype:
            if (!ParseDoctype(node))
                return;
            break;
        case TyNodeType::ntElement:
        case TyNodeType::ntElementStart:
            ParseRootElement(node);
            // Must run while the iterator still stands on the root element, since the views
            // receive the same iterator.
            Completion();
            return;
        case TyNodeType::ntPI:
            CyXMLFootprintPIParser::HandlePI(*this, node);
            break;
        case TyNodeType::ntXMLDeclaration:
            for (const char16_t *name : {u"encoding", u"standalone", u"version"}) {
                PyAttribute attribute = nullptr;
                if (!_XMLIterator->FindAttribute(QString::fromUtf16(name), attribute))
                    continue;
                // The first letter is enough to tell the three names apart.
                if (name[0] == u'e')
                    _XMLEncoding = attribute->Value;
                else if (name[0] == u's')
                    _XMLStandalone = attribute->Value;
                else
                    _XMLVersion = attribute->Value;
            }
            break;
        case TyNodeType::ntXMLModel:
            CyXMLFootprintPIParser::HandleXMLModel(*this, node);
            break;
        case TyNodeType::ntXMLStylesheet:
            CyXMLFootprintPIParser::HandleXMLStylesheet(*this, node);
            break;
        case TyNodeType::ntElementEnd:
        case TyNodeType::ntInvalid:
            return;
        }
        _XMLIterator->Next();
    }
    // Text that ends without a root element still gets the views whose conditions do not depend on
    // one, such as that chosen by file name.
    Completion();
}

// The items are the words and quoted literals after DOCTYPE, item 0 being the name. For note
// SYSTEM "note.dtd" there are three, and the literal is item 2. False ends the whole walk in
// ParseNodes; true lets it go on, also where the doctype was not recorded.
bool CyXMLFootprint::ParseDoctype(const TyNode &Node) {
    const std::vector<TyAttribute> &items = Node.Attributes;
    const size_t n = items.size();
    // Lists of these lengths are skipped without an error. Past this point item 0 exists, which
    // the helpers rely on.
    if (n == 0 || n >= 6)
        return true;
    auto quoted = [&](size_t i) { return items[i].Quotes == TyAttributeQuotes::aqQuoted; };
    auto word = [&](size_t i) { return items[i].Name.QName; };
    auto text = [&](size_t i) { return quoted(i) ? items[i].Value : items[i].Name.QName; };
    auto resolve = [&](size_t i) {
        try {
            return ResolveOrMergeSystemIDLoose(_DoctypePublicID, items[i].Value);
        } catch (const XMLFootprintException &) {
            // An error that already has its location passes unchanged; any other failure is given
            // the range of the literal.
            throw;
        } catch (const std::exception &) {
            throw XMLFootprintException(items[i].ValueLocation, SSystemIDInvalid.get(), QStringLiteral("TNWK014"));
        }
    };
    // HTML may leave out the system identifier; for any other name its absence is an error.
    auto isHTML = [&] { return word(0).toUpper() == u"HTML"; };
    auto missing = [&] {
        if (!isHTML())
            throw XMLFootprintException(Node.Location, SSystemIDMissing.get());
    };
    auto accept = [&](TyXMLFootprintDTDPresentType Present, const QString &PublicID) {
        _DoctypePresent = Present;
        _DoctypeName = word(0);
        _DoctypePublicID = PublicID;
        _DoctypeSystemID.clear();
        _DoctypeSystemIDLiteral.clear();
        _DoctypeSystemIDLiteralLocation = nullptr;
    };
    auto acceptSystem = [&](const QString &PublicID, size_t Literal) {
        // This call comes first because it stores the public identifier that resolve reads, and
        // because it clears the system identifier set on the next line.
        accept(TyXMLFootprintDTDPresentType::ExternalDTD, PublicID);
        _DoctypeSystemID = resolve(Literal);
        _DoctypeSystemIDLiteral = items[Literal].Value;
        _DoctypeSystemIDLiteralLocation = New<CyLocation>(items[Literal].ValueLocation);
    };
    if (quoted(0))
        return false;
    // Stays empty when the second item is missing or quoted, so the comparisons below fail without
    // a test of their own. They are case-sensitive.
    const QString keyword = n >= 2 && !quoted(1) ? word(1) : QString();
    switch (n) {
    case 1:
        accept(TyXMLFootprintDTDPresentType::NoDTD, QString());
        missing();
        return true;
    case 2:
        if (text(1) != u"[")
            return false;
        // Just an internal subset: the declarations are in the document, so its own URL serves as
        // the system identifier.
        accept(TyXMLFootprintDTDPresentType::InternalDTD, QString());
        _DoctypeSystemID = _DoctypeSystemIDLiteral = _BaseURL->getToStr();
        return true;
    case 3:
        if (!quoted(2))
            return false;
        if (keyword == u"PUBLIC") {
            // A public identifier alone. The doctype counts as external with an empty system
            // identifier, and missing lets that pass for HTML.
            accept(TyXMLFootprintDTDPresentType::ExternalDTD, items[2].Value);
            missing();
            return true;
        }
        if (keyword == u"SYSTEM") {
            acceptSystem(QString(), 2);
            return true;
        }
        return false;
    case 4:
        if (!quoted(2) || (keyword != u"PUBLIC" && keyword != u"SYSTEM"))
            return false;
        // Four items are either PUBLIC with two literals, or SYSTEM with one literal and the
        // bracket that opens an internal subset.
        if (keyword == u"PUBLIC") {
            if (quoted(3)) {
                _DoctypePublicID = items[2].Value;
                acceptSystem(items[2].Value, 3);
            }
            return true;
        }
        if (text(3) == u"[")
            acceptSystem(QString(), 2);
        return true;
    case 5:
        // PUBLIC with both literals and one more word, as when an internal subset follows. The
        // external DTD is what gets recorded.
        if (keyword == u"PUBLIC" && quoted(2) && quoted(3) && !quoted(4)) {
            _DoctypePublicID = items[2].Value;
            acceptSystem(items[2].Value, 3);
            return true;
        }
        return false;
    default:
        return true;
    }
}

void CyXMLFootprint::ParseRootElement(const TyNode &Node) {
    if (!Node.Name.IsValid)
        throw XMLFootprintException(Node.NameLocation, SElementNameInvalid.get(), TyArgs{Node.Name.QName});
    // Name and xsi checks precede the assignments, so a root element that fails them leaves the
    // root fields empty.
    CyXMLFootprintXSIParser::CheckRootElement(*this, Node);
    _RootElementLine = _XMLIterator->getCurrentLine();
    _RootElementLinepos = _XMLIterator->getCurrentLinepos();
    _RootElementName = Node.Name;
    _RootElementNamespaceURI = Node.NamespaceURI;
    _RootElementPrefix = Node.Name.Prefix;
    // The plain version attribute is preferred; one in the element's own namespace is the
    // fallback.
    _RootElementNamespaceVersion = _XMLIterator->GetAttributeValue(QString(), QStringLiteral("version"));
    if (_RootElementNamespaceVersion.isEmpty())
        _RootElementNamespaceVersion = _XMLIterator->GetAttributeValue(Node.NamespaceURI, QStringLiteral("version"));
    if (Node.NamespaceURI == cNamespaceXProc)
        _RootElementXProcVersion = _XMLIterator->GetAttributeValue(QString(), QStringLiteral("version"));
    // On an XSLT element the version attribute has no prefix; on any other element it must be in
    // the XSLT namespace to count, as xsl:version="2.0" on html does.
    if (Node.NamespaceURI == cNamespaceXSLT)
        _RootElementXSLTVersion = _XMLIterator->GetAttributeValue(QString(), QStringLiteral("version"));
    else
        _RootElementXSLTVersion = _XMLIterator->GetAttributeValue(QString::fromUtf16(cNamespaceXSLT),
                                                                  QStringLiteral("version"));
    _XMLPrefixMappings = _XMLIterator->CreateXMLPrefixMappings();
}

void CyXMLFootprint::Completion() {
    // The views come first because resolving a stylesheet's schemas reads its view. The doctype
    // step comes last so that an external DTD has the final say on the URL.
    CreateViews(_XMLIterator, false);
    ResolveRootElementSchemaURL(this, _FiletypeDetectorOptions, _RootElementSchemaURL);
    SetRootElementSchemaURLFromDoctype(this, _RootElementSchemaURL);
}

// References that FindRootElementSchemaURL moved into a table are no longer in these lists; their
// catalog lookup was done there. Replacing by index keeps the count, so the loop visits each
// remaining reference once.
void CyXMLFootprint::Resolve() {
    const Ref<IyResolver> resolver = Resolver();
    auto resolveList = [&](auto List) {
        for (int32_t i = 0; i < List->getCount(); ++i) {
            const QString answer = resolver->ResolveNamespaceURLToURL(QString(), List->getSchemaURLs(i));
            if (!answer.isEmpty())
                List->Replace(i, answer);
        }
    };
    resolveList(_XMLModels->getRelaxNCSchemas());
    resolveList(_XMLModels->getRelaxNGSchemas());
    resolveList(_XMLModels->getSchematronSchemas());
    resolveList(_XMLModels->getXMLSchemas());
}

QString CyXMLFootprint::MergeURL(const QString &AbsoluteOrRelativeURL) {
    return CyURLSyntax::Combine(_BaseURL, AbsoluteOrRelativeURL);
}

QString CyXMLFootprint::EscapeURIReference(const QString &Reference) {
    // Every other character stays, '%' too: an escape already written.
    static constexpr char cHex[] = "0123456789ABCDEF";
    QString escaped;
    // Works on UTF-8 bytes, so a character beyond ASCII becomes several escapes: "é" is C3 A9 and
    // gives "%C3%A9". Running the result through again changes nothing.
    for (const char c : Reference.toUtf8()) {
        const auto b = static_cast<unsigned char>(c);
        // The range test stands first also for a zero byte, which strchr would match with the
        // terminator of its list.
        if (b <= 0x20 || b >= 0x7F || std::strchr("\"<>\\^`{|}", c)) {
            escaped += u'%';
            escaped += QLatin1Char(cHex[b >> 4]);
            escaped += QLatin1Char(cHex[b & 15]);
        } else {
            escaped += QLatin1Char(c);
        }
    }
    return escaped;
}

QString CyXMLFootprint::MergeURLNoWhitespace(const QString &AbsoluteOrRelativeURL) {
    TestURLText(AbsoluteOrRelativeURL);
    return MergeURL(AbsoluteOrRelativeURL);
}

QString CyXMLFootprint::MergeURLLoose(const QString &AbsoluteOrRelativeURLLoose) {
    TestURLText(AbsoluteOrRelativeURLLoose);
    const Ref<IyURL> url = CyRFC2396Merger::MergeAbsoluteURLStrictWithAbsoluteOrRelativeURLLooseToAbsoluteURLStrict(
        _BaseURL, AbsoluteOrRelativeURLLoose);
    // The merger reports an unusable reference by null, which becomes an exception with the text
    // as given.
    if (!url)
        throw QuintleException(SURLNotValid.get(), TyArgs{AbsoluteOrRelativeURLLoose});
    return url->getToStr();
}

QString CyXMLFootprint::ResolveOrMergeSystemIDLoose(const QString &PublicID, const QString &SystemIDLoose) {
    TestURLText(SystemIDLoose);
    Ref<IyURL> catalogURL;
    // The catalogs see the system identifier as written, before any merge with the base. Only when
    // they have no answer is it merged. A blank one fails above even if the public identifier
    // could be resolved.
    const QString resolved = XMLCatalogCache()->ResolveDoctype(PublicID, SystemIDLoose, catalogURL);
    return resolved.isEmpty() ? MergeURLLoose(SystemIDLoose) : resolved;
}

QString CyXMLFootprint::getDefaultNamespaceURI() {
    // The default namespace is the one mapped to the empty prefix; without such a mapping the
    // answer is empty.
    return _XMLPrefixMappings->getIsPrefixMember(QString()) ? _XMLPrefixMappings->getNamespaceURIByPrefix(QString())
                                                            : QString();
}

bool CyXMLFootprint::getHasDTDFileExt() { return CyFiletypeByFileExt::IsDTD(_BaseURL); }
bool CyXMLFootprint::getHasJSONFileExt() { return CyFiletypeByFileExt::IsJSON(_BaseURL); }
bool CyXMLFootprint::getHasRelaxNCSchemaFileExt() { return CyFiletypeByFileExt::IsRelaxNCSchema(_BaseURL); }
// Goes by the stored fields, so it is false after a located error, which clears them.
bool CyXMLFootprint::getHasDoctype() {
    return !_DoctypeName.isEmpty() || !_DoctypePublicID.isEmpty() || !_DoctypeSystemID.isEmpty();
}
bool CyXMLFootprint::getHasHTMLRootElement() {
    return _RootElementName.LocalName.compare(u"html", Qt::CaseInsensitive) == 0;
}
bool CyXMLFootprint::getHasXMLProlog() {
    return !_XMLEncoding.isEmpty() || !_XMLVersion.isEmpty() || !_XMLStandalone.isEmpty();
}

// The order of the tests decides. File names come before content, so a DTD or JSON file keeps its
// kind whatever its text looks like.
TyFiletypeID CyXMLFootprint::getID() {
    if (getHasDTDFileExt())
        return TyFiletypeID::idDTD;
    if (getHasJSONFileExt())
        return TyFiletypeID::idJSON;
    if (getHasRelaxNCSchemaFileExt())
        return TyFiletypeID::idRelaxNCSchema;
    // A PHP page starts with "<?php", which reads as markup; its name says
    // it is a text with a grammar of its own.
    if (_BaseURL && _BaseURL->getFileExt().compare(u".php", Qt::CaseInsensitive) == 0)
        return TyFiletypeID::idText;
    // Tested before the root element: an html document with an XML declaration is idXML, the same
    // document without one is idHTML.
    if (getHasXMLProlog())
        return TyFiletypeID::idXML;
    if (!getDataStartsWithXMLBracket())
        return TyFiletypeID::idText;
    if (getHasHTMLRootElement())
        return TyFiletypeID::idHTML;
    return TyFiletypeID::idXML;
}

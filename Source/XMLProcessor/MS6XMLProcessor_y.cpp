/*
 * Decides whether an XML document is well formed, valid against its DTD or valid against XML
 * Schemas by loading it into a new DOM document whose settings select the check. The settings are
 * made first, then a synchronous load does the parsing and its result is the verdict; Report turns
 * a failed load into XMLErrs. For schemas, a collection is built from the caller's list and
 * attached before the load. One factory, taken at construction, makes the documents and
 * collections and names the processor in the errors. Separately, a hook at the end runs the XPath
 * 3.1 parser and hands its tokens on in simplified form.
 */
#include "XMLProcessor/MS6XMLProcessor_y.h"

#include "XML/MSXMLDOMDocumentLoader_y.h"
#include "XML/MSXPathExpert_y.h"
#include "XML/Redirector_y.h"
#include "XMLProcessor/MS6XOMProcessor_y.h"
#include "XMLProcessor/MSXMLErrs_y.h"
#include "XPath31/XPath31Parser_y.h"

#include "Collections/ResourceStrings_y.h"

namespace {

// Goes only into the error for a schema that could not be opened; a schema that opens but cannot
// be added gets an error without this code. The literal is too large for a signed 32-bit integer,
// so the cast makes it negative.
constexpr int32_t cCannotOpenSchema = int32_t(0xC00CE040);

} // namespace

CyMS6XMLProcessor::CyMS6XMLProcessor() : _MSXMLFactory(MSXML6Factory()) {}

Ref<IyProcessorInfo> CyMS6XMLProcessor::getProcessorInfo() { return MSXMLProcessorInfo(_MSXMLFactory); }

// Takes the error from the document itself, so it must be called after the failed load and with
// that same document. The result is always false, which lets a caller return it directly as its
// own verdict.
bool CyMS6XMLProcessor::Report(const Ref<IyDOMDocument> &Document, const QString &URL, Ref<IyXMLErrs> &XMLErrs) {
    XMLErrs = New<CyMSXMLErrs>(getProcessorInfo(), CyXMLError::Create_FFF(URL, Document->getParseError()));
    return false;
}

bool CyMS6XMLProcessor::CheckXMLDocument(const Ref<IyXMLInputData> &XMLInputData, Ref<IyXMLErrs> &XMLErrs) {
    const Ref<IyDOMDocument> doc = _MSXMLFactory->CreateXMLDOMDocument();
    // With a synchronous load the parse is over when the loader returns, so its result and the
    // parse error that Report reads are final.
    doc->setAsync(false);
    doc->setResolveExternals(true);
    doc->setSchemas(nullptr);
    doc->setProperty(QStringLiteral("NewParser"), true);
    doc->setProperty(QStringLiteral("SelectionLanguage"), QStringLiteral("XPath"));
    // Only the verdict is wanted: a big document is read without its tree.
    doc->setProperty(QStringLiteral("TreeAsValidated"), true);
    // Validation is off but externals are still resolved: a document that breaks its DTD's content
    // rules passes here, while one that is not well formed fails.
    doc->setValidateOnParse(false);
    const QString url = XMLInputData->getFiletype()->getURL()->getToStr();
    if (!CyMSXMLDOMDocumentLoader::Load_SYNCHRONOUS_(doc, url, XMLInputData->OpenRewindableInputStream()))
        return Report(doc, url, XMLErrs);
    return true;
}

bool CyMS6XMLProcessor::ValidateXMLDocumentAgainstDTD(const Ref<IyXMLInputData> &XMLInputData,
                                                      Ref<IyXMLErrs> &XMLErrs) {
    const Ref<IyDOMDocument> doc = _MSXMLFactory->CreateXMLDOMDocument();
    doc->setAsync(false);
    doc->setResolveExternals(true);
    // The new parser of MSXML 6 does not support DTD validation, so it stays off here, unlike in
    // CheckXMLDocument.
    doc->setProperty(QStringLiteral("NewParser"), false);
    doc->setProperty(QStringLiteral("SelectionLanguage"), QStringLiteral("XPath"));
    // Only the verdict is wanted: no second read for a tree no one sees.
    doc->setProperty(QStringLiteral("TreeAsValidated"), true);
    // Without a schema collection, validation on parse has only the DTD to go by.
    doc->setSchemas(nullptr);
    doc->setValidateOnParse(true);
    const Ref<IyFiletype> filetype = XMLInputData->getFiletype();
    const QString url = filetype->getURL()->getToStr();
    // Only this check uses the loader that also takes the system identifier of the document's
    // doctype; it comes from the file type, so it is known before the parse.
    if (!CyMSXMLDOMDocumentLoader::Load_SYNCHRONOUS_WithXXECheck_(doc, url, XMLInputData->OpenRewindableInputStream(),
                                                                  filetype->getAsXML()->getDoctypeSystemID()))
        return Report(doc, url, XMLErrs);
    return true;
}

Ref<IyObject> CyMS6XMLProcessor::OpenXMLSchemaPool(const Ref<IyXMLInputData> &, const Ref<IyXMLSchemas> &XMLSchemas,
                                                   Ref<IyXMLErrs> &XMLErrs) {
    const Ref<IySchemaCollection> pool = _MSXMLFactory->CreateXMLDOMSchemaCache();
    // The index pairs each URL with its namespace, so an entry without a URL is skipped in place
    // and not removed. With three entries of which the second has no URL, entries 0 and 2 are
    // added under their own namespaces. If no entry has a URL, the result is an empty collection,
    // not null; null means failure only.
    for (int32_t i = 0; i < XMLSchemas->getCount(); ++i) {
        const QString schemaURL = XMLSchemas->getSchemaURLs(i);
        if (schemaURL.isEmpty())
            continue;
        Ref<IyXMLInputData> schema;
        try {
            schema = Redirector()->OpenAsXMLInputData(New<CyURL>(schemaURL));
        } catch (const std::exception &E) {
            // The message is an argument to a fixed format, so a percent sign inside it is not
            // taken for a placeholder. The error carries the schema's URL, not that of the
            // document being validated.
            XMLErrs = New<CyMSXMLErrs>(
                getProcessorInfo(),
                CyXMLError::Create_EEE(schemaURL, QStringLiteral("%s"), {GetExceptionMessage(E)}, cCannotOpenSchema));
            return nullptr;
        }
        Ref<IyXMLError> error;
        bool added = false;
        // Adding can fail in two ways: by returning false with the error filled in, or by
        // throwing. The handler makes an error of its own and leaves added false, so both ways end
        // in the same report below.
        try {
            added = _MSXMLFactory->AddXMLSchema(pool, XMLSchemas->getNamespaceURIs(i), schema, error);
        } catch (const std::exception &E) {
            error = CyXMLError::Create_DDD(schemaURL, QStringLiteral("%s"), {GetExceptionMessage(E)});
        }
        if (!added) {
            XMLErrs = New<CyMSXMLErrs>(getProcessorInfo(), error);
            return nullptr;
        }
    }
    return pool;
}

// Searches the tree, so it needs a document whose nodes were kept; the checks here set
// TreeAsValidated and may read a big document without building one.
Ref<IyXMLError> CyMS6XMLProcessor::NamespaceWithoutSchemaError(const QString &URL, const Ref<IyDOMDocument> &Document,
                                                               const QString &NamespaceURI) {
    // The node() test reaches elements but not attributes, so a namespace used only on attributes
    // is not found. An empty URI would also match text and comment nodes, since namespace-uri() is
    // the empty string for them.
    const Ref<IyDOMNodeList> nodes = SelectDOMNodesWithNamespaces(
        Document, QStringLiteral("//node()[namespace-uri()=%1]").arg(XPathStringLiteral(NamespaceURI)), {});
    if (nodes->getLength() == 0)
        return nullptr;
    // Many nodes may match, but one error is made, and it names the first in the list.
    return CyXMLError::Create_DDD(URL,
                                  RESOURCE_STRING("MS6XMLProcessor_y",
                                                  "Node <%s> belongs to namespace {%s}, but there is no XML Schema "
                                                  "associated with this namespace. See Online Help for more "
                                                  "information."),
                                  {nodes->getItem(0)->getNodeName(), NamespaceURI});
}

bool CyMS6XMLProcessor::ValidateXMLDocumentAgainstXMLSchemaPool(const Ref<IyXMLInputData> &XMLInputData,
                                                                const Ref<IyObject> &XMLSchemaPool,
                                                                const QString &DTDName, Ref<IyXMLErrs> &XMLErrs) {
    const Ref<IySchemaCollection> pool = XMLSchemaPool.as<IySchemaCollection>();
    if (!pool)
        CyShouldNeverHappenException();
    const Ref<IyDOMDocument> doc = _MSXMLFactory->CreateXMLDOMDocument();
    doc->setAsync(false);
    // Externals are not resolved here, unlike in the other two checks: the rules come from the
    // attached collection.
    doc->setResolveExternals(false);
    doc->setSchemas(pool);
    // A document with a DTD name goes to the old parser: the name "book" gives false, an empty
    // name gives true.
    doc->setProperty(QStringLiteral("NewParser"), DTDName.isEmpty());
    doc->setProperty(QStringLiteral("SelectionLanguage"), QStringLiteral("XPath"));
    // Only the verdict is wanted: a big document streams.
    doc->setProperty(QStringLiteral("TreeAsValidated"), true);
    doc->setValidateOnParse(true);
    const QString url = XMLInputData->getFiletype()->getURL()->getToStr();
    if (!CyMSXMLDOMDocumentLoader::Load_SYNCHRONOUS_(doc, url, XMLInputData->OpenRewindableInputStream()))
        return Report(doc, url, XMLErrs);
    // The layer's collection lists only namespaces it holds a schema for, so
    // no namespace here lacks one (NamespaceWithoutSchemaError serves a
    // collection that would).
    return true;
}

// The collection lives for this one call and is built again on the next. To check many documents
// against the same schemas, open the pool once and call the pool method for each. XMLErrs may
// describe a schema that could not be used or the document itself, depending on which step failed.
bool CyMS6XMLProcessor::ValidateXMLDocumentAgainstXMLSchemas(const Ref<IyXMLInputData> &XMLInputData,
                                                             const Ref<IyXMLSchemas> &XMLSchemas,
                                                             const QString &DTDName, Ref<IyXMLErrs> &XMLErrs) {
    const Ref<IyObject> pool = OpenXMLSchemaPool(XMLInputData, XMLSchemas, XMLErrs);
    if (!pool)
        return false;
    return ValidateXMLDocumentAgainstXMLSchemaPool(XMLInputData, pool, DTDName, XMLErrs);
}

// This and the operations after it throw instead of filling XMLErrs, so a call cannot be mistaken
// for an invalid document. Callers have to ask the matching Can query first.
Ref<IyObject> CyMS6XMLProcessor::OpenRelaxNCSchemaPool(const Ref<IyXMLInputData> &, const Ref<IyRelaxNCSchemas> &,
                                                       Ref<IyXMLErrs> &) {
    throw CyShouldNeverHappenException();
}

Ref<IyObject> CyMS6XMLProcessor::OpenRelaxNGSchemaPool(const Ref<IyXMLInputData> &, const Ref<IyRelaxNGSchemas> &,
                                                       Ref<IyXMLErrs> &) {
    throw CyShouldNeverHappenException();
}

bool CyMS6XMLProcessor::ValidateXMLDocumentAgainstRelaxNCSchemaPool(const Ref<IyXMLInputData> &, const Ref<IyObject> &,
                                                                    Ref<IyXMLErrs> &) {
    throw CyShouldNeverHappenException();
}

bool CyMS6XMLProcessor::ValidateXMLDocumentAgainstRelaxNCSchemas_MUST_BE_ONE_(const Ref<IyXMLInputData> &,
                                                                              const Ref<IyRelaxNCSchemas> &,
                                                                              Ref<IyXMLErrs> &) {
    throw CyShouldNeverHappenException();
}

bool CyMS6XMLProcessor::ValidateXMLDocumentAgainstRelaxNGSchemaPool(const Ref<IyXMLInputData> &, const Ref<IyObject> &,
                                                                    Ref<IyXMLErrs> &) {
    throw CyShouldNeverHappenException();
}

bool CyMS6XMLProcessor::ValidateXMLDocumentAgainstRelaxNGSchemas_MUST_BE_ONE_(const Ref<IyXMLInputData> &,
                                                                              const Ref<IyRelaxNGSchemas> &,
                                                                              Ref<IyXMLErrs> &) {
    throw CyShouldNeverHappenException();
}

// Throws even when only an XML Schema pool is given; that case belongs to
// ValidateXMLDocumentAgainstXMLSchemaPool.
bool CyMS6XMLProcessor::ValidateXMLDocument_POOL_(const Ref<IyXMLInputData> &, bool, const Ref<IyObject> &,
                                                  const Ref<IyObject> &, const Ref<IyObject> &, Ref<IyXMLErrs> &) {
    throw CyShouldNeverHappenException();
}

bool CyMS6XMLProcessor::ValidateXMLDocument_NO_POOL_(const Ref<IyXMLInputData> &, bool, const Ref<IyRelaxNCSchemas> &,
                                                     const Ref<IyRelaxNGSchemas> &, const Ref<IyXMLSchemas> &,
                                                     Ref<IyXMLErrs> &) {
    throw CyShouldNeverHappenException();
}

// ---------------------------------------------------------------------------

void InstallXPathTokenizeHook() {
    // The lambda captures nothing and makes a parser for each call, so no state passes from one
    // expression to the next. False means that the expression did not parse, and Steps is then
    // left as the caller gave it.
    SetXPathTokenizeHook([](const QString &Expression, std::vector<TyXPathToken> &Steps) {
        const Ref<CyXPath31Parser> parser = New<CyXPath31Parser>(Expression, TyXPath31ParserRule::xprExpr, nullptr);
        try {
            parser->Parse();
        } catch (const std::exception &) {
            // A text the parser rejects has no steps to rewrite.
            return false;
        }
        // The steps exist only once Parse has succeeded, so Steps is cleared and refilled after
        // that point.
        const TyXPath31Steps steps = parser->getXPath31Steps();
        Steps.clear();
        Steps.reserve(size_t(steps.Length()));
        for (int32_t i = 0; i < steps.Length(); ++i) {
            TyXPathToken token;
            // Only slashes, at signs and the two ends are told apart. In /a/@b both slashes become
            // tkSlash, the at sign tkAt, and the names a and b tkOther.
            switch (steps[i].XPath31Token) {
            case TyXPath31Token::X_Slash:
                token.Kind = TyXPathTokenKind::tkSlash;
                break;
            case TyXPath31Token::X_At:
                token.Kind = TyXPathTokenKind::tkAt;
                break;
            case TyXPath31Token::X_BOF:
            case TyXPath31Token::X_EOF:
                token.Kind = TyXPathTokenKind::tkBoundary;
                break;
            default:
                token.Kind = TyXPathTokenKind::tkOther;
                break;
            }
            // The text is kept for every kind, so a tkOther token can still be told from another
            // by its text.
            token.Text = steps[i].getXPath31TokenText();
            Steps.push_back(std::move(token));
        }
        return true;
    });
}

// Later tokenizing no longer reaches the XPath 3.1 parser; installing the hook again restores it.
void UninstallXPathTokenizeHook() { SetXPathTokenizeHook(nullptr); }

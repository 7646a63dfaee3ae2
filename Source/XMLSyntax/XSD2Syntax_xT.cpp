#include "XMLSyntax/XSD2Syntax_xT.h"

#include "Collections/ResourceStrings_y.h"
#include "IO/URLGUI_y.h"
#include "IO/URL_y.h"
#include "XML/MSXMLDOMDocumentLoader_y.h"
#include "XML/MSXMLFactory_y.h"
#include "XML/Redirector_y.h"
#include "XMLProcessor/MSXMLErrs_y.h"
#include "XMLProcessor/ProcessorInfo_y.h"
#include "XMLSyntax/XMLSyntaxWriter_xT.h"

namespace {

const ResourceString SCannotFindXMLSchema("XSD2Syntax_xT",
                                          "Cannot find XML Schema \"%s\".\r\nPlease make sure the URL is correct.");
const ResourceString SCannotLoadXMLSchema(
    "XSD2Syntax_xT", "Cannot load XML Schema \"%s\".\r\nPlease make sure the computer is connected to the Internet.");
const ResourceString SUnspecifiedXSD2SyntaxError("XSD2Syntax_xT", "Unspecified XSD2Syntax error.\r\n%s");

constexpr int32_t cINET_E_OBJECT_NOT_FOUND = int32_t(0x800C0006);

// The messages of a schema or referenced file that could not be had; null
// for every other code.
Ref<IyXMLError> FetchError(int32_t Code, const QString &BaseURL, const QString &URL) {
    const QString shown = CyURLGUI::DisplayAbsoluteURL__NO_INPUT__(URL);
    if (Code == cINET_E_RESOURCE_NOT_FOUND || Code == cINET_E_OBJECT_NOT_FOUND)
        return CyXMLError::Create_DDD(BaseURL, SCannotFindXMLSchema, {shown});
    if (Code == cINET_E_DOWNLOAD_FAILURE)
        return CyXMLError::Create_DDD(BaseURL, SCannotLoadXMLSchema, {shown});
    return nullptr;
}

// Leading and trailing XML whitespace dropped, every line end and tab
// inside one blank.
QString TargetNamespaceOf(const Ref<IyDOMElement> &Root) {
    QString ns = Root ? Root->getAttribute(QStringLiteral("targetNamespace")) : QString();
    if (ns.isNull())
        return QString();
    auto isSpace = [](QChar c) { return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n'; };
    qsizetype first = 0;
    qsizetype last = ns.size();
    while (first < last && isSpace(ns[first]))
        ++first;
    while (last > first && isSpace(ns[last - 1]))
        --last;
    ns = ns.mid(first, last - first);
    ns.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    ns.replace(u'\r', u' ');
    ns.replace(u'\n', u' ');
    ns.replace(u'\t', u' ');
    return ns;
}

QByteArray Serialize(const Ref<IyDOMDocument> &Document) {
    const Ref<IyBlob> blob = New<CyBlobByMemory>();
    Ref<IyOutputStream> out = blob->CreateOutputStream();
    Document->save(out);
    ReleaseStream(out);
    const Ref<IyInputStream> in = blob->CreateInputStream();
    QByteArray bytes;
    char buffer[65536];
    for (Int64 n; (n = in->Read(buffer, sizeof buffer)) > 0;)
        bytes.append(buffer, qsizetype(n));
    return bytes;
}

Ref<IyXMLErr> AsMSXMLErr(const Ref<IyXMLError> &XMLError) {
    const Ref<IyMSXMLFactory> factory = MSXMLFactories()->getCurrent();
    return New<CyMSXMLErrByXMLError>(New<CyProcessorInfo>(factory->getName(), factory->getNameWithVersion()), XMLError);
}

} // namespace

bool TxXSD2Syntax::TranslateURL(const QString &Version, const QString &BaseURL, const Ref<IyInputStream> &InputStream,
                                const Ref<IyBlob> &XMLSyntaxBlob, const Ref<IyLocalURL> &XMLSyntaxSynFileLocalURL,
                                Ref<IyXMLErr> &XMLErr) {
    Ref<IyXMLError> error;
    const bool result = TranslateURL(Version, BaseURL, InputStream, XMLSyntaxBlob, XMLSyntaxSynFileLocalURL, error);
    XMLErr = result ? nullptr : AsMSXMLErr(error);
    return result;
}

bool TxXSD2Syntax::TranslateURL(const QString &Version, const QString &URL, const Ref<IyBlob> &XMLSyntaxBlob,
                                const Ref<IyLocalURL> &XMLSyntaxSynFileLocalURL, Ref<IyXMLErr> &XMLErr) {
    Ref<IyXMLError> error;
    const bool result = TranslateURL(Version, URL, XMLSyntaxBlob, XMLSyntaxSynFileLocalURL, error);
    XMLErr = result ? nullptr : AsMSXMLErr(error);
    return result;
}

bool TxXSD2Syntax::TranslateURL(const QString &Version, const QString &URL, const Ref<IyBlob> &XMLSyntaxBlob,
                                const Ref<IyLocalURL> &XMLSyntaxSynFileLocalURL, Ref<IyXMLError> &XMLError) {
    Ref<IyInputStream> input;
    try {
        input = Redirector()->OpenAsRewindableInputSource(New<CyURL>(URL))->getRewindableInputStream();
    } catch (const QuintleFileNotFoundException &) {
        XMLError = FetchError(cINET_E_RESOURCE_NOT_FOUND, URL, URL);
        return false;
    } catch (const std::exception &) {
        // Whatever else made the open fail, the user is told the schema
        // cannot be loaded; the reason is not shown.
        XMLError = FetchError(cINET_E_DOWNLOAD_FAILURE, URL, URL);
        return false;
    }
    return TranslateURL(Version, URL, input, XMLSyntaxBlob, XMLSyntaxSynFileLocalURL, XMLError);
}

bool TxXSD2Syntax::TranslateURL(const QString &Version, const QString &BaseURL, const Ref<IyInputStream> &InputStream,
                                const Ref<IyBlob> &XMLSyntaxBlob, const Ref<IyLocalURL> &XMLSyntaxSynFileLocalURL,
                                Ref<IyXMLError> &XMLError) {
    try {
        return Translate(Version, BaseURL, InputStream, XMLSyntaxBlob, XMLSyntaxSynFileLocalURL, XMLError);
    } catch (const QuintleException &e) {
        XMLError = CyXMLError::Create_DDD(BaseURL, SUnspecifiedXSD2SyntaxError, {GetExceptionMessage(e)});
        return false;
    }
}

bool TxXSD2Syntax::Translate(const QString &Version, const QString &BaseURL, const Ref<IyInputStream> &InputStream,
                             const Ref<IyBlob> &XMLSyntaxBlob, const Ref<IyLocalURL> &XMLSyntaxSynFileLocalURL,
                             Ref<IyXMLError> &XMLError) {
    const Ref<IyDOMDocument> document = MSXMLFactories()->getCurrent()->CreateXMLDOMDocument();
    document->setAsync(false);
    document->setResolveExternals(true);
    document->setProperty(QStringLiteral("NewParser"), false);
    document->setProperty(QStringLiteral("SelectionLanguage"), QStringLiteral("XPath"));
    document->setProperty(QStringLiteral("SelectionNamespaces"),
                          QStringLiteral("xmlns:xs=\"http://www.w3.org/2001/XMLSchema\""));
    document->setValidateOnParse(false);
    if (!CyMSXMLDOMDocumentLoader::Load_SYNCHRONOUS_(document, BaseURL, InputStream)) {
        const Ref<IyDOMParseError> parseError = document->getParseError();
        XMLError = FetchError(parseError->getErrorCode(), BaseURL, BaseURL);
        if (!XMLError)
            XMLError = CyXMLError::Create_FFF(BaseURL, parseError);
        return false;
    }
    QString targetNamespace = TargetNamespaceOf(document->getDocumentElement());
    PrepareXMLSchemaDocument(targetNamespace, document);
    DoOpen(targetNamespace, BaseURL);

    // Every file the compile reads through the redirector on this thread is a
    // source of the grammar; the redirector tells each thread's listeners of
    // that thread's opens only.
    const Ref<IyURLs> sources = New<CyURLs>(BaseURL);
    Ref<IySchemaSet> set;
    {
        const TyRedirectorListenerScope recording(
            New<CyRedirectorListener>(New<CyFastNativeUIntDictionary>(), sources));
        try {
            set = LoadSchemaSetFromDocument(BaseURL, Serialize(document));
        } catch (const ESchemaLoadException &e) {
            XMLError = FetchError(e.getErrorCode(), BaseURL, e.getURL().isEmpty() ? BaseURL : e.getURL());
            if (!XMLError)
                XMLError = CyXMLError::Create_CCC(e.getURL().isEmpty() ? BaseURL : e.getURL(),
                                                  e.getLine() > 0 ? e.getLine() : -1,
                                                  e.getColumn() > 0 ? e.getColumn() : -1, e.getReason(), -1);
            return false;
        }
    }

    UseWriter(New<TxXMLSyntaxWriter>(XMLSyntaxBlob, XMLSyntaxSynFileLocalURL, Version, targetNamespace, BaseURL,
                                     QString(), TyXMLSyntaxWriterSchemaType::swXMLSchema));
    for (const Ref<IySchema> &schema : set->getSchemas())
        Schema2Syntax(schema);
    for (int32_t i = 0; i < sources->getCount(); ++i)
        _XMLSyntaxWriter->CreateSchema(sources->getURLs(i)->getToStr());
    // Stored first: the close event means the grammar is there.
    _XMLSyntaxWriter->Flush();
    DoClose(targetNamespace, BaseURL);
    XMLError = nullptr;
    return true;
}

void TxXSD2Syntax::DoOpen(const QString &NamespaceURI, const QString &URL) {
    if (_OnOpen)
        _OnOpen(this, NamespaceURI, URL);
}

void TxXSD2Syntax::DoClose(const QString &NamespaceURI, const QString &URL) {
    if (_OnClose)
        _OnClose(this, NamespaceURI, URL);
}

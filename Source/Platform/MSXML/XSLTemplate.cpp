// XSLT templates and processors over libxslt, with what a stylesheet may
// reach set per transformation through libxslt's security preferences.
#include "Platform/MSXML/DOMInternal.h"
#include "Platform/MSXML/Fetch.h"
#include "Platform/MSXML/XSLTemplate.h"

#include "IO/StreamAdapters_y.h"

#include <libxslt/imports.h>
#include <libxslt/security.h>
#include <libxslt/transform.h>
#include <libxslt/variables.h>
#include <libxslt/xsltInternals.h>
#include <libxslt/xsltutils.h>

#include <cstdarg>
#include <mutex>

namespace {

// libxslt reports compile errors through one process-wide function; the
// messages of the calling thread's compile are collected, all others go where
// they went before.
thread_local QStringList *tXSLTMessages = nullptr;
// The handler that was in place before InstallXSLTErrors ran, with its context below; both are
// written once.
xmlGenericErrorFunc gPreviousXSLTError = nullptr;
void *gPreviousXSLTErrorContext = nullptr;

void CollectXSLTMessage(QStringList *Messages, const char *Format, va_list Args) {
    char buffer[2048];
    vsnprintf(buffer, sizeof buffer, Format, Args);
    const QString text = QString::fromUtf8(buffer);
    if (Messages->isEmpty() || Messages->last().endsWith(u'\n'))
        Messages->append(text);
    else
        Messages->last() += text;
}

void RouteXSLTError(void *Context, const char *Format, ...) {
    va_list args;
    va_start(args, Format);
    if (tXSLTMessages) {
        CollectXSLTMessage(tXSLTMessages, Format, args);
    } else if (gPreviousXSLTError) {
        // Formatted here, because a va_list cannot be handed on to a function with variable
        // arguments. The "%s" keeps percent signs in the finished text from being read as formats.
        char buffer[2048];
        vsnprintf(buffer, sizeof buffer, Format, args);
        gPreviousXSLTError(Context ? Context : gPreviousXSLTErrorContext, "%s", buffer);
    }
    va_end(args);
}

// Set on a single transformation context, so the list arrives as Context and the thread-local
// pointer is not needed.
void TransformError(void *Context, const char *Format, ...) {
    va_list args;
    va_start(args, Format);
    CollectXSLTMessage(static_cast<QStringList *>(Context), Format, args);
    va_end(args);
}

void InstallXSLTErrors() {
    // Installing twice would save RouteXSLTError as its own predecessor, and a message without a
    // collector would then call itself endlessly.
    static std::once_flag once;
    std::call_once(once, [] {
        gPreviousXSLTError = xsltGenericError;
        gPreviousXSLTErrorContext = xsltGenericErrorContext;
        xsltSetGenericErrorFunc(nullptr, &RouteXSLTError);
    });
}

// Puts libxslt's messages before libxml2's errors, one per line, leaving out blank messages and
// mere warnings. From "a\n", " \n" and one warning the result is "a"; with nothing left it is
// Default.
QString MessagesText(const QStringList &Messages, const std::vector<TyLibXMLError> &Errors, const QString &Default) {
    QStringList lines;
    for (const QString &m : Messages)
        if (!m.trimmed().isEmpty())
            lines << m.simplified();
    for (const TyLibXMLError &e : Errors)
        if (e.Level >= XML_ERR_ERROR)
            lines << e.Message.simplified();
    return lines.isEmpty() ? Default : lines.join(QLatin1String("\r\n"));
}

// Owns a compiled stylesheet together with the document it was compiled from. The template and its
// processors share it, so a processor keeps its stylesheet after the template has received another
// one. Copying is off because two owners would free it twice.
struct TyCompiledStylesheet {
    explicit TyCompiledStylesheet(xsltStylesheetPtr Style, bool AllowDocumentFunction)
        : _Style(Style), _AllowDocumentFunction(AllowDocumentFunction) {}
    ~TyCompiledStylesheet() { xsltFreeStylesheet(_Style); }
    TyCompiledStylesheet(const TyCompiledStylesheet &) = delete;
    TyCompiledStylesheet &operator=(const TyCompiledStylesheet &) = delete;
    xsltStylesheetPtr _Style;
    bool _AllowDocumentFunction;
};

QByteArray ResultBytes(xmlDocPtr Result, xsltStylesheetPtr Style, const char *Encoding) {
    // Without an encoding, or with a name libxml2 does not know, there is no encoder and the bytes
    // stay UTF-8.
    xmlCharEncodingHandlerPtr encoder = Encoding ? xmlFindCharEncodingHandler(Encoding) : nullptr;
    xmlOutputBufferPtr out = xmlAllocOutputBuffer(encoder);
    if (!out)
        throw EOleException(cE_FAIL, QStringLiteral("The result cannot be written."));
    xsltSaveResultTo(out, Result, Style);
    // Flushed before reading, so that text still waiting for conversion reaches conv. The bytes
    // are then copied out, since closing the buffer frees them.
    xmlOutputBufferFlush(out);
    // With an encoder the converted bytes are in conv.
    xmlBufPtr buffer = out->conv ? out->conv : out->buffer;
    QByteArray bytes(reinterpret_cast<const char *>(xmlBufContent(buffer)), int(xmlBufUse(buffer)));
    xmlOutputBufferClose(out);
    return bytes;
}

// Runs one compiled stylesheet on an input node. The input, parameters and output stream stay set
// between calls of transform, and each successful call replaces the output text.
class CyXSLProcessor : public CyObject, public virtual IyXSLProcessor {
public:
    explicit CyXSLProcessor(std::shared_ptr<TyCompiledStylesheet> Compiled) : _Compiled(std::move(Compiled)) {}

    void setInput(const Ref<IyDOMNode> &Input) override {
        if (!AsDOMNode(Input))
            throw EOleException(cE_INVALIDARG, QStringLiteral("The input is not a node of this DOM."));
        _Input = Input;
    }
    void addParameter(const QString &Name, const QString &Value) override {
        _Parameters.emplace_back(ToXmlBytes(Name), ToXmlBytes(Value));
    }
    QString getOutput() override { return _Output; }
    void setOutputStream(const Ref<IyOutputStream> &OutputStream) override { _OutputStream = OutputStream; }

    // Copies the input under the document's lock and transforms the copy without it, so a long
    // transformation does not hold up other users of the document. A failure raises with the
    // collected messages, and otherwise the result is true.
    bool transform() override {
        CyDOMNode *input = AsDOMNode(_Input);
        if (!input)
            throw EOleException(cE_FAIL, QStringLiteral("The transformation has no input."));
        xmlDocPtr source;
        {
            CyDOMDocument *doc = input->getDocument();
            TyDOMLock lock(doc);
            xmlNodePtr n = input->getXmlNode();
            if (n->type == XML_DOCUMENT_NODE) {
                source = CopyDOMDocumentForLibXML(doc->getXmlDoc());
            } else {
                // A node other than the document is transformed as the only
                // content of a document of its own.
                source = xmlNewDoc(XmlChars("1.0"));
                // Keeps the address of the original document, against which relative references
                // are resolved.
                if (doc->getXmlDoc()->URL)
                    source->URL = xmlStrdup(doc->getXmlDoc()->URL);
                xmlNodePtr copy = xmlDocCopyNode(n, source, 1);
                if (copy)
                    xmlAddChild(reinterpret_cast<xmlNodePtr>(source), copy);
            }
        }
        // Name and value alternate up to a closing null: the parameter x with the value 1 gives
        // "x", "1", null. The pointers lead into _Parameters, which must stay unchanged until they
        // have been used.
        std::vector<const char *> parameters;
        for (const auto &p : _Parameters) {
            parameters.push_back(p.first.constData());
            parameters.push_back(p.second.constData());
        }
        parameters.push_back(nullptr);

        QStringList messages;
        TyLibXMLErrorScope errors;
        // External documents can be fetched during the transformation only if the stylesheet's
        // document allowed it at compile time.
        TyMSXMLFetchScope fetch(_Compiled->_AllowDocumentFunction);
        xsltTransformContextPtr ctxt = xsltNewTransformContext(_Compiled->_Style, source);
        xsltSecurityPrefsPtr prefs = xsltNewSecurityPrefs();
        const bool read = _Compiled->_AllowDocumentFunction;
        xsltSetSecurityPrefs(prefs, XSLT_SECPREF_READ_FILE, read ? xsltSecurityAllow : xsltSecurityForbid);
        xsltSetSecurityPrefs(prefs, XSLT_SECPREF_READ_NETWORK, read ? xsltSecurityAllow : xsltSecurityForbid);
        // Writing is forbidden whatever the stylesheet's settings, so the result leaves only
        // through _Output and the output stream.
        xsltSetSecurityPrefs(prefs, XSLT_SECPREF_WRITE_FILE, xsltSecurityForbid);
        xsltSetSecurityPrefs(prefs, XSLT_SECPREF_CREATE_DIRECTORY, xsltSecurityForbid);
        xsltSetSecurityPrefs(prefs, XSLT_SECPREF_WRITE_NETWORK, xsltSecurityForbid);
        xsltSetCtxtSecurityPrefs(prefs, ctxt);
        xsltSetTransformErrorFunc(ctxt, &messages, &TransformError);
        // Takes each value as a plain string, not as an XPath expression, so a value such as a/b
        // is not evaluated. The parameters are in the context now, which is why the call below
        // passes none.
        xsltQuoteUserParams(ctxt, parameters.data());
        xmlDocPtr result = xsltApplyStylesheetUser(_Compiled->_Style, source, nullptr, nullptr, nullptr, ctxt);
        // A result can exist although the run failed, for instance after xsl:message with
        // terminate="yes", so the state is checked too. It has to be read before the context is
        // freed.
        const bool failed = !result || ctxt->state == XSLT_STATE_ERROR || ctxt->state == XSLT_STATE_STOPPED;
        // The context goes first, since it still refers to the source and to the preferences.
        xsltFreeTransformContext(ctxt);
        xsltFreeSecurityPrefs(prefs);
        xmlFreeDoc(source);
        if (failed) {
            if (result)
                xmlFreeDoc(result);
            QString text = MessagesText(messages, errors.getErrors(), QStringLiteral("The transformation failed."));
            if (fetch.getFailed())
                text = QStringLiteral("Cannot load \"%1\": %2\r\n").arg(fetch.getFailedURL(), fetch.getFailedReason()) +
                       text;
            throw EOleException(cE_FAIL, text);
        }
        try {
            // The text output is made from UTF-8 whatever encoding the stylesheet names; only the
            // bytes for the stream follow that encoding. With ISO-8859-1, "é" is one character in
            // _Output and one byte in the stream.
            _Output = QString::fromUtf8(ResultBytes(result, _Compiled->_Style, "UTF-8"));
            if (_OutputStream) {
                const xmlChar *encoding = nullptr;
                // Looks through the imported stylesheets too when the main one sets no encoding.
                XSLT_GET_IMPORT_PTR(encoding, _Compiled->_Style, encoding)
                const QByteArray bytes =
                    ResultBytes(result, _Compiled->_Style, encoding ? reinterpret_cast<const char *>(encoding) : nullptr);
                _OutputStream->Write(bytes.constData(), bytes.size());
            }
        } catch (...) {
            xmlFreeDoc(result);
            throw;
        }
        xmlFreeDoc(result);
        return true;
    }

private:
    std::shared_ptr<TyCompiledStylesheet> _Compiled;
    Ref<IyDOMNode> _Input;
    std::vector<std::pair<QByteArray, QByteArray>> _Parameters;
    QString _Output;
    Ref<IyOutputStream> _OutputStream;
};

// Compiles a stylesheet once and hands it to any number of processors. The mutex covers only the
// two fields, not the compilation, and a failed putStylesheet leaves the previous stylesheet in
// use.
class CyXSLTemplate : public CyObject, public virtual IyXSLTemplate {
public:
    void putStylesheet(const Ref<IyDOMDocument> &Stylesheet) override {
        auto *doc = dynamic_cast<CyDOMDocument *>(Stylesheet.get());
        if (!doc)
            throw EOleException(cE_INVALIDARG, QStringLiteral("The stylesheet is not a document of this DOM."));
        InstallXSLTErrors();
        xmlDocPtr copy;
        bool allowDocumentFunction;
        {
            TyDOMLock lock(doc);
            if (!xmlDocGetRootElement(doc->getXmlDoc()))
                throw EOleException(cE_FAIL, QStringLiteral("The stylesheet document is empty."));
            // Compiled from a copy, because libxslt changes the tree it compiles and takes it
            // over.
            copy = CopyDOMDocumentForLibXML(doc->getXmlDoc());
            allowDocumentFunction = doc->getAllowDocumentFunction();
        }
        QStringList messages;
        xsltStylesheetPtr style;
        {
            TyLibXMLErrorScope errors;
            // Imports and includes of the stylesheet are read.
            TyMSXMLFetchScope fetch(true);
            // Points to a local list, so it is set for this one call only and cleared before
            // anything below can raise.
            tXSLTMessages = &messages;
            style = xsltParseStylesheetDoc(copy);
            tXSLTMessages = nullptr;
            // libxslt can return a stylesheet that has errors. Freeing that one frees the copy
            // with it, whereas after a null return the copy still belongs to this method.
            if (!style || style->errors > 0) {
                if (style)
                    xsltFreeStylesheet(style);
                else
                    xmlFreeDoc(copy);
                QString text = MessagesText(messages, errors.getErrors(),
                                            QStringLiteral("The stylesheet cannot be compiled."));
                if (fetch.getFailed())
                    text = QStringLiteral("Cannot load \"%1\": %2\r\n")
                               .arg(fetch.getFailedURL(), fetch.getFailedReason()) +
                           text;
                throw EOleException(cE_FAIL, text);
            }
        }
        // Both fields change under one lock, so another thread cannot get a processor while only
        // one of them is new.
        std::lock_guard<std::mutex> lock(_Lock);
        _Compiled = std::make_shared<TyCompiledStylesheet>(style, allowDocumentFunction);
        _Stylesheet = Stylesheet;
    }

    Ref<IyDOMDocument> getStylesheet() override {
        std::lock_guard<std::mutex> lock(_Lock);
        return _Stylesheet;
    }

    Ref<IyXSLProcessor> createProcessor() override {
        std::lock_guard<std::mutex> lock(_Lock);
        if (!_Compiled)
            throw EOleException(cE_FAIL, QStringLiteral("The template has no stylesheet."));
        // The processor shares the compiled stylesheet, so creating one costs no new compilation.
        return New<CyXSLProcessor>(_Compiled);
    }

private:
    std::mutex _Lock;
    Ref<IyDOMDocument> _Stylesheet;
    std::shared_ptr<TyCompiledStylesheet> _Compiled;
};

} // namespace

Ref<IyXSLTemplate> CreateXSLTemplate() { return New<CyXSLTemplate>(); }

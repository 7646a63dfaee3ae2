// XSLT templates and processors over libxslt, with what a stylesheet may
// reach set per transformation through libxslt's security preferences.
#include "DOM/MSXML/XSLTemplate.h"
#include "Collections/ResourceStrings_y.h"
#include "DOM/MSXML/DOMInternal.h"
#include "DOM/MSXML/Fetch.h"

#include "IO/StreamAdapters_y.h"

#include <libexslt/exslt.h>
#include <libxslt/imports.h>
#include <libxslt/security.h>
#include <libxslt/transform.h>
#include <libxslt/variables.h>
#include <libxslt/xsltInternals.h>
#include <libxslt/xsltutils.h>

#include <cstdarg>
#include <exception>
#include <mutex>
#include <optional>
#include <utility>
#include <vector>

namespace {

// libxslt reports compile errors through one process-wide function; the
// messages of the calling thread's compile are collected, all others go where
// they went before.
thread_local QStringList *tXSLTMessages = nullptr;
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
        char buffer[2048];
        vsnprintf(buffer, sizeof buffer, Format, args);
        gPreviousXSLTError(Context ? Context : gPreviousXSLTErrorContext, "%s", buffer);
    }
    va_end(args);
}

void TransformError(void *Context, const char *Format, ...) {
    va_list args;
    va_start(args, Format);
    CollectXSLTMessage(static_cast<QStringList *>(Context), Format, args);
    va_end(args);
}

void InstallXSLTErrors() {
    static std::once_flag once;
    std::call_once(once, [] {
        gPreviousXSLTError = xsltGenericError;
        gPreviousXSLTErrorContext = xsltGenericErrorContext;
        xsltSetGenericErrorFunc(nullptr, &RouteXSLTError);
        // The EXSLT modules every libxslt tool offers (exsl:node-set, str:,
        // math:, set:, date:, dyn:, func:); exsl:document is held to the
        // security preferences like xsl:document.
        exsltRegisterAll();
    });
}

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

// A stylesheet owns the document it was compiled from.
using TyStylesheetOwner = std::unique_ptr<xsltStylesheet, TyLibXMLFree<&xsltFreeStylesheet>>;

struct TyCompiledStylesheet {
    TyCompiledStylesheet(TyStylesheetOwner Style, bool AllowDocumentFunction)
        : _Owner(std::move(Style)), _Style(_Owner.get()), _AllowDocumentFunction(AllowDocumentFunction) {}
    TyStylesheetOwner _Owner;
    xsltStylesheetPtr _Style;
    bool _AllowDocumentFunction;
};

void CloseOutputBuffer(xmlOutputBufferPtr Out) { xmlOutputBufferClose(Out); }

QByteArray ResultBytes(xmlDocPtr Result, xsltStylesheetPtr Style, const char *Encoding) {
    xmlCharEncodingHandlerPtr encoder = Encoding ? xmlFindCharEncodingHandler(Encoding) : nullptr;
    const std::unique_ptr<xmlOutputBuffer, TyLibXMLFree<&CloseOutputBuffer>> out(xmlAllocOutputBuffer(encoder));
    if (!out)
        throw EOleException(cE_FAIL, RESOURCE_STRING("XSLTemplate", "The result cannot be written."));
    xsltSaveResultTo(out.get(), Result, Style);
    xmlOutputBufferFlush(out.get());
    // With an encoder the converted bytes are in conv.
    xmlBufPtr buffer = out->conv ? out->conv : out->buffer;
    return QByteArray(reinterpret_cast<const char *>(xmlBufContent(buffer)), int(xmlBufUse(buffer)));
}

// The result written into Stream as it is serialised, with no copy of it
// whole. A failure of the stream is raised once libxml2 has let go.
void WriteResult(xmlDocPtr Result, xsltStylesheetPtr Style, const char *Encoding, IyOutputStream &Stream) {
    struct TyTarget {
        IyOutputStream &Stream;
        std::exception_ptr Failure;
    } target{Stream, nullptr};
    const auto write = [](void *Context, const char *Bytes, int Length) {
        auto *t = static_cast<TyTarget *>(Context);
        try {
            t->Stream.Write(Bytes, Length);
            return Length;
        } catch (...) {
            t->Failure = std::current_exception();
            return -1;
        }
    };
    xmlCharEncodingHandlerPtr encoder = Encoding ? xmlFindCharEncodingHandler(Encoding) : nullptr;
    xmlOutputBufferPtr out = xmlOutputBufferCreateIO(write, nullptr, &target, encoder);
    if (!out)
        throw EOleException(cE_FAIL, RESOURCE_STRING("XSLTemplate", "The result cannot be written."));
    xsltSaveResultTo(out, Result, Style);
    xmlOutputBufferClose(out);
    if (target.Failure)
        std::rethrow_exception(target.Failure);
}

// A text as an XPath 1.0 literal that stands for exactly that text.
QString StringLiteral(const QString &Text) {
    if (!Text.contains(u'\''))
        return u'\'' + Text + u'\'';
    if (!Text.contains(u'"'))
        return u'"' + Text + u'"';
    QStringList parts;
    for (const QString &piece : Text.split(u'\''))
        parts << u'\'' + piece + u'\'';
    return QLatin1String("concat(") + parts.join(QLatin1String(", \"'\", ")) + u')';
}

// Whether the stylesheet or one it imports strips white-space text.
bool StripsSpace(xsltStylesheetPtr Style) {
    for (; Style; Style = xsltNextImport(Style))
        if (Style->stripSpaces)
            return true;
    return false;
}

// A document lent to a transformation as its source. The XML declaration
// nodes stay out of sight: unlinked while the object lives, put back where
// they were after. libxslt numbers the elements in document order for its
// sorting; later changes of the tree would make those numbers lie, so they go.
class TySourceInPlace {
public:
    explicit TySourceInPlace(xmlDocPtr Doc) : _Doc(Doc) {
        for (xmlNodePtr c = Doc->children; c;) {
            xmlNodePtr next = c->next;
            if (c->type == XML_PI_NODE && xmlStrEqual(c->name, XmlChars("xml"))) {
                _Taken.emplace_back(c, next);
                xmlUnlinkNode(c);
            }
            c = next;
        }
    }
    ~TySourceInPlace() {
        ForgetOrder(_Doc->children);
        // Backwards, so that each one's next sibling is in place again.
        for (auto t = _Taken.rbegin(); t != _Taken.rend(); ++t)
            DOMLinkChild(reinterpret_cast<xmlNodePtr>(_Doc), t->first, t->second);
    }
    TySourceInPlace(const TySourceInPlace &) = delete;
    TySourceInPlace &operator=(const TySourceInPlace &) = delete;

private:
    // An element's content is otherwise unused; libxml2 reads a negative one
    // as its order number.
    static void ForgetOrder(xmlNodePtr First) {
        for (xmlNodePtr n = First; n;) {
            if (n->type == XML_ELEMENT_NODE) {
                n->content = nullptr;
                if (n->children) {
                    n = n->children;
                    continue;
                }
            }
            while (!n->next && n->parent && n->parent->type == XML_ELEMENT_NODE)
                n = n->parent;
            n = n->next;
        }
    }

    xmlDocPtr _Doc;
    std::vector<std::pair<xmlNodePtr, xmlNodePtr>> _Taken; // node, its next sibling
};

class CyXSLProcessor : public CyObject, public virtual IyXSLProcessor {
public:
    explicit CyXSLProcessor(std::shared_ptr<TyCompiledStylesheet> Compiled) : _Compiled(std::move(Compiled)) {}

    void setInput(const Ref<IyDOMNode> &Input) override {
        if (!AsDOMNode(Input))
            throw EOleException(cE_INVALIDARG, RESOURCE_STRING("XSLTemplate", "The input is not a node of this DOM."));
        _Input = Input;
    }
    void addParameter(const QString &Name, const QString &Value, const QString &NamespaceURI) override {
        addParameterExpression(Name, StringLiteral(Value), NamespaceURI);
    }
    void addParameterExpression(const QString &Name, const QString &Expression, const QString &NamespaceURI) override {
        // libxslt takes a parameter in a namespace by its Clark name.
        const QString name = NamespaceURI.isEmpty() ? Name : u'{' + NamespaceURI + u'}' + Name;
        _Parameters.emplace_back(ToXmlBytes(name), ToXmlBytes(Expression));
    }
    QString getOutput() override {
        // Made when first asked: most callers have the result written into
        // a stream and never ask.
        if (_Result) {
            _Output = QString::fromUtf8(ResultBytes(_Result.get(), _Compiled->_Style, "UTF-8"));
            _Result.reset();
        }
        return _Output;
    }
    void setOutputStream(const Ref<IyOutputStream> &OutputStream) override { _OutputStream = OutputStream; }

    bool transform() override {
        CyDOMNode *input = AsDOMNode(_Input);
        if (!input)
            throw EOleException(cE_FAIL, RESOURCE_STRING("XSLTemplate", "The transformation has no input."));
        CyDOMDocument *doc = input->getDocument();
        // A whole document is read in place, locked for the run, unless the
        // stylesheet strips white space: libxslt strips it from the source.
        TyDOMLock lock(doc);
        TyXmlDocOwner source;
        std::optional<TySourceInPlace> inPlace;
        {
            xmlNodePtr n = input->getXmlNode();
            if (n->type == XML_DOCUMENT_NODE && !StripsSpace(_Compiled->_Style)) {
                inPlace.emplace(doc->getXmlDoc());
            } else if (n->type == XML_DOCUMENT_NODE) {
                source.reset(CopyDOMDocumentForLibXML(doc->getXmlDoc()));
            } else {
                // A node other than the document is transformed as the only
                // content of a document of its own.
                source.reset(xmlNewDoc(XmlChars("1.0")));
                if (!source)
                    throw EOleException(cE_FAIL, RESOURCE_STRING("XSLTemplate", "The transformation has no input."));
                if (doc->getXmlDoc()->URL)
                    source->URL = xmlStrdup(doc->getXmlDoc()->URL);
                xmlNodePtr copy = xmlDocCopyNode(n, source.get(), 1);
                if (copy)
                    xmlAddChild(reinterpret_cast<xmlNodePtr>(source.get()), copy);
            }
        }
        std::vector<const char *> parameters;
        for (const auto &p : _Parameters) {
            parameters.push_back(p.first.constData());
            parameters.push_back(p.second.constData());
        }
        parameters.push_back(nullptr);

        QStringList messages;
        TyLibXMLErrorScope errors;
        TyMSXMLFetchScope fetch(_Compiled->_AllowDocumentFunction);
        // The context goes before the preferences it points to.
        const std::unique_ptr<xsltSecurityPrefs, TyLibXMLFree<&xsltFreeSecurityPrefs>> prefs(xsltNewSecurityPrefs());
        const std::unique_ptr<xsltTransformContext, TyLibXMLFree<&xsltFreeTransformContext>> ctxt(
            xsltNewTransformContext(_Compiled->_Style, source ? source.get() : doc->getXmlDoc()));
        if (!prefs || !ctxt)
            throw EOleException(cE_FAIL, RESOURCE_STRING("XSLTemplate", "The transformation failed."));
        const bool read = _Compiled->_AllowDocumentFunction;
        xsltSetSecurityPrefs(prefs.get(), XSLT_SECPREF_READ_FILE, read ? xsltSecurityAllow : xsltSecurityForbid);
        xsltSetSecurityPrefs(prefs.get(), XSLT_SECPREF_READ_NETWORK, read ? xsltSecurityAllow : xsltSecurityForbid);
        xsltSetSecurityPrefs(prefs.get(), XSLT_SECPREF_WRITE_FILE, xsltSecurityForbid);
        xsltSetSecurityPrefs(prefs.get(), XSLT_SECPREF_CREATE_DIRECTORY, xsltSecurityForbid);
        xsltSetSecurityPrefs(prefs.get(), XSLT_SECPREF_WRITE_NETWORK, xsltSecurityForbid);
        xsltSetCtxtSecurityPrefs(prefs.get(), ctxt.get());
        xsltSetTransformErrorFunc(ctxt.get(), &messages, &TransformError);
        // Fetches of document() are judged by the stylesheet that asks.
        if (_Compiled->_Style->doc && _Compiled->_Style->doc->URL)
            NoteMSXMLTopLevelDocument(FromXmlChar(_Compiled->_Style->doc->URL));
        TyXmlDocOwner result(xsltApplyStylesheetUser(_Compiled->_Style, source ? source.get() : doc->getXmlDoc(),
                                                     parameters.data(), nullptr, nullptr, ctxt.get()));
        const bool failed = !result || ctxt->state == XSLT_STATE_ERROR || ctxt->state == XSLT_STATE_STOPPED;
        if (failed) {
            QString text = MessagesText(messages, errors.getErrors(),
                                        RESOURCE_STRING("XSLTemplate", "The transformation failed."));
            if (fetch.getFailed())
                text = RESOURCE_STRING("XSLTemplate", "Cannot load \"%1\": %2\r\n")
                           .arg(fetch.getFailedURL(), fetch.getFailedReason()) +
                       text;
            throw EOleException(cE_FAIL, text);
        }
        _Output.clear();
        _Result = std::move(result);
        if (_OutputStream) {
            const xmlChar *encoding = nullptr;
            XSLT_GET_IMPORT_PTR(encoding, _Compiled->_Style, encoding)
            WriteResult(_Result.get(), _Compiled->_Style, encoding ? reinterpret_cast<const char *>(encoding) : nullptr,
                        *_OutputStream);
        }
        return true;
    }

private:
    std::shared_ptr<TyCompiledStylesheet> _Compiled;
    Ref<IyDOMNode> _Input;
    std::vector<std::pair<QByteArray, QByteArray>> _Parameters;
    QString _Output;
    TyXmlDocOwner _Result; // until its text is asked for
    Ref<IyOutputStream> _OutputStream;
};

class CyXSLTemplate : public CyObject, public virtual IyXSLTemplate {
public:
    void putStylesheet(const Ref<IyDOMDocument> &Stylesheet) override {
        auto *doc = dynamic_cast<CyDOMDocument *>(Stylesheet.get());
        if (!doc)
            throw EOleException(cE_INVALIDARG,
                                RESOURCE_STRING("XSLTemplate", "The stylesheet is not a document of this DOM."));
        InstallXSLTErrors();
        TyXmlDocOwner copy;
        bool allowDocumentFunction;
        {
            TyDOMLock lock(doc);
            if (!xmlDocGetRootElement(doc->getXmlDoc()))
                throw EOleException(cE_FAIL, RESOURCE_STRING("XSLTemplate", "The stylesheet document is empty."));
            copy.reset(CopyDOMDocumentForLibXML(doc->getXmlDoc()));
            allowDocumentFunction = doc->getAllowDocumentFunction();
        }
        QStringList messages;
        TyStylesheetOwner style;
        {
            TyLibXMLErrorScope errors;
            // Imports and includes of the stylesheet are read.
            TyMSXMLFetchScope fetch(true);
            tXSLTMessages = &messages;
            style.reset(xsltParseStylesheetDoc(copy.get()));
            tXSLTMessages = nullptr;
            // A stylesheet made, even one with errors, owns the document.
            if (style)
                (void)copy.release();
            if (!style || style->errors > 0) {
                QString text = MessagesText(messages, errors.getErrors(),
                                            RESOURCE_STRING("XSLTemplate", "The stylesheet cannot be compiled."));
                if (fetch.getFailed())
                    text = RESOURCE_STRING("XSLTemplate", "Cannot load \"%1\": %2\r\n")
                               .arg(fetch.getFailedURL(), fetch.getFailedReason()) +
                           text;
                throw EOleException(cE_FAIL, text);
            }
        }
        std::lock_guard<std::mutex> lock(_Lock);
        _Compiled = std::make_shared<TyCompiledStylesheet>(std::move(style), allowDocumentFunction);
        _Stylesheet = Stylesheet;
    }

    Ref<IyDOMDocument> getStylesheet() override {
        std::lock_guard<std::mutex> lock(_Lock);
        return _Stylesheet;
    }

    Ref<IyXSLProcessor> createProcessor() override {
        std::lock_guard<std::mutex> lock(_Lock);
        if (!_Compiled)
            throw EOleException(cE_FAIL, RESOURCE_STRING("XSLTemplate", "The template has no stylesheet."));
        return New<CyXSLProcessor>(_Compiled);
    }

private:
    std::mutex _Lock;
    Ref<IyDOMDocument> _Stylesheet;
    std::shared_ptr<TyCompiledStylesheet> _Compiled;
};

} // namespace

Ref<IyXSLTemplate> CreateXSLTemplate() { return New<CyXSLTemplate>(); }

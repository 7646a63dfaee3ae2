#include "XML/MSXPathExpert_y.h"

#include "XML/MSXMLDOMDocumentLoader_y.h"
#include "XML/MSXMLFactory_y.h"
#include "XML/XMLDOMAddress_y.h"

#include <mutex>

namespace {

std::mutex gTokenizeLock;
TyXPathTokenizeHook gTokenize;

TyXPathTokenizeHook Tokenizer() {
    std::lock_guard<std::mutex> lock(gTokenizeLock);
    return gTokenize;
}

const QString cXMLSchemaNamespaceMSXPathExpert = QStringLiteral("http://www.w3.org/2001/XMLSchema");

// Puts the two selection properties back on every path out.
class TySelectionPropertiesScope {
public:
    explicit TySelectionPropertiesScope(const Ref<IyDOMDocument> &Document)
        : _Document(Document), _Language(Document->getProperty(QStringLiteral("SelectionLanguage"))),
          _Namespaces(Document->getProperty(QStringLiteral("SelectionNamespaces"))) {}
    ~TySelectionPropertiesScope() {
        try {
            _Document->setProperty(QStringLiteral("SelectionLanguage"), _Language);
            _Document->setProperty(QStringLiteral("SelectionNamespaces"), _Namespaces);
        } catch (const std::exception &) {
            // Both values were read from the document, so it takes them back;
            // a destructor must not throw in any case.
        }
    }
    TySelectionPropertiesScope(const TySelectionPropertiesScope &) = delete;
    TySelectionPropertiesScope &operator=(const TySelectionPropertiesScope &) = delete;

private:
    Ref<IyDOMDocument> _Document;
    QVariant _Language;
    QVariant _Namespaces;
};

} // namespace

void SetXPathTokenizeHook(TyXPathTokenizeHook Hook) {
    std::lock_guard<std::mutex> lock(gTokenizeLock);
    gTokenize = std::move(Hook);
}

QString CyMSXPathExpert::AddPrefixForXMLSchema(const QString &Prefix, const QString &Expression) {
    const TyXPathTokenizeHook tokenize = Tokenizer();
    std::vector<TyXPathToken> steps;
    if (!tokenize || !tokenize(Expression, steps) || steps.size() < 7)
        return QString();
    QString result = QStringLiteral("");
    // The tokens proper lie between three leading and four closing steps.
    const size_t last = steps.size() - 4;
    for (size_t i = 3; i < last; ++i) {
        const TyXPathToken &step = steps[i];
        if (step.Kind == TyXPathTokenKind::tkBoundary)
            return QString();
        result += step.Text;
        if (step.Kind == TyXPathTokenKind::tkSlash && steps[i + 1].Kind != TyXPathTokenKind::tkAt)
            result += Prefix + u':';
    }
    return result;
}

Ref<IyXMLAddress>
CyMSXPathExpert::ConvertXPathToXMLAddressWithTextForXMLDOMSchema(const QString &Expression,
                                                                 const Ref<IyDOMDocument> &XMLDOMDocument) {
    Ref<IyDOMNode> node;
    {
        const QString prefix = QString::fromUtf16(PrefixForXMLSchema);
        TySelectionPropertiesScope keep(XMLDOMDocument);
        XMLDOMDocument->setProperty(QStringLiteral("SelectionLanguage"), QStringLiteral("XPath"));
        XMLDOMDocument->setProperty(QStringLiteral("SelectionNamespaces"),
                                    QStringLiteral("xmlns:%1=\"%2\"").arg(prefix, cXMLSchemaNamespaceMSXPathExpert));
        const QString xpath = AddPrefixForXMLSchema(prefix, Expression);
        if (xpath.isNull())
            return nullptr;
        node = XMLDOMDocument->selectSingleNode(xpath);
    }
    return CreateXMLAddressOfNode(node);
}

Ref<IyXMLAddress>
CyMSXPathExpert::ConvertXPathToXMLAddressWithTextForXMLDOMSchema(const QString &Expression, const Ref<IyURL> &BaseURL,
                                                                 const Ref<IyInputStream> &InputStream) {
    const Ref<IyDOMDocument> doc = MSXMLFactories()->getCurrent()->CreateXMLDOMDocument();
    doc->setAsync(false);
    doc->setResolveExternals(false);
    doc->setSchemas(nullptr);
    doc->setProperty(QStringLiteral("NewParser"), true);
    doc->setValidateOnParse(false);
    if (!CyMSXMLDOMDocumentLoader::Load_SYNCHRONOUS_(doc, BaseURL->getToStr(), InputStream))
        return nullptr;
    return ConvertXPathToXMLAddressWithTextForXMLDOMSchema(Expression, doc);
}

Ref<IyXMLAddress>
CyMSXPathExpert::ConvertXPathToXMLAddressWithTextForXMLDOMSchema(const QString &Expression,
                                                                 const Ref<IyXMLInputData> &XMLInputData) {
    return ConvertXPathToXMLAddressWithTextForXMLDOMSchema(Expression, XMLInputData->getFiletype()->getURL(),
                                                           XMLInputData->OpenRewindableInputStream());
}

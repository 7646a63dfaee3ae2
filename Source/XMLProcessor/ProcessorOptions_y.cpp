#include "XMLProcessor/ProcessorOptions_y.h"

#include "Collections/Hooks_y.h"
#include "Collections/ResourceStrings_y.h"

#include <mutex>

static const ResourceString SProcessorRepaired(
    "ProcessorOptions_y",
    "The preferences name the processor \"%s\" for %s, which is not available; \"%s\" is used instead.");
static const ResourceString
    SVersionRepaired("ProcessorOptions_y",
                     "The preferences name the XPath version \"%s\", which is not available; \"%s\" is used instead.");

namespace {

std::mutex ProviderLock;
TyPreferencesProvider Provider;

// One repair at a time, so that threads that read the same bad text warn once.
std::mutex RepairLock;

// The factory values, for a process without the settings store.
const char16_t FactoryPreferences[] = uR"(<preferences xmlns="http://tarnwick.example/settings/Preferences">
<xml_validation><xml_processor>MSXML</xml_processor><xml_schema_processor>MSXML</xml_schema_processor><schematron_processor>ISO Schematron</schematron_processor></xml_validation>
<xpath_evaluation><xpath_10_processor>MSXML</xpath_10_processor><xpath_20_processor>Saxon-HE</xpath_20_processor><xpath_31_processor>Saxon-HE</xpath_31_processor><version>XPath 1.0</version><prefix_default_namespace/></xpath_evaluation>
<xslt_transformation><xslt_10_processor>MSXML</xslt_10_processor><xslt_20_processor>Saxon-HE</xslt_20_processor><xslt_30_processor>Saxon-HE</xslt_30_processor></xslt_transformation>
</preferences>)";

Ref<IyDOMNode> FactoryGroup(const QString &XPath) {
    static const Ref<IyDOMDocument> document = [] {
        const Ref<IyDOMDocument> doc = CreateDOMDocument(true);
        doc->loadXML(QString::fromUtf16(FactoryPreferences));
        doc->setProperty(QStringLiteral("SelectionNamespaces"),
                         QStringLiteral("xmlns:TN='http://tarnwick.example/settings/Preferences'"));
        return doc;
    }();
    return document->selectSingleNode(XPath);
}

template <class I, class M>
Ref<I> ChooseFrom(const CyPreferencesGroup &Group, const QString &LocalName, bool Cut, const QString &Choice,
                  const Ref<M> &Manager, Ref<I> (M::*At)(int32_t)) {
    M *const manager = Manager.get();
    return (manager->*At)(Group.Choose(LocalName, Cut, Choice, manager->getCount(), [&](int32_t Index) {
        return (manager->*At)(Index)->getProcessorInfo()->getName();
    }));
}

} // namespace

void SetPreferencesProvider(TyPreferencesProvider Provider_) {
    const std::lock_guard lock(ProviderLock);
    Provider = std::move(Provider_);
}

// --- one group ----------------------------------------------------------------------------

Ref<IyDOMNode> CyPreferencesGroup::Group() const {
    TyPreferencesProvider provider;
    {
        const std::lock_guard lock(ProviderLock);
        provider = Provider;
    }
    return provider ? provider(_GroupXPath) : FactoryGroup(_GroupXPath);
}

Ref<IyDOMNode> CyPreferencesGroup::Child(const QString &LocalName) const {
    const Ref<IyDOMNode> group = Group();
    const uint64_t stamp = DOMDocumentStamp(group->getOwnerDocument());
    if (stamp != 0) {
        const std::lock_guard lock(_FoundLock);
        if (const auto found = _Found.constFind(LocalName); found != _Found.constEnd() && found->Stamp == stamp)
            return found->Node;
    }
    Ref<IyDOMNode> child = group->selectSingleNode(QStringLiteral("TN:") + LocalName);
    if (stamp != 0) {
        const std::lock_guard lock(_FoundLock);
        _Found.insert(LocalName, {stamp, child});
    }
    return child;
}

QString CyPreferencesGroup::Read(const QString &LocalName) const {
    const Ref<IyDOMNode> child = Child(LocalName);
    return child ? child->getText() : QString();
}

void CyPreferencesGroup::Write(const QString &LocalName, const QString &Value) const {
    const Ref<IyDOMNode> group = Group();
    Ref<IyDOMNode> child = group->selectSingleNode(QStringLiteral("TN:") + LocalName);
    if (!child)
        child = group->appendChild(
            group->getOwnerDocument()->createNode(TyDOMNodeType::ntElement, LocalName, group->getNamespaceURI()));
    child->setText(Value);
}

QString CyPreferencesGroup::CutAtFullStop(const QString &Text) {
    const qsizetype stop = Text.indexOf(u'.');
    return stop < 0 ? Text : Text.left(stop);
}

int32_t CyPreferencesGroup::Choose(const QString &LocalName, bool Cut, const QString &Choice, int32_t Count,
                                   const std::function<QString(int32_t)> &NameAt) const {
    const auto find = [&](const QString &Stored) {
        const QString name = Cut ? CutAtFullStop(Stored) : Stored;
        for (int32_t i = 0; i < Count; ++i)
            if (NameAt(i) == name)
                return i;
        return -1;
    };
    if (const int32_t index = find(Read(LocalName)); index >= 0)
        return index;
    const std::lock_guard lock(RepairLock);
    const QString stored = Read(LocalName);
    if (const int32_t index = find(stored); index >= 0)
        return index; // another thread repaired it meanwhile
    if (Count == 0)
        throw CyShouldNeverHappenException();
    const QString name = NameAt(0);
    Write(LocalName, name);
    ShowMessageFormat(SProcessorRepaired.get(), {stored, Choice, name}, TyMessageKind::mkWarning);
    return 0;
}

QString CyPreferencesGroup::ChooseText(const QString &LocalName, const QStringList &Allowed) const {
    const QString text = Read(LocalName);
    if (Allowed.contains(text))
        return text;
    const std::lock_guard lock(RepairLock);
    const QString stored = Read(LocalName);
    if (Allowed.contains(stored))
        return stored;
    const QString fallback = Allowed.last();
    Write(LocalName, fallback);
    ShowMessageFormat(SVersionRepaired.get(), {stored, fallback}, TyMessageKind::mkWarning);
    return fallback;
}

// --- the three options --------------------------------------------------------------------

CyXMLValidationOptions::CyXMLValidationOptions()
    : _XMLDOMNode(New<CyPreferencesGroup>(QStringLiteral("/TN:preferences/TN:xml_validation"))) {}

QString CyXMLValidationOptions::getSchematronProcessorName() {
    return _XMLDOMNode->Read(QStringLiteral("schematron_processor"));
}
void CyXMLValidationOptions::setSchematronProcessorName(const QString &SchematronProcessorName) {
    _XMLDOMNode->Write(QStringLiteral("schematron_processor"), SchematronProcessorName);
}
QString CyXMLValidationOptions::getXMLProcessorName() { return _XMLDOMNode->Read(QStringLiteral("xml_processor")); }
void CyXMLValidationOptions::setXMLProcessorName(const QString &XMLProcessorName) {
    _XMLDOMNode->Write(QStringLiteral("xml_processor"), XMLProcessorName);
}
QString CyXMLValidationOptions::getXMLSchemaProcessorName() {
    return _XMLDOMNode->Read(QStringLiteral("xml_schema_processor"));
}
void CyXMLValidationOptions::setXMLSchemaProcessorName(const QString &XMLSchemaProcessorName) {
    _XMLDOMNode->Write(QStringLiteral("xml_schema_processor"), XMLSchemaProcessorName);
}
Ref<IySchematronProcessor> CyXMLValidationOptions::getSchematronProcessor() {
    return ChooseFrom(*_XMLDOMNode, QStringLiteral("schematron_processor"), false, QStringLiteral("Schematron"),
                      SchematronProcessorManager(), &IySchematronProcessorManager::getSchematronProcessors);
}
Ref<IyXMLProcessor> CyXMLValidationOptions::getXMLProcessor() {
    return ChooseFrom(*_XMLDOMNode, QStringLiteral("xml_processor"), false, QStringLiteral("XML"),
                      XMLProcessorManager(), &IyXMLProcessorManager::getXMLProcessors);
}
Ref<IyXMLProcessor> CyXMLValidationOptions::getXMLSchemaProcessor() {
    return ChooseFrom(*_XMLDOMNode, QStringLiteral("xml_schema_processor"), false, QStringLiteral("XML Schema"),
                      XMLSchemaProcessorManager(), &IyXMLProcessorManager::getXMLProcessors);
}

CyXPathEvaluationOptions::CyXPathEvaluationOptions()
    : _XMLDOMNode(New<CyPreferencesGroup>(QStringLiteral("/TN:preferences/TN:xpath_evaluation"))) {}

QString CyXPathEvaluationOptions::getXPath10ProcessorName() {
    return CyPreferencesGroup::CutAtFullStop(_XMLDOMNode->Read(QStringLiteral("xpath_10_processor")));
}
void CyXPathEvaluationOptions::setXPath10ProcessorName(const QString &XPath10ProcessorName) {
    _XMLDOMNode->Write(QStringLiteral("xpath_10_processor"), XPath10ProcessorName);
}
QString CyXPathEvaluationOptions::getXPath20ProcessorName() {
    return CyPreferencesGroup::CutAtFullStop(_XMLDOMNode->Read(QStringLiteral("xpath_20_processor")));
}
void CyXPathEvaluationOptions::setXPath20ProcessorName(const QString &XPath20ProcessorName) {
    _XMLDOMNode->Write(QStringLiteral("xpath_20_processor"), XPath20ProcessorName);
}
QString CyXPathEvaluationOptions::getXPath31ProcessorName() {
    return CyPreferencesGroup::CutAtFullStop(_XMLDOMNode->Read(QStringLiteral("xpath_31_processor")));
}
void CyXPathEvaluationOptions::setXPath31ProcessorName(const QString &XPath31ProcessorName) {
    _XMLDOMNode->Write(QStringLiteral("xpath_31_processor"), XPath31ProcessorName);
}
QString CyXPathEvaluationOptions::getVersion() { return _XMLDOMNode->Read(QStringLiteral("version")); }
void CyXPathEvaluationOptions::setVersion(const QString &Version) {
    _XMLDOMNode->Write(QStringLiteral("version"), Version);
}
QString CyXPathEvaluationOptions::getPrefixDefaultNamespace() {
    return _XMLDOMNode->Read(QStringLiteral("prefix_default_namespace"));
}
void CyXPathEvaluationOptions::setPrefixDefaultNamespace(const QString &PrefixDefaultNamespace) {
    _XMLDOMNode->Write(QStringLiteral("prefix_default_namespace"), PrefixDefaultNamespace);
}
QString CyXPathEvaluationOptions::getVersionRepaired() {
    return _XMLDOMNode->ChooseText(QStringLiteral("version"), {QStringLiteral("XPath 1.0"), QStringLiteral("XPath 2.0"),
                                                               QStringLiteral("XPath 3.1")});
}
Ref<IyXPathProcessor> CyXPathEvaluationOptions::getXPathProcessor() {
    const QString version = getVersionRepaired();
    if (version == u"XPath 1.0")
        return ChooseFrom(*_XMLDOMNode, QStringLiteral("xpath_10_processor"), true, version, XPath10ProcessorManager(),
                          &IyXPathProcessorManager::getXPathProcessors);
    if (version == u"XPath 2.0")
        return ChooseFrom(*_XMLDOMNode, QStringLiteral("xpath_20_processor"), true, version, XPath20ProcessorManager(),
                          &IyXPathProcessorManager::getXPathProcessors);
    return ChooseFrom(*_XMLDOMNode, QStringLiteral("xpath_31_processor"), true, version, XPath31ProcessorManager(),
                      &IyXPathProcessorManager::getXPathProcessors);
}

CyXSLTTransformationOptions::CyXSLTTransformationOptions()
    : _XMLDOMNode(New<CyPreferencesGroup>(QStringLiteral("/TN:preferences/TN:xslt_transformation"))) {}

QString CyXSLTTransformationOptions::getXSLT10ProcessorName() {
    return CyPreferencesGroup::CutAtFullStop(_XMLDOMNode->Read(QStringLiteral("xslt_10_processor")));
}
void CyXSLTTransformationOptions::setXSLT10ProcessorName(const QString &XSLT10ProcessorName) {
    _XMLDOMNode->Write(QStringLiteral("xslt_10_processor"), XSLT10ProcessorName);
}
QString CyXSLTTransformationOptions::getXSLT20ProcessorName() {
    return CyPreferencesGroup::CutAtFullStop(_XMLDOMNode->Read(QStringLiteral("xslt_20_processor")));
}
void CyXSLTTransformationOptions::setXSLT20ProcessorName(const QString &XSLT20ProcessorName) {
    _XMLDOMNode->Write(QStringLiteral("xslt_20_processor"), XSLT20ProcessorName);
}
QString CyXSLTTransformationOptions::getXSLT30ProcessorName() {
    return CyPreferencesGroup::CutAtFullStop(_XMLDOMNode->Read(QStringLiteral("xslt_30_processor")));
}
void CyXSLTTransformationOptions::setXSLT30ProcessorName(const QString &XSLT30ProcessorName) {
    _XMLDOMNode->Write(QStringLiteral("xslt_30_processor"), XSLT30ProcessorName);
}
Ref<IyXSLTProcessor> CyXSLTTransformationOptions::getXSLT10Processor() {
    return ChooseFrom(*_XMLDOMNode, QStringLiteral("xslt_10_processor"), true, QStringLiteral("XSLT 1.0"),
                      XSLT10ProcessorManager(), &IyXSLTProcessorManager::getXSLTProcessors);
}
Ref<IyXSLTProcessor> CyXSLTTransformationOptions::getXSLT20Processor() {
    return ChooseFrom(*_XMLDOMNode, QStringLiteral("xslt_20_processor"), true, QStringLiteral("XSLT 2.0"),
                      XSLT20ProcessorManager(), &IyXSLTProcessorManager::getXSLTProcessors);
}
Ref<IyXSLTProcessor> CyXSLTTransformationOptions::getXSLT30Processor() {
    return ChooseFrom(*_XMLDOMNode, QStringLiteral("xslt_30_processor"), true, QStringLiteral("XSLT 3.0"),
                      XSLT30ProcessorManager(), &IyXSLTProcessorManager::getXSLTProcessors);
}

// Made once even when first calls race; they hold no Java object.
Ref<IyXMLValidationOptions> XMLValidationOptions() {
    static const Ref<IyXMLValidationOptions> options = New<CyXMLValidationOptions>();
    return options;
}

Ref<IyXPathEvaluationOptions> XPathEvaluationOptions() {
    static const Ref<IyXPathEvaluationOptions> options = New<CyXPathEvaluationOptions>();
    return options;
}

Ref<IyXSLTTransformationOptions> XSLTTransformationOptions() {
    static const Ref<IyXSLTTransformationOptions> options = New<CyXSLTTransformationOptions>();
    return options;
}

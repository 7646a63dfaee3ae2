#include "XMLProcessor/XSLTExpertInFile_y.h"

#include "XML/Redirector_y.h"
#include "XML/XMLFootprint_y.h"
#include "XMLProcessor/JavaXPathProcessor_y.h"

#include <array>
#include <atomic>
#include <initializer_list>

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

} // namespace

const TyXSLTExpertInFile &XSLTExpertInFileOf(TyXSLTExpertInFileKind Kind) { return Descriptions()[size_t(Kind)]; }

int64_t CyXSLTExpertInFile::getQueryCount() { return QueryCount().load(); }

QString XSLTDeclarationAnnotation(const Ref<IyDOMNode> &Node) {
    const QString local = Node->getBaseName();
    if (local == u"param") {
        const Ref<IyDOMNode> parent = Node->getParentNode();
        return yString::FirstCharToUpper(parent ? parent->getBaseName() : QString()) +
               QStringLiteral(" parameter reference.");
    }
    if (local == u"variable")
        return QStringLiteral("Variable reference.");
    return QString();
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

void CyXSLTExpertInFile::CollectCached(TyXSLTExpertInFileKind Kind, const Ref<IyURL> &URL,
                                       const Ref<IyXSLTElementDictionary> &E) {
    TyCache cache{};
    if (!CacheOf(Kind, cache)) {
        Collect(XSLTExpertInFileOf(Kind), URL, E);
        return;
    }
    std::lock_guard lock(_CriticalSection);
    Ref<IyFiletype> filetype;
    try {
        filetype = Redirector()->OpenAsFiletype(URL);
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
        Collect(XSLTExpertInFileOf(Kind), URL, found);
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

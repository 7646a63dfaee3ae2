#include "XMLProcessor/XSLTExpert_y.h"

#include "XML/ClarkName_y.h"
#include "XML/Redirector_y.h"
#include "XMLProcessor/JavaXPathProcessor_y.h"
#include "XMLProcessor/Queen_y.h"
#include "XMLProcessor/XSLTExpertInFile_y.h"
#include "XMLProcessor/XSLTStylesheetCollector_y.h"

namespace {

Ref<IyXSLTElementDictionary> NewDictionary() { return New<CyFastObjectDictionary<IyXSLTElement>>(); }

// The walk of the tree from URL with one name listener.
void Walk(const Ref<IyURL> &URL, const Ref<IyXSLTStylesheetCollectorListener> &Listener) {
    New<CyXSLTStylesheetCollector>(Listener)->Collect(URL);
}

// The root of the tree to walk for the stylesheet at URL: its queen's
// stylesheet, or URL itself.
Ref<IyURL> QueenRoot(const Ref<IyURL> &URL, Ref<IyXSLTScenario> &Scenario) {
    // No stylesheet (a text that is no file): no queen, and an empty walk.
    Scenario = URL ? GetQueenXSLTScenario(URL) : nullptr;
    return Scenario ? Ref<IyURL>(New<CyURL>(Scenario->getXSLTURL())) : URL;
}

// Within the element at the caret and each ancestor below the top-level
// declarations: the parameters and variables among the preceding siblings.
const char cScopeQuery[] = "ancestor-or-self::*[parent::*/parent::*]/preceding-sibling::xsl:param|"
                           "ancestor-or-self::*[parent::*/parent::*]/preceding-sibling::xsl:variable";

} // namespace

// ---------------------------------------------------------------------------

void CyXSLTExpertInFiles::CollectAccumulatorClarkNames(const Ref<IyURL> &URL, const Ref<IyXSLTElementDictionary> &E) {
    Walk(URL, New<CyXSLTStylesheetCollectorAccumulatorClarkNamesListener>(E));
}

void CyXSLTExpertInFiles::CollectAttributeSetClarkNames(const Ref<IyURL> &URL, const Ref<IyXSLTElementDictionary> &E) {
    Walk(URL, New<CyXSLTStylesheetCollectorAttributeSetClarkNamesListener>(E));
}

void CyXSLTExpertInFiles::CollectCharacterMapClarkNames(const Ref<IyURL> &URL, const Ref<IyXSLTElementDictionary> &E) {
    Walk(URL, New<CyXSLTStylesheetCollectorCharacterMapClarkNamesListener>(E));
}

void CyXSLTExpertInFiles::CollectFunctionClarkNames(const Ref<IyURL> &URL, const Ref<IyXSLTElementDictionary> &E,
                                                    bool MustBeStatic) {
    Walk(URL, New<CyXSLTStylesheetCollectorFunctionClarkNamesListener>(E, MustBeStatic));
}

void CyXSLTExpertInFiles::CollectOutputClarkNames(const Ref<IyURL> &URL, const Ref<IyXSLTElementDictionary> &E) {
    Walk(URL, New<CyXSLTStylesheetCollectorOutputClarkNamesListener>(E));
}

void CyXSLTExpertInFiles::CollectParameterClarkNames(const Ref<IyURL> &URL, const Ref<IyXSLTElementDictionary> &E) {
    Walk(URL, New<CyXSLTStylesheetCollectorParameterClarkNamesListener>(E));
}

void CyXSLTExpertInFiles::CollectTemplateClarkModes(const Ref<IyURL> &URL, const Ref<IyXSLTElementDictionary> &E) {
    Walk(URL, New<CyXSLTStylesheetCollectorTemplateClarkModesListener>(E));
}

void CyXSLTExpertInFiles::CollectTemplateClarkNames(const Ref<IyURL> &URL, const Ref<IyXSLTElementDictionary> &E) {
    Walk(URL, New<CyXSLTStylesheetCollectorTemplateClarkNamesListener>(E));
}

void CyXSLTExpertInFiles::CollectVariableClarkNames(const Ref<IyURL> &URL, const Ref<IyXSLTElementDictionary> &E,
                                                    bool MustBeStatic) {
    Walk(URL, New<CyXSLTStylesheetCollectorVariableClarkNamesListener>(E, MustBeStatic));
}

// ---------------------------------------------------------------------------

QString CyXSLTExpertInFileInContext::AdjustXPath31(const QString &XPath31) {
    return yString::Replace(XPath31, QStringLiteral("xsl:"), QStringLiteral("Q{http://www.w3.org/1999/XSL/Transform}"),
                            true);
}

void CyXSLTExpertInFileInContext::CollectVariableClarkNames(const Ref<IyURL> &URL, int32_t Line, int32_t Linepos,
                                                            const Ref<IyXSLTElementDictionary> &XSLTElements,
                                                            bool MustBeStatic) {
    if (MustBeStatic || !URL)
        return;
    Ref<IyXOMInputTree> tree;
    try {
        tree = Redirector()->OpenAsXOMInputTreeElement(URL, Line, Linepos).as<IyXOMInputTree>();
    } catch (const std::exception &) {
        // No document or no element there: no locals.
        return;
    }
    if (!tree)
        return;
    const Ref<IyFiletype> filetype = tree->getFiletype();
    const Ref<IyXMLPrefixMappings> mappings = filetype->getAsXML()->getXMLPrefixMappings();
    Ref<IyXMLErr> err;
    // An evaluation error leaves the list empty; it is not read.
    const Ref<IXMLDOMXPathList> list = New<CySaxonHE12XPathProcessor>(QStringLiteral("3.1"))
                                           ->EvaluateFromXOMInputTree(AdjustXPath31(QString::fromLatin1(cScopeQuery)),
                                                                      tree, mappings, err);
    if (!list)
        return;
    // From the last to the first: the declaration nearest the caret wins.
    for (int32_t i = list->getLength() - 1; i >= 0; --i) {
        const Ref<IyDOMNode> node = list->getItem(i);
        const Ref<IyXSLTElement> record = New<CyXSLTElement>(QStringLiteral("name"), node, list->getXMLMoodyPint(i),
                                                             filetype->getURL(), mappings,
                                                             XSLTDeclarationAnnotation(node));
        if (!record->getName().isEmpty())
            XSLTElements->Insert(record);
    }
}

void CyXSLTExpertInFileInContext::CollectVariableMustBeStaticClarkNames(const Ref<IyURL> &, int32_t, int32_t,
                                                                        const Ref<IyXSLTElementDictionary> &) {}

// ---------------------------------------------------------------------------

#define TW_OVER_QUEEN(Operation, Listener)                                                                             \
    void CyXSLTExpert::Operation(const Ref<IyURL> &URL, int32_t, int32_t, const Ref<IyXSLTElementDictionary> &E) {     \
        Ref<IyXSLTScenario> scenario;                                                                                  \
        const Ref<IyXSLTElementDictionary> found = NewDictionary();                                                    \
        Walk(QueenRoot(URL, scenario), New<Listener>(found));                                                          \
        E->Insert(found);                                                                                              \
    }
TW_OVER_QUEEN(CollectAccumulatorClarkNames, CyXSLTStylesheetCollectorAccumulatorClarkNamesListener)
TW_OVER_QUEEN(CollectAttributeSetClarkNames, CyXSLTStylesheetCollectorAttributeSetClarkNamesListener)
TW_OVER_QUEEN(CollectCharacterMapClarkNames, CyXSLTStylesheetCollectorCharacterMapClarkNamesListener)
TW_OVER_QUEEN(CollectOutputClarkNames, CyXSLTStylesheetCollectorOutputClarkNamesListener)
TW_OVER_QUEEN(CollectTemplateClarkModes, CyXSLTStylesheetCollectorTemplateClarkModesListener)
TW_OVER_QUEEN(CollectTemplateClarkNames, CyXSLTStylesheetCollectorTemplateClarkNamesListener)
#undef TW_OVER_QUEEN

void CyXSLTExpert::CollectFunctionClarkNames(const Ref<IyURL> &URL, int32_t, int32_t,
                                             const Ref<IyXSLTElementDictionary> &E, bool MustBeStatic) {
    Ref<IyXSLTScenario> scenario;
    const Ref<IyXSLTElementDictionary> found = NewDictionary();
    New<CyXSLTExpertInFiles>()->CollectFunctionClarkNames(QueenRoot(URL, scenario), found, MustBeStatic);
    E->Insert(found);
}

void CyXSLTExpert::CollectVariableClarkNames(const Ref<IyURL> &URL, int32_t Line, int32_t Linepos,
                                             const Ref<IyXSLTElementDictionary> &E, bool MustBeStatic) {
    Ref<IyXSLTScenario> scenario;
    const Ref<IyURL> root = QueenRoot(URL, scenario);
    const Ref<IyXSLTParameters> parameters = scenario ? Ref<IyXSLTParameters>(
                                                            New<CyXSLTParameters>(scenario->getParameters()))
                                                      : Ref<IyXSLTParameters>(New<CyXSLTParameters>());
    const Ref<IyXSLTElementDictionary> inContext = NewDictionary();
    New<CyXSLTExpertInFileInContext>()->CollectVariableClarkNames(URL, Line, Linepos, inContext, MustBeStatic);
    const Ref<IyXSLTElementDictionary> global = NewDictionary();
    New<CyXSLTExpertInFiles>()->CollectVariableClarkNames(root, global, MustBeStatic);
    const Ref<IyXSLTElementDictionary> fromScenario = NewDictionary();
    for (int32_t i = 0; i < parameters->getCount(); ++i)
        fromScenario->Insert(New<CyXSLTElementFixed>(
            TyArrayOfString{QStringLiteral("name"), QStringLiteral("select")},
            TyArrayOfString{parameters->getClarkNames(i), parameters->getValues(i)}, QString()));
    E->Insert(global);
    // A scenario value takes the place of the declared select, keeping the
    // declared type and annotation; an undeclared name comes as it is.
    for (int32_t i = 0; i < fromScenario->getCount(); ++i) {
        const Ref<IyXSLTElement> p = fromScenario->getItems(i);
        int32_t where;
        if (E->Find(p, where)) {
            const Ref<IyXSLTElement> r = E->getItems(where);
            const Ref<IyXSLTElement> merged = New<CyXSLTElementFixed>(
                TyArrayOfString{QStringLiteral("name"), QStringLiteral("as"), QStringLiteral("select")},
                TyArrayOfString{r->getValues(QStringLiteral("name")), r->getValues(QStringLiteral("as")),
                                p->getValueSelectOrShadowSelect()},
                r->getAnnotation());
            E->Remove(r);
            E->Insert(merged);
        } else {
            E->Insert(p);
        }
    }
    // A local in scope shadows a global and any scenario value of its name.
    for (int32_t i = 0; i < inContext->getCount(); ++i) {
        const Ref<IyXSLTElement> l = inContext->getItems(i);
        if (E->Find(l))
            E->Remove(l);
        E->Insert(l);
    }
}

void CyXSLTExpert::ConvertClarkNamesToQNames(const Ref<IyURL> &URL,
                                             const Ref<IyXSLTElementDictionary> &XSLTElementsWithClarkNames,
                                             const Ref<IyXSLTElementDictionary> &XSLTElementsWithQNames) {
    if (!URL)
        return;
    Ref<IyFiletype> filetype;
    try {
        filetype = Redirector()->OpenAsFiletype(URL);
    } catch (const std::exception &) {
        // An unreadable stylesheet spells no names.
        return;
    }
    if (!filetype || filetype->getID() != TyFiletypeID::idXML ||
        filetype->getIDNamespace() != TyFiletypeIDNamespace::idnXSLTStylesheet)
        return;
    const Ref<IyXMLPrefixMappings> mappings = filetype->getAsXML()->getXMLPrefixMappings();
    for (int32_t i = 0; i < XSLTElementsWithClarkNames->getCount(); ++i) {
        const Ref<IyXSLTElement> e = XSLTElementsWithClarkNames->getItems(i);
        const QString name = e->getName();
        const QString local = GetClarkNameLocalName(name);
        const QString ns = GetClarkNameNamespaceURI(name);
        QString qname = local;
        if (!ns.isEmpty()) {
            const QString prefix = mappings->getPrefixByNamespaceURI(ns);
            qname = prefix.isEmpty() ? QStringLiteral("Q{") + ns + u'}' + local : prefix + u':' + local;
        }
        XSLTElementsWithQNames->Insert(New<CyXSLTElementFixed>(
            e->getLine(), e->getLinepos(), e->getURL(),
            TyArrayOfString{QStringLiteral("name"), QStringLiteral("as"), QStringLiteral("select")},
            TyArrayOfString{qname, e->getValues(QStringLiteral("as")), e->getValueSelectOrShadowSelect()},
            e->getAnnotation()));
    }
}

#define TW_QNAMES(QOperation, ClarkOperation)                                                                          \
    void CyXSLTExpert::QOperation(const Ref<IyURL> &URL, int32_t Line, int32_t Linepos,                                \
                                  const Ref<IyXSLTElementDictionary> &E) {                                             \
        const Ref<IyXSLTElementDictionary> clark = NewDictionary();                                                    \
        ClarkOperation(URL, Line, Linepos, clark);                                                                     \
        ConvertClarkNamesToQNames(URL, clark, E);                                                                      \
    }
#define TW_QNAMES_STATIC(QOperation, ClarkOperation)                                                                   \
    void CyXSLTExpert::QOperation(const Ref<IyURL> &URL, int32_t Line, int32_t Linepos,                                \
                                  const Ref<IyXSLTElementDictionary> &E, bool MustBeStatic) {                          \
        const Ref<IyXSLTElementDictionary> clark = NewDictionary();                                                    \
        ClarkOperation(URL, Line, Linepos, clark, MustBeStatic);                                                       \
        ConvertClarkNamesToQNames(URL, clark, E);                                                                      \
    }
TW_QNAMES(CollectAccumulatorQNames, CollectAccumulatorClarkNames)
TW_QNAMES(CollectAttributeSetQNames, CollectAttributeSetClarkNames)
TW_QNAMES(CollectCharacterMapQNames, CollectCharacterMapClarkNames)
TW_QNAMES_STATIC(CollectFunctionQNames, CollectFunctionClarkNames)
TW_QNAMES(CollectOutputQNames, CollectOutputClarkNames)
TW_QNAMES(CollectTemplateQModes, CollectTemplateClarkModes)
TW_QNAMES(CollectTemplateQNames, CollectTemplateClarkNames)
TW_QNAMES_STATIC(CollectVariableQNames, CollectVariableClarkNames)
#undef TW_QNAMES
#undef TW_QNAMES_STATIC

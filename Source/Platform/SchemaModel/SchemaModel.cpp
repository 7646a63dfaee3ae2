// The schema object model over Xerces-C's XSModel. Xerces is used only to
// read schemas into its component model; every file comes from the DOM
// layer's opener, and Xerces' own URL access is switched off.
#include "Platform/SchemaModel/SchemaModel.h"

#include "IO/URLSyntax_y.h"
#include "Platform/MSXML/Fetch.h"
#include "Platform/MSXML/OleException.h"

#include <xercesc/framework/MemBufInputSource.hpp>
#include <xercesc/framework/psvi/XSAttributeDeclaration.hpp>
#include <xercesc/framework/psvi/XSAttributeUse.hpp>
#include <xercesc/framework/psvi/XSComplexTypeDefinition.hpp>
#include <xercesc/framework/psvi/XSElementDeclaration.hpp>
#include <xercesc/framework/psvi/XSModel.hpp>
#include <xercesc/framework/psvi/XSModelGroup.hpp>
#include <xercesc/framework/psvi/XSNamespaceItem.hpp>
#include <xercesc/framework/psvi/XSParticle.hpp>
#include <xercesc/framework/psvi/XSSimpleTypeDefinition.hpp>
#include <xercesc/framework/psvi/XSWildcard.hpp>
#include <xercesc/framework/XMLGrammarPoolImpl.hpp>
#include <xercesc/sax/ErrorHandler.hpp>
#include <xercesc/sax/SAXParseException.hpp>
#include <xercesc/parsers/XercesDOMParser.hpp>
#include <xercesc/util/PlatformUtils.hpp>
#include <xercesc/util/XMLEntityResolver.hpp>
#include <xercesc/util/XMLResourceIdentifier.hpp>
#include <xercesc/util/XMLUni.hpp>
#include <xercesc/validators/common/Grammar.hpp>

#include <deque>
#include <memory>
#include <mutex>

using namespace xercesc;

namespace {

// LoadSchemaSet calls this before it touches any other Xerces name, because Initialize sets up the
// global memory manager that the pool and the parser are built with. If Initialize throws, the
// flag stays unset, the exception reaches the caller and the next call tries again.
void InitializeXerces() {
    static std::once_flag once;
    // Xerces stays initialised until the process ends: objects of a schema
    // set may be released by static destructors of other units.
    std::call_once(once, [] { XMLPlatformUtils::Initialize(); });
}

// Copies the text, so the result outlives the Xerces object it came from. A null pointer gives a
// null QString, which Qt compares as equal to an empty one; the name comparisons below rely on
// that for components without a namespace.
QString Str(const XMLCh *Text) { return Text ? QString::fromUtf16(Text) : QString(); }

// The Xerces objects behind one set: the grammar pool owns the model.
struct TySchemaSetData {
    // Each wrapper keeps a shared reference to this struct beside its raw Xerces pointer. The
    // pool, and with it every declaration and type, therefore lives until the last wrapper is
    // released, even when the set itself has gone.
    std::unique_ptr<XMLGrammarPool> Pool;
    // Belongs to Pool and is not deleted here. It stays null until LoadSchemaSet has read all the
    // schemas.
    XSModel *Model = nullptr;
};
using TyData = std::shared_ptr<TySchemaSetData>;

// The unbounded flag is asked first, since a number alone cannot express it: a maximum of 5 gives
// 5, an unbounded particle gives -1.
int32_t MaxOf(XSParticle *P) { return P->getMaxOccursUnbounded() ? -1 : int32_t(P->getMaxOccurs()); }

// Declared ahead because the wrappers and these two functions call each other: a group wraps its
// particles, and an element wraps its type.
Ref<IySchemaParticle> WrapParticle(const TyData &Data, XSParticle *Particle);
Ref<IySchemaType> WrapType(const TyData &Data, XSTypeDefinition *Type);

// Holds the repetition bounds as plain numbers, because they belong to the place where a term is
// used and not to the term. One global element may be referenced with 0 to 1 in one group and 1 to
// unbounded in another.
class CySchemaParticleBase : public CyObject, public virtual IySchemaParticle {
public:
    CySchemaParticleBase(TyData Data, int32_t Min, int32_t Max) : _Data(std::move(Data)), _Min(Min), _Max(Max) {}
    int32_t getMinOccurs() override { return _Min; }
    int32_t getMaxOccurs() override { return _Max; }

protected:
    TyData _Data;

private:
    int32_t _Min;
    int32_t _Max;
};

class CySchemaElementItem : public CySchemaParticleBase, public virtual IySchemaElement {
public:
    CySchemaElementItem(TyData Data, XSElementDeclaration *Declaration, int32_t Min, int32_t Max)
        : CySchemaParticleBase(std::move(Data), Min, Max), _Declaration(Declaration) {}
    TySchemaItemType getItemType() override { return TySchemaItemType::itElement; }
    QString getName() override { return Str(_Declaration->getName()); }
    QString getNamespaceURI() override { return Str(_Declaration->getNamespace()); }
    // The type is wrapped on demand, as a new object at each call. A schema whose types contain
    // themselves is thus walked only as far as the caller goes; two results for one type are
    // different objects.
    Ref<IySchemaType> getType() override { return WrapType(_Data, _Declaration->getTypeDefinition()); }
    // An element reached through a reference inside a content model is still global, because the
    // particle's term is then the global declaration itself.
    bool getIsGlobal() override { return _Declaration->getScope() == XSConstants::SCOPE_GLOBAL; }
    XSElementDeclaration *getDeclaration() const { return _Declaration; }

private:
    XSElementDeclaration *_Declaration;
};

// Keeps no pointer to the Xerces wildcard: callers learn its position and bounds, but not which
// namespaces it admits.
class CySchemaWildcardItem : public CySchemaParticleBase {
public:
    using CySchemaParticleBase::CySchemaParticleBase;
    TySchemaItemType getItemType() override { return TySchemaItemType::itAny; }
    QString getName() override { return QString(); }
    QString getNamespaceURI() override { return QString(); }
};

class CySchemaModelGroupItem : public CySchemaParticleBase, public virtual IySchemaModelGroup {
public:
    CySchemaModelGroupItem(TyData Data, XSModelGroup *Group, int32_t Min, int32_t Max)
        : CySchemaParticleBase(std::move(Data), Min, Max), _Group(Group) {}
    TySchemaItemType getItemType() override {
        switch (_Group->getCompositor()) {
        case XSModelGroup::COMPOSITOR_ALL:
            return TySchemaItemType::itAll;
        case XSModelGroup::COMPOSITOR_CHOICE:
            return TySchemaItemType::itChoice;
        default:
            return TySchemaItemType::itSequence;
        }
    }
    QString getName() override { return QString(); }
    QString getNamespaceURI() override { return QString(); }
    // Wraps the direct children only; a nested group appears as one item with its own
    // getParticles. A particle for which WrapParticle returns null is left out, so the result can
    // be shorter than the Xerces list.
    std::vector<Ref<IySchemaParticle>> getParticles() override {
        std::vector<Ref<IySchemaParticle>> result;
        if (XSParticleList *list = _Group->getParticles())
            for (XMLSize_t i = 0; i < list->size(); ++i)
                if (Ref<IySchemaParticle> p = WrapParticle(_Data, list->elementAt(i)))
                    result.push_back(p);
        return result;
    }

private:
    XSModelGroup *_Group;
};

class CySchemaSimpleTypeItem : public CyObject, public virtual IySchemaSimpleType {
public:
    CySchemaSimpleTypeItem(TyData Data, XSSimpleTypeDefinition *Type) : _Data(std::move(Data)), _Type(Type) {}
    TySchemaItemType getItemType() override { return TySchemaItemType::itSimpleType; }
    QString getName() override { return Str(_Type->getName()); }
    QString getNamespaceURI() override { return Str(_Type->getNamespace()); }
    QStringList getEnumeration() override {
        QStringList result;
        // The list pointer is null when the type has no enumeration facet, and the caller then
        // gets an empty list.
        if (StringList *values = _Type->getLexicalEnumeration())
            for (XMLSize_t i = 0; i < values->size(); ++i)
                result.append(Str(values->elementAt(i)));
        return result;
    }
    Ref<IySchemaType> getBaseType() override { return Base(_Type); }
    // The default branch also takes in a type with no variety at all, as xs:anySimpleType has, and
    // reports it as atomic.
    TySchemaVariety getVariety() override {
        switch (_Type->getVariety()) {
        case XSSimpleTypeDefinition::VARIETY_LIST:
            return TySchemaVariety::vtList;
        case XSSimpleTypeDefinition::VARIETY_UNION:
            return TySchemaVariety::vtUnion;
        default:
            return TySchemaVariety::vtAtomic;
        }
    }

private:
    // A missing base and a type that is its own base both give null, so a caller that follows
    // getBaseType upwards comes to an end.
    Ref<IySchemaType> Base(XSTypeDefinition *Type) {
        XSTypeDefinition *base = Type->getBaseType();
        return base && base != Type ? WrapType(_Data, base) : nullptr;
    }

    TyData _Data;
    XSSimpleTypeDefinition *_Type;
};

class CySchemaComplexTypeItem : public CyObject, public virtual IySchemaComplexType {
public:
    CySchemaComplexTypeItem(TyData Data, XSComplexTypeDefinition *Type) : _Data(std::move(Data)), _Type(Type) {}
    // Both the name and the namespace must match: a schema's own type called anyType in another
    // namespace stays an itComplexType.
    TySchemaItemType getItemType() override {
        // xs:anyType is its own kind, as the original platform counts it.
        if (getName() == u"anyType" && getNamespaceURI() == u"http://www.w3.org/2001/XMLSchema")
            return TySchemaItemType::itAnyType;
        return TySchemaItemType::itComplexType;
    }
    QString getName() override { return Str(_Type->getName()); }
    QString getNamespaceURI() override { return Str(_Type->getNamespace()); }
    QStringList getEnumeration() override { return {}; }
    Ref<IySchemaType> getBaseType() override {
        XSTypeDefinition *base = _Type->getBaseType();
        return base && base != _Type ? WrapType(_Data, base) : nullptr;  // anyType is its own base
    }
    // Each entry joins two Xerces objects: the declaration supplies the name and namespace, while
    // the use says whether this type requires the attribute.
    std::vector<TySchemaAttributeUse> getAttributes() override {
        std::vector<TySchemaAttributeUse> result;
        if (XSAttributeUseList *uses = _Type->getAttributeUses())
            for (XMLSize_t i = 0; i < uses->size(); ++i) {
                XSAttributeUse *use = uses->elementAt(i);
                XSAttributeDeclaration *a = use->getAttrDeclaration();
                TySchemaAttributeUse u;
                u.Name = Str(a->getName());
                u.NamespaceURI = Str(a->getNamespace());
                u.Required = use->getRequired();
                // A value fixed on the use comes first, then one fixed on the declaration. A
                // global attribute fixed to "1" and referenced without a constraint therefore
                // reports "1". A mere default value leaves FixedValue null.
                if (use->getConstraintType() == XSConstants::VALUE_CONSTRAINT_FIXED)
                    u.FixedValue = Str(use->getConstraintValue());
                else if (a->getConstraintType() == XSConstants::VALUE_CONSTRAINT_FIXED)
                    u.FixedValue = Str(a->getConstraintValue());
                result.push_back(u);
            }
        return result;
    }
    TySchemaContentType getContentType() override {
        switch (_Type->getContentType()) {
        case XSComplexTypeDefinition::CONTENTTYPE_EMPTY:
            return TySchemaContentType::ctEmpty;
        case XSComplexTypeDefinition::CONTENTTYPE_SIMPLE:
            return TySchemaContentType::ctTextOnly;
        case XSComplexTypeDefinition::CONTENTTYPE_MIXED:
            return TySchemaContentType::ctMixed;
        default:
            return TySchemaContentType::ctElementOnly;
        }
    }
    // Empty and simple content have no particle, hence the null test. The group's bounds come from
    // the particle around it, so an optional, repeatable outer group reports 0 and -1.
    Ref<IySchemaModelGroup> getContentModel() override {
        XSParticle *p = _Type->getParticle();
        if (!p || p->getTermType() != XSParticle::TERM_MODELGROUP)
            return nullptr;
        return New<CySchemaModelGroupItem>(_Data, p->getModelGroupTerm(), int32_t(p->getMinOccurs()), MaxOf(p));
    }
    XSComplexTypeDefinition *getDefinition() const { return _Type; }

private:
    TyData _Data;
    XSComplexTypeDefinition *_Type;
};

// The term type must be tested before a term is fetched, because each getter fits one kind only. A
// kind not listed gives null, which getParticles skips.
Ref<IySchemaParticle> WrapParticle(const TyData &Data, XSParticle *Particle) {
    const int32_t min = int32_t(Particle->getMinOccurs());
    switch (Particle->getTermType()) {
    case XSParticle::TERM_ELEMENT:
        return New<CySchemaElementItem>(Data, Particle->getElementTerm(), min, MaxOf(Particle));
    case XSParticle::TERM_MODELGROUP:
        return New<CySchemaModelGroupItem>(Data, Particle->getModelGroupTerm(), min, MaxOf(Particle));
    case XSParticle::TERM_WILDCARD:
        return New<CySchemaWildcardItem>(Data, min, MaxOf(Particle));
    default:
        return nullptr;
    }
}

// The category decides which static_cast is valid; nothing checks the cast itself, so the test has
// to stay in front of it. A null type gives null, which lets callers pass on a Xerces result
// unchecked.
Ref<IySchemaType> WrapType(const TyData &Data, XSTypeDefinition *Type) {
    if (!Type)
        return nullptr;
    if (Type->getTypeCategory() == XSTypeDefinition::COMPLEX_TYPE)
        return New<CySchemaComplexTypeItem>(Data, static_cast<XSComplexTypeDefinition *>(Type));
    return New<CySchemaSimpleTypeItem>(Data, static_cast<XSSimpleTypeDefinition *>(Type));
}

// The element particle of that name in a content model, searched through
// nested model groups in schema order.
XSElementDeclaration *FindInParticle(XSParticle *Particle, const QString &NamespaceURI, const QString &LocalName) {
    if (!Particle)
        return nullptr;
    // An element particle is a leaf here: its own type is not entered. The search thus stays
    // within one parent's content model and ends even when types refer to themselves.
    if (Particle->getTermType() == XSParticle::TERM_ELEMENT) {
        XSElementDeclaration *e = Particle->getElementTerm();
        if (Str(e->getName()) == LocalName && Str(e->getNamespace()) == NamespaceURI)
            return e;
        return nullptr;
    }
    // A wildcard matches nothing, so an element that is admitted only through xs:any has no
    // declaration in this search.
    if (Particle->getTermType() != XSParticle::TERM_MODELGROUP)
        return nullptr;
    // Depth first, and the first match wins. XSD requires elements of the same name in one content
    // model to have the same type, so a later match would lead to the same children.
    if (XSParticleList *list = Particle->getModelGroupTerm()->getParticles())
        for (XMLSize_t i = 0; i < list->size(); ++i)
            if (XSElementDeclaration *e = FindInParticle(list->elementAt(i), NamespaceURI, LocalName))
                return e;
    return nullptr;
}

class CySchemaSet : public CyObject, public virtual IySchemaSet {
public:
    explicit CySchemaSet(TyData Data) : _Data(std::move(Data)) {}

    std::vector<Ref<IySchemaElement>> getElements() override {
        std::vector<Ref<IySchemaElement>> result;
        // Global declarations stand outside any content model and have no particle to take bounds
        // from, so they are given 1 and 1.
        if (XSNamedMap<XSObject> *map = _Data->Model->getComponents(XSConstants::ELEMENT_DECLARATION))
            for (XMLSize_t i = 0; i < map->getLength(); ++i)
                result.push_back(
                    New<CySchemaElementItem>(_Data, static_cast<XSElementDeclaration *>(map->item(i)), 1, 1));
        return result;
    }

    Ref<IySchemaElement> getElement(const QString &NamespaceURI, const QString &LocalName) override {
        XSElementDeclaration *e = GlobalElement(NamespaceURI, LocalName);
        return e ? New<CySchemaElementItem>(_Data, e, 1, 1) : nullptr;
    }

    // Works in two passes: up from the node to its topmost element, then down again through the
    // content models. Names alone do not suffice, since a local element's declaration depends on
    // its parents.
    Ref<IySchemaElement> getDeclaration(const Ref<IyDOMNode> &Node) override {
        if (!Node || Node->getNodeType() != TyDOMNodeType::ntElement)
            return nullptr;
        std::vector<Ref<IyDOMNode>> path;
        // The document node is no element and ends the climb. For c inside b inside a, path holds
        // c, b, a, so path.back() is the root. It has at least one entry, because Node was checked
        // above.
        for (Ref<IyDOMNode> n = Node; n && n->getNodeType() == TyDOMNodeType::ntElement; n = n->getParentNode())
            path.push_back(n);
        XSElementDeclaration *e = GlobalElement(path.back()->getNamespaceURI(), path.back()->getBaseName());
        // Starts one past the root, which is already resolved. For the path c, b, a it looks up b
        // in the type of a, then c in the type of b. The test of e stops the walk at the first
        // name not found.
        for (auto it = path.rbegin() + 1; e && it != path.rend(); ++it) {
            XSTypeDefinition *type = e->getTypeDefinition();
            // A simple type has no child elements, so the path leaves the schema here. The test
            // also guards the cast to a complex type below.
            if (!type || type->getTypeCategory() != XSTypeDefinition::COMPLEX_TYPE)
                return nullptr;
            e = FindInParticle(static_cast<XSComplexTypeDefinition *>(type)->getParticle(),
                               (*it)->getNamespaceURI(), (*it)->getBaseName());
        }
        // The bounds are 1 and 1 for a local element too; those of its place in the parent are
        // found through the parent type's getContentModel.
        return e ? New<CySchemaElementItem>(_Data, e, 1, 1) : nullptr;
    }

    TyArrayOfString getNamespaces() override {
        TyArrayOfString result;
        if (StringList *list = _Data->Model->getNamespaces())
            for (XMLSize_t i = 0; i < list->size(); ++i) {
                const QString ns = Str(list->elementAt(i));
                // The model also lists the namespace of the built-in schema types, which is not
                // one of the loaded schemas' targets.
                if (ns != u"http://www.w3.org/2001/XMLSchema")
                    result.push_back(ns);
            }
        return result;
    }

private:
    XSElementDeclaration *GlobalElement(const QString &NamespaceURI, const QString &LocalName) {
        // Xerces takes the local name first and the namespace second, the reverse of this method's
        // own order. utf16() gives terminated text even for a null QString, and the pointers need
        // to last only for this call.
        return _Data->Model->getElementDeclaration(reinterpret_cast<const XMLCh *>(LocalName.utf16()),
                                                   reinterpret_cast<const XMLCh *>(NamespaceURI.utf16()));
    }

    TyData _Data;
};

// Exceptions from the opener or the stream pass through; resolveEntity and LoadSchemaSet each
// catch them and record them with the URL.
QByteArray ReadAll(const QString &URL) {
    const Ref<IyInputStream> input = GetMSXMLURLOpener()(URL, QString());
    QByteArray bytes;
    char buffer[65536];
    for (;;) {
        // A read may return less than the buffer holds, so only a count of zero or less ends the
        // loop. With full reads, 150000 bytes arrive as 65536, 65536 and 18928.
        const Int64 n = input->Read(buffer, sizeof buffer);
        if (n <= 0)
            break;
        bytes.append(buffer, qsizetype(n));
    }
    return bytes;
}

// Hands Xerces every referenced schema from the opener; the first failure is
// kept for the message.
class TySchemaResolver : public XMLEntityResolver {
public:
    InputSource *resolveEntity(XMLResourceIdentifier *Identifier) override {
        const QString system = Str(Identifier->getSystemId());
        const QString base = Str(Identifier->getBaseURI());
        // A reference without a location, such as an import that names only its namespace, gives
        // nothing to fetch and is not recorded as a failure.
        if (system.isEmpty())
            return nullptr;
        QString url = system;
        try {
            // A relative location counts from the schema that contains it, which need not be the
            // one the load began with. Combine stands inside the try so that its exceptions are
            // recorded as well.
            if (!base.isEmpty())
                url = CyURLSyntax::Combine(base, system);
            return Source(url, ReadAll(url));
        } catch (const std::exception &e) {
            // The exception is kept as text and does not travel through Xerces. Xerces just sees
            // no source; LoadSchemaSet finds the failure once loadGrammar is back.
            Fail(url, QString::fromUtf8(e.what()));
            return nullptr;
        }
    }

    // The bytes stay here while the load runs; the source only refers to them.
    InputSource *Source(const QString &URL, QByteArray Bytes) {
        // Both containers are deques because push_back leaves existing elements where they are.
        // Nested imports add buffers while outer schemas are still being read, and moving the
        // stored objects could leave those sources with stale pointers.
        _Buffers.push_back(std::move(Bytes));
        _Names.push_back(URL);
        const QByteArray &b = _Buffers.back();
        // The final false leaves the bytes in our ownership. The URL becomes the system id, which
        // serves as the base for references inside this schema and as the file name in error
        // messages. The source object itself passes to whoever receives it.
        return new MemBufInputSource(reinterpret_cast<const XMLByte *>(b.constData()), XMLSize_t(b.size()),
                                     reinterpret_cast<const XMLCh *>(_Names.back().utf16()), false);
    }

    // Later failures are dropped. Both texts go into one arg call, which fills the two places in a
    // single pass; with chained calls, a percent escape in the URL could be taken for a
    // placeholder.
    void Fail(const QString &URL, const QString &Reason) {
        if (_Failure.isEmpty())
            _Failure = QStringLiteral("Cannot load \"%1\": %2").arg(URL, Reason);
    }
    const QString &getFailure() const { return _Failure; }

private:
    std::deque<QByteArray> _Buffers;
    std::deque<QString> _Names;
    QString _Failure;
};

// Records errors and returns normally instead of throwing, so loadGrammar can come back without an
// exception although the schema is bad. The loader must therefore look at getFirst after each
// load.
class TySchemaErrors : public ErrorHandler {
public:
    void warning(const SAXParseException &) override {}
    void error(const SAXParseException &E) override { Keep(E); }
    void fatalError(const SAXParseException &E) override { Keep(E); }
    // A reset leaves the first error in place, since LoadSchemaSet reads it only after the load.
    void resetErrors() override {}
    const QString &getFirst() const { return _First; }

private:
    void Keep(const SAXParseException &E) {
        if (_First.isEmpty())
            _First = QStringLiteral("%1 (line %2): %3")
                         .arg(Str(E.getSystemId()))
                         .arg(qulonglong(E.getLineNumber()))
                         .arg(Str(E.getMessage()));
    }
    QString _First;
};

} // namespace

Ref<IySchemaSet> LoadSchemaSet(const std::vector<std::pair<QString, QString>> &NamespaceURLs) {
    InitializeXerces();
    auto data = std::make_shared<TySchemaSetData>();
    data->Pool = std::make_unique<XMLGrammarPoolImpl>(XMLPlatformUtils::fgMemoryManager);
    // The resolver and the error handler are declared outside the block because the parser keeps
    // plain pointers to them; it is destroyed at the end of the block, before they are.
    TySchemaResolver resolver;
    TySchemaErrors errors;
    QString failure;
    {
        // The parser is given our pool, so the grammars it caches there outlast it.
        std::unique_ptr<XercesDOMParser> reader(
            new XercesDOMParser(nullptr, XMLPlatformUtils::fgMemoryManager, data->Pool.get()));
        reader->setDoNamespaces(true);
        reader->setDoSchema(true);
        // Without this, a second import for a namespace already imported is ignored, and
        // declarations spread over several files would be missing.
        reader->setHandleMultipleImports(true);
        reader->cacheGrammarFromParse(true);
        reader->setLoadExternalDTD(false);
        // Makes a null from resolveEntity final. Otherwise Xerces would go on to open the location
        // by itself, past the opener.
        reader->setDisableDefaultEntityResolution(true);
        reader->setXMLEntityResolver(&resolver);
        reader->setErrorHandler(&errors);
        for (const auto &[ns, url] : NamespaceURLs) {
            // The namespace given by the caller is not compared with the schema; the schema's own
            // target namespace decides where its declarations belong.
            Q_UNUSED(ns);
            try {
                InputSource *source = resolver.Source(url, ReadAll(url));
                // loadGrammar only borrows the source, unlike those returned by resolveEntity,
                // which Xerces deletes itself.
                std::unique_ptr<InputSource> owned(source);
                // The final true stores the grammar in the pool, which is where getXSModel finds
                // it.
                reader->loadGrammar(*owned, Grammar::SchemaGrammarType, true);
            } catch (const XMLException &e) {
                // The Xerces exceptions do not derive from std::exception, so they need handlers
                // of their own.
                failure = QStringLiteral("%1: %2").arg(url, Str(e.getMessage()));
            } catch (const SAXParseException &e) {
                failure = QStringLiteral("%1: %2").arg(url, Str(e.getMessage()));
            } catch (const std::exception &e) {
                resolver.Fail(url, QString::fromUtf8(e.what()));
            }
            // Failures arrive by three ways: an exception, a fetch recorded by the resolver, or an
            // error kept by the handler. The first one ends the loop, so later schemas are not
            // read.
            if (!failure.isEmpty() || !resolver.getFailure().isEmpty() || !errors.getFirst().isEmpty())
                break;
        }
    }
    // A failed fetch is preferred to a schema error, because a missing import often causes errors
    // about unknown names, and the fetch is then the real reason.
    if (failure.isEmpty())
        failure = !resolver.getFailure().isEmpty() ? resolver.getFailure() : errors.getFirst();
    if (!failure.isEmpty())
        throw EOleException(cE_FAIL, failure);
    bool changed = false;
    // Taken once all schemas are in the pool, so that the model covers the whole set. The changed
    // flag is an output the call demands and is not used.
    data->Model = data->Pool->getXSModel(changed);
    if (!data->Model)
        throw EOleException(cE_FAIL, QStringLiteral("The schemas give no schema model."));
    // Nothing is added any more: readers on several threads see one model.
    data->Pool->lockPool();
    return New<CySchemaSet>(data);
}

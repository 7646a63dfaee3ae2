// The schema object model over Xerces-C's XSModel. Xerces is used only to
// read schemas into its component model; every file comes from the DOM
// layer's opener, and Xerces' own URL access is switched off.
#include "DOM/SchemaModel/SchemaModel_Xerces.h"

#include "DOM/MSXML/OleException.h"

#include <xercesc/dom/DOM.hpp>
#include <xercesc/framework/MemBufFormatTarget.hpp>
#include <xercesc/framework/MemBufInputSource.hpp>
#include <xercesc/framework/XMLGrammarPoolImpl.hpp>
#include <xercesc/framework/psvi/XSAnnotation.hpp>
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
#include <xercesc/parsers/XercesDOMParser.hpp>
#include <xercesc/sax/ErrorHandler.hpp>
#include <xercesc/sax/SAXParseException.hpp>
#include <xercesc/util/KVStringPair.hpp>
#include <xercesc/util/PlatformUtils.hpp>
#include <xercesc/util/RefHashTableOf.hpp>
#include <xercesc/util/SecurityManager.hpp>
#include <xercesc/util/XMLEntityResolver.hpp>
#include <xercesc/util/XMLResourceIdentifier.hpp>
#include <xercesc/util/XMLUni.hpp>
#include <xercesc/util/regx/RegularExpression.hpp>
#include <xercesc/validators/common/Grammar.hpp>
#include <xercesc/validators/datatype/DatatypeValidator.hpp>
#include <xercesc/validators/schema/SchemaSymbols.hpp>

#include <algorithm>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>

using namespace xercesc;

namespace {

// Set once by the entry point, before any load.
const TySchemaModelHost *gHost = nullptr;

// Called from the entry point and again from LoadDocuments; the flag makes the second call cost
// nothing. If Initialize throws, std::call_once leaves the flag unset, so the next call tries
// again.
void InitializeXerces() {
    static std::once_flag once;
    // Xerces stays initialised until the process ends: objects of a schema
    // set may be released by static destructors of other units.
    std::call_once(once, [] { XMLPlatformUtils::Initialize(); });
}

// Copies up to the terminating zero, so the result may outlive the Xerces object it came from.
// Null gives a null text, which callers use for "absent".
QString Str(const XMLCh *Text) { return Text ? QString::fromUtf16(Text) : QString(); }

// The Xerces objects behind one set: the grammar pool owns the model.
// Patterns too costly for Xerces were handed to it as stand-ins; their
// own texts are kept here, by the stand-in's number.
struct TySchemaSetData {
    // The wrappers below keep raw pointers to components of this pool, together with a shared
    // pointer to this struct. The pool is freed when the last of them goes, so an item stays
    // usable after the set it came from is released.
    std::unique_ptr<XMLGrammarPool> Pool;
    // Borrowed from Pool, not to be deleted. It is null until LoadDocuments has read all its
    // documents and asks the pool for the model.
    XSModel *Model = nullptr;
    // Append only: an entry's index is written into the schema text handed to Xerces, and
    // RestoredPattern reads it back. Removing or reordering entries would give types the wrong
    // patterns. Patterns that XercesReadsPattern turned down are kept here as well.
    std::vector<QString> CostlyPatterns;
};
using TyData = std::shared_ptr<TySchemaSetData>;

// Xerces compiles a pattern into one instruction per repeated atom, so
// x{2147483647} takes every byte of memory while the schema loads. A pattern
// that would cost more than this is handed to Xerces as a stand-in that
// matches everything and names the kept text by its number between two
// private-use characters.
constexpr double cMaxPatternCost = 100000;
constexpr char16_t cStandInOpen = u'\uE000', cStandInClose = u'\uE001';

QString StandInPattern(size_t Index) {
    return QStringLiteral("(.*|") + QChar(cStandInOpen) + QString::number(Index) + QChar(cStandInClose) + u')';
}

// About what Xerces makes of a pattern: each quantity repeats its atom's
// cost by its larger count; branches and pieces add up.
double PatternCost(const QString &P, qsizetype &I, int32_t Depth) {
    double total = 0, branch = 0;
    const qsizetype n = P.size();
    // A ")" is left unread. The caller steps over it, be it the group branch below or the loop in
    // IsCostlyPattern.
    while (I < n && P[I] != u')') {
        const QChar c = P[I];
        // Alternatives add up instead of the dearest one counting, because the compiled form holds
        // them all.
        if (c == u'|') {
            total += branch;
            branch = 0;
            ++I;
            continue;
        }
        // A plain character, a class in brackets and an escape each count as one.
        double atom = 1;
        if (c == u'(') {
            ++I;
            // Past this nesting the group is charged the whole limit without being measured, which
            // bounds the depth of the recursion on the stack.
            atom = Depth > 256 ? cMaxPatternCost : PatternCost(P, I, Depth + 1);
            // Steps over the group's ")"; a group that is not closed has already reached the end
            // of the text.
            if (I < n)
                ++I;
        } else if (c == u'[') {
            // Skips a class as one atom. Nesting follows class subtraction: "[a-z-[aeiou]]" goes
            // 1, 2, 1, 0 and ends at the last bracket. Characters such as "{" or "*" inside a
            // class are thus not taken for quantities.
            for (int32_t nesting = 0; I < n;) {
                // Escapes are tested first, so that "\]" does not close the class. The jump by two
                // may pass the end when the text stops after a backslash, which is why later reads
                // test I < n again.
                if (P[I] == u'\\')
                    I += 2;
                else if (P[I] == u'[')
                    ++nesting, ++I;
                else if (P[I++] == u']' && --nesting == 0)
                    break;
            }
        } else if (c == u'\\') {
            I += 2;
            // The braces of a category or block belong to the escape. In "\p{Lu}{2}" the first
            // pair is skipped here and only {2} is read as a quantity.
            if (I < n && (P[I - 1] == u'p' || P[I - 1] == u'P') && P[I] == u'{')
                while (I < n && P[I++] != u'}') {
                }
        } else
            ++I;
        // "*", "+" and "?" leave the cost as it is; only counts in braces multiply it.
        double times = 1;
        if (I < n && (P[I] == u'*' || P[I] == u'+' || P[I] == u'?'))
            ++I;
        else if (I < n && P[I] == u'{') {
            // For {3,2147483647} the comma stores 4 in largest and restarts count, which ends at
            // 2147483647 and wins. For {5,} count ends at 0 and largest, 6, is used: five copies
            // and one more for the open end.
            double count = 0, largest = 0;
            for (++I; I < n && P[I] != u'}'; ++I) {
                // The cap keeps a very long row of digits finite, so the products further on stay
                // ordinary numbers.
                if (P[I].isDigit())
                    count = std::min(count * 10 + P[I].digitValue(), 1e15);
                else if (P[I] == u',') {
                    largest = std::max(largest, count + 1);
                    count = 0;
                }
            }
            if (I < n)
                ++I;
            // The 1.0 keeps {0} and empty braces from making an atom free of charge.
            times = std::max({largest, count, 1.0});
        }
        // Nested groups multiply their costs, so the sum is capped on each step. With atom at most
        // 1e30 and times about 1e15 the product stays far below the largest double.
        branch = std::min(branch + atom * times, 1e30);
    }
    return std::min(total + branch, 1e30);
}

bool IsCostlyPattern(const QString &Pattern) {
    qsizetype i = 0;
    double cost = 0;
    // A stray ")" ends a part; what follows it costs as well.
    while (i < Pattern.size()) {
        // PatternCost moves i to the next unmatched ")" or to the end. The step after it is what
        // gets past such a ")"; without it the loop would stay there for good.
        cost += PatternCost(Pattern, i, 0);
        ++i;
    }
    return cost > cMaxPatternCost;
}

// Whether the bytes may hold a costly pattern: a count of 100 or more, or
// counts whose product is past the limit. Most schemas have neither and are
// handed over as they are.
bool MayHoldCostlyPattern(const QByteArray &Bytes) {
    // A block name, which Xerces may lack.
    if (Bytes.contains("{Is") || Bytes.contains(QByteArray("{\0I\0s", 5)))
        return true;
    // Runs over the whole document, not one pattern, so counts from unrelated patterns multiply
    // too. Three patterns with {50} give 125000 and return true though each costs little. That
    // only leads to a parse; IsCostlyPattern then judges each pattern by itself.
    double product = 1;
    for (qsizetype i = 0; i + 1 < Bytes.size(); ++i) {
        // Works on raw bytes, before any decoding, so a brace anywhere in the document is looked
        // at, also in comments and annotations.
        if (Bytes[i] != '{')
            continue;
        qsizetype j = i + 1;
        // UTF-16 puts a zero byte between the characters.
        while (j < Bytes.size() && Bytes[j] == '\0')
            ++j;
        // Here {3,2147483647} leaves 3 in largest at the comma, and the larger of the two counts
        // is taken after the loop.
        double count = 0, largest = 0;
        bool digits = false;
        // Both counts of a range, {3,2147483647}.
        for (; j < Bytes.size() && (Bytes[j] == '\0' || Bytes[j] == ',' || (Bytes[j] >= '0' && Bytes[j] <= '9')); ++j)
            if (Bytes[j] == ',') {
                largest = std::max(largest, count);
                count = 0;
            } else if (Bytes[j] != '\0') {
                count = std::min(count * 10 + (Bytes[j] - '0'), 1e15);
                digits = true;
            }
        count = std::max(largest, count);
        // Braces without a number, as in \p{L}, are no quantity and must not touch the product.
        if (!digits)
            continue;
        if (count >= 100)
            return true;
        // A count of 0 is taken as 1; otherwise one {0} would make the product zero and hide the
        // counts that follow it.
        product *= std::max(count, 1.0);
        if (product > cMaxPatternCost)
            return true;
    }
    return false;
}

// A pattern Xerces cannot read (a block name it lacks, \p{IsFoo}) would
// refuse the whole schema; it gets a stand-in too, and the sample of that
// one value says why it cannot be made.
bool XercesReadsPattern(const QString &Pattern) {
    // This copy owns the text while the expression is compiled from it.
    const std::u16string text = Pattern.toStdU16String();
    try {
        // The constructor does the compiling and throws on a pattern it cannot read; the object
        // itself is not used. The option "X" selects the XML Schema dialect of regular
        // expressions.
        RegularExpression compiled(reinterpret_cast<const XMLCh *>(text.c_str()), u"X");
        return true;
    } catch (...) {
        return false;
    }
}

// Changes the tree in place: siblings in the loop, children by recursion, so patterns at any depth
// are met, those of anonymous types included. Changed is only ever set, never cleared, so the
// caller must start it as false.
void StandInForCostlyPatterns(DOMElement *Element, TySchemaSetData &Data, bool &Changed) {
    for (; Element; Element = Element->getNextElementSibling()) {
        if (Str(Element->getLocalName()) == u"pattern" &&
            Str(Element->getNamespaceURI()) == u"http://www.w3.org/2001/XMLSchema") {
            const QString value = Str(Element->getAttribute(u"value"));
            if (IsCostlyPattern(value) || !XercesReadsPattern(value)) {
                // The text goes in first, so its number is the new size less one: the first
                // pattern kept by a load gets 0. The numbers run on over all documents of the set,
                // which share one list.
                Data.CostlyPatterns.push_back(value);
                const QString standIn = StandInPattern(Data.CostlyPatterns.size() - 1);
                Element->setAttribute(u"value", reinterpret_cast<const XMLCh *>(standIn.utf16()));
                Changed = true;
            }
        }
        StandInForCostlyPatterns(Element->getFirstElementChild(), Data, Changed);
    }
}

// The schema document as Xerces may read it: the same bytes, or, when a
// pattern is too costly, the document written again with stand-ins. A
// document that does not parse is left for Xerces to report.
QByteArray WithoutCostlyPatterns(const QString &URL, QByteArray Bytes, TySchemaSetData &Data) {
    // The scan of the bytes spares most schemas a second parse.
    if (!MayHoldCostlyPattern(Bytes))
        return Bytes;
    // A parser for this look only: it has no grammar pool and shares nothing with the reader in
    // LoadDocuments, so nothing it meets gets into the set.
    XercesDOMParser parser;
    parser.setDoNamespaces(true);
    // With this and the next setting the parser opens no other file; it sees the bytes it is given
    // and nothing else.
    parser.setLoadExternalDTD(false);
    parser.setDisableDefaultEntityResolution(true);
    // Text from entities becomes ordinary nodes of the tree, so the walk over child elements also
    // reaches patterns that an entity brings in.
    parser.setCreateEntityReferenceNodes(false);
    parser.setValidationScheme(XercesDOMParser::Val_Never);
    // Only notes that something failed. The failure is not stored for the user here, because the
    // load proper reads the same bytes again and reports it with its place.
    struct TyQuiet : ErrorHandler {
        bool Failed = false;
        void warning(const SAXParseException &) override {}
        void error(const SAXParseException &) override { Failed = true; }
        void fatalError(const SAXParseException &) override { Failed = true; }
        void resetErrors() override {}
    } quiet;
    parser.setErrorHandler(&quiet);
    const std::u16string name = URL.toStdU16String();
    try {
        // The last argument leaves the buffer with Bytes, which must therefore stay alive and
        // unchanged until parse returns.
        MemBufInputSource source(reinterpret_cast<const XMLByte *>(Bytes.constData()), XMLSize_t(Bytes.size()),
                                 reinterpret_cast<const XMLCh *>(name.c_str()), false);
        parser.parse(source);
    } catch (...) {
        // Xerces reports the same document's fault when it loads it.
        return Bytes;
    }
    DOMDocument *document = parser.getDocument();
    // Even an error the parser can recover from rules out a rewrite: a tree read only in part
    // would lose pieces of the schema when written again.
    if (quiet.Failed || !document || !document->getDocumentElement())
        return Bytes;
    bool changed = false;
    StandInForCostlyPatterns(document->getDocumentElement(), Data, changed);
    // The bytes go on untouched when no pattern was replaced, so the lines and columns Xerces
    // reports are those of the file.
    if (!changed)
        return Bytes;
    // The implementation object belongs to the registry and is not released here; the serializer
    // and the output made from it are.
    auto *ls = static_cast<DOMImplementationLS *>(DOMImplementationRegistry::getDOMImplementation(u"LS"));
    // DOM objects made by a factory are given back with release(), not with delete, hence the
    // deleter.
    std::unique_ptr<DOMLSSerializer, void (*)(DOMLSSerializer *)> serializer(ls->createLSSerializer(),
                                                                             [](DOMLSSerializer *S) { S->release(); });
    std::unique_ptr<DOMLSOutput, void (*)(DOMLSOutput *)> output(ls->createLSOutput(),
                                                                 [](DOMLSOutput *O) { O->release(); });
    MemBufFormatTarget target;
    output->setByteStream(&target);
    // The rewritten document is UTF-8 whatever encoding the original had, and the serializer is
    // told so before it writes.
    output->setEncoding(u"UTF-8");
    if (!serializer->write(document, output.get()))
        return Bytes;
    // A deep copy, since the buffer belongs to target and goes with it on return.
    return QByteArray(reinterpret_cast<const char *>(target.getRawBuffer()), qsizetype(target.getLen()));
}

// Unbounded must be asked for separately; it becomes the -1 that the interface promises.
int32_t MaxOf(XSParticle *P) { return P->getMaxOccursUnbounded() ? -1 : int32_t(P->getMaxOccurs()); }

// Declared ahead because the wrappers and these functions need each other: an element leads to its
// type, a type to its content model, and that to elements again. Wrappers are made on demand, one
// step at a time, so recursive schemas do no harm.
Ref<IySchemaParticle> WrapParticle(const TyData &Data, XSParticle *Particle);
Ref<IySchemaType> WrapType(const TyData &Data, XSTypeDefinition *Type);
Ref<IySchemaElement> WrapElement(const TyData &Data, XSElementDeclaration *Declaration, int32_t Min, int32_t Max,
                                 bool IsReference);

// The address of the Xerces component. Wrappers are made anew on every question, so two of them
// stand for the same component when these numbers agree, not when the references do. The number
// means something only within one set and while that set is alive.
UInt64 IdentityOf(const void *Component) { return UInt64(reinterpret_cast<uintptr_t>(Component)); }

// Points into Text's own buffer, without a copy: the string must outlive the use of the pointer
// and not be changed meanwhile.
const XMLCh *X(const QString &Text) { return reinterpret_cast<const XMLCh *>(Text.utf16()); }

// Xerces keeps an annotation as text, so it is parsed once more by the program's own SAX reader,
// which sends the events to the handler. With no annotation or no handler it returns false before
// a reader is made.
bool ReplayAnnotation(XSAnnotation *Annotation, const Ref<IySAXContentHandler> &Handler) {
    if (!Annotation || !Handler)
        return false;
    const Ref<IySAXReader> reader = gHost->CreateSAXReader();
    reader->putContentHandler(Handler);
    reader->parseText(Str(Annotation->getAnnotationString()));
    return true;
}

// Takes a missing list and an empty one alike, as no annotation.
XSAnnotation *FirstOf(XSAnnotationList *List) { return List && List->size() ? List->elementAt(0) : nullptr; }

// Xerces has one value and a kind that says whether it is fixed or a default. Asking for the other
// kind gives an empty text, so at most one of the two getters has an answer.
QString ConstraintValue(XSConstants::VALUE_CONSTRAINT Type, const XMLCh *Value, XSConstants::VALUE_CONSTRAINT Wanted) {
    return Type == Wanted ? Str(Value) : QString();
}

// The bounds belong to the place in a content model, not to what stands there, so they are passed
// in and kept beside the component. One declaration may thus be shown with different bounds.
class CySchemaParticleBase : public CyObject, public virtual IySchemaParticle {
public:
    CySchemaParticleBase(TyData Data, int32_t Min, int32_t Max) : _Data(std::move(Data)), _Min(Min), _Max(Max) {}
    int32_t getMinOccurs() override { return _Min; }
    int32_t getMaxOccurs() override { return _Max; }

protected:
    // Keeps the pool alive for the raw pointers of the derived classes, and is handed on to each
    // wrapper they make.
    TyData _Data;

private:
    int32_t _Min;
    int32_t _Max;
};

class CySchemaElementItem : public CySchemaParticleBase, public virtual IySchemaElement {
public:
    CySchemaElementItem(TyData Data, XSElementDeclaration *Declaration, int32_t Min, int32_t Max, bool IsReference)
        : CySchemaParticleBase(std::move(Data), Min, Max), _Declaration(Declaration), _IsReference(IsReference) {}
    TySchemaItemType getItemType() override { return TySchemaItemType::itElement; }
    QString getName() override { return Str(_Declaration->getName()); }
    QString getNamespaceURI() override { return Str(_Declaration->getNamespace()); }
    // The number is the declaration's, so a ref particle and the global declaration it names
    // answer the same one.
    UInt64 getIdentity() override { return IdentityOf(_Declaration); }
    bool writeAnnotation(const Ref<IySAXContentHandler> &Handler) override {
        return ReplayAnnotation(_Declaration->getAnnotation(), Handler);
    }
    Ref<IySchemaType> getType() override { return WrapType(_Data, _Declaration->getTypeDefinition()); }
    // True for a ref particle as well, since it shows the global declaration itself;
    // getIsReference tells the two apart.
    bool getIsGlobal() override { return _Declaration->getScope() == XSConstants::SCOPE_GLOBAL; }
    bool getIsAbstract() override { return _Declaration->getAbstract(); }
    bool getIsReference() override { return _IsReference; }
    QString getFixedValue() override {
        return ConstraintValue(_Declaration->getConstraintType(), _Declaration->getConstraintValue(),
                               XSConstants::VALUE_CONSTRAINT_FIXED);
    }
    QString getDefaultValue() override {
        return ConstraintValue(_Declaration->getConstraintType(), _Declaration->getConstraintValue(),
                               XSConstants::VALUE_CONSTRAINT_DEFAULT);
    }
    Ref<IySchemaElement> getSubstitutionGroup() override {
        XSElementDeclaration *head = _Declaration->getSubstitutionGroupAffiliation();
        // The head is shown as a declaration by itself, hence bounds of 1 and no reference.
        return head ? WrapElement(_Data, head, 1, 1, false) : nullptr;
    }
    XSElementDeclaration *getDeclaration() const { return _Declaration; }

private:
    XSElementDeclaration *_Declaration;
    bool _IsReference;
};

class CySchemaWildcardItem : public CySchemaParticleBase, public virtual IySchemaAny {
public:
    CySchemaWildcardItem(TyData Data, XSWildcard *Wildcard, int32_t Min, int32_t Max)
        : CySchemaParticleBase(std::move(Data), Min, Max), _Wildcard(Wildcard) {}
    TySchemaItemType getItemType() override { return TySchemaItemType::itAny; }
    QString getName() override { return QString(); }
    QString getNamespaceURI() override { return QString(); }
    UInt64 getIdentity() override { return IdentityOf(_Wildcard); }
    bool writeAnnotation(const Ref<IySAXContentHandler> &Handler) override {
        return ReplayAnnotation(_Wildcard->getAnnotation(), Handler);
    }
    TyArrayOfString getNamespaces() override {
        switch (_Wildcard->getConstraintType()) {
        case XSWildcard::NSCONSTRAINT_ANY:
            return {QStringLiteral("##any")};
        case XSWildcard::NSCONSTRAINT_NOT:
            return {QStringLiteral("##other")};
        default:
            break;
        }
        // What is left is a plain list. An empty entry stands for no namespace: a list of "" and
        // "urn:a" gives "##local" and "urn:a".
        TyArrayOfString result;
        for (const QString &ns : List())
            result.push_back(ns.isEmpty() ? QStringLiteral("##local") : ns);
        return result;
    }
    // Only a "##other" wildcard keeps its schema's namespace: the one it
    // excludes. A list names its namespaces itself.
    QString getSchemaTargetNamespace() override {
        const QStringList list = List();
        return _Wildcard->getConstraintType() == XSWildcard::NSCONSTRAINT_NOT && !list.isEmpty() ? list.first()
                                                                                                 : QString();
    }

private:
    QStringList List() {
        QStringList result;
        if (StringList *list = _Wildcard->getNsConstraintList())
            for (XMLSize_t i = 0; i < list->size(); ++i)
                result.append(Str(list->elementAt(i)));
        return result;
    }
    XSWildcard *_Wildcard;
};

class CySchemaModelGroupItem : public CySchemaParticleBase, public virtual IySchemaModelGroup {
public:
    CySchemaModelGroupItem(TyData Data, XSModelGroup *Group, int32_t Min, int32_t Max)
        : CySchemaParticleBase(std::move(Data), Min, Max), _Group(Group) {}
    // The default covers the sequence, the one compositor left after all and choice.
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
    UInt64 getIdentity() override { return IdentityOf(_Group); }
    bool writeAnnotation(const Ref<IySAXContentHandler> &Handler) override {
        return ReplayAnnotation(_Group->getAnnotation(), Handler);
    }
    std::vector<Ref<IySchemaParticle>> getParticles() override {
        std::vector<Ref<IySchemaParticle>> result;
        // WrapParticle gives null for a particle with an empty term; those are dropped, so callers
        // need not test the entries and may see fewer of them than Xerces holds.
        if (XSParticleList *list = _Group->getParticles())
            for (XMLSize_t i = 0; i < list->size(); ++i)
                if (Ref<IySchemaParticle> p = WrapParticle(_Data, list->elementAt(i)))
                    result.push_back(p);
        return result;
    }

private:
    XSModelGroup *_Group;
};

// Xerces names anonymous types ("__AnonC0"); the model shows them nameless.
QString TypeName(XSTypeDefinition *Type) { return Type->getAnonymous() ? QString() : Str(Type->getName()); }

const XMLCh *cXSD = u"http://www.w3.org/2001/XMLSchema";

// Used to tell a list or union made directly from one restricted from another. A null type gives
// false.
bool IsAnySimpleType(XSTypeDefinition *Type) {
    return Type && Str(Type->getName()) == u"anySimpleType" && Str(Type->getNamespace()) == QStringView(cXSD);
}

// The facets and derivation of a simple type; a null type (a complex type
// without simple content) has none.
class TySimpleFacets {
public:
    // Holds a plain reference to the set's data and shares no ownership, so it is meant as a
    // short-lived helper: the type wrappers make one for each question and drop it.
    TySimpleFacets(XSSimpleTypeDefinition *Type, const TySchemaSetData &Data) : _Type(Type), _Data(Data) {}

    QString Facet(XSSimpleTypeDefinition::FACET Facet) const {
        return _Type ? Str(_Type->getLexicalFacetValue(Facet)) : QString();
    }
    // An absent facet is an empty text, which toInt refuses, giving -1; so does a value past the
    // 32-bit range, such as 2147483648. The "this->" is needed because the parameter hides the
    // method of the same name.
    int32_t Number(XSSimpleTypeDefinition::FACET Facet) const {
        const QString text = this->Facet(Facet);
        bool ok = false;
        const int32_t n = text.toInt(&ok);
        return ok ? n : -1;
    }
    // Xerces joins the patterns of one derivation step with "|", and its
    // lexical list cuts that text again at every "|", escaped or inside a
    // group, and keeps only the last step's. A step's own text is whole in
    // its validator's facets: each step gives one pattern, all of which
    // hold. The built-in types' own patterns are not the schema's.
    QStringList Patterns() const {
        QStringList result;
        // Walks from the type towards its bases, so the nearest step's pattern comes first. A step
        // without a pattern adds no entry.
        for (XSSimpleTypeDefinition *t = _Type; t && Str(t->getNamespace()) != QStringView(cXSD);) {
            if (DatatypeValidator *validator = t->getDatatypeValidator())
                if (RefHashTableOf<KVStringPair> *facets = validator->getFacets())
                    if (KVStringPair *pattern = facets->get(SchemaSymbols::fgELT_PATTERN))
                        result.append(RestoredPattern(Str(pattern->getValue())));
            XSTypeDefinition *base = t->getBaseType();
            // Stops where the chain ends: no base, a type that is its own base, or a base that is
            // not simple. The last test must come before the cast below.
            if (!base || base == t || base->getTypeCategory() != XSTypeDefinition::SIMPLE_TYPE)
                break;
            auto *next = static_cast<XSSimpleTypeDefinition *>(base);
            // A base of another variety, as when a list derives from anySimpleType, is not a
            // restriction step of the same kind, and its patterns do not apply.
            if (next->getVariety() != t->getVariety())
                break;
            t = next;
        }
        return result;
    }
    QStringList Enumeration() const {
        QStringList result;
        // The values are the texts written in the schema, not normalised numbers or dates.
        if (StringList *values = _Type ? _Type->getLexicalEnumeration() : nullptr)
            for (XMLSize_t i = 0; i < values->size(); ++i)
                result.append(Str(values->elementAt(i)));
        return result;
    }

private:
    QString RestoredPattern(QString Text) const;
    XSSimpleTypeDefinition *_Type;
    const TySchemaSetData &_Data;
};

// A stand-in back to the schema's own text; the step's text may join it
// with other patterns.
QString TySimpleFacets::RestoredPattern(QString Text) const {
    for (qsizetype at = Text.indexOf(QStringLiteral("(.*|") + QChar(cStandInOpen)); at >= 0;
         at = Text.indexOf(QStringLiteral("(.*|") + QChar(cStandInOpen), at + 1)) {
        const qsizetype close = Text.indexOf(QStringLiteral("%1)").arg(QChar(cStandInClose)), at);
        bool ok = false;
        const qsizetype index = close < 0 ? -1 : Text.mid(at + 5, close - at - 5).toLongLong(&ok);
        // Marks without a valid number between them are the schema's own text: they stay, and the
        // search goes on one character later.
        if (!ok || index < 0 || size_t(index) >= _Data.CostlyPatterns.size())
            continue;
        const QString &own = _Data.CostlyPatterns[size_t(index)];
        Text.replace(at, close + 2 - at, own);
        // Moves to the last character put in, and the loop's step goes just past it. The restored
        // text is therefore not searched again, whatever it holds.
        at += own.size() - 1;
    }
    return Text;
}

// What every type answers alike: its name, identity, annotation, base and
// facets.
template <class TxBase, class TyDefinition> class CySchemaTypeBase : public CyObject, public virtual TxBase {
public:
    // Type is borrowed from the pool that Data keeps alive, and must not be null: most methods use
    // it without a test. WrapType, which makes these objects, sorts out null first.
    CySchemaTypeBase(TyData Data, TyDefinition *Type) : _Data(std::move(Data)), _Type(Type) {}
    QString getName() override { return TypeName(_Type); }
    QString getNamespaceURI() override { return Str(_Type->getNamespace()); }
    UInt64 getIdentity() override { return IdentityOf(_Type); }
    bool writeAnnotation(const Ref<IySAXContentHandler> &Handler) override {
        return ReplayAnnotation(FirstOf(_Type->getAnnotations()), Handler);
    }
    Ref<IySchemaType> getBaseType() override {
        XSTypeDefinition *base = _Type->getBaseType();
        return base && base != _Type ? WrapType(_Data, base) : nullptr; // anyType is its own base
    }
    int32_t getLength() override { return Facets().Number(XSSimpleTypeDefinition::FACET_LENGTH); }
    int32_t getMinLength() override { return Facets().Number(XSSimpleTypeDefinition::FACET_MINLENGTH); }
    int32_t getMaxLength() override { return Facets().Number(XSSimpleTypeDefinition::FACET_MAXLENGTH); }
    int32_t getTotalDigits() override { return Facets().Number(XSSimpleTypeDefinition::FACET_TOTALDIGITS); }
    int32_t getFractionDigits() override { return Facets().Number(XSSimpleTypeDefinition::FACET_FRACTIONDIGITS); }
    QString getMinExclusive() override { return Facets().Facet(XSSimpleTypeDefinition::FACET_MINEXCLUSIVE); }
    QString getMinInclusive() override { return Facets().Facet(XSSimpleTypeDefinition::FACET_MININCLUSIVE); }
    QString getMaxExclusive() override { return Facets().Facet(XSSimpleTypeDefinition::FACET_MAXEXCLUSIVE); }
    QString getMaxInclusive() override { return Facets().Facet(XSSimpleTypeDefinition::FACET_MAXINCLUSIVE); }
    QStringList getPatterns() override { return Facets().Patterns(); }
    QStringList getEnumeration() override { return Facets().Enumeration(); }

protected:
    // The one point where simple and complex types differ for the facet getters: a simple type
    // gives itself, a complex type the type of its simple content, which may be null.
    virtual TySimpleFacets Facets() = 0;
    TyData _Data;
    TyDefinition *_Type;
};

class CySchemaSimpleTypeItem : public CySchemaTypeBase<IySchemaSimpleType, XSSimpleTypeDefinition> {
public:
    using CySchemaTypeBase::CySchemaTypeBase;
    TySchemaItemType getItemType() override { return TySchemaItemType::itSimpleType; }
    std::vector<Ref<IySchemaType>> getBaseTypes() override {
        std::vector<Ref<IySchemaType>> result;
        // Goes by the derivation, not by the variety: a list restricted from another list answers
        // with that list as its base, not with the item type.
        switch (getDerivedBy()) {
        case TySchemaDerivation::dmList:
            if (XSSimpleTypeDefinition *item = _Type->getItemType())
                result.push_back(WrapType(_Data, item));
            break;
        case TySchemaDerivation::dmUnion:
            if (XSSimpleTypeDefinitionList *members = _Type->getMemberTypes())
                for (XMLSize_t i = 0; i < members->size(); ++i)
                    result.push_back(WrapType(_Data, members->elementAt(i)));
            break;
        default:
            if (Ref<IySchemaType> base = getBaseType())
                result.push_back(base);
        }
        return result;
    }
    // A list or union made directly (not restricted from another list or
    // union) derives from anySimpleType.
    TySchemaDerivation getDerivedBy() override {
        // A list of xs:int made directly has anySimpleType as its base and answers dmList. The
        // same list restricted by a maxLength has the first list as its base and answers
        // dmRestriction, while getVariety says vtList for both.
        const bool direct = IsAnySimpleType(_Type->getBaseType());
        switch (_Type->getVariety()) {
        case XSSimpleTypeDefinition::VARIETY_LIST:
            return direct ? TySchemaDerivation::dmList : TySchemaDerivation::dmRestriction;
        case XSSimpleTypeDefinition::VARIETY_UNION:
            return direct ? TySchemaDerivation::dmUnion : TySchemaDerivation::dmRestriction;
        default:
            return TySchemaDerivation::dmRestriction;
        }
    }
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

protected:
    TySimpleFacets Facets() override { return TySimpleFacets(_Type, *_Data); }
};

// Joins a declaration with the use a complex type makes of it. Name, type and identity come from
// the declaration, so two types that use one global attribute show the same identity; whether it
// is required comes from the use.
class CySchemaAttributeItem : public CyObject, public virtual IySchemaAttribute {
public:
    // Use null: a global declaration by itself.
    CySchemaAttributeItem(TyData Data, XSAttributeDeclaration *Declaration, XSAttributeUse *Use)
        : _Data(std::move(Data)), _Declaration(Declaration), _Use(Use) {}
    TySchemaItemType getItemType() override { return TySchemaItemType::itAttribute; }
    QString getName() override { return Str(_Declaration->getName()); }
    QString getNamespaceURI() override { return Str(_Declaration->getNamespace()); }
    UInt64 getIdentity() override { return IdentityOf(_Declaration); }
    bool writeAnnotation(const Ref<IySAXContentHandler> &Handler) override {
        return ReplayAnnotation(_Declaration->getAnnotation(), Handler);
    }
    Ref<IySchemaType> getType() override { return WrapType(_Data, _Declaration->getTypeDefinition()); }
    // A use whose declaration is global can only have come from a ref. A global declaration shown
    // by itself has no use and answers false.
    bool getIsReference() override { return _Use && _Declaration->getScope() == XSConstants::SCOPE_GLOBAL; }
    // Answers required or optional only; without a use it is optional.
    TySchemaUse getUse() override {
        return _Use && _Use->getRequired() ? TySchemaUse::suRequired : TySchemaUse::suOptional;
    }
    QString getFixedValue() override { return Constraint(XSConstants::VALUE_CONSTRAINT_FIXED); }
    QString getDefaultValue() override { return Constraint(XSConstants::VALUE_CONSTRAINT_DEFAULT); }

private:
    // The use's own constraint wins over the declaration's.
    QString Constraint(XSConstants::VALUE_CONSTRAINT Wanted) {
        // When the use has a constraint of either kind, the declaration's is not looked at. A use
        // with a default thus gives an empty fixed value here.
        if (_Use && _Use->getConstraintType() != XSConstants::VALUE_CONSTRAINT_NONE)
            return ConstraintValue(_Use->getConstraintType(), _Use->getConstraintValue(), Wanted);
        return ConstraintValue(_Declaration->getConstraintType(), _Declaration->getConstraintValue(), Wanted);
    }
    TyData _Data;
    XSAttributeDeclaration *_Declaration;
    XSAttributeUse *_Use;
};

class CySchemaComplexTypeItem : public CySchemaTypeBase<IySchemaComplexType, XSComplexTypeDefinition> {
public:
    using CySchemaTypeBase::CySchemaTypeBase;
    TySchemaItemType getItemType() override {
        // xs:anyType is its own kind, as the original platform counts it.
        if (getName() == u"anyType" && getNamespaceURI() == u"http://www.w3.org/2001/XMLSchema")
            return TySchemaItemType::itAnyType;
        return TySchemaItemType::itComplexType;
    }
    std::vector<Ref<IySchemaType>> getBaseTypes() override {
        std::vector<Ref<IySchemaType>> result;
        if (Ref<IySchemaType> base = getBaseType())
            result.push_back(base);
        return result;
    }
    // Whatever is not an extension counts as a restriction; complex types have no other
    // derivation.
    TySchemaDerivation getDerivedBy() override {
        return _Type->getDerivationMethod() == XSConstants::DERIVATION_EXTENSION ? TySchemaDerivation::dmExtension
                                                                                 : TySchemaDerivation::dmRestriction;
    }
    TySchemaVariety getVariety() override { return TySchemaVariety::vtNone; }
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
                // The use is asked before the declaration. When neither fixes a value, FixedValue
                // stays the null text it was made with.
                if (use->getConstraintType() == XSConstants::VALUE_CONSTRAINT_FIXED)
                    u.FixedValue = Str(use->getConstraintValue());
                else if (a->getConstraintType() == XSConstants::VALUE_CONSTRAINT_FIXED)
                    u.FixedValue = Str(a->getConstraintValue());
                result.push_back(u);
            }
        return result;
    }
    std::vector<Ref<IySchemaAttribute>> getAttributeUses() override {
        std::vector<Ref<IySchemaAttribute>> result;
        if (XSAttributeUseList *uses = _Type->getAttributeUses())
            for (XMLSize_t i = 0; i < uses->size(); ++i)
                result.push_back(
                    New<CySchemaAttributeItem>(_Data, uses->elementAt(i)->getAttrDeclaration(), uses->elementAt(i)));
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
    Ref<IySchemaModelGroup> getContentModel() override {
        XSParticle *p = _Type->getParticle();
        // Empty and simple content have no particle. The test of the term must come before
        // getModelGroupTerm, which is only meant for a group.
        if (!p || p->getTermType() != XSParticle::TERM_MODELGROUP)
            return nullptr;
        return New<CySchemaModelGroupItem>(_Data, p->getModelGroupTerm(), int32_t(p->getMinOccurs()), MaxOf(p));
    }
    XSComplexTypeDefinition *getDefinition() const { return _Type; }

protected:
    // Without simple content getSimpleType is null. TySimpleFacets takes that and reports -1,
    // empty texts and empty lists.
    TySimpleFacets Facets() override { return TySimpleFacets(_Type->getSimpleType(), *_Data); }
};

Ref<IySchemaElement> WrapElement(const TyData &Data, XSElementDeclaration *Declaration, int32_t Min, int32_t Max,
                                 bool IsReference) {
    return New<CySchemaElementItem>(Data, Declaration, Min, Max, IsReference);
}

// Particle must not be null. The bounds are read from the particle and the rest from its term,
// whose kind picks the wrapper; an empty term gives null, which getParticles leaves out.
Ref<IySchemaParticle> WrapParticle(const TyData &Data, XSParticle *Particle) {
    const int32_t min = int32_t(Particle->getMinOccurs());
    switch (Particle->getTermType()) {
    case XSParticle::TERM_ELEMENT: {
        XSElementDeclaration *e = Particle->getElementTerm();
        // In a content model a global declaration is met only through a ref.
        return WrapElement(Data, e, min, MaxOf(Particle), e->getScope() == XSConstants::SCOPE_GLOBAL);
    }
    case XSParticle::TERM_MODELGROUP:
        return New<CySchemaModelGroupItem>(Data, Particle->getModelGroupTerm(), min, MaxOf(Particle));
    case XSParticle::TERM_WILDCARD:
        return New<CySchemaWildcardItem>(Data, Particle->getWildcardTerm(), min, MaxOf(Particle));
    default:
        return nullptr;
    }
}

// The category decides the cast, so it must be asked before either one. The other wrappers get
// their types through here, and a component without a type comes out as null.
Ref<IySchemaType> WrapType(const TyData &Data, XSTypeDefinition *Type) {
    if (!Type)
        return nullptr;
    if (Type->getTypeCategory() == XSTypeDefinition::COMPLEX_TYPE)
        return New<CySchemaComplexTypeItem>(Data, static_cast<XSComplexTypeDefinition *>(Type));
    return New<CySchemaSimpleTypeItem>(Data, static_cast<XSSimpleTypeDefinition *>(Type));
}

// Shows the components of one namespace only. What it hands out holds the set's data too and may
// outlive it.
class CySchemaNamespace : public CyObject, public virtual IySchema {
public:
    CySchemaNamespace(TyData Data, XSNamespaceItem *Item) : _Data(std::move(Data)), _Item(Item) {}
    QString getTargetNamespace() override { return Str(_Item->getSchemaNamespace()); }
    TyArrayOfString getSchemaLocations() override {
        TyArrayOfString result;
        if (const StringList *list = _Item->getDocumentLocations())
            for (XMLSize_t i = 0; i < list->size(); ++i)
                result.push_back(Str(list->elementAt(i)));
        return result;
    }
    std::vector<Ref<IySchemaAttribute>> getAttributes() override {
        std::vector<Ref<IySchemaAttribute>> result;
        ForEach(XSConstants::ATTRIBUTE_DECLARATION, [&](XSObject *o) {
            // No use is passed, so these attributes show as optional and as no reference.
            result.push_back(New<CySchemaAttributeItem>(_Data, static_cast<XSAttributeDeclaration *>(o), nullptr));
        });
        return result;
    }
    std::vector<Ref<IySchemaElement>> getElements() override {
        std::vector<Ref<IySchemaElement>> result;
        ForEach(XSConstants::ELEMENT_DECLARATION, [&](XSObject *o) {
            result.push_back(WrapElement(_Data, static_cast<XSElementDeclaration *>(o), 1, 1, false));
        });
        return result;
    }
    std::vector<Ref<IySchemaType>> getTypes() override {
        std::vector<Ref<IySchemaType>> result;
        ForEach(XSConstants::TYPE_DEFINITION,
                [&](XSObject *o) { result.push_back(WrapType(_Data, static_cast<XSTypeDefinition *>(o))); });
        return result;
    }

private:
    // Xerces gives no map for a kind the namespace does not have; F is then not called and the
    // caller's list stays empty.
    template <class TyF> void ForEach(XSConstants::COMPONENT_TYPE Kind, TyF F) {
        if (XSNamedMap<XSObject> *map = _Item->getComponents(Kind))
            for (XMLSize_t i = 0; i < map->getLength(); ++i)
                F(map->item(i));
    }
    TyData _Data;
    XSNamespaceItem *_Item;
};

// The element particle of that name in a content model, searched through
// nested model groups in schema order.
XSElementDeclaration *FindInParticle(XSParticle *Particle, const QString &NamespaceURI, const QString &LocalName) {
    if (!Particle)
        return nullptr;
    // Compares the declared name itself; members of a substitution group are not searched for.
    // Wildcards match nothing further down, so an element that only an xs:any admits has no
    // declaration here.
    if (Particle->getTermType() == XSParticle::TERM_ELEMENT) {
        XSElementDeclaration *e = Particle->getElementTerm();
        if (Str(e->getName()) == LocalName && Str(e->getNamespace()) == NamespaceURI)
            return e;
        return nullptr;
    }
    if (Particle->getTermType() != XSParticle::TERM_MODELGROUP)
        return nullptr;
    // Depth first, and the first match wins. The bounds of the particle are lost on the way, as
    // only the declaration is returned.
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
        if (XSNamedMap<XSObject> *map = _Data->Model->getComponents(XSConstants::ELEMENT_DECLARATION))
            for (XMLSize_t i = 0; i < map->getLength(); ++i)
                result.push_back(WrapElement(_Data, static_cast<XSElementDeclaration *>(map->item(i)), 1, 1, false));
        return result;
    }

    Ref<IySchemaElement> getElement(const QString &NamespaceURI, const QString &LocalName) override {
        XSElementDeclaration *e = GlobalElement(NamespaceURI, LocalName);
        return e ? WrapElement(_Data, e, 1, 1, false) : nullptr;
    }

    Ref<IySchemaElement> getDeclaration(const Ref<IyDOMNode> &Node) override {
        if (!Node || Node->getNodeType() != TyDOMNodeType::ntElement)
            return nullptr;
        std::vector<Ref<IyDOMNode>> path;
        // Collects from the node upwards, so the topmost element is last. The document node ends
        // the walk, and so does a missing parent, in which case the top of a detached tree is
        // taken as the root. The node itself is an element, so path is not empty.
        for (Ref<IyDOMNode> n = Node; n && n->getNodeType() == TyDOMNodeType::ntElement; n = n->getParentNode())
            path.push_back(n);
        XSElementDeclaration *e = GlobalElement(path.back()->getNamespaceURI(), path.back()->getBaseName());
        // For c in a/b/c the path is c, b, a. The global declaration of a is found first, then b
        // in the content of a's type, then c in that of b's. A name not found makes e null and
        // ends the loop.
        for (auto it = path.rbegin() + 1; e && it != path.rend(); ++it) {
            XSTypeDefinition *type = e->getTypeDefinition();
            // An element of simple type declares no child elements, so the path has left the
            // schemas.
            if (!type || type->getTypeCategory() != XSTypeDefinition::COMPLEX_TYPE)
                return nullptr;
            e = FindInParticle(static_cast<XSComplexTypeDefinition *>(type)->getParticle(), (*it)->getNamespaceURI(),
                               (*it)->getBaseName());
        }
        // Describes the declaration, not its place in the parent: the bounds are 1 and
        // getIsReference is false even where the content model refers to a global element.
        return e ? WrapElement(_Data, e, 1, 1, false) : nullptr;
    }

    TyArrayOfString getNamespaces() override {
        TyArrayOfString result;
        // Goes through getSchemas so that both lists leave out the same namespace and keep the
        // same order.
        for (const Ref<IySchema> &schema : getSchemas())
            result.push_back(schema->getTargetNamespace());
        return result;
    }

    // The built-in datatypes' namespace is no schema of the set.
    std::vector<Ref<IySchema>> getSchemas() override {
        std::vector<Ref<IySchema>> result;
        if (XSNamespaceItemList *items = _Data->Model->getNamespaceItems())
            for (XMLSize_t i = 0; i < items->size(); ++i)
                if (Str(items->elementAt(i)->getSchemaNamespace()) != QStringView(cXSD))
                    result.push_back(New<CySchemaNamespace>(_Data, items->elementAt(i)));
        return result;
    }

private:
    XSElementDeclaration *GlobalElement(const QString &NamespaceURI, const QString &LocalName) {
        // The pointers from X hold for this call, since both strings belong to the caller.
        return _Data->Model->getElementDeclaration(X(LocalName), X(NamespaceURI));
    }

    TyData _Data;
};

// The program's own request for URL; with a referrer, the fetch its content
// makes (what a remote schema may not read, it does not get).
QByteArray ReadAll(const QString &URL, const QString &Referrer = QString()) {
    // An empty referrer means a request of the program's own. What the opener throws is not caught
    // here; the callers turn it into a load failure with the URL.
    const Ref<IyInputStream> input = Referrer.isEmpty() ? gHost->GetURLOpener()(URL, QString())
                                                        : gHost->OpenReferenced(URL, Referrer);
    QByteArray bytes;
    char buffer[65536];
    for (;;) {
        const Int64 n = input->Read(buffer, sizeof buffer);
        // Zero and negative results both end the reading; what was read so far is the content.
        if (n <= 0)
            break;
        bytes.append(buffer, qsizetype(n));
    }
    return bytes;
}

// The first failure of a load, as it will be raised.
struct TyLoadFailure {
    // 0 means that nothing has failed, so Keep must be given a code other than 0.
    int32_t Code = 0;
    QString URL;
    int32_t Line = 0;
    int32_t Column = 0;
    QString Reason;

    void Keep(int32_t ACode, const QString &AURL, int32_t ALine, int32_t AColumn, const QString &AReason) {
        // Only the first failure counts. A file that cannot be had often brings further errors,
        // such as types that are then unknown, and these must not cover the cause.
        if (Code == 0)
            *this = {ACode, AURL, ALine, AColumn, AReason};
    }
    // A file the opener has no content for is not found; any other refusal
    // or failure of the fetch is a failed download.
    void KeepFetch(const QString &AURL, const std::exception &E) {
        const int32_t code = dynamic_cast<const QuintleFileNotFoundException *>(&E) ? cINET_E_RESOURCE_NOT_FOUND
                                                                                    : cINET_E_DOWNLOAD_FAILURE;
        Keep(code, AURL, 0, 0, QStringLiteral("Cannot load \"%1\": %2").arg(AURL, QString::fromUtf8(E.what())));
    }
};

// Hands Xerces every referenced schema from the opener.
class TySchemaResolver : public XMLEntityResolver {
public:
    TySchemaResolver(TyLoadFailure &Failure, TySchemaSetData &Data) : _Failure(Failure), _Data(Data) {}

    // Called by Xerces during loadGrammar for each include, import and redefine. Failures are
    // recorded in _Failure and answered with null instead of thrown through Xerces; LoadDocuments
    // raises them afterwards. Xerces takes over the source that is returned.
    InputSource *resolveEntity(XMLResourceIdentifier *Identifier) override {
        const QString system = Str(Identifier->getSystemId());
        const QString base = Str(Identifier->getBaseURI());
        // An import may name a namespace without a location; there is nothing to fetch then, and
        // it is no failure.
        if (system.isEmpty())
            return nullptr;
        QString url = system;
        try {
            // The location is relative to the document that names it, not to the first schema, so
            // nested folders resolve step by step.
            if (!base.isEmpty())
                url = gHost->CombineURL(base, system);
            // The naming document is the referrer, so the fetch is judged as one made by its
            // content.
            QByteArray bytes = ReadAll(url, base);
            // Asked before Source, because Source may already parse the bytes to look for costly
            // patterns.
            if (const QString refused = gHost->RefusedEntities(url, bytes); !refused.isEmpty()) {
                _Failure.Keep(cE_FAIL, url, 0, 0, refused);
                return nullptr;
            }
            return Source(url, std::move(bytes));
        } catch (const std::exception &e) {
            _Failure.KeepFetch(url, e);
            return nullptr;
        }
    }

    // The bytes stay here while the load runs; the source only refers to them.
    InputSource *Source(const QString &URL, QByteArray Bytes) {
        // A deque does not move its entries when it grows, so what earlier sources point to stays
        // in place while further files are added. The resolver must outlive the parser that reads
        // from them.
        _Buffers.push_back(WithoutCostlyPatterns(URL, std::move(Bytes), _Data));
        _Names.push_back(URL);
        const QByteArray &b = _Buffers.back();
        // The last argument tells the source not to free the buffer. The source object itself
        // belongs to the caller: a unique_ptr in LoadDocuments, or Xerces after resolveEntity.
        return new MemBufInputSource(reinterpret_cast<const XMLByte *>(b.constData()), XMLSize_t(b.size()),
                                     X(_Names.back()), false);
    }

private:
    TyLoadFailure &_Failure;
    TySchemaSetData &_Data;
    std::deque<QByteArray> _Buffers;
    std::deque<QString> _Names;
};

class TySchemaErrors : public ErrorHandler {
public:
    explicit TySchemaErrors(TyLoadFailure &Failure) : _Failure(Failure) {}
    // Warnings do not fail a load. Errors do, yet nothing is thrown here: the parser goes on, and
    // LoadDocuments looks at the failure once loadGrammar is back.
    void warning(const SAXParseException &) override {}
    void error(const SAXParseException &E) override { Keep(E); }
    void fatalError(const SAXParseException &E) override { Keep(E); }
    void resetErrors() override {}

private:
    void Keep(const SAXParseException &E) {
        _Failure.Keep(cE_FAIL, Str(E.getSystemId()), int32_t(E.getLineNumber()), int32_t(E.getColumnNumber()),
                      Str(E.getMessage()));
    }
    TyLoadFailure &_Failure;
};

// Each document: its URL, and its content (read through the opener when
// null).
using TySchemaDocuments = std::vector<std::pair<QString, std::optional<QByteArray>>>;

Ref<IySchemaSet> LoadDocuments(const TySchemaDocuments &Documents) {
    InitializeXerces();
    // On failure the exception drops this last reference, and the pool goes with whatever was read
    // into it.
    auto data = std::make_shared<TySchemaSetData>();
    data->Pool = std::make_unique<XMLGrammarPoolImpl>(XMLPlatformUtils::fgMemoryManager);
    TyLoadFailure failure;
    // Made before the reader and so destroyed after it, like the error handler and the limits: the
    // reader keeps plain pointers to all three.
    TySchemaResolver resolver(failure, *data);
    TySchemaErrors errors(failure);
    // Entities that expand without end stop at the count the other parsers
    // allow; without a manager Xerces-C expands them all.
    SecurityManager limits;
    limits.setEntityExpansionLimit(100000);
    {
        // The grammars go into the set's own pool, not into one of the parser's, so they remain
        // when the reader is destroyed at the end of this block.
        std::unique_ptr<XercesDOMParser> reader(
            new XercesDOMParser(nullptr, XMLPlatformUtils::fgMemoryManager, data->Pool.get()));
        reader->setDoNamespaces(true);
        reader->setDoSchema(true);
        // Lets several documents for one namespace be imported; otherwise Xerces takes the first
        // location and skips the others.
        reader->setHandleMultipleImports(true);
        reader->cacheGrammarFromParse(true);
        reader->setLoadExternalDTD(false);
        reader->setDisableDefaultEntityResolution(true);
        reader->setXMLEntityResolver(&resolver);
        reader->setErrorHandler(&errors);
        reader->setSecurityManager(&limits);
        for (const auto &[url, content] : Documents) {
            try {
                // Content that is present but empty is used as it is; only a missing one is
                // fetched, with no referrer, as the program's own request.
                QByteArray bytes = content ? *content : ReadAll(url);
                if (const QString refused = gHost->RefusedEntities(url, bytes); !refused.isEmpty()) {
                    failure.Keep(cE_FAIL, url, 0, 0, refused);
                    break;
                }
                std::unique_ptr<InputSource> source(resolver.Source(url, std::move(bytes)));
                // The last argument puts the grammar into the pool, where later documents of the
                // set and the model find it.
                reader->loadGrammar(*source, Grammar::SchemaGrammarType, true);
            } catch (const XMLException &e) {
                // The Xerces exceptions do not derive from std::exception, so they need handlers
                // of their own; the last handler takes what the fetch throws.
                failure.Keep(cE_FAIL, url, int32_t(e.getSrcLine()), 0, Str(e.getMessage()));
            } catch (const SAXParseException &e) {
                failure.Keep(cE_FAIL, Str(e.getSystemId()), int32_t(e.getLineNumber()), int32_t(e.getColumnNumber()),
                             Str(e.getMessage()));
            } catch (const std::exception &e) {
                failure.KeepFetch(url, e);
            }
            // Also catches errors that came through the handler or the resolver without an
            // exception. The documents that follow are not read.
            if (failure.Code != 0)
                break;
        }
    }
    if (failure.Code != 0)
        throw ESchemaLoadException(
            failure.Code, failure.URL, failure.Line, failure.Column, failure.Reason,
            failure.URL.isEmpty() || failure.Line == 0
                ? failure.Reason
                : QStringLiteral("%1 (line %2): %3").arg(failure.URL).arg(failure.Line).arg(failure.Reason));
    bool changed = false;
    // Asked for once all grammars are in the pool, since the model is built from what it holds at
    // that moment. The pool keeps ownership; changed is required by the call and not used further.
    data->Model = data->Pool->getXSModel(changed);
    if (!data->Model)
        throw ESchemaLoadException(cE_FAIL, QString(), 0, 0, QStringLiteral("The schemas give no schema model."),
                                   QStringLiteral("The schemas give no schema model."));
    // Nothing is added any more: readers on several threads see one model.
    data->Pool->lockPool();
    return New<CySchemaSet>(data);
}

Ref<IySchemaSet> ReadSchemaSet(const std::vector<std::pair<QString, QString>> &NamespaceURLs) {
    TySchemaDocuments documents;
    // Only the URLs are used: the target namespace of each schema is the one its own document
    // states.
    for (const auto &[ns, url] : NamespaceURLs)
        documents.emplace_back(url, std::nullopt);
    return LoadDocuments(documents);
}

Ref<IySchemaSet> ReadSchemaSetFromDocument(const QString &URL, const QByteArray &Content) {
    // The URL serves to resolve relative locations and to name the document in errors; it is not
    // fetched.
    return LoadDocuments({{URL, Content}});
}

} // namespace

// C linkage keeps the name plain, so that the loader can look it up as text, and the visibility
// exports it from the module.
extern "C" __attribute__((visibility("default"))) TySchemaModelEntry
TarnwickSchemaModelOpen(const TySchemaModelHost *Host) {
    // The pointer is kept, not a copy, so the host's table must stay for as long as schemas are
    // loaded. It has to be set before the first load, since every fetch and entity check goes
    // through it.
    gHost = Host;
    // Every use needs it, and a loader that runs ahead of the first use
    // (PreloadSchemaModel) takes it off that use's way too.
    InitializeXerces();
    // Filled in by position, so the order must follow the fields of TySchemaModelEntry.
    return {&ReadSchemaSet, &ReadSchemaSetFromDocument};
}

/*
 * Walks a RELAX NG schema and writes its elements, attributes and types as grammar nodes.
 * VisitPattern picks a Visit method by the node's local name; the visitor classes override those
 * methods for the start of a grammar, for element content and for attributes, and hand over to one
 * another with the same _Walk. That shared object keeps the answers found per node, the type
 * numbers and the defines now entered, so naming and the check for recursion hold across visitors.
 * The BNF flags carry the enclosing operators down, and VisitedNodes brings back what content was
 * met.
 */
#include "XMLSyntax/RelaxNG2SyntaxVisitor_y.h"

#include "Collections/Exception_y.h"
#include "Collections/ResourceStrings_y.h"
#include "Collections/ScopeGuard_y.h"
#include "XML/QualifiedName_y.h"
#include "XMLProcessor/ProcessorSelector_y.h"
#include "XMLSyntax/RelaxNG_y.h"

#include <algorithm>
#include <string_view>

namespace {

const ResourceString SUnexpectedError("RelaxNG2SyntaxVisitor_y", "Unexpected error \"%s\".");
const ResourceString SCannotFindParentGrammar("RelaxNG2SyntaxVisitor_y", "Cannot find parent grammar.");
const ResourceString SVisitorCannotFindDefine("RelaxNG2SyntaxVisitor_y", "Cannot find define \"%s\".");
const ResourceString SUnsupportedInstruction("RelaxNG2SyntaxVisitor_y", "Unsupported instruction \"%s\".");
const ResourceString SUnsupportedContext("RelaxNG2SyntaxVisitor_y", "Instruction in unsupported context: \"%s\".");

const ResourceString STooDeep("RelaxNG2SyntaxVisitor_y", "The refs of the Relax NG Schema nest more than %d deep.");

// Refs are followed by recursion; a chain this long ends in an error before
// it could exhaust the stack of a worker thread.
constexpr int cMaxRefDepth = 250; // six frames a level: within a worker thread's stack also under the sanitizers

[[noreturn]] void RaiseTooDeep() { throw QuintleException(STooDeep.get(), {cMaxRefDepth}); }

const QString cVisitorXSDDatatypes = QStringLiteral("http://www.w3.org/2001/XMLSchema-datatypes");

Ref<IyDOMNode> FirstRelaxNGChild(const Ref<IyDOMNode> &Node, const QString &LocalName) {
    for (Ref<IyDOMNode> c = Node->getFirstChild(); c; c = c->getNextSibling())
        if (IsRelaxNGElement(c, LocalName))
            return c;
    return nullptr;
}

Ref<IyDOMNode> DocumentationOf(const Ref<IyDOMNode> &Node) {
    for (Ref<IyDOMNode> c = Node->getFirstChild(); c; c = c->getNextSibling())
        if (c->getNodeType() == TyDOMNodeType::ntElement && c->getBaseName() == u"documentation" &&
            c->getNamespaceURI() == cRelaxNGAnnotationsNamespace)
            return c;
    return nullptr;
}

// Compares node objects, not names: two grammars may each have a define of the same name, and
// entering one from the other is no recursion.
bool IsEntered(const std::vector<Ref<IyDOMNode>> &Entered, const Ref<IyDOMNode> &Define) {
    return std::any_of(Entered.begin(), Entered.end(),
                       [&](const Ref<IyDOMNode> &d) { return d.get() == Define.get(); });
}

// Enters Define for the life of the guard.
class TyEnterDefine {
public:
    // The depth is tested before the push. When the test raises, the guard was not fully built and
    // its destructor does not run, so the list stays balanced. With 250 defines entered, the next
    // one raises.
    TyEnterDefine(std::vector<Ref<IyDOMNode>> &Entered, const Ref<IyDOMNode> &Define) : _Entered(Entered) {
        if (_Entered.size() >= size_t(cMaxRefDepth))
            RaiseTooDeep();
        _Entered.push_back(Define);
    }
    ~TyEnterDefine() { _Entered.pop_back(); }
    TyEnterDefine(const TyEnterDefine &) = delete;
    TyEnterDefine &operator=(const TyEnterDefine &) = delete;

private:
    std::vector<Ref<IyDOMNode>> &_Entered;
};

// Tells whether Node comes down to a single XSD data pattern, and fills Out if so. It looks
// through ref, and through define and group as long as they have exactly one child node: a define
// that holds one data is accepted, one that holds data and a second node is not. Out keeps its old
// content when the answer is false.
bool FindDatatype(const Ref<IyRef2DefineCache> &Cache, const Ref<IyDOMNode> &Node, TyRelaxNGDatatype &Out,
                  std::vector<Ref<IyDOMNode>> &Entered) {
    if (!Node)
        return false;
    if (IsRelaxNGElement(Node, QStringLiteral("define")) || IsRelaxNGElement(Node, QStringLiteral("group"))) {
        const Ref<IyDOMNodeList> children = Node->getChildNodes();
        return children->getLength() == 1 && FindDatatype(Cache, children->getItem(0), Out, Entered);
    }
    if (IsRelaxNGElement(Node, QStringLiteral("ref"))) {
        const Ref<IyDOMNode> define = Cache->getRef2Define(Node);
        // A define that leads back to itself through refs has no datatype to find; without this
        // test the recursion would run into the depth limit and raise.
        if (IsEntered(Entered, define))
            return false;
        TyEnterDefine enter(Entered, define);
        return FindDatatype(Cache, define, Out, Entered);
    }
    if (!IsRelaxNGElement(Node, QStringLiteral("data")))
        return false;
    if (GetRelaxNGAttribute(Node, QStringLiteral("datatypeLibrary")) != cVisitorXSDDatatypes)
        return false;
    Out = TyRelaxNGDatatype{};
    Out.Datatype = u'{' + cVisitorXSDDatatypes + u'}' + GetRelaxNGAttribute(Node, QStringLiteral("type"));
    // Pairs a param name with the member that stores it. A further facet needs a row here and a
    // test in HasNoFacets, or a type with that facet alone would pass for a plain one.
    const std::pair<const char *, QString TyRelaxNGDatatype::*> facets[] = {
        {"length", &TyRelaxNGDatatype::Length},
        {"minLength", &TyRelaxNGDatatype::MinLength},
        {"maxLength", &TyRelaxNGDatatype::MaxLength},
        {"minExclusive", &TyRelaxNGDatatype::MinExclusive},
        {"minInclusive", &TyRelaxNGDatatype::MinInclusive},
        {"maxExclusive", &TyRelaxNGDatatype::MaxExclusive},
        {"maxInclusive", &TyRelaxNGDatatype::MaxInclusive},
        {"fractionDigits", &TyRelaxNGDatatype::FractionDigits},
        {"totalDigits", &TyRelaxNGDatatype::TotalDigits},
    };
    Out.Patterns = New<CyFastStringDictionary>();
    for (Ref<IyDOMNode> param = Node->getFirstChild(); param; param = param->getNextSibling()) {
        if (!IsRelaxNGElement(param, QStringLiteral("param")))
            continue;
        const QString name = GetRelaxNGAttribute(param, QStringLiteral("name"));
        const Ref<IyDOMNode> first = param->getFirstChild();
        // A param without content gives a null string, which HasNoFacets counts as absent.
        const QString value = first ? first->getNodeValue() : QString();
        if (name == u"pattern") {
            Out.Patterns->Insert(value);
            continue;
        }
        for (const auto &[facet, member] : facets)
            if (name == QLatin1String(facet))
                Out.*member = value; // a later param wins
    }
    if (const Ref<IyDOMNode> documentation = DocumentationOf(Node)) {
        Out.Annotation = documentation->getText();
        Out.Documentation = GetRelaxNGAttribute(documentation, QStringLiteral("source"));
    }
    return true;
}

// Gathers the values found below Node into Into, through refs as well. The set of a ref is
// computed on its first visit, kept in Cache and added from there afterwards, so the define behind
// it is not walked again for the same ref node.
void CollectEnumerations(const Ref<IyRef2DefineCache> &Cache, const Ref<IyDOMNode> &Node,
                         const Ref<IyFastStringDictionary> &Into, int RefDepth = 0) {
    // Values inside a nested attribute or element belong to that one's own type. This is also why
    // GetEnumerations starts from the children: from the pattern itself the walk would end here at
    // once.
    if (IsRelaxNGElement(Node, QStringLiteral("attribute")) || IsRelaxNGElement(Node, QStringLiteral("element")))
        return;
    if (IsRelaxNGElement(Node, QStringLiteral("ref"))) {
        Ref<IyFastStringDictionary> values = Cache->getRef2Enumeration(Node);
        if (!values) {
            // Stored before it is filled: a ref met again on the way adds what
            // is there so far, and the walk ends.
            if (RefDepth >= cMaxRefDepth)
                RaiseTooDeep();
            values = New<CyFastStringDictionary>();
            Cache->setRef2Enumeration(Node, values);
            CollectEnumerations(Cache, Cache->getRef2Define(Node), values, RefDepth + 1);
        }
        Into->Insert(values);
        return;
    }
    if (IsRelaxNGElement(Node, QStringLiteral("value"))) {
        if (const Ref<IyDOMNode> first = Node->getFirstChild())
            Into->Insert(first->getNodeValue());
        return;
    }
    for (Ref<IyDOMNode> c = Node->getFirstChild(); c; c = c->getNextSibling())
        CollectEnumerations(Cache, c, Into, RefDepth);
}

Ref<IyDOMNode> GrammarAbove(Ref<IyDOMNode> Node) {
    for (; Node; Node = Node->getParentNode())
        if (IsRelaxNGElement(Node, QStringLiteral("grammar")))
            return Node;
    return nullptr;
}

// Returns the node that takes the children, which for the three occurrence kinds is the inner one:
// "zeroOrMore" adds a repetition from 0 without upper limit under Context, then a sequence inside
// it, and gives back the sequence. Several children of one such pattern thereby stay together in
// order.
TyGrammarNode *CreateGroup_(TxXMLSyntaxWriter &Writer, TyGrammarNode *Context, const char *Kind) {
    const std::string_view kind(Kind);
    if (kind == "choice" || kind == "interleave" || kind == "sequence" || kind == "NIL")
        return Writer.AddGroupNode(Context, Kind);
    if (kind == "oneOrMore")
        return Writer.AddGroupNode(Writer.AddRepetitionNode(Context, 1, -1), "sequence");
    if (kind == "zeroOrMore")
        return Writer.AddGroupNode(Writer.AddRepetitionNode(Context, 0, -1), "sequence");
    if (kind == "optional")
        return Writer.AddGroupNode(Writer.AddGroupNode(Context, "optional"), "sequence");
    throw QuintleException(QStringLiteral("_CreateGroup"));
}

} // namespace

// ---------------------------------------------------------------------------
// Pattern queries

bool TyRelaxNGDatatype::HasNoFacets() const {
    return Length.isEmpty() && MinLength.isEmpty() && MaxLength.isEmpty() && MinExclusive.isEmpty() &&
           MinInclusive.isEmpty() && MaxExclusive.isEmpty() && MaxInclusive.isEmpty() && FractionDigits.isEmpty() &&
           TotalDigits.isEmpty() && (!Patterns || Patterns->getCount() == 0);
}

// Yields the name in universal form: ns "urn:x" with the text "item" gives "{urn:x}item", without
// ns plain "item". An empty result means that there is no name child, for instance because the
// pattern uses anyName; CreateElement and CreateAttribute then declare nothing.
QString GetPatternName(const Ref<IyDOMNode> &Pattern) {
    const Ref<IyDOMNode> name = FirstRelaxNGChild(Pattern, QStringLiteral("name"));
    if (!name)
        return QString();
    const QString text = name->getText();
    QString prefix, localName;
    SplitQualifiedName(text, prefix, localName);
    // The prefix is not resolved here, and dropping it could merge names from different
    // namespaces, so it is an error.
    if (!prefix.isEmpty())
        throw QuintleException(SUnexpectedError.get(), {QStringLiteral("node has prefix: ") + text});
    const QString ns = GetRelaxNGAttribute(name, QStringLiteral("ns"));
    return ns.isEmpty() ? localName : u'{' + ns + u'}' + localName;
}

bool GetDatatype(const Ref<IyRef2DefineCache> &Cache, const Ref<IyDOMNode> &Pattern, TyRelaxNGDatatype &Datatype) {
    if (!IsRelaxNGElement(Pattern, QStringLiteral("attribute")) &&
        !IsRelaxNGElement(Pattern, QStringLiteral("element")))
        return false;
    std::vector<Ref<IyDOMNode>> entered;
    for (Ref<IyDOMNode> c = Pattern->getFirstChild(); c; c = c->getNextSibling())
        if (FindDatatype(Cache, c, Datatype, entered))
            return true;
    return false;
}

Ref<IyFastStringDictionary> GetEnumerations(const Ref<IyRef2DefineCache> &Cache, const Ref<IyDOMNode> &Pattern) {
    // A new set for each call: the sets kept in the cache belong to single refs and must not take
    // up values found beside them.
    const Ref<IyFastStringDictionary> values = New<CyFastStringDictionary>();
    for (Ref<IyDOMNode> c = Pattern->getFirstChild(); c; c = c->getNextSibling())
        CollectEnumerations(Cache, c, values);
    return values;
}

// Goes up twice: to the grammar that Node is in, then to the one around it. For a node in the
// outermost grammar the second step finds none, and this raises.
Ref<IyDOMNode> FindParentGrammar(const Ref<IyDOMNode> &Node) {
    const Ref<IyDOMNode> grammar = GrammarAbove(Node->getParentNode());
    const Ref<IyDOMNode> parent = grammar ? GrammarAbove(grammar->getParentNode()) : nullptr;
    if (!parent)
        throw QuintleException(SCannotFindParentGrammar.get());
    return parent;
}

Ref<IyDOMNode> FindParentDefine(const Ref<IyDOMNode> &ParentRef) {
    const Ref<IyDOMNode> grammar = FindParentGrammar(ParentRef);
    const QString name = GetRelaxNGAttribute(ParentRef, QStringLiteral("name"));
    // Compared here, never written into XPath text, where a quote would break it.
    const Ref<IyDOMNodeList> defines = grammar->selectNodes(QStringLiteral(".//relaxng:define"));
    for (int32_t i = 0, count = defines->getLength(); i < count; ++i)
        if (GetRelaxNGAttribute(defines->getItem(i), QStringLiteral("name")) == name)
            return defines->getItem(i);
    throw QuintleException(SVisitorCannotFindDefine.get(), {name});
}

// ---------------------------------------------------------------------------
// Visitors

uint64_t TyRelaxNGWalk::NumberOf(TyPattern &Pattern) {
    // Zero means that no number was given yet, so counting starts at 1. The number then stays with
    // its pattern for the whole walk.
    if (!Pattern.Number)
        Pattern.Number = ++NumbersGiven;
    return Pattern.Number;
}

// A visitor made without a Walk starts its own. One made by another visitor must get that
// visitor's, or types would be numbered anew and the defines now entered would be forgotten.
CyVisitor::CyVisitor(const Ref<IyRef2DefineCache> &Ref2DefineCache, const Ref<TxXMLSyntaxWriter> &XMLSyntaxWriter,
                     std::shared_ptr<TyRelaxNGWalk> Walk)
    : _Ref2DefineCache(Ref2DefineCache), _XMLSyntaxWriter(XMLSyntaxWriter),
      _Walk(Walk ? std::move(Walk) : std::make_shared<TyRelaxNGWalk>()) {}

TyRelaxNGWalk::TyPattern &TyRelaxNGWalk::PatternOf(const Ref<IyDOMNode> &Node) {
    // VisitChildNodes stores the addresses of these entries, so Patterns must be a container whose
    // entries stay put when others are added. The entry also holds its node, which keeps the
    // node's address from being reused while it serves as the key.
    TyPattern &pattern = Patterns[Node.get()];
    if (!pattern.Node)
        pattern.Node = Node;
    return pattern;
}

void CyVisitor::VisitNode(TyContext_ Context, TyArgs_ Node, TySearchGroupMembers SearchGroupMembers, TyBNFs BNF,
                          TyVisitedNodes &VisitedNodes) {
    VisitPattern(Context, _Walk->PatternOf(Node), SearchGroupMembers, BNF, VisitedNodes);
}

void CyVisitor::VisitPattern(TyContext_ Context, TyRelaxNGWalk::TyPattern &Pattern,
                             TySearchGroupMembers SearchGroupMembers, TyBNFs BNF, TyVisitedNodes &VisitedNodes) {
    using TyVisit = void (CyVisitor::*)(TyContext_, TyArgs_, TySearchGroupMembers, TyBNFs, TyVisitedNodes &);
    // Pattern.Visit stores a position in this table, so one table has to serve all visitors. The
    // calls go through pointers to virtual methods, and the override of each class is reached
    // although the table names CyVisitor.
    static const std::pair<QString, TyVisit> visits[] = {
        {QStringLiteral("define"), &CyVisitor::VisitDefine},
        {QStringLiteral("parentRef"), &CyVisitor::VisitParentRef},
        {QStringLiteral("ref"), &CyVisitor::VisitRef},
        {QStringLiteral("choice"), &CyVisitor::VisitChoice},
        {QStringLiteral("div"), &CyVisitor::VisitDiv},
        {QStringLiteral("group"), &CyVisitor::VisitGroup},
        {QStringLiteral("interleave"), &CyVisitor::VisitInterleave},
        {QStringLiteral("list"), &CyVisitor::VisitList},
        {QStringLiteral("oneOrMore"), &CyVisitor::VisitOneOrMore},
        {QStringLiteral("optional"), &CyVisitor::VisitOptional},
        {QStringLiteral("zeroOrMore"), &CyVisitor::VisitZeroOrMore},
        {QStringLiteral("anyName"), &CyVisitor::VisitAnyName},
        {QStringLiteral("attribute"), &CyVisitor::VisitAttribute},
        {QStringLiteral("data"), &CyVisitor::VisitData},
        {QStringLiteral("element"), &CyVisitor::VisitElement},
        {QStringLiteral("empty"), &CyVisitor::VisitEmpty},
        {QStringLiteral("grammar"), &CyVisitor::VisitGrammar},
        {QStringLiteral("mixed"), &CyVisitor::VisitMixed},
        {QStringLiteral("name"), &CyVisitor::VisitName},
        {QStringLiteral("notAllowed"), &CyVisitor::VisitNotAllowed},
        {QStringLiteral("start"), &CyVisitor::VisitStart},
        {QStringLiteral("text"), &CyVisitor::VisitText},
        {QStringLiteral("value"), &CyVisitor::VisitValue},
    };
    using TyPattern = TyRelaxNGWalk::TyPattern;
    TyPattern &pattern = Pattern;
    const Ref<IyDOMNode> &Node = pattern.Node;
    // What a node is gets settled at its first visit and is read from Pattern afterwards, so the
    // search through the names is not repeated for the refs that lead here again.
    if (pattern.Visit == TyPattern::cUnknown) {
        // Text, comments and elements of other namespaces, documentation among them, are passed
        // over in silence. An element of the RELAX NG namespace that the table lacks, such as
        // include, raises instead, since skipping it would lose part of the schema.
        if (Node->getNodeType() != TyDOMNodeType::ntElement || Node->getNamespaceURI() != cRelaxNGNamespace) {
            pattern.Visit = TyPattern::cNoPattern;
        } else {
            pattern.LocalName = Node->getBaseName();
            const auto *visit = std::find_if(std::begin(visits), std::end(visits),
                                             [&](const auto &V) { return V.first == pattern.LocalName; });
            pattern.Visit = visit == std::end(visits) ? TyPattern::cUnsupported : int(visit - std::begin(visits));
        }
    }
    if (pattern.Visit == TyPattern::cNoPattern)
        return;
    if (pattern.Visit == TyPattern::cUnsupported)
        throw QuintleException(SUnsupportedInstruction.get(), {pattern.LocalName});
    (this->*visits[pattern.Visit].second)(Context, Node, SearchGroupMembers, BNF, VisitedNodes);
}

void CyVisitor::VisitChildNodes(TyContext_ Context, TyArgs_ Node, TySearchGroupMembers SearchGroupMembers, TyBNFs BNF,
                                TyVisitedNodes &VisitedNodes) {
    // The schema does not change while it is walked, so a node's children
    // are taken once.
    TyRelaxNGWalk::TyPattern &pattern = _Walk->PatternOf(Node);
    // A flag of its own and not a test for an empty list: a node without children would otherwise
    // be asked again at each visit.
    if (!pattern.ChildrenKnown) {
        for (Ref<IyDOMNode> c = Node->getFirstChild(); c; c = c->getNextSibling())
            pattern.Children.push_back(&_Walk->PatternOf(c));
        pattern.ChildrenKnown = true;
    }
    for (TyRelaxNGWalk::TyPattern *c : pattern.Children)
        VisitPattern(Context, *c, SearchGroupMembers, BNF, VisitedNodes);
}

// Ref and parentRef meet here. A define that is already entered adds nothing the second time,
// which ends a chain of refs that leads back to it. Recursion through an element needs no such
// guard, since the visitors do not walk into a nested element.
void CyVisitor::VisitDefineContent(TyContext_ Context, TyArgs_ Define, TySearchGroupMembers SearchGroupMembers,
                                   TyBNFs BNF, TyVisitedNodes &VisitedNodes) {
    if (IsEntered(_Walk->Entered, Define))
        return;
    TyEnterDefine enter(_Walk->Entered, Define);
    VisitChildNodes(Context, Define, SearchGroupMembers, BNF, VisitedNodes);
}

// The new group becomes the context of the children. It is made before they are visited, so a
// pattern whose children write nothing still leaves its group.
void CyVisitor::VisitInGroup(TyContext_ Context, TyArgs_ Node, const char *Kind,
                             TySearchGroupMembers SearchGroupMembers, TyBNFs BNF, TyVisitedNodes &VisitedNodes) {
    VisitChildNodes(CreateGroup_(*_XMLSyntaxWriter, Context, Kind), Node, SearchGroupMembers, BNF, VisitedNodes);
}

// The position reported is that of the grammar node under construction, not of the schema node; it
// is empty at the top level, where Context is null.
void CyVisitor::RaiseUnsupportedContext(TyGrammarNode *Context) {
    const QString xpath = Context ? _XMLSyntaxWriter->XPathOfNode(
                                        Context, CyProcessorSelector::GetXPathPrefixDefaultNamespaceForViewing())
                                  : QString();
    throw QuintleException(SUnsupportedContext.get(), {xpath});
}

QString CyVisitor::PatternTypeName(const Ref<IyDOMNode> &Pattern) { return PatternTypeName(_Walk->PatternOf(Pattern)); }

// The number tells apart patterns that share a name: two patterns for "item" may become
// "item-type-3" and "item-type-7". CreateElement refers to a type by this text and
// CreateRealComplexType declares it, so both have to use the same _Walk.
QString CyVisitor::PatternTypeName(TyRelaxNGWalk::TyPattern &Pattern) {
    // Asked again for every ref that reaches the pattern.
    if (Pattern.TypeName.isNull())
        Pattern.TypeName = PatternName(Pattern) + QStringLiteral("-type-") + QString::number(_Walk->NumberOf(Pattern));
    return Pattern.TypeName;
}

QString CyVisitor::PatternName(TyRelaxNGWalk::TyPattern &Pattern) {
    // The flag is needed because an empty name is a possible answer. When GetPatternName raises,
    // the flag stays unset and the next caller gets the error again.
    if (!Pattern.NameKnown) {
        Pattern.Name = GetPatternName(Pattern.Node);
        Pattern.NameKnown = true;
    }
    return Pattern.Name;
}

// Looks the documentation up once and writes it at each call. CreateElement and CreateAttribute
// call this before they add their node.
void CyVisitor::WriteDocumentation(TyRelaxNGWalk::TyPattern &Pattern, bool Attribute) {
    // The same pattern is declared again for every ref that reaches it.
    TyRelaxNGWalk::TyPattern &pattern = Pattern;
    if (!pattern.DocumentationKnown) {
        if (const Ref<IyDOMNode> documentation = DocumentationOf(pattern.Node)) {
            pattern.HasDocumentation = true;
            pattern.DocumentationText = documentation->getText();
            pattern.HasDocumentationSource = documentation.as<IyDOMElement>()->hasAttribute(QStringLiteral("source"));
            if (pattern.HasDocumentationSource)
                pattern.DocumentationSource = GetRelaxNGAttribute(documentation, QStringLiteral("source"));
        }
        pattern.DocumentationKnown = true;
    }
    if (!pattern.HasDocumentation)
        return;
    if (Attribute) {
        _XMLSyntaxWriter->WriteAttributeAnnotation(pattern.DocumentationText);
        if (pattern.HasDocumentationSource)
            _XMLSyntaxWriter->WriteAttributeDocumentation(pattern.DocumentationSource);
    } else {
        _XMLSyntaxWriter->WriteElementAnnotation(pattern.DocumentationText);
        if (pattern.HasDocumentationSource)
            _XMLSyntaxWriter->WriteElementDocumentation(pattern.DocumentationSource);
    }
}

// A define met among the children of a grammar writes nothing where it stands; its content comes
// in through the refs that name it.
void CyVisitor::VisitDefine(TyContext_, TyArgs_, TySearchGroupMembers, TyBNFs, TyVisitedNodes &) {}

// Uses the same list of entered defines as a ref does, so a cycle that mixes the two is caught as
// well.
void CyVisitor::VisitParentRef(TyContext_ Context, TyArgs_ Node, TySearchGroupMembers SearchGroupMembers, TyBNFs BNF,
                               TyVisitedNodes &VisitedNodes) {
    VisitDefineContent(Context, FindParentDefine(Node), SearchGroupMembers, BNF, VisitedNodes);
}

void CyVisitor::VisitRef(TyContext_ Context, TyArgs_ Node, TySearchGroupMembers SearchGroupMembers, TyBNFs BNF,
                         TyVisitedNodes &VisitedNodes) {
    VisitDefineContent(Context, _Ref2DefineCache->getRef2Define(Node), SearchGroupMembers, BNF, VisitedNodes);
}

// In this base class an operator is only noted in BNF and no group is made. That suits attributes,
// which have no order among them; CyElementsVisitor overrides these methods to add groups.
void CyVisitor::VisitChoice(TyContext_ Context, TyArgs_ Node, TySearchGroupMembers SearchGroupMembers, TyBNFs BNF,
                            TyVisitedNodes &VisitedNodes) {
    VisitChildNodes(Context, Node, SearchGroupMembers, BNF + TyBNF::bChoice, VisitedNodes);
}

void CyVisitor::VisitDiv(TyContext_ Context, TyArgs_ Node, TySearchGroupMembers SearchGroupMembers, TyBNFs BNF,
                         TyVisitedNodes &VisitedNodes) {
    VisitChildNodes(Context, Node, SearchGroupMembers, BNF, VisitedNodes);
}

void CyVisitor::VisitGroup(TyContext_ Context, TyArgs_ Node, TySearchGroupMembers SearchGroupMembers, TyBNFs BNF,
                           TyVisitedNodes &VisitedNodes) {
    VisitChildNodes(Context, Node, SearchGroupMembers, BNF, VisitedNodes);
}

void CyVisitor::VisitInterleave(TyContext_ Context, TyArgs_ Node, TySearchGroupMembers SearchGroupMembers, TyBNFs BNF,
                                TyVisitedNodes &VisitedNodes) {
    VisitChildNodes(Context, Node, SearchGroupMembers, BNF + TyBNF::bInterleave, VisitedNodes);
}

void CyVisitor::VisitList(TyContext_ Context, TyArgs_, TySearchGroupMembers, TyBNFs, TyVisitedNodes &) {
    RaiseUnsupportedContext(Context);
}

void CyVisitor::VisitOneOrMore(TyContext_ Context, TyArgs_ Node, TySearchGroupMembers SearchGroupMembers, TyBNFs BNF,
                               TyVisitedNodes &VisitedNodes) {
    VisitChildNodes(Context, Node, SearchGroupMembers, BNF + TyBNF::bOneOrMore, VisitedNodes);
}

void CyVisitor::VisitOptional(TyContext_ Context, TyArgs_ Node, TySearchGroupMembers SearchGroupMembers, TyBNFs BNF,
                              TyVisitedNodes &VisitedNodes) {
    VisitChildNodes(Context, Node, SearchGroupMembers, BNF + TyBNF::bOptional, VisitedNodes);
}

void CyVisitor::VisitZeroOrMore(TyContext_ Context, TyArgs_ Node, TySearchGroupMembers SearchGroupMembers, TyBNFs BNF,
                                TyVisitedNodes &VisitedNodes) {
    VisitChildNodes(Context, Node, SearchGroupMembers, BNF + TyBNF::bZeroOrMore, VisitedNodes);
}

// Writes nothing: CreateRealComplexType reads the flag afterwards to decide whether text is
// allowed.
void CyVisitor::VisitText(TyContext_, TyArgs_, TySearchGroupMembers, TyBNFs, TyVisitedNodes &VisitedNodes) {
    VisitedNodes += TyVisitedNode::vText;
}

// Declares an element by name and type; its content is written separately by
// CreateRealComplexType. SearchGroupMembers says what the walk is after: an attribute walk that
// gets here through the start of a nested grammar lacks SearchElements, and nothing is declared.
void CyVisitor::CreateElement(TyGrammarNode *SynContext, const Ref<IyDOMNode> &Element,
                              TySearchGroupMembers SearchGroupMembers, TyBNFs) {
    if (!SearchGroupMembers.contains(TySearchGroupMember::SearchElements))
        return;
    TyGrammarNode *context = SynContext ? SynContext : _XMLSyntaxWriter->ElementsNode();
    // The pattern's answers are looked up once for all three questions.
    TyRelaxNGWalk::TyPattern &pattern = _Walk->PatternOf(Element);
    const QString name = PatternName(pattern);
    if (name.isEmpty())
        return;
    WriteDocumentation(pattern, false);
    const QString typeName = PatternTypeName(pattern);
    // One context never declares the same element name twice.
    if (_XMLSyntaxWriter->HasElementNode(context, name))
        return;
    _XMLSyntaxWriter->AddElementNode(context, name, typeName);
}

// Declares one attribute and then its type, tried in this order: an XSD datatype, a set of values,
// any simple type for an attribute with nothing but a name, and an unknown type for the rest.
void CyVisitor::CreateAttribute(TyGrammarNode *SynContext, const Ref<IyDOMNode> &Attribute,
                                TySearchGroupMembers SearchGroupMembers, TyBNFs BNF) {
    if (!SearchGroupMembers.contains(TySearchGroupMember::SearchAttributes))
        return;
    TyGrammarNode *context = SynContext ? SynContext : _XMLSyntaxWriter->AttributesNode();
    // The answers hang on the pattern only, and an attribute pattern that a
    // define holds is declared again for every element that refers to it.
    TyRelaxNGWalk::TyPattern &pattern = _Walk->PatternOf(Attribute);
    const QString name = PatternName(pattern);
    if (name.isEmpty())
        return;
    WriteDocumentation(pattern, true);
    // An operator noted on the way down makes the attribute optional: directly in its element it
    // is mandatory, under optional or choice it is not.
    const QString use = BNF.isEmpty() ? QStringLiteral("mandatory") : QStringLiteral("optional");
    // The name is read before this block, so a name with a prefix still raises to the caller,
    // whereas trouble with the type is absorbed.
    try {
        if (!pattern.DatatypeKnown) {
            pattern.HasDatatype = GetDatatype(_Ref2DefineCache, Attribute, pattern.Datatype);
            pattern.DatatypeKnown = true;
        }
        if (pattern.HasDatatype) {
            const TyRelaxNGDatatype &datatype = pattern.Datatype;
            // Without facets the XSD type can be named directly. With facets a type of its own
            // goes into the list of types under the pattern's type name, and the attribute refers
            // to it by that name.
            if (datatype.HasNoFacets()) {
                _XMLSyntaxWriter->AddAttributeNode(context, name, use, datatype.Datatype);
            } else {
                const QString typeName = PatternTypeName(pattern);
                _XMLSyntaxWriter->AddAttributeNode(context, name, use, typeName);
                _XMLSyntaxWriter->AddSimpleTypeDatatypeRefNode(
                    _XMLSyntaxWriter->TypesNode(), typeName, datatype.Datatype, datatype.Length, datatype.MinLength,
                    datatype.MaxLength, datatype.MinExclusive, datatype.MinInclusive, datatype.MaxExclusive,
                    datatype.MaxInclusive, datatype.FractionDigits, datatype.TotalDigits, datatype.Patterns);
            }
            return;
        }
        if (!pattern.Enumerations) {
            const Ref<IyFastStringDictionary> values = GetEnumerations(_Ref2DefineCache, Attribute);
            const Ref<IyDOMNodeList> children = Attribute->getChildNodes();
            pattern.OnlyName = children->getLength() == 1 &&
                               IsRelaxNGElement(children->getItem(0), QStringLiteral("name"));
            // Set last, because a non-null Enumerations also tells that OnlyName is known.
            pattern.Enumerations = values;
        }
        TyGrammarNode *attribute = _XMLSyntaxWriter->AddAttributeNode(context, name, use, QString());
        if (pattern.Enumerations->getCount() > 0)
            _XMLSyntaxWriter->AddSimpleTypeEnumeratedNode(attribute, pattern.Enumerations);
        else if (pattern.OnlyName)
            _XMLSyntaxWriter->AddSimpleTypeDatatypeRefNode(
                attribute, QStringLiteral("{http://www.w3.org/2001/XMLSchema-datatypes}anySimpleType"));
        else
            _XMLSyntaxWriter->AddSimpleTypeUnknownNode(attribute);
    } catch (const std::exception &) {
        // The type of an attribute is a help only: what is written so far stays.
    }
}

void CyVisitor::ClearComplexTypes() { _XMLSyntaxWriter->ClearTypesNode(); }

void CyVisitor::CreateFakeComplexTypes(const Ref<IyDOMNode> &RelaxNGSchema) {
    // The path starts at the document root, so the whole document is covered whichever of its
    // nodes is passed. The bare types made here carry the same names as those of
    // CreateRealComplexTypes as long as both use the same _Walk.
    const Ref<IyDOMNodeList> elements = RelaxNGSchema->selectNodes(QStringLiteral("//relaxng:element"));
    for (int32_t i = 0, count = elements->getLength(); i < count; ++i)
        _XMLSyntaxWriter->AddComplexTypeNode(_XMLSyntaxWriter->TypesNode(), false, true,
                                             PatternTypeName(elements->getItem(i)), false);
}

void CyVisitor::CreateRealComplexTypes(const Ref<IyDOMNode> &RelaxNGSchema) {
    // The elements are found by XPath and not by following refs, so an element in a define that
    // nothing refers to gets a type too.
    const Ref<IyDOMNodeList> elements = RelaxNGSchema->selectNodes(QStringLiteral("//relaxng:element"));
    for (int32_t i = 0, count = elements->getLength(); i < count; ++i)
        CreateRealComplexType(elements->getItem(i));
}

// Builds the type in two walks over the element's children, attributes first, then content. The
// type starts out allowing elements and text, and what the second walk did not meet is taken away
// again. The walks start at the children because the visitors do not go into an element they
// visit. An exception unwinds the guards, so _Walk->Entered is back in its earlier state for the
// next element.
void CyVisitor::CreateRealComplexType(const Ref<IyDOMNode> &Element) {
    try {
        const TxXMLSyntaxWriter::TyComplexTypeNodes type = _XMLSyntaxWriter->AddComplexTypeNode(
            _XMLSyntaxWriter->TypesNode(), false, true, PatternTypeName(Element), true);
        TyGrammarNode *sequence = _XMLSyntaxWriter->AddGroupNode(type.Complex, "sequence");
        TyVisitedNodes visited;
        New<CyAttributesVisitor>(_Ref2DefineCache, _XMLSyntaxWriter, _Walk)
            ->VisitChildNodes(type.Attributes, Element, {TySearchGroupMember::SearchAttributes}, {}, visited);
        // The flags of the attribute walk are thrown away: it marks nested elements too, and the
        // decisions below rest on the content walk alone.
        visited = {};
        New<CyElementsVisitor>(_Ref2DefineCache, _XMLSyntaxWriter, _Walk)
            ->VisitChildNodes(sequence, Element, {TySearchGroupMember::SearchElements}, {}, visited);
        // An element with text and no child elements, for example, loses "elementsAllowed" and
        // keeps "textAllowed".
        if (!visited.contains(TyVisitedNode::vElement))
            _XMLSyntaxWriter->RemoveAttributeNode(type.Complex, "elementsAllowed");
        if (!visited.contains(TyVisitedNode::vText))
            _XMLSyntaxWriter->RemoveAttributeNode(type.Complex, "textAllowed");
        if (!visited.isEmpty())
            return;
        // Simple content.
        TyRelaxNGDatatype datatype;
        if (GetDatatype(_Ref2DefineCache, Element, datatype)) {
            if (datatype.HasNoFacets())
                _XMLSyntaxWriter->SetTypeNode(type.Simple, datatype.Datatype);
            else
                _XMLSyntaxWriter->AddSimpleTypeDatatypeRefNode(
                    type.Simple, QString(), datatype.Datatype, datatype.Length, datatype.MinLength, datatype.MaxLength,
                    datatype.MinExclusive, datatype.MinInclusive, datatype.MaxExclusive, datatype.MaxInclusive,
                    datatype.FractionDigits, datatype.TotalDigits, datatype.Patterns);
            return;
        }
        const Ref<IyFastStringDictionary> values = GetEnumerations(_Ref2DefineCache, Element);
        _XMLSyntaxWriter->AddSimpleTypeEnumeratedNode(type.Simple, QString(), values);
    } catch (const std::exception &) {
        // One element's type that cannot be built stays as far as it got; the
        // others are still built.
    }
}

// ---------------------------------------------------------------------------

void CyStartVisitor::VisitChoice(TyContext_ Context, TyArgs_ Node, TySearchGroupMembers SearchGroupMembers, TyBNFs BNF,
                                 TyVisitedNodes &VisitedNodes) {
    // At the top level a choice of start elements means that each may be the root, which the plain
    // list of elements already says. Inside a content model, where a nested grammar leads here,
    // the choice has to stay visible as a group.
    if (Context)
        VisitInGroup(Context, Node, "choice", SearchGroupMembers, BNF, VisitedNodes);
    else
        VisitChildNodes(Context, Node, SearchGroupMembers, BNF, VisitedNodes);
}

void CyStartVisitor::VisitInterleave(TyContext_ Context, TyArgs_ Node, TySearchGroupMembers SearchGroupMembers,
                                     TyBNFs BNF, TyVisitedNodes &VisitedNodes) {
    if (Context)
        VisitInGroup(Context, Node, "interleave", SearchGroupMembers, BNF, VisitedNodes);
    else
        VisitChildNodes(Context, Node, SearchGroupMembers, BNF, VisitedNodes);
}

void CyStartVisitor::VisitElement(TyContext_ Context, TyArgs_ Node, TySearchGroupMembers SearchGroupMembers, TyBNFs,
                                  TyVisitedNodes &VisitedNodes) {
    CreateElement(Context, Node, SearchGroupMembers, {});
    VisitedNodes += TyVisitedNode::vElement;
}

void CyStartVisitor::VisitGrammar(TyContext_ Context, TyArgs_ Node, TySearchGroupMembers SearchGroupMembers, TyBNFs BNF,
                                  TyVisitedNodes &VisitedNodes) {
    VisitChildNodes(Context, Node, SearchGroupMembers, BNF, VisitedNodes);
}

void CyStartVisitor::VisitStart(TyContext_ Context, TyArgs_ Node, TySearchGroupMembers SearchGroupMembers, TyBNFs BNF,
                                TyVisitedNodes &VisitedNodes) {
    VisitChildNodes(Context, Node, SearchGroupMembers, BNF, VisitedNodes);
}

// ---------------------------------------------------------------------------

void CyGrammarVisitor::VisitElement(TyContext_, TyArgs_, TySearchGroupMembers, TyBNFs, TyVisitedNodes &VisitedNodes) {
    VisitedNodes += TyVisitedNode::vElement;
}

void CyGrammarVisitor::VisitGrammar(TyContext_ Context, TyArgs_ Node, TySearchGroupMembers SearchGroupMembers, TyBNFs,
                                    TyVisitedNodes &VisitedNodes) {
    VisitChildNodes(Context, Node, SearchGroupMembers, {}, VisitedNodes);
}

void CyGrammarVisitor::VisitStart(TyContext_ Context, TyArgs_ Node, TySearchGroupMembers SearchGroupMembers, TyBNFs,
                                  TyVisitedNodes &VisitedNodes) {
    // The start node has been dealt with by this method, so the new visitor gets its children and
    // not the node itself, which it would only pass through once more.
    New<CyStartVisitor>(_Ref2DefineCache, _XMLSyntaxWriter, _Walk)
        ->VisitChildNodes(Context, Node, SearchGroupMembers, {}, VisitedNodes);
}

// ---------------------------------------------------------------------------

void CyElementsVisitor::VisitChoice(TyContext_ Context, TyArgs_ Node, TySearchGroupMembers SearchGroupMembers,
                                    TyBNFs BNF, TyVisitedNodes &VisitedNodes) {
    // Adds a group for the operator and also notes it in BNF, so the nesting of groups mirrors
    // that of the patterns. A oneOrMore of a and b, for example, becomes a repetition from 1 that
    // holds a sequence of a and b.
    VisitInGroup(Context, Node, "choice", SearchGroupMembers, BNF + TyBNF::bChoice, VisitedNodes);
}

void CyElementsVisitor::VisitGroup(TyContext_ Context, TyArgs_ Node, TySearchGroupMembers SearchGroupMembers,
                                   TyBNFs BNF, TyVisitedNodes &VisitedNodes) {
    VisitInGroup(Context, Node, "sequence", SearchGroupMembers, BNF, VisitedNodes);
}

void CyElementsVisitor::VisitInterleave(TyContext_ Context, TyArgs_ Node, TySearchGroupMembers SearchGroupMembers,
                                        TyBNFs BNF, TyVisitedNodes &VisitedNodes) {
    VisitInGroup(Context, Node, "interleave", SearchGroupMembers, BNF + TyBNF::bInterleave, VisitedNodes);
}

void CyElementsVisitor::VisitOneOrMore(TyContext_ Context, TyArgs_ Node, TySearchGroupMembers SearchGroupMembers,
                                       TyBNFs BNF, TyVisitedNodes &VisitedNodes) {
    VisitInGroup(Context, Node, "oneOrMore", SearchGroupMembers, BNF + TyBNF::bOneOrMore, VisitedNodes);
}

void CyElementsVisitor::VisitOptional(TyContext_ Context, TyArgs_ Node, TySearchGroupMembers SearchGroupMembers,
                                      TyBNFs BNF, TyVisitedNodes &VisitedNodes) {
    VisitInGroup(Context, Node, "optional", SearchGroupMembers, BNF + TyBNF::bOptional, VisitedNodes);
}

void CyElementsVisitor::VisitZeroOrMore(TyContext_ Context, TyArgs_ Node, TySearchGroupMembers SearchGroupMembers,
                                        TyBNFs BNF, TyVisitedNodes &VisitedNodes) {
    VisitInGroup(Context, Node, "zeroOrMore", SearchGroupMembers, BNF + TyBNF::bZeroOrMore, VisitedNodes);
}

void CyElementsVisitor::VisitAnyName(TyContext_ Context, TyArgs_, TySearchGroupMembers, TyBNFs, TyVisitedNodes &) {
    RaiseUnsupportedContext(Context);
}

void CyElementsVisitor::VisitAttribute(TyContext_ Context, TyArgs_, TySearchGroupMembers, TyBNFs, TyVisitedNodes &) {
    // Attributes are written by the other walk, but the place is kept: a choice of attribute a and
    // element b stays a choice of two, a NIL group and b, and does not look as if b were required.
    _XMLSyntaxWriter->AddGroupNode(Context, "NIL");
}

void CyElementsVisitor::VisitElement(TyContext_ Context, TyArgs_ Node, TySearchGroupMembers SearchGroupMembers,
                                     TyBNFs BNF, TyVisitedNodes &VisitedNodes) {
    CreateElement(Context, Node, SearchGroupMembers, BNF);
    VisitedNodes += TyVisitedNode::vElement;
}

void CyElementsVisitor::VisitGrammar(TyContext_ Context, TyArgs_ Node, TySearchGroupMembers SearchGroupMembers, TyBNFs,
                                     TyVisitedNodes &VisitedNodes) {
    New<CyGrammarVisitor>(_Ref2DefineCache, _XMLSyntaxWriter, _Walk)
        ->VisitNode(Context, Node, SearchGroupMembers, {}, VisitedNodes);
}

// ---------------------------------------------------------------------------

void CyAttributesVisitor::VisitAnyName(TyContext_ Context, TyArgs_, TySearchGroupMembers, TyBNFs, TyVisitedNodes &) {
    // The name class of an element is one of its children, so for an element with anyName the
    // attribute walk ends here, before the content walk has begun; its type keeps what
    // AddComplexTypeNode allowed.
    RaiseUnsupportedContext(Context);
}

void CyAttributesVisitor::VisitAttribute(TyContext_ Context, TyArgs_ Node, TySearchGroupMembers SearchGroupMembers,
                                         TyBNFs BNF, TyVisitedNodes &) {
    // The operators around the attribute are left in BNF and add no groups in this visitor, so the
    // attributes come out as a flat list in Context.
    CreateAttribute(Context, Node, SearchGroupMembers, BNF);
}

void CyAttributesVisitor::VisitElement(TyContext_ Context, TyArgs_, TySearchGroupMembers, TyBNFs,
                                       TyVisitedNodes &VisitedNodes) {
    // The walk stops here: attributes further down belong to the nested element, which gets a type
    // of its own.
    _XMLSyntaxWriter->AddGroupNode(Context, "NIL");
    VisitedNodes += TyVisitedNode::vElement;
}

void CyAttributesVisitor::VisitGrammar(TyContext_ Context, TyArgs_ Node, TySearchGroupMembers SearchGroupMembers,
                                       TyBNFs, TyVisitedNodes &VisitedNodes) {
    // SearchGroupMembers goes along, so elements in the start of the nested grammar are not
    // declared among the attributes.
    New<CyGrammarVisitor>(_Ref2DefineCache, _XMLSyntaxWriter, _Walk)
        ->VisitNode(Context, Node, SearchGroupMembers, {}, VisitedNodes);
}

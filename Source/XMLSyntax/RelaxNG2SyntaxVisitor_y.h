#pragma once
// The walk over a simplified RELAX NG grammar (RelaxNG_y.h) that writes a
// grammar document: a global element for every element that start allows,
// one complex type per element pattern with its attributes and content
// model, and simple types from datatypes and enumerated values. Beside the
// visitors, the read-only questions they ask about one pattern.

#include "Collections/Set_y.h"
#include "XMLSyntax/RelaxNG2SyntaxVisitorCache_y.h"
#include "XMLSyntax/XMLSyntaxWriter_xT.h"

#include <map>
#include <memory>
#include <unordered_map>
#include <vector>

// ---------------------------------------------------------------------------
// Pattern queries

// The datatype that content names, with its facets; empty texts when not
// given.
struct TyRelaxNGDatatype {
    QString Datatype; // a universal name in the XML Schema datatypes namespace
    QString Length, MinLength, MaxLength, MinExclusive, MinInclusive, MaxExclusive, MaxInclusive, FractionDigits,
        TotalDigits;
    Ref<IyFastStringDictionary> Patterns;
    QString Annotation, Documentation;
    bool HasNoFacets() const;
};

// The universal name of an element or attribute pattern named by a plain
// name, else empty.
QString GetPatternName(const Ref<IyDOMNode> &Pattern);
// True when the pattern's content is, through single-child defines and
// groups and refs, one data of the XML Schema datatype library.
bool GetDatatype(const Ref<IyRef2DefineCache> &Cache, const Ref<IyDOMNode> &Pattern, TyRelaxNGDatatype &Datatype);
// The values the pattern's content allows, outside nested declarations;
// never null.
Ref<IyFastStringDictionary> GetEnumerations(const Ref<IyRef2DefineCache> &Cache, const Ref<IyDOMNode> &Pattern);
// The grammar that encloses the grammar enclosing Node; raises "Cannot find
// parent grammar." when there is none.
Ref<IyDOMNode> FindParentGrammar(const Ref<IyDOMNode> &Node);
// The first define in document order below the parent grammar named by the
// parentRef.
Ref<IyDOMNode> FindParentDefine(const Ref<IyDOMNode> &ParentRef);

// ---------------------------------------------------------------------------
// Visitors

enum class TyBNF : uint8_t { bChoice, bInterleave, bOneOrMore, bOptional, bZeroOrMore };
using TyBNFs = TySet<TyBNF>;
enum class TySearchGroupMember : uint8_t { SearchAttributes, SearchElements };
using TySearchGroupMembers = TySet<TySearchGroupMember>;
enum class TyVisitedNode : uint8_t { vElement, vText };
using TyVisitedNodes = TySet<TyVisitedNode>;

// What the visitors of one translation share besides the cache and the
// writer: the numbers in type names and the defines being entered.
struct TyRelaxNGWalk {
    // A number for each pattern node, unique within the translation.
    struct TyPattern;
    uint64_t NumberOf(TyPattern &Pattern);
    uint64_t NumbersGiven = 0;
    // The defines entered on the way to the node being visited: a define
    // that reaches itself through refs is not entered again.
    std::vector<Ref<IyDOMNode>> Entered;
    // What the walk learnt of a pattern node the first time it met it, since
    // the content of a define is visited again for every ref to it.
    struct TyPattern {
        Ref<IyDOMNode> Node;  // held, so that the node's object stays the key
        int Visit = cUnknown; // the visit the node takes, or one of the values below
        QString LocalName;
        bool ChildrenKnown = false;
        std::vector<TyPattern *> Children; // elements of Patterns, which keeps them in place
        bool NameKnown = false;
        QString Name;        // GetPatternName's answer
        uint64_t Number = 0; // NumberOf's answer, 0 until asked
        QString TypeName;    // the name of the pattern's type, once made
        // The pattern's a:documentation child, read once.
        bool DocumentationKnown = false;
        bool HasDocumentation = false, HasDocumentationSource = false;
        QString DocumentationText, DocumentationSource;
        // An attribute pattern's datatype (GetDatatype's answer), and its
        // enumerations (null until asked) with whether a name is its only child.
        bool DatatypeKnown = false, HasDatatype = false, OnlyName = false;
        TyRelaxNGDatatype Datatype;
        Ref<IyFastStringDictionary> Enumerations;
        static constexpr int cUnknown = -1, cNoPattern = -2, cUnsupported = -3;
    };
    TyPattern &PatternOf(const Ref<IyDOMNode> &Node);
    std::unordered_map<const IyDOMNode *, TyPattern> Patterns;
};

// A visitor's context is the node of the grammar being written that the
// declarations met go into: a node of the writer's own tree, passed along
// without an object for each; null where the visitor has none yet.
class IyVisitor : public virtual IyObject {
public:
    virtual void VisitNode(TyGrammarNode *Context, const Ref<IyDOMNode> &Node, TySearchGroupMembers SearchGroupMembers,
                           TyBNFs BNF, TyVisitedNodes &VisitedNodes) = 0;
    virtual void ClearComplexTypes() = 0;
    virtual void CreateFakeComplexTypes(const Ref<IyDOMNode> &RelaxNGSchema) = 0;
    virtual void CreateRealComplexTypes(const Ref<IyDOMNode> &RelaxNGSchema) = 0;
};

class CyVisitor : public CyObject, public virtual IyVisitor {
public:
    CyVisitor(const Ref<IyRef2DefineCache> &Ref2DefineCache, const Ref<TxXMLSyntaxWriter> &XMLSyntaxWriter,
              std::shared_ptr<TyRelaxNGWalk> Walk = nullptr);

    void VisitNode(TyGrammarNode *Context, const Ref<IyDOMNode> &Node, TySearchGroupMembers SearchGroupMembers,
                   TyBNFs BNF, TyVisitedNodes &VisitedNodes) override;
    void ClearComplexTypes() override;
    void CreateFakeComplexTypes(const Ref<IyDOMNode> &RelaxNGSchema) override;
    void CreateRealComplexTypes(const Ref<IyDOMNode> &RelaxNGSchema) override;
    // Visits each child of Node in document order.
    virtual void VisitChildNodes(TyGrammarNode *Context, const Ref<IyDOMNode> &Node,
                                 TySearchGroupMembers SearchGroupMembers, TyBNFs BNF, TyVisitedNodes &VisitedNodes);

protected:
    using TyArgs_ = const Ref<IyDOMNode> &;
    using TyContext_ = TyGrammarNode *;
    void VisitPattern(TyContext_ Context, TyRelaxNGWalk::TyPattern &Pattern, TySearchGroupMembers SearchGroupMembers,
                      TyBNFs BNF, TyVisitedNodes &VisitedNodes);
#define TARNWICK_VISIT(Name)                                                                                           \
    virtual void Visit##Name(TyContext_ Context, TyArgs_ Node, TySearchGroupMembers SearchGroupMembers, TyBNFs BNF,    \
                             TyVisitedNodes &VisitedNodes)
// Patterns that no visitor writes anything for.
#define TARNWICK_VISIT_NOTHING(Name)                                                                                   \
    virtual void Visit##Name(TyContext_, TyArgs_, TySearchGroupMembers, TyBNFs, TyVisitedNodes &) {}
    TARNWICK_VISIT(Define);
    TARNWICK_VISIT(ParentRef);
    TARNWICK_VISIT(Ref);
    TARNWICK_VISIT(Choice);
    TARNWICK_VISIT(Div);
    TARNWICK_VISIT(Group);
    TARNWICK_VISIT(Interleave);
    TARNWICK_VISIT(List);
    TARNWICK_VISIT(OneOrMore);
    TARNWICK_VISIT(Optional);
    TARNWICK_VISIT(ZeroOrMore);
    TARNWICK_VISIT(AnyName) = 0;
    TARNWICK_VISIT(Attribute) = 0;
    TARNWICK_VISIT_NOTHING(Data)
    TARNWICK_VISIT(Element) = 0;
    TARNWICK_VISIT_NOTHING(Empty)
    TARNWICK_VISIT(Grammar) = 0;
    TARNWICK_VISIT_NOTHING(Mixed)
    TARNWICK_VISIT_NOTHING(Name)
    TARNWICK_VISIT_NOTHING(NotAllowed)
    TARNWICK_VISIT(Start) = 0;
    TARNWICK_VISIT(Text);
    TARNWICK_VISIT_NOTHING(Value)
#undef TARNWICK_VISIT_NOTHING
#undef TARNWICK_VISIT

    void CreateAttribute(TyGrammarNode *SynContext, const Ref<IyDOMNode> &Attribute,
                         TySearchGroupMembers SearchGroupMembers, TyBNFs BNF);
    void CreateElement(TyGrammarNode *SynContext, const Ref<IyDOMNode> &Element,
                       TySearchGroupMembers SearchGroupMembers, TyBNFs BNF);
    void CreateRealComplexType(const Ref<IyDOMNode> &Element);

    // Visits the children of Define unless the walk is inside it already.
    void VisitDefineContent(TyContext_ Context, TyArgs_ Define, TySearchGroupMembers SearchGroupMembers, TyBNFs BNF,
                            TyVisitedNodes &VisitedNodes);
    // Visits the children of Node in the group of that kind made in Context.
    void VisitInGroup(TyContext_ Context, TyArgs_ Node, const char *Kind, TySearchGroupMembers SearchGroupMembers,
                      TyBNFs BNF, TyVisitedNodes &VisitedNodes);
    [[noreturn]] void RaiseUnsupportedContext(TyGrammarNode *Context);
    QString PatternTypeName(const Ref<IyDOMNode> &Pattern);
    QString PatternTypeName(TyRelaxNGWalk::TyPattern &Pattern);
    // GetPatternName, asked once per pattern.
    QString PatternName(TyRelaxNGWalk::TyPattern &Pattern);
    // Hands the pattern's documentation, if any, to the writer for the
    // element or attribute declaration it makes next.
    void WriteDocumentation(TyRelaxNGWalk::TyPattern &Pattern, bool Attribute);

    Ref<IyRef2DefineCache> _Ref2DefineCache;
    Ref<TxXMLSyntaxWriter> _XMLSyntaxWriter;
    std::shared_ptr<TyRelaxNGWalk> _Walk;
};

#define TARNWICK_VISIT_OVERRIDE(Name)                                                                                  \
    void Visit##Name(TyContext_ Context, TyArgs_ Node, TySearchGroupMembers SearchGroupMembers, TyBNFs BNF,            \
                     TyVisitedNodes &VisitedNodes) override
#define TARNWICK_VISIT_NOTHING_OVERRIDE(Name)                                                                          \
    void Visit##Name(TyContext_, TyArgs_, TySearchGroupMembers, TyBNFs, TyVisitedNodes &) override {}

// Declares every element that start reaches without passing through another
// element, in the writer's elements list.
class CyStartVisitor : public CyVisitor {
public:
    using CyVisitor::CyVisitor;

protected:
    TARNWICK_VISIT_OVERRIDE(Choice);
    TARNWICK_VISIT_OVERRIDE(Interleave);
    TARNWICK_VISIT_NOTHING_OVERRIDE(AnyName)
    TARNWICK_VISIT_NOTHING_OVERRIDE(Attribute)
    TARNWICK_VISIT_OVERRIDE(Element);
    TARNWICK_VISIT_OVERRIDE(Grammar);
    TARNWICK_VISIT_OVERRIDE(Start);
};

// Skips defines and hands each start to a start visitor.
class CyGrammarVisitor : public CyVisitor {
public:
    using CyVisitor::CyVisitor;

protected:
    TARNWICK_VISIT_NOTHING_OVERRIDE(ParentRef)
    TARNWICK_VISIT_NOTHING_OVERRIDE(Ref)
    TARNWICK_VISIT_NOTHING_OVERRIDE(AnyName)
    TARNWICK_VISIT_NOTHING_OVERRIDE(Attribute)
    TARNWICK_VISIT_OVERRIDE(Element);
    TARNWICK_VISIT_OVERRIDE(Grammar);
    TARNWICK_VISIT_OVERRIDE(Start);
};

// Writes the content model of one element pattern.
class CyElementsVisitor : public CyVisitor {
public:
    using CyVisitor::CyVisitor;

protected:
    TARNWICK_VISIT_OVERRIDE(Choice);
    TARNWICK_VISIT_OVERRIDE(Group);
    TARNWICK_VISIT_OVERRIDE(Interleave);
    TARNWICK_VISIT_OVERRIDE(OneOrMore);
    TARNWICK_VISIT_OVERRIDE(Optional);
    TARNWICK_VISIT_OVERRIDE(ZeroOrMore);
    TARNWICK_VISIT_OVERRIDE(AnyName);
    TARNWICK_VISIT_OVERRIDE(Attribute);
    TARNWICK_VISIT_OVERRIDE(Element);
    TARNWICK_VISIT_OVERRIDE(Grammar);
    TARNWICK_VISIT_NOTHING_OVERRIDE(Start)
};

// Writes the attribute declarations of one element pattern.
class CyAttributesVisitor : public CyVisitor {
public:
    using CyVisitor::CyVisitor;

protected:
    TARNWICK_VISIT_OVERRIDE(AnyName);
    TARNWICK_VISIT_OVERRIDE(Attribute);
    TARNWICK_VISIT_OVERRIDE(Element);
    TARNWICK_VISIT_OVERRIDE(Grammar);
    TARNWICK_VISIT_NOTHING_OVERRIDE(Start)
};

#undef TARNWICK_VISIT_NOTHING_OVERRIDE
#undef TARNWICK_VISIT_OVERRIDE

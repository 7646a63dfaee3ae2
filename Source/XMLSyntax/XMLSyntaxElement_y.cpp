/*
 * Resolves an element by recursing up to the root and matching again on the way back down. At each
 * level Find takes over the parent's grammar, declaration, type and prefix mappings, tries a match
 * in the parent's type and, if that raises, falls back to the XSLT literal rule or to another
 * grammar. Failures travel as exceptions; GetXMLSyntaxElement turns them into null results and a
 * message, after asking FindBuiltXMLSyntax whether there is a grammar at all. Nothing is cached
 * here between calls, so each lookup repeats the whole walk from the root.
 */
#include "XMLSyntax/XMLSyntaxElement_y.h"

#include "Collections/ResourceStrings_y.h"
#include "XML/XMLFootprint_y.h"
#include "XML/XMLUniversalName_y.h"
#include "XMLSyntax/TNWK33ToTNWK66SyntaxManager_y.h"
#include "XMLSyntax/XMLSyntaxFormat_y.h"
#include "XMLSyntax/XMLSyntax_xT.h"

namespace {

const ResourceString SNoSyntaxFile("XMLSyntaxElement_y", "No syntax file.");
const ResourceString SNoRelaxNGSyntaxFile("XMLSyntaxElement_y", "No syntax file for Relax NG Schema \"%s\".");
const ResourceString SNoNamespaceSyntaxFile("XMLSyntaxElement_y", "No syntax file for namespace {%s}.");
const ResourceString SNoXMLSchemaSyntaxFile("XMLSyntaxElement_y", "No syntax file for XML Schema \"%s\".");

// Compared with a grammar's getNamespace to recognise the two languages that get special rules,
// and for XSLT also with the namespace of elements and declarations.
const QString cXSLTNamespaceXMLSyntaxElement = QStringLiteral("http://www.w3.org/1999/XSL/Transform");
const QString cRelaxNGNamespaceXMLSyntaxElement = QStringLiteral("http://relaxng.org/ns/structure/1.0");

// The prefix mappings in force at an element: those of its parent with the
// element's own namespace declarations added (a copy only when it has some).
Ref<IyXMLPrefixMappings> MappingsAt(const Ref<IxXMLNode> &Node, const Ref<IyXMLPrefixMappings> &Outer) {
    Ref<IyXMLPrefixMappings> mappings = Outer;
    const Ref<IxXMLAttributes> attributes = Node->getAttributes();
    const int32_t count = attributes ? attributes->getCount() : 0;
    // Attributes are counted from 1 here, unlike the zero-based loops over prefix mappings
    // elsewhere.
    for (int32_t i = 1; i <= count; ++i) {
        const Ref<IxXMLNode> attribute = attributes->getAttributes(i);
        const QString name = attribute->getName();
        QString prefix;
        // The default declaration is stored under the empty prefix, "xmlns:xs" under "xs" (the six
        // characters of "xmlns:" cut off). Other attributes, such as "xmlnsfoo", declare nothing.
        if (name == u"xmlns")
            prefix = QString();
        else if (name.startsWith(u"xmlns:"))
            prefix = name.mid(6);
        else
            continue;
        // Clones at the first declaration and not again, since mappings then differs from Outer.
        // Writing into Outer itself would leak this element's prefixes to its parent and, at the
        // root, into the set held by the document.
        if (mappings == Outer)
            mappings = Outer->Clone();
        mappings->setNamespaceURIByPrefix(prefix, attribute->getValue());
    }
    return mappings;
}

// Mappings must already include Node's own declarations, because an element may declare the very
// prefix it uses.
QString NamespaceOf(const Ref<IxXMLNode> &Node, const Ref<IyXMLPrefixMappings> &Mappings) {
    return Mappings->getNamespaceURIByPrefix(Node->getPrefix());
}

// The first match, told apart by the preceding sibling when the front can
// say and several declarations match.
Ref<IyDOMNode> FirstMatch(const Ref<IyXMLUAFront> &Front, const Ref<IxXMLSyntax> &XMLSyntax,
                          const Ref<IyXMLPrefixMappings> &Mappings, const Ref<IyDOMNode> &ParentType,
                          const Ref<IxXMLNode> &Node) {
    // The first query leaves the preceding sibling out, so Front is consulted only when the answer
    // is ambiguous. Without a Front the first of several matches is taken.
    TyArrayOfIXMLDOMNode matches = XMLSyntax->FindElements(Mappings, ParentType, Node, nullptr, false);
    if (matches.size() > 1 && Front) {
        Ref<IxXMLNode> preceding;
        Front->GetAxisPrecedingSibling(Node, preceding);
        matches = XMLSyntax->FindElements(Mappings, ParentType, Node, preceding, true);
    }
    return matches.front();
}

// Decides whether an element that failed to match may be looked up in another grammar. Under a
// complexType, the second child is searched for an "any" at any depth below it; a type with fewer
// than two children allows nothing foreign.
bool AllowsForeignContent(const Ref<IxXMLSyntax> &XMLSyntax, const Ref<IyDOMNode> &ParentType) {
    if (XMLSyntax->getNamespace() == cRelaxNGNamespaceXMLSyntaxElement)
        return true;
    if (!ParentType || ParentType->getNodeName() != u"complexType")
        return false;
    const Ref<IyDOMNode> first = ParentType->getFirstChild();
    const Ref<IyDOMNode> model = first ? first->getNextSibling() : nullptr;
    return model && model->selectSingleNode(QStringLiteral(".//any"));
}

// The out parameters are filled step by step, so after an exception they may hold values of an
// ancestor or of a half-finished step. XMLSyntax doubles as the state of the walk: whatever
// grammar the parent ended in is where this element's match starts.
void Find(const Ref<IyXMLUAFront> &Front, const Ref<IyFiletype> &Filetype, const Ref<IxXMLNode> &Node,
          bool InheritFromXSLTParent, Ref<IxXMLSyntax> &XMLSyntax, Ref<IyDOMNode> &ElementNode,
          Ref<IyDOMNode> &TypeNode, Ref<IyXMLPrefixMappings> &Mappings) {
    const Ref<IyTNWK33ToTNWK66SyntaxManager> manager = TNWK33ToTNWK66SyntaxManager();
    const Ref<IxXMLNode> parent = Node->getParent();
    if (!parent) {
        // The root has no parent set to extend, so it starts from the mappings held by the
        // document.
        Mappings = MappingsAt(Node, Filetype->getAsXML()->getXMLPrefixMappings());
        XMLSyntax = manager->OpenXMLSyntax_smBuildNever_False(Filetype);
        if (!XMLSyntax->getIsValid())
            throw TxXMLSyntaxException(SNoSyntaxFile.get());
        // Compares namespaces, not names: with an XSLT grammar, a root html element outside the
        // XSLT namespace takes the template declaration, while an xsl:stylesheet root goes through
        // the ordinary match.
        if (XMLSyntax->getNamespace() == cXSLTNamespaceXMLSyntaxElement &&
            NamespaceOf(Node, Mappings) != cXSLTNamespaceXMLSyntaxElement) {
            // A simplified stylesheet: its root stands for a template.
            ElementNode = XMLSyntax->FindXSLTTemplateElement();
        } else {
            ElementNode = FirstMatch(Front, XMLSyntax, Mappings, nullptr, Node);
        }
        TypeNode = XMLSyntax->FindElementType(ElementNode);
        return;
    }

    Ref<IyDOMNode> parentElement;
    Ref<IyDOMNode> parentType;
    Ref<IyXMLPrefixMappings> outer;
    // Passing true lets nested literals resolve: in an xsl:template holding html holding body,
    // html takes over the template's declaration and type, and body then sees that same
    // declaration as its parent's and takes it over as well.
    Find(Front, Filetype, parent, true, XMLSyntax, parentElement, parentType, outer);
    Mappings = MappingsAt(Node, outer);
    // The ordinary match goes first, so an element the parent's type declares is not treated as
    // literal or foreign. The handler runs on any standard exception from it.
    try {
        ElementNode = FirstMatch(Front, XMLSyntax, Mappings, parentType, Node);
    } catch (const std::exception &) {
        const QString ns = NamespaceOf(Node, Mappings);
        // The declaration's name attribute is a universal name; its namespace part shows whether
        // the parent counts as an XSLT instruction. When InheritFromXSLTParent is false, the
        // element goes on to the foreign content check instead.
        if (InheritFromXSLTParent && ns != cXSLTNamespaceXMLSyntaxElement &&
            GetUniversalNameNamespaceURI(GetXMLSyntaxAttribute(parentElement, QStringLiteral("name"))) ==
                cXSLTNamespaceXMLSyntaxElement) {
            // A literal result element: XSLT instructions inside it are
            // found in the instruction's type again.
            ElementNode = parentElement;
            TypeNode = parentType;
            return;
        }
        // The bare throw passes on the original exception, so the caller sees why the match failed
        // and not a message about namespaces.
        if (!AllowsForeignContent(XMLSyntax, parentType))
            throw;
        const Ref<IyXMLFootprint> xml = Filetype->getAsXML();
        // A RELAX NG schema named for the namespace wins over an XML Schema; the latter is
        // consulted only when the former has no URL.
        const QString relaxNGURL = xml->getRelaxNGSchemas()->getSchemaURLByNamespaceURI(ns);
        if (!relaxNGURL.isEmpty()) {
            // Replacing XMLSyntax switches the grammar for the descendants too, since their
            // lookups recurse through this element.
            XMLSyntax = manager->OpenRelaxNGSchema_smBuildNever_False(ns, relaxNGURL);
            if (!XMLSyntax->getIsValid())
                throw TxXMLSyntaxException(yString::Format(SNoRelaxNGSyntaxFile, {TyVarRec(relaxNGURL)}));
        } else {
            const QString xmlSchemaURL = xml->getXMLSchemas()->getSchemaURLByNamespaceURI(ns);
            if (xmlSchemaURL.isEmpty())
                throw TxXMLSyntaxException(yString::Format(SNoNamespaceSyntaxFile, {TyVarRec(ns)}));
            XMLSyntax = manager->OpenXMLSchema_smBuildNever_False(xmlSchemaURL);
            if (!XMLSyntax->getIsValid())
                throw TxXMLSyntaxException(yString::Format(SNoXMLSchemaSyntaxFile, {TyVarRec(xmlSchemaURL)}));
        }
        // parentType belongs to the grammar just left, so it can't narrow the search in the new
        // one.
        ElementNode = XMLSyntax->FindElementWithoutContext(Mappings, Node);
    }
    // Must use the current XMLSyntax, which may have been switched above, because ElementNode
    // comes from that grammar.
    TypeNode = XMLSyntax->FindElementType(ElementNode);
}

} // namespace

// A null grammar, an invalid one and a standard exception all give null, so callers need a single
// test.
Ref<IxXMLSyntax> FindBuiltXMLSyntax(const Ref<IyFiletype> &Filetype) {
    try {
        const Ref<IxXMLSyntax> syntax = TNWK33ToTNWK66SyntaxManager()->OpenXMLSyntax_smBuildNever_False(Filetype);
        return syntax && syntax->getIsValid() ? syntax : nullptr;
    } catch (const std::exception &) {
        // A file type the manager cannot open a grammar for has none.
        return nullptr;
    }
}

// Drops the prefix mappings, which serve only the recursion.
void FindXMLSyntaxElement(const Ref<IyXMLUAFront> &Front, const Ref<IyFiletype> &Filetype,
                          const Ref<IxXMLNode> &XMLNode, bool InheritFromXSLTParent, Ref<IxXMLSyntax> &XMLSyntax,
                          Ref<IyDOMNode> &ElementNode, Ref<IyDOMNode> &TypeNode) {
    Ref<IyXMLPrefixMappings> mappings;
    Find(Front, Filetype, XMLNode, InheritFromXSLTParent, XMLSyntax, ElementNode, TypeNode, mappings);
}

// Test XMLSyntax or TypeNode for success: those two are cleared on failure, whereas ElementNode is
// not reset and ErrorText is not touched on success.
void GetXMLSyntaxElement(const Ref<IyXMLUAFront> &Front, const Ref<IyFiletype> &Filetype, const Ref<IxXMLNode> &XMLNode,
                         bool InheritFromXSLTParent, Ref<IxXMLSyntax> &XMLSyntax, Ref<IyDOMNode> &ElementNode,
                         Ref<IyDOMNode> &TypeNode, QString &ErrorText) {
    // Told without raising: the lookup would raise at the root for every
    // element of a document without a grammar, several times a pass.
    if (!FindBuiltXMLSyntax(Filetype)) {
        XMLSyntax = nullptr;
        TypeNode = nullptr;
        ErrorText = SNoSyntaxFile.get();
        return;
    }
    try {
        // Find may have set XMLSyntax at the root before a deeper element raised, which is why
        // both handlers clear it. The grammar exception has to be caught before the general one,
        // or its message would be lost.
        FindXMLSyntaxElement(Front, Filetype, XMLNode, InheritFromXSLTParent, XMLSyntax, ElementNode, TypeNode);
    } catch (const TxXMLSyntaxException &E) {
        XMLSyntax = nullptr;
        TypeNode = nullptr;
        ErrorText = E.getMessage();
    } catch (const std::exception &) {
        // Callers read a missing grammar as "nothing to offer"; only grammar
        // failures have a text worth showing.
        XMLSyntax = nullptr;
        TypeNode = nullptr;
        ErrorText = QString();
    }
}

void GetXMLSyntaxElementWithoutFront(const Ref<IyFiletype> &Filetype, const Ref<IxXMLNode> &XMLNode,
                                     bool InheritFromXSLTParent, Ref<IxXMLSyntax> &XMLSyntax,
                                     Ref<IyDOMNode> &ElementNode, Ref<IyDOMNode> &TypeNode, QString &ErrorText) {
    // With a null Front, several matching declarations resolve to the first one.
    GetXMLSyntaxElement(nullptr, Filetype, XMLNode, InheritFromXSLTParent, XMLSyntax, ElementNode, TypeNode, ErrorText);
}

#pragma once
// The vocabulary of grammar files shared by the writer and every reader:
// the names of the built-in datatypes they always refer to, the whitespace
// rule of annotations and entity values, walks that find entries by an
// attribute's exact value (never by pasting a name into XPath), and the
// failure form written in place of a grammar whose build failed.

#include "DOM/MSXML/DOM.h"

#include <vector>

inline const QString cXMLSyntaxDatatypePrefix = QStringLiteral("{http://www.w3.org/2001/XMLSchema-datatypes}");
inline const QString cXMLSyntaxAnyType = QStringLiteral("{http://www.w3.org/2001/XMLSchema-datatypes}anyType");
inline const QString cXMLSyntaxAnySimpleType = QStringLiteral(
    "{http://www.w3.org/2001/XMLSchema-datatypes}anySimpleType");

// Runs of space, TAB, CR and LF become one space, none at either end.
QString CollapseXMLSyntaxWhitespace(const QString &Text);

// The value of the attribute; empty when the node is no element or lacks it.
QString GetXMLSyntaxAttribute(const Ref<IyDOMNode> &Node, const QString &AttributeName);

// The value of an attribute the format requires; raises EConvertError when
// the node lacks it (the grammar file is malformed).
QString GetXMLSyntaxRequiredAttribute(const Ref<IyDOMNode> &Node, const QString &AttributeName);

// The first child element named ElementName whose attribute AttributeName
// is exactly Value; null when there is none.
Ref<IyDOMNode> FindXMLSyntaxChild(const Ref<IyDOMNode> &Parent, const QString &ElementName,
                                  const QString &AttributeName, const QString &Value);

// The descendant elements of Node (Node itself left out) for which Test
// holds, in document order.
template <class F>
void CollectXMLSyntaxDescendants(const Ref<IyDOMNode> &Node, F Test, std::vector<Ref<IyDOMNode>> &Result) {
    for (Ref<IyDOMNode> c = Node->getFirstChild(); c; c = c->getNextSibling()) {
        if (c->getNodeType() != TyDOMNodeType::ntElement)
            continue;
        if (Test(c))
            Result.push_back(c);
        CollectXMLSyntaxDescendants(c, Test, Result);
    }
}

// The first descendant element in document order for which Test holds.
template <class F> Ref<IyDOMNode> FindXMLSyntaxDescendant(const Ref<IyDOMNode> &Node, F Test) {
    for (Ref<IyDOMNode> c = Node->getFirstChild(); c; c = c->getNextSibling()) {
        if (c->getNodeType() != TyDOMNodeType::ntElement)
            continue;
        if (Test(c))
            return c;
        if (Ref<IyDOMNode> found = FindXMLSyntaxDescendant(c, Test))
            return found;
    }
    return nullptr;
}

// The descendant elements named Name, in document order.
std::vector<Ref<IyDOMNode>> SelectXMLSyntaxDescendants(const Ref<IyDOMNode> &Node, const QString &Name);

// The failure form: UTF-8 with BOM, four lines joined by CR LF, no final
// line end; the error text written as character data.
QByteArray FormatXMLSyntaxFailure(const QString &Version, const QString &ErrorText);

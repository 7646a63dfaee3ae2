/*
 * Offers the program one place to obtain configured DOM documents and to build content for them.
 * Callers work through the IyMSXMLCreator interface, usually on the shared instance from
 * MSXMLCreator, and CyMSXMLCreator carries the calls out. New elements and text nodes come back
 * without a parent, so the caller inserts them where they belong; Sort and setAttribute instead
 * change the nodes they are given. The calls on one instance share its private document, which
 * serves both to make nodes and to parse text.
 */
#pragma once
// Documents with a chosen set of parse settings, schema collections, and the
// building of DOM content by a private document: elements with up to five
// attributes, elements from formatted XML text, text nodes and attributes,
// and the in-place sort of child elements by the value of an attribute.

#include "XML/MSXMLFactory_y.h"

// Apart from the format overload, the number of strings picks the CreateElement overload: the
// element name comes first, the namespace URI last, and name and value pairs stand between.
// CreateElement("a", "b", "c", "urn:x") makes an element a in urn:x with b="c". An odd number of
// strings matches no overload.
class IyMSXMLCreator : public virtual IyObject {
public:
    // The settings must suit the loader used afterwards: Load_SYNCHRONOUS_ asserts that
    // ResolveExternals and ValidateOnParse are not both true, and Load_SYNCHRONOUS_WithXXECheck_
    // asserts that both are.
    virtual Ref<IyDOMDocument> CreateXMLDOMDocument(bool FreeThreaded, bool PreserveWhitespace, bool ResolveExternals,
                                                    bool ValidateOnParse, bool NewParser) = 0;
    // No schema is added here; the factory's AddXMLSchema can load schemas into the collection.
    virtual Ref<IySchemaCollection> CreateXMLDOMSchemaCache() = 0;
    // Sets the attribute on the element and returns the element.
    virtual Ref<IyDOMNode> CreateAttribute(const Ref<IyDOMNode> &Element, const QString &AttributeName,
                                           const QString &AttributeValue) = 0;
    // All five pairs are put on, and an empty name does not leave a pair out. For fewer attributes
    // take a shorter overload.
    virtual Ref<IyDOMNode> CreateElement(const QString &ElementName, const QString &Attribute1Name,
                                         const QString &Attribute1Value, const QString &Attribute2Name,
                                         const QString &Attribute2Value, const QString &Attribute3Name,
                                         const QString &Attribute3Value, const QString &Attribute4Name,
                                         const QString &Attribute4Value, const QString &Attribute5Name,
                                         const QString &Attribute5Value, const QString &NamespaceURI) = 0;
    virtual Ref<IyDOMNode> CreateElement(const QString &ElementName, const QString &Attribute1Name,
                                         const QString &Attribute1Value, const QString &Attribute2Name,
                                         const QString &Attribute2Value, const QString &Attribute3Name,
                                         const QString &Attribute3Value, const QString &Attribute4Name,
                                         const QString &Attribute4Value, const QString &NamespaceURI) = 0;
    virtual Ref<IyDOMNode> CreateElement(const QString &ElementName, const QString &Attribute1Name,
                                         const QString &Attribute1Value, const QString &Attribute2Name,
                                         const QString &Attribute2Value, const QString &Attribute3Name,
                                         const QString &Attribute3Value, const QString &NamespaceURI) = 0;
    virtual Ref<IyDOMNode> CreateElement(const QString &ElementName, const QString &Attribute1Name,
                                         const QString &Attribute1Value, const QString &Attribute2Name,
                                         const QString &Attribute2Value, const QString &NamespaceURI) = 0;
    virtual Ref<IyDOMNode> CreateElement(const QString &ElementName, const QString &Attribute1Name,
                                         const QString &Attribute1Value, const QString &NamespaceURI) = 0;
    // Two strings mean an element name and its namespace. XML text without arguments still needs a
    // TyArgs as its second argument, or it is taken for a name.
    virtual Ref<IyDOMNode> CreateElement(const QString &ElementName, const QString &NamespaceURI) = 0;
    // An element parsed from the formatted text (a copy of its document
    // element: the next text does not change it). A text that does not parse
    // raises EOleException with the parser's reason.
    virtual Ref<IyDOMNode> CreateElement(const QString &FormatStr, const TyArgs &Args) = 0;
    virtual Ref<IyDOMNode> CreateText(const QString &Text) = 0;
    // Sorts the children of every item that has children.
    virtual void Sort(const Ref<IyDOMNodeList> &XMLDOMNodeList, const QString &AttributeName) = 0;
    // Sorts the node's children in place by the attribute's value, compared
    // ordinally (UTF-16 code units); not stable.
    virtual void Sort(const Ref<IyDOMNode> &XMLDOMNode, const QString &AttributeName) = 0;
    // The attribute's value; empty when the node has no such attribute.
    virtual QString getAttribute(const Ref<IyDOMNode> &XMLDOMNode, const QString &AttributeName) = 0;
    // Replaces an attribute of the same name. The node must not be null, and one without an
    // attribute map raises EOleException, where getAttribute would answer with an empty text.
    virtual void setAttribute(const Ref<IyDOMNode> &XMLDOMNode, const QString &AttributeName,
                              const QString &AttributeValue) = 0;
};

// The overloads with attribute pairs hold no logic of their own, so a change to how attributes are
// applied belongs in NewElement or setAttribute.
class CyMSXMLCreator : public CyObject, public virtual IyMSXMLCreator {
public:
    // Needs a current factory at once. MSXMLFactories() makes its default set on first use, so
    // CreateMSXMLFactories need not have run before.
    CyMSXMLCreator();

    // FreeThreaded only chooses between the factory's two creation methods; the other settings are
    // applied to both kinds alike. CyMSXML6Factory sets "MultipleErrorMessages" on the kind that
    // is not free-threaded, and that choice is left as it is.
    Ref<IyDOMDocument> CreateXMLDOMDocument(bool FreeThreaded, bool PreserveWhitespace, bool ResolveExternals,
                                            bool ValidateOnParse, bool NewParser) override;
    Ref<IySchemaCollection> CreateXMLDOMSchemaCache() override;
    Ref<IyDOMNode> CreateAttribute(const Ref<IyDOMNode> &Element, const QString &AttributeName,
                                   const QString &AttributeValue) override;
    Ref<IyDOMNode> CreateElement(const QString &ElementName, const QString &Attribute1Name,
                                 const QString &Attribute1Value, const QString &Attribute2Name,
                                 const QString &Attribute2Value, const QString &Attribute3Name,
                                 const QString &Attribute3Value, const QString &Attribute4Name,
                                 const QString &Attribute4Value, const QString &Attribute5Name,
                                 const QString &Attribute5Value, const QString &NamespaceURI) override;
    Ref<IyDOMNode> CreateElement(const QString &ElementName, const QString &Attribute1Name,
                                 const QString &Attribute1Value, const QString &Attribute2Name,
                                 const QString &Attribute2Value, const QString &Attribute3Name,
                                 const QString &Attribute3Value, const QString &Attribute4Name,
                                 const QString &Attribute4Value, const QString &NamespaceURI) override;
    Ref<IyDOMNode> CreateElement(const QString &ElementName, const QString &Attribute1Name,
                                 const QString &Attribute1Value, const QString &Attribute2Name,
                                 const QString &Attribute2Value, const QString &Attribute3Name,
                                 const QString &Attribute3Value, const QString &NamespaceURI) override;
    Ref<IyDOMNode> CreateElement(const QString &ElementName, const QString &Attribute1Name,
                                 const QString &Attribute1Value, const QString &Attribute2Name,
                                 const QString &Attribute2Value, const QString &NamespaceURI) override;
    Ref<IyDOMNode> CreateElement(const QString &ElementName, const QString &Attribute1Name,
                                 const QString &Attribute1Value, const QString &NamespaceURI) override;
    Ref<IyDOMNode> CreateElement(const QString &ElementName, const QString &NamespaceURI) override;
    Ref<IyDOMNode> CreateElement(const QString &FormatStr, const TyArgs &Args) override;
    Ref<IyDOMNode> CreateText(const QString &Text) override;
    // Passing a node's child list here sorts one level deeper than passing the node itself: the
    // children stay in place and their own children are sorted.
    void Sort(const Ref<IyDOMNodeList> &XMLDOMNodeList, const QString &AttributeName) override;
    // Child nodes of every kind take part. Text, comments and elements without the attribute have
    // an empty key and move ahead of those with a value.
    void Sort(const Ref<IyDOMNode> &XMLDOMNode, const QString &AttributeName) override;
    // An empty result does not tell a missing attribute from one whose value is empty.
    QString getAttribute(const Ref<IyDOMNode> &XMLDOMNode, const QString &AttributeName) override;
    void setAttribute(const Ref<IyDOMNode> &XMLDOMNode, const QString &AttributeName,
                      const QString &AttributeValue) override;

private:
    Ref<IyDOMNode> NewElement(const QString &ElementName, const std::vector<std::pair<QString, QString>> &Attributes,
                              const QString &NamespaceURI);
    // Sorts the child positions L to R, zero-based and both inclusive. 0 <= L <= R < child count
    // must hold, because the nodes at both ends are fetched before any test.
    void QuickSort(const Ref<IyDOMNode> &Parent, int32_t L, int32_t R, const QString &AttributeName);

    // Each format call replaces the tree in this document, so its document element must not be
    // handed out itself. Nodes from createNode are never inserted into that tree.
    Ref<IyDOMDocument> XMLDOMDocument;
};

// The process-wide creator, made on first use.
Ref<IyMSXMLCreator> MSXMLCreator();

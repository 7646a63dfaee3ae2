#pragma once
// A DOM document's tree as libxml2's own, for code that works on many nodes
// at once where an object per visited node would cost more than the work.

#include "DOM/MSXML/DOM.h"

#include <libxml/tree.h>

#include <functional>
#include <memory>
#include <vector>

class CyDOMDocument;
class TyDOMLock;

// The document's own libxml2 tree, lent under the document's lock for the
// life of the lease. Work on it may add, move and take out nodes; a node
// taken out goes to Retire, and is freed at the end of the lease unless an
// object of the DOM still stands for a node of it (that object's release
// frees it then). Objects of nodes that stay keep standing for them.
class TyDOMTreeLease {
public:
    // Raises EOleException when the document is not one of this layer's.
    explicit TyDOMTreeLease(const Ref<IyDOMDocument> &Document);
    ~TyDOMTreeLease();
    TyDOMTreeLease(const TyDOMTreeLease &) = delete;
    TyDOMTreeLease &operator=(const TyDOMTreeLease &) = delete;

    xmlDocPtr getDoc() const;
    // Node is out of every tree (no parent).
    void Retire(xmlNodePtr Node);
    // The document's tree saved as UTF-8 with libxml2's own writer: an XML
    // declaration naming the version and encoding (no standalone), then the
    // nodes without indentation. The declaration the DOM keeps as a
    // processing instruction is not written twice.
    QByteArray SaveUTF8() const;
    // The same bytes handed to Write piece by piece as the writer makes
    // them, for a caller that keeps them elsewhere than in one block. What
    // Write raises is raised here once libxml2 has stopped.
    void SaveUTF8(const std::function<void(const char *Bytes, qsizetype Count)> &Write) const;

private:
    Ref<IyDOMDocument> _Keep;
    CyDOMDocument *_Document;
    std::unique_ptr<TyDOMLock> _Lock;
    std::vector<xmlNodePtr> _Retired;
};

struct TyFreeXmlNode {
    void operator()(xmlNodePtr Node) const { xmlFreeNode(Node); }
};
// An element made by TyDOMElementMaker and in no tree yet.
using TyXmlElement = std::unique_ptr<xmlNode, TyFreeXmlNode>;

// Makes plain elements (no prefix, no namespace) straight in a document's
// libxml2 tree, for writers of many of them, where the DOM's checks and an
// object per node made on the way cost more than the work. Names are taken
// as they stand, so they must be valid XML names.
class TyDOMElementMaker {
public:
    // Raises EOleException when the document is not one of this layer's.
    explicit TyDOMElementMaker(const Ref<IyDOMDocument> &Document);

    TyXmlElement New(const char *Name) const;
    // Raises EOleException, as the DOM does, for a text that is no name.
    TyXmlElement New(const QString &Name) const;
    // Adds the attribute after the element's others; the element has no
    // attribute of that name yet.
    static void AddAttribute(xmlNodePtr Element, const char *Name, const QString &Value);
    // Child's subtree as Parent's last child, both made here.
    static void AppendChild(xmlNodePtr Parent, TyXmlElement Child);
    // Element's subtree as Parent's last child, as Parent->appendChild would
    // put it there; the object standing for Element. With no Parent, the
    // element stays in no tree, owned by its object.
    Ref<IyDOMNode> Append(const Ref<IyDOMNode> &Parent, TyXmlElement Element) const;
    // The same for a caller that keeps no object: the element's node, made
    // no object where the plain case allows; with no Parent, the element is
    // freed and the answer is null.
    xmlNodePtr AppendNode(const Ref<IyDOMNode> &Parent, TyXmlElement Element) const;
    // The object standing for a node of the document's tree.
    Ref<IyDOMNode> ObjectOf(xmlNodePtr Node) const;
    // The node an object of the document stands for; raises EOleException
    // for an object of another document.
    xmlNodePtr NodeOf(const Ref<IyDOMNode> &Node) const;
    // Whether Parent has a child element Name (no prefix) whose attribute
    // Attribute (no prefix) holds Value, read without an object per child.
    bool HasChildWith(const Ref<IyDOMNode> &Parent, const char *Name, const char *Attribute,
                      const QString &Value) const;

private:
    Ref<IyDOMDocument> _Keep;
    CyDOMDocument *_Document;
};

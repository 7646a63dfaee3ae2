/*
 * Keeps a parsed prolog and root start tag as one flat list of nodes with text positions, and
 * declares the operations that look things up in that list or change the text behind it. The node
 * getters turn a cached index into a pointer into the list, while the associating, inserting,
 * replacing and setting members form the editing side. Positions describe the text as it stood at
 * the last Parse, so after an edit they can be relied on again only once the text has been parsed
 * anew.
 */
#pragma once
// Reads the prolog and root start tag of an editor's text with exact
// positions, and edits that text to associate a DTD or schema with the
// document: a DOCTYPE, an xml-model instruction, or the xsi attributes of
// the root element, as one undo step. Values are written escaped.

#include "Text/Editor_xI.h"
#include "Text/TextItems_xI.h"
#include "XML/Filetype_y.h"

#include <vector>

// Shared base of the interface and the class, so both use these names unqualified; code outside
// them has to qualify the names.
struct CyXMLRootElementExpertTypes {
    // ntXMLModel and ntXMLStylesheet are kinds of their own beside ntPI, although in XML all three
    // are processing instructions. Code that means any instruction has to test for the three
    // kinds.
    enum class TyNodeType {
        ntComment,
        ntDocType,
        ntPI,
        ntRootElement,
        ntText,
        ntXMLDeclaration,
        ntXMLModel,
        ntXMLStylesheet
    };
    // A piece of text together with where it starts and ends; -1 in a position means that no place
    // has been set.
    struct TyItem {
        int32_t HeadLine = -1, HeadLinepos = -1, TailLine = -1, TailLinepos = -1;
        QString Text;
    };
    // An attribute has a span of its own, and Name and Value carry separate spans, so either half
    // can be addressed in the text without touching the other.
    struct TyAttribute {
        int32_t Index = 0;
        int32_t Head0Line = -1, Head0Linepos = -1, Tail1Line = -1, Tail1Linepos = -1;
        TyItem Name, Value;
    };
    using PyAttribute = TyAttribute *;
    struct TyNode {
        int32_t Index = 0;
        int32_t Head0Line = -1, Head0Linepos = -1, Head1Line = -1, Head1Linepos = -1;
        int32_t Tail0Line = -1, Tail0Linepos = -1, Tail1Line = -1, Tail1Linepos = -1;
        TyItem Tag;
        // A node whose kind is not set counts as text.
        TyNodeType Type_ = TyNodeType::ntText;
        // Held by value: copying a node copies its attributes, and a PyAttribute into this vector
        // dangles once the vector grows or is rebuilt.
        std::vector<TyAttribute> Attributes;
    };
    using PyNode = TyNode *;
    // One pair out of an xsi:schemaLocation value, which lists namespaces and URLs in turn,
    // separated by white space. Both halves keep their own place in the text.
    struct TySchemaLocation {
        int32_t Index = 0;
        TyItem Namespace, URL;
    };
};

class IyXMLRootElementExpert : public virtual IyObject, public CyXMLRootElementExpertTypes {
public:
    virtual void Associate(const Ref<IyFiletype> &Filetype, bool UseRelativePath) = 0;
    virtual void AssociateDTD(const QString &PublicID, const QString &SystemID) = 0;
    virtual void AssociateRelaxNCSchema(const QString &URL) = 0;
    virtual void AssociateRelaxNGSchema(const QString &URL) = 0;
    virtual void AssociateSchematronSchema(const QString &URL) = 0;
    virtual void AssociateXMLSchema(const QString &Namespace, const QString &URL) = 0;
    virtual bool CanAssociate(const Ref<IyFiletype> &Filetype) = 0;
    virtual bool CanAssociateDTD(const QString &PublicID, const QString &SystemID) = 0;
    virtual bool CanAssociateRelaxNCSchema(const QString &URL) = 0;
    virtual bool CanAssociateRelaxNGSchema(const QString &URL) = 0;
    virtual bool CanAssociateSchematronSchema(const QString &URL) = 0;
    virtual bool CanAssociateXMLSchema(const QString &Namespace, const QString &URL) = 0;
    // Where is an output: the returned bool tells whether there was a match, so test it before
    // using Where.
    virtual bool FindDTD(int32_t &Where) = 0;
    virtual bool FindRelaxNCSchema_NOT_YET_IMPLEMENTED(int32_t &Where) = 0;
    virtual bool FindRelaxNGSchema_NOT_YET_IMPLEMENTED(int32_t &Where) = 0;
    virtual bool FindSchematronSchema_NOT_YET_IMPLEMENTED(int32_t &Where) = 0;
    virtual bool FindXMLSchema(const QString &Namespace, int32_t &Where) = 0;
    virtual bool FindFirstNode(TyNodeType Type_, int32_t &Where) = 0;
    virtual bool FindLastNode(TyNodeType Type_, int32_t &Where) = 0;
    // The returned object has to be kept and handed to EndBlockUpdate. The two calls belong
    // together, also when an edit between them throws, or the block stays open.
    virtual Ref<IyObject> BeginBlockUpdate() = 0;
    virtual void EndBlockUpdate(const Ref<IyObject> &SelectionREM) = 0;
    // Node has to come from the current list, because the pointer leads into the vector filled by
    // the last Parse.
    virtual void AddAttribute(PyNode Node, const QString &Name, const QString &Value) = 0;
    virtual void AddAttributeOrChangeAttributeValue(PyNode Node, const QString &Name, const QString &Value) = 0;
    virtual void RemoveAttribute(PyNode Node, const QString &Name) = 0;
    virtual bool FindAttribute(PyNode Node, const QString &Name, int32_t &Where) = 0;
    virtual void InsertBeforeRootElement(const QString &XML) = 0;
    // Index is a place in getNodes, not a line. Do not carry it over a new Parse, which may number
    // the nodes differently.
    virtual void ReplaceNode(int32_t Index, const QString &XML) = 0;
    virtual void Parse() = 0;
    // An implementation has to leave by throwing or by ending the program: callers are compiled on
    // the promise that nothing runs after the call, and returning would be undefined behaviour.
    [[noreturn]] virtual void ERROR(const QString &Format, const TyArgs &Args) = 0;
    [[noreturn]] virtual void ERROR(const QString &Text) = 0;
    virtual PyNode getXMLDeclaration() = 0;
    virtual QString getXMLDeclarationEncoding() = 0;
    virtual QString getXMLDeclarationVersion() = 0;
    virtual PyNode getXMLModel() = 0;
    virtual QString getXMLModelHRef() = 0;
    virtual QString getXMLModelSchemaTypeNS() = 0;
    virtual PyNode getXMLStylesheet() = 0;
    virtual QString getXMLStylesheetHRef() = 0;
    virtual PyNode getRootElement() = 0;
    virtual QString getRootElementPrefix() = 0;
    virtual QString getRootElementNamespace() = 0;
    virtual QString getAttributeValue(PyNode Node, const QString &Name) = 0;
    virtual void setAttributeValue(PyNode Node, const QString &Name, const QString &Value) = 0;
    // xsi:noNamespaceSchemaLocation names a schema for elements without a namespace, so no key is
    // needed. getSchemaLocations has to pick its URL out of a list and therefore takes the
    // namespace.
    virtual QString getNoNamespaceSchemaLocation() = 0;
    virtual void setNoNamespaceSchemaLocation(const QString &URL) = 0;
    virtual QString getSchemaLocations(const QString &Namespace) = 0;
    virtual void setSchemaLocations(const QString &Namespace, const QString &URL) = 0;
    // Both ends are given as a line and a place within that line, so one range can run over
    // several lines.
    virtual QString getText(int32_t HeadLine, int32_t HeadLinepos, int32_t TailLine, int32_t TailLinepos) = 0;
    virtual void setText(int32_t HeadLine, int32_t HeadLinepos, int32_t TailLine, int32_t TailLinepos,
                         const QString &Text) = 0;
    // The nodes of the last parse (valid until the next one).
    virtual const std::vector<TyNode> &getNodes() = 0;
};

class CyXMLRootElementExpert : public CyObject, public virtual IyXMLRootElementExpert {
public:
    // Editor may be null for read-only use; it is not counted.
    CyXMLRootElementExpert(IxEditorOperations *Editor, const Ref<IxTextItems> &EditorTextItems);

    void Associate(const Ref<IyFiletype> &Filetype, bool UseRelativePath) override;
    void AssociateDTD(const QString &PublicID, const QString &SystemID) override;
    void AssociateRelaxNCSchema(const QString &URL) override;
    void AssociateRelaxNGSchema(const QString &URL) override;
    void AssociateSchematronSchema(const QString &URL) override;
    void AssociateXMLSchema(const QString &Namespace, const QString &URL) override;
    bool CanAssociate(const Ref<IyFiletype> &Filetype) override;
    bool CanAssociateDTD(const QString &PublicID, const QString &SystemID) override;
    // This check and the next two ask only for a URL of at least one character. Neither the
    // document nor the presence of an editor has a say, so true tells nothing about those.
    bool CanAssociateRelaxNCSchema(const QString &URL) override { return !URL.isEmpty(); }
    bool CanAssociateRelaxNGSchema(const QString &URL) override { return !URL.isEmpty(); }
    bool CanAssociateSchematronSchema(const QString &URL) override { return !URL.isEmpty(); }
    bool CanAssociateXMLSchema(const QString &Namespace, const QString &URL) override;
    // A DTD is recognised by its DOCTYPE node, so the result and Where are exactly those of
    // FindFirstNode for that kind.
    bool FindDTD(int32_t &Where) override { return FindFirstNode(TyNodeType::ntDocType, Where); }
    bool FindRelaxNCSchema_NOT_YET_IMPLEMENTED(int32_t &) override { return false; }
    bool FindRelaxNGSchema_NOT_YET_IMPLEMENTED(int32_t &) override { return false; }
    bool FindSchematronSchema_NOT_YET_IMPLEMENTED(int32_t &) override { return false; }
    bool FindXMLSchema(const QString &Namespace, int32_t &Where) override;
    bool FindFirstNode(TyNodeType Type_, int32_t &Where) override;
    bool FindLastNode(TyNodeType Type_, int32_t &Where) override;
    Ref<IyObject> BeginBlockUpdate() override;
    void EndBlockUpdate(const Ref<IyObject> &SelectionREM) override;
    void AddAttribute(PyNode Node, const QString &Name, const QString &Value) override;
    void AddAttributeOrChangeAttributeValue(PyNode Node, const QString &Name, const QString &Value) override;
    void RemoveAttribute(PyNode Node, const QString &Name) override;
    bool FindAttribute(PyNode Node, const QString &Name, int32_t &Where) override;
    void InsertBeforeRootElement(const QString &XML) override;
    void ReplaceNode(int32_t Index, const QString &XML) override;
    void Parse() override;
    [[noreturn]] void ERROR(const QString &Format, const TyArgs &Args) override;
    [[noreturn]] void ERROR(const QString &Text) override;
    // Null while the index is -1, as for the other node getters, so test the result before using
    // it. The pointer leads into _Nodes and is lost when that vector grows or is rebuilt.
    PyNode getXMLDeclaration() override { return Node(_XMLDeclaration); }
    // An empty string does not tell a missing declaration from one without an encoding;
    // getXMLDeclaration does, by returning null for the former.
    QString getXMLDeclarationEncoding() override { return _XMLDeclarationEncoding; }
    QString getXMLDeclarationVersion() override { return _XMLDeclarationVersion; }
    PyNode getXMLModel() override { return Node(_XMLModel); }
    QString getXMLModelHRef() override { return _XMLModelHRef; }
    QString getXMLModelSchemaTypeNS() override { return _XMLModelSchemaTypeNS; }
    PyNode getXMLStylesheet() override { return Node(_XMLStylesheet); }
    QString getXMLStylesheetHRef() override { return _XMLStylesheetHRef; }
    PyNode getRootElement() override { return Node(_RootElement); }
    QString getRootElementPrefix() override { return _RootElementPrefix; }
    QString getRootElementNamespace() override { return _RootElementNamespace; }
    QString getAttributeValue(PyNode Node, const QString &Name) override;
    void setAttributeValue(PyNode Node, const QString &Name, const QString &Value) override;
    QString getNoNamespaceSchemaLocation() override;
    void setNoNamespaceSchemaLocation(const QString &URL) override;
    QString getSchemaLocations(const QString &Namespace) override;
    void setSchemaLocations(const QString &Namespace, const QString &URL) override;
    QString getText(int32_t HeadLine, int32_t HeadLinepos, int32_t TailLine, int32_t TailLinepos) override;
    void setText(int32_t HeadLine, int32_t HeadLinepos, int32_t TailLine, int32_t TailLinepos,
                 const QString &Text) override;
    const std::vector<TyNode> &getNodes() override { return _Nodes; }

    // A system literal and a public identifier as a DOCTYPE can hold them
    // (quotes chosen by content); a value no literal can hold is refused.
    static QString DoctypeSystemLiteral(const QString &SystemID);
    // Needs rules apart from those for system literals: a public identifier may contain an
    // apostrophe but no double quote, and allows a much smaller set of characters.
    static QString DoctypePublicLiteral(const QString &PublicID);

private:
    // A plain pointer without ownership: whoever creates this object has to keep the editor alive
    // for as long as it is used here.
    IxEditorOperations *_Editor;
    // Held through Ref, unlike the editor, so the lines remain available for reading without one.
    Ref<IxTextItems> _EditorTextItems;
    std::vector<TyNode> _Nodes;
    // Nodes are kept by index so a grown list never leaves a pointer dangling.
    int32_t _XMLDeclaration = -1;
    QString _XMLDeclarationEncoding, _XMLDeclarationVersion;
    int32_t _XMLModel = -1;
    QString _XMLModelHRef, _XMLModelSchemaTypeNS;
    int32_t _XMLStylesheet = -1;
    QString _XMLStylesheetHRef;
    int32_t _RootElement = -1;
    QString _RootElementPrefix, _RootElementNamespace;
    int32_t _SchemaLocation = -1; // attribute index on the root element
    // Belongs to the attribute at _SchemaLocation, so the two have to be refreshed together.
    std::vector<TySchemaLocation> _SchemaLocations;

    // A negative index gives null; any other is used without a bounds check. Code that clears or
    // shortens _Nodes therefore has to reset the cached node indexes too. With two nodes, -1 gives
    // null and 1 the second node, while 2 would lie outside the vector.
    PyNode Node(int32_t Index) { return Index >= 0 ? &_Nodes[size_t(Index)] : nullptr; }
    QString LineText(int32_t Line);
    QString ValueOf(PyNode Node, const char16_t *Name);
    // Returns a reference although _Editor may be null, so it suits the editing paths only;
    // read-only work has to get by with _EditorTextItems.
    IxEditorOperations &Editor();
};

#pragma once
// CyXMLIterator reads a document line by line over the tokenizer and yields
// its markup nodes one at a time (DOCTYPE, element tags, processing
// instructions, the XML declaration, xml-model and xml-stylesheet), with
// names, namespaces, attributes with expanded values and locations. Text,
// comments, CDATA and references between them are passed over. It reads no
// further than its caller pulls.

#include "Collections/Fast/FastAssoc_y.h"
#include "IO/InputStreamLineIterator_y.h"
#include "XML/XMLParser_xT.h"
#include "XML/XMLPrefixMappings_y.h"

#include <vector>

enum class TyNodeType {
    ntDoctype,
    ntElement, // empty-element tag
    ntElementStart,
    ntElementEnd,
    ntPI,
    ntXMLDeclaration,
    ntXMLModel,
    ntXMLStylesheet,
    ntInvalid, // a node not yet complete
};

enum class TyAttributeQuotes { aqQuoted, aqUnquoted };

// A range of lines and 1-based columns, the end exclusive; -1 is "not set".
struct TyLocation {
    int32_t Line = -1;
    int32_t Linepos = -1;
    int32_t Line2 = -1;
    int32_t Linepos2 = -1;
    friend bool operator==(const TyLocation &, const TyLocation &) = default;
};

struct TyName {
    bool IsValid = false; // the qualified name is an XML Name
    QString Prefix;
    QString LocalName;
    QString QName;
    QString UName; // "{uri}local" when the prefix resolves, else QName
};

// One blank-separated word of an attribute value.
struct TyAttributePart {
    QString Text;
    TyLocation TextLocation;
};

struct TyAttribute {
    TyName Name;
    TyLocation NameLocation;
    QString NamespaceURI;
    QString Value;
    TyLocation ValueLocation;
    std::vector<TyAttributePart> ValueParts;
    TyAttributeQuotes Quotes = TyAttributeQuotes::aqUnquoted;
};
using PyAttribute = TyAttribute *;

struct TyNode {
    TyLocation Location; // only the start is set
    TyName Name;
    TyLocation NameLocation;
    QString NamespaceURI;
    TyNodeType Type_ = TyNodeType::ntInvalid;
    Ref<IyFastStringList> Value; // a processing instruction's text, one string per line
    std::vector<TyAttribute> Attributes;
};
using PyNode = TyNode *;

class IyXMLIterator : public virtual IyObject {
public:
    virtual void Next() = 0;
    virtual bool FindAttribute(const QString &NamespaceURI, const QString &LocalName, PyAttribute &Attribute) = 0;
    virtual bool FindAttribute(const QString &QName, PyAttribute &Attribute) = 0;
    virtual bool FindAttributeWithValue(const QString &NamespaceURI, const QString &LocalName,
                                        PyAttribute &Attribute) = 0;
    virtual bool FindAttributeWithValue(const QString &QName, PyAttribute &Attribute) = 0;
    virtual bool FindAttribute(const QString &NamespaceURI, const QString &LocalName) = 0;
    virtual bool FindAttribute(const QString &QName) = 0;
    virtual bool FindAttributeWithValue(const QString &NamespaceURI, const QString &LocalName) = 0;
    virtual bool FindAttributeWithValue(const QString &QName) = 0;
    virtual QString GetAttributeValue(const QString &NamespaceURI, const QString &LocalName) = 0;
    virtual QString GetAttributeValue(const QString &QName) = 0;
    virtual TyLocation GetAttributeNameLocation(const QString &NamespaceURI, const QString &LocalName) = 0;
    virtual TyLocation GetAttributeNameLocation(const QString &QName) = 0;
    virtual TyLocation GetAttributeValueLocation(const QString &NamespaceURI, const QString &LocalName) = 0;
    virtual TyLocation GetAttributeValueLocation(const QString &QName) = 0;
    // Copies of all attributes in the namespace, in order.
    virtual bool FindAttributes(const QString &NamespaceURI, std::vector<TyAttribute> &Attributes) = 0;
    // The bindings in force at the current node.
    virtual Ref<IyXMLPrefixMappings> CreateXMLPrefixMappings() = 0;
    virtual int32_t getDataStartsAtLine() = 0;
    virtual bool getDataStartsWithXMLBracket() = 0;
    virtual bool getIsDone() = 0;
    virtual int32_t getCurrentLine() = 0;
    virtual int32_t getCurrentLinepos() = 0;
    // Owned by the iterator and overwritten by Next.
    virtual PyNode getCurrentNode() = 0;
};

class CyXMLIterator : public CyObject, public virtual IyXMLIterator {
public:
    explicit CyXMLIterator(const Ref<IyLineIterator> &LineIterator);

    void Next() override;
    bool FindAttribute(const QString &NamespaceURI, const QString &LocalName, PyAttribute &Attribute) override;
    bool FindAttribute(const QString &QName, PyAttribute &Attribute) override;
    bool FindAttributeWithValue(const QString &NamespaceURI, const QString &LocalName, PyAttribute &Attribute) override;
    bool FindAttributeWithValue(const QString &QName, PyAttribute &Attribute) override;
    bool FindAttribute(const QString &NamespaceURI, const QString &LocalName) override;
    bool FindAttribute(const QString &QName) override;
    bool FindAttributeWithValue(const QString &NamespaceURI, const QString &LocalName) override;
    bool FindAttributeWithValue(const QString &QName) override;
    QString GetAttributeValue(const QString &NamespaceURI, const QString &LocalName) override;
    QString GetAttributeValue(const QString &QName) override;
    TyLocation GetAttributeNameLocation(const QString &NamespaceURI, const QString &LocalName) override;
    TyLocation GetAttributeNameLocation(const QString &QName) override;
    TyLocation GetAttributeValueLocation(const QString &NamespaceURI, const QString &LocalName) override;
    TyLocation GetAttributeValueLocation(const QString &QName) override;
    bool FindAttributes(const QString &NamespaceURI, std::vector<TyAttribute> &Attributes) override;
    Ref<IyXMLPrefixMappings> CreateXMLPrefixMappings() override { return _XMLIteratorPNA->CreateXMLPrefixMappings(); }
    int32_t getDataStartsAtLine() override { return _DataStartsAtLine; }
    bool getDataStartsWithXMLBracket() override { return _DataStartsWithXMLBracket; }
    bool getIsDone() override { return !_LineIterator; }
    int32_t getCurrentLine() override { return _LineIterator ? _LineIterator->getCurrentLine() : -1; }
    int32_t getCurrentLinepos() override { return _XMLParser->getOffset1(); }
    PyNode getCurrentNode() override { return &_CurrentNode; }

    // Limits of reference expansion in attribute values: how deep entity
    // values may refer to further entities, and how many characters of
    // entity values one value may read in all (a "billion laughs" subset
    // reaches the limit at once instead of exhausting the machine).
    static constexpr int32_t MaxEntityDepth = 32;
    static constexpr int32_t MaxEntityCharacters = 1048576;

    // Expands the character and entity references of a value: the five
    // predefined entities, then the declared ones in Entities (which may be
    // null); undeclared references stay as written. Map, when given, receives
    // for each offset of the result (and one past its end) the offset in Text
    // it comes from. A malformed reference or a limit raises QuintleException.
    static QString ExpandReferences(const QString &Text, const Ref<IyFastStringAssoc> &Predefined,
                                    const Ref<IyFastStringAssoc> &Entities, std::vector<int32_t> *Map);

private:
    Ref<IyLineIterator> _LineIterator;
    Ref<IyXMLIteratorPNA> _XMLIteratorPNA;
    Ref<TxXMLParser> _XMLParser;
    int32_t _DataStartsAtLine = -1;
    bool _DataStartsWithXMLBracket = false;
    Ref<IyFastStringAssoc> _GeneralEntityRefs;
    Ref<IyFastStringAssoc> _PredefinedGeneralEntityRefs;
    TyNode _CurrentNode;
    // The attribute being read, as an index into the node's attributes (-1: none).
    int32_t _CurrentNodeAttribute = -1;

    // The entity declaration being read: its body words so far, whether it
    // declares a parameter entity, and whether a literal's first piece is stored.
    int32_t _EntityWords = 0;
    QString _EntityName;
    bool _EntityIsParameter = false;
    bool _EntityLiteralStarted = false;

    void SkipLeadingWhitespace();
    void Advance();
    void StartLine();
    void Parse();
    bool Handle();
    void Finish(TyNodeType Type);
    void ResolveNames();

    TyAttribute &CurrentAttribute();
    QString TokenText();
    void SetName(TyName &Name, TyLocation &Location);
    void ValueStart(TyAttributeQuotes Quotes);
    void ValueText(const Ref<IyFastStringAssoc> &Entities);
    void ValueEnd();
    void DoctypeLiteral();
    void PIText();
    int32_t IndexOf(const QString &NamespaceURI, const QString &LocalName);
    int32_t IndexOf(const QString &QName);
};

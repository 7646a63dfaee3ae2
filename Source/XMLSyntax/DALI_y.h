#pragma once
// The registry of attributes whose values are XPath: per namespace of XSLT,
// Schematron, XProc and XML Schema, which attributes of which elements hold an
// attribute value template, an expression, an item type, an XSLT 3.0
// pattern, a sequence type, a union pattern or a regular expression, and with
// which entry rule the XPath parser reads them. Most entries are learned from
// the program's own schemas of these languages, where such an attribute has a
// simple type of an agreed name; a few are written in. A key is the element's
// local name, "/@" and the attribute's local name; prefixes never take part.
// Filled by its constructor, only read afterwards.

#include "Collections/Fast/FastDictionary_y.h"
#include "XML/Filetype_y.h"
#include "XML/XMLDOM_xI.h"
#include "XML/XMLPrefixMappings_y.h"
#include "XMLSyntax/XMLSyntaxItem_y.h"
#include "XPath31/XPath31ParserRules_y.h"

#include <QHash>

#include <functional>

class IyDALI : public virtual IyObject {
public:
    // XMLElement's namespace comes from its prefix through XMLPrefixMappings
    // (the mappings in force at the element); the attribute's prefix is not
    // looked at.
    virtual bool IsRegularExpression(const Ref<IxXMLNode> &XMLElement, const Ref<IxXMLNode> &XMLAttribute,
                                     const Ref<IyXMLPrefixMappings> &XMLPrefixMappings) = 0;
    virtual bool IsXPathAVT(const Ref<IxXMLNode> &XMLElement, const Ref<IxXMLNode> &XMLAttribute,
                            const Ref<IyXMLPrefixMappings> &XMLPrefixMappings) = 0;
    virtual bool IsXPathExpr(const Ref<IxXMLNode> &XMLElement, const Ref<IxXMLNode> &XMLAttribute,
                             const Ref<IyXMLPrefixMappings> &XMLPrefixMappings) = 0;
    virtual bool IsXPathItemType(const Ref<IxXMLNode> &XMLElement, const Ref<IxXMLNode> &XMLAttribute,
                                 const Ref<IyXMLPrefixMappings> &XMLPrefixMappings) = 0;
    virtual bool IsXPathPattern30(const Ref<IxXMLNode> &XMLElement, const Ref<IxXMLNode> &XMLAttribute,
                                  const Ref<IyXMLPrefixMappings> &XMLPrefixMappings) = 0;
    virtual bool IsXPathSequenceType(const Ref<IxXMLNode> &XMLElement, const Ref<IxXMLNode> &XMLAttribute,
                                     const Ref<IyXMLPrefixMappings> &XMLPrefixMappings) = 0;
    virtual bool IsXPathUnionExprP(const Ref<IxXMLNode> &XMLElement, const Ref<IxXMLNode> &XMLAttribute,
                                   const Ref<IyXMLPrefixMappings> &XMLPrefixMappings) = 0;
    // The rule of the first kind that holds, asked in the order AVT,
    // expression, item type, pattern, sequence type, union pattern;
    // xprERROR when the value holds no XPath.
    virtual TyXPath31ParserRule GetXPath31ParserRule(const Ref<IxXMLNode> &XMLElement,
                                                     const Ref<IxXMLNode> &XMLAttribute,
                                                     const Ref<IyXMLPrefixMappings> &XMLPrefixMappings) = 0;
    // The same for names as written in the tag, for callers that have no
    // node tree (the line colouring).
    virtual TyXPath31ParserRule GetXPath31ParserRule(const QString &ElementQName, const QString &AttributeQName,
                                                     const Ref<IyXMLPrefixMappings> &XMLPrefixMappings) = 0;
    // Whether documents of the file type may hold such attributes at all.
    virtual bool SupportsFiletype(const Ref<IyFiletype> &Filetype) = 0;
};

// Whether documents of the file type may hold such attributes at all,
// answered without the registry: a colouring asks it for every document it
// opens, and the registry reads three large schemas when it is first made.
bool DALISupportsFiletype(const Ref<IyFiletype> &Filetype);

// The program's schemas the registry learns from.
struct TyDALISchemaURLs {
    QString Schematron;
    QString XProc;
    QString XSLT;
};
TyDALISchemaURLs DALIBuiltInSchemaURLs();

class CyDALI : public CyObject, public virtual IyDALI {
public:
    // A schema that cannot be opened, or that yields nothing for a kind,
    // leaves the kind empty for that namespace with one warning.
    explicit CyDALI(const TyDALISchemaURLs &SchemaURLs = DALIBuiltInSchemaURLs());

    bool IsRegularExpression(const Ref<IxXMLNode> &XMLElement, const Ref<IxXMLNode> &XMLAttribute,
                             const Ref<IyXMLPrefixMappings> &XMLPrefixMappings) override;
    bool IsXPathAVT(const Ref<IxXMLNode> &XMLElement, const Ref<IxXMLNode> &XMLAttribute,
                    const Ref<IyXMLPrefixMappings> &XMLPrefixMappings) override;
    bool IsXPathExpr(const Ref<IxXMLNode> &XMLElement, const Ref<IxXMLNode> &XMLAttribute,
                     const Ref<IyXMLPrefixMappings> &XMLPrefixMappings) override;
    bool IsXPathItemType(const Ref<IxXMLNode> &XMLElement, const Ref<IxXMLNode> &XMLAttribute,
                         const Ref<IyXMLPrefixMappings> &XMLPrefixMappings) override;
    bool IsXPathPattern30(const Ref<IxXMLNode> &XMLElement, const Ref<IxXMLNode> &XMLAttribute,
                          const Ref<IyXMLPrefixMappings> &XMLPrefixMappings) override;
    bool IsXPathSequenceType(const Ref<IxXMLNode> &XMLElement, const Ref<IxXMLNode> &XMLAttribute,
                             const Ref<IyXMLPrefixMappings> &XMLPrefixMappings) override;
    bool IsXPathUnionExprP(const Ref<IxXMLNode> &XMLElement, const Ref<IxXMLNode> &XMLAttribute,
                           const Ref<IyXMLPrefixMappings> &XMLPrefixMappings) override;
    TyXPath31ParserRule GetXPath31ParserRule(const Ref<IxXMLNode> &XMLElement, const Ref<IxXMLNode> &XMLAttribute,
                                             const Ref<IyXMLPrefixMappings> &XMLPrefixMappings) override;
    TyXPath31ParserRule GetXPath31ParserRule(const QString &ElementQName, const QString &AttributeQName,
                                             const Ref<IyXMLPrefixMappings> &XMLPrefixMappings) override;
    bool SupportsFiletype(const Ref<IyFiletype> &Filetype) override;

    void AddAttributeForRegularExpression(const QString &Namespace, const QString &ElementName,
                                          const QString &AttributeName);
    void AddNamespaceForXPathAVT(const QString &Namespace, const QString &XMLSchemaURL);
    void AddNamespaceForXPathExpr(const QString &Namespace, const QString &XMLSchemaURL, const QString &TypeName);
    void AddNamespaceForXPathItemType(const QString &Namespace, const QString &XMLSchemaURL, const QString &TypeName);
    void AddNamespaceForXPathPattern30(const QString &Namespace, const QString &XMLSchemaURL, const QString &TypeName);
    void AddNamespaceForXPathSequenceType(const QString &Namespace, const QString &XMLSchemaURL,
                                          const QString &TypeName);
    void AddNamespaceForXPathUnionExprP(const QString &Namespace, const QString &XMLSchemaURL, const QString &TypeName);

private:
    // The kinds in the order GetXPath31ParserRule asks them; regular
    // expressions last, never asked there.
    enum TyKind { kAVT, kExpr, kItemType, kPattern30, kSequenceType, kUnionExprP, kRegularExpression, kCount };
    using TyKeys = QHash<QString, Ref<IyFastStringDictionary>>;

    Ref<IyFastStringDictionary> KeysOf(TyKind Kind, const QString &Namespace);
    void Learn(TyKind Kind, const QString &Namespace, const QString &XMLSchemaURL,
               const std::function<bool(const QString &TypeLocalName)> &Takes);
    void LearnTypeNamed(TyKind Kind, const QString &Namespace, const QString &XMLSchemaURL, const QString &TypeName);
    Ref<IyElements> Elements(const QString &XMLSchemaURL);
    bool Is(TyKind Kind, const QString &ElementPrefix, const QString &ElementLocalName,
            const QString &AttributeLocalName, const Ref<IyXMLPrefixMappings> &XMLPrefixMappings);
    TyXPath31ParserRule Rule(const QString &ElementPrefix, const QString &ElementLocalName,
                             const QString &AttributeLocalName, const Ref<IyXMLPrefixMappings> &XMLPrefixMappings);

    // Per schema URL its global elements; none for a schema that could not
    // be opened.
    QHash<QString, Ref<IyElements>> _Elements;
    TyKeys _Keys[kCount];
};

// The process-wide registry, made on first use.
Ref<IyDALI> DALI();

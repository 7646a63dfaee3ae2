#pragma once
// The registry of attributes whose values are XPath: for each namespace of
// XSLT, Schematron and XProc, which attributes of which elements hold an
// attribute value template, an expression, an item type, an XSLT pattern, a
// sequence type or a union pattern, and with which entry rule the XPath
// parser reads them. A key is the element's local name, "/@" and the
// attribute's local name; prefixes never take part.

#include "XML/Filetype_y.h"
#include "XML/XMLPrefixMappings_y.h"
#include "XPath31/XPath31ParserRules_y.h"

#include <QHash>
#include <QSet>

class IyDALI : public virtual IyObject {
public:
    // The rule of the attribute AttributeQName of the element ElementQName
    // (both as written in the tag), the element's prefix resolved through
    // XMLPrefixMappings; xprERROR when the value holds no XPath.
    virtual TyXPath31ParserRule GetXPath31ParserRule(const QString &ElementQName, const QString &AttributeQName,
                                                     const Ref<IyXMLPrefixMappings> &XMLPrefixMappings) = 0;
    // Whether documents of the file type may hold such attributes at all.
    virtual bool SupportsFiletype(const Ref<IyFiletype> &Filetype) = 0;
};

// Filled completely by its constructor; only read afterwards.
class CyDALI : public CyObject, public virtual IyDALI {
public:
    CyDALI();
    TyXPath31ParserRule GetXPath31ParserRule(const QString &ElementQName, const QString &AttributeQName,
                                             const Ref<IyXMLPrefixMappings> &XMLPrefixMappings) override;
    bool SupportsFiletype(const Ref<IyFiletype> &Filetype) override;

private:
    // The kinds in the order a query asks them, each with its entry rule.
    enum TyKind { kAVT, kExpr, kItemType, kPattern30, kSequenceType, kUnionExprP, kCount };
    void Add(TyKind Kind, const QString &Namespace, std::initializer_list<const char *> Keys);

    QHash<QString, QSet<QString>> _Keys[kCount];
};

// The process-wide registry, made on first use.
Ref<IyDALI> DALI();

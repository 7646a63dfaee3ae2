#pragma once
// Learns the structure of one XML document from its SAX events and writes it
// as a loose RELAX NG grammar in XML syntax: the attributes of an element in
// one optional group, child elements in any number and order, text where an
// element never had children. Every namespace gets a prefix of its own.

#include "IO/URL_y.h"
#include "XML/MSSAX_xI.h"
#include "XML/XMLErrs_y.h"

#include <QHash> // std::hash of QString

#include <array>
#include <map>
#include <unordered_map>
#include <unordered_set>
#include <vector>

class IyXML2RelaxNG : public virtual IyObject {
public:
    // True when the document was read to its end; otherwise XMLErr holds the
    // reader's error with its position. A second call adds to what the first
    // learned and keeps the first root.
    virtual bool Parse(const Ref<IyURL> &URL, const Ref<IyInputStream> &InputStream, Ref<IyXMLErr> &XMLErr) = 0;
    // UTF-8 with a byte-order mark, CR LF line ends, four-space indentation.
    virtual void Write(const Ref<IyOutputStream> &OutputStream) = 0;
};

class CyXML2RelaxNG : public CyObject, public virtual IyXML2RelaxNG {
public:
    CyXML2RelaxNG();
    bool Parse(const Ref<IyURL> &URL, const Ref<IyInputStream> &InputStream, Ref<IyXMLErr> &XMLErr) override;
    void Write(const Ref<IyOutputStream> &OutputStream) override;

    // "prefix.local" (the local name alone without a prefix): a define name.
    QString GetDefineName(const QString &UniversalName);
    // "prefix:local": the name written in the grammar.
    QString GetElementName(const QString &UniversalName);
    QString GetAttributeName(const QString &UniversalName);

private:
    // Names are held once (elements as the keys of _Elements, attributes in
    // _AttributeNames, neither of which moves an entry) and met by address.
    struct TyElement {
        std::unordered_set<const QString *> Children;
        std::unordered_set<const QString *> Attributes;
        const QString *LastChild = nullptr; // the child last added
    };
    using TyEntry = std::pair<const QString, TyElement>;
    // A name as the parser gives it, met lately, with what it stands for:
    // most elements and attributes of a document have a few names, and a hit
    // spares making the universal name and looking it up.
    template <class T> struct TyRecent {
        QString NamespaceURI, LocalName;
        T Value{};
    };
    static size_t RecentSlot(QStringView NamespaceURI, QStringView LocalName);
    TyEntry &ElementEntry(QStringView NamespaceURI, QStringView LocalName);
    const QString *AttributeName(const QString &NamespaceURI, const QString &LocalName);
    void StartElementEvent(QStringView NamespaceURI, QStringView LocalName,
                           const Ref<IxMSSAXAttributes> &MSSAXAttributes);
    void EndElementEvent();
    void StartPrefixMappingEvent(QStringView Prefix, QStringView URI);
    // Universal names "{uri}local", the braces also for no namespace.
    std::unordered_map<QString, TyElement> _Elements; // entries never move
    std::unordered_set<QString> _AttributeNames;      // entries never move
    std::map<QString, QString> _NamespaceToPrefix;
    std::map<QString, QString> _PrefixToNamespace;
    QString _RootElement;
    std::vector<TyElement *> _Stack;
    static constexpr size_t cRecent = 64;
    std::array<TyRecent<TyEntry *>, cRecent> _RecentElements;
    std::array<TyRecent<const QString *>, cRecent> _RecentAttributes;
};

/*
 * Collects, while a document is parsed, which attributes and child elements each element name was
 * seen with, and then prints this as a grammar. The reader's start and end events move a stack of
 * open elements, whose top is the parent of the next element; prefix events fill the two namespace
 * maps. Occurrences of one name share a single record, so what they hold is merged. Write only
 * reads the collected state, so Parse comes first, and it sorts whatever it takes from hashed
 * containers so that equal input gives equal output.
 */
#include "XMLSyntax/XML2RelaxNG_y.h"

#include "IO/TextOutputStream_y.h"
#include "IO/XMLEscaper_y.h"
#include "XML/MSSAX_xT.h"
#include "XML/XMLLocation_y.h"
#include "XMLProcessor/XMLErr_y.h"

#include <QSet>

#include <algorithm>

namespace {

const QString cLearnXMLNamespace = QStringLiteral("http://www.w3.org/XML/1998/namespace");
const QString cXMLNSNamespace = QStringLiteral("http://www.w3.org/2000/xmlns/");

// The two extra places are for the braces. A name in no namespace becomes "{}a", so each result
// starts with a brace and is never empty.
QString UniversalName(QStringView NamespaceURI, QStringView LocalName) {
    QString name;
    name.reserve(NamespaceURI.size() + LocalName.size() + 2);
    name += u'{';
    name += NamespaceURI;
    name += u'}';
    name += LocalName;
    return name;
}

// Expects the form made by UniversalName, where the first closing brace ends the namespace. For
// "{urn:x}a" that brace is at 6, so mid(1, 5) gives "urn:x" and mid(7) gives "a".
void SplitUniversalName(const QString &UniversalName, QString &NamespaceURI, QString &LocalName) {
    const qsizetype close = UniversalName.indexOf(u'}');
    NamespaceURI = UniversalName.mid(1, close - 1);
    LocalName = UniversalName.mid(close + 1);
}

// The sets are keyed by address, so their own order can differ from run to run; sorting the texts
// makes the output repeatable.
QStringList Sorted(const std::unordered_set<const QString *> &Names) {
    QStringList list;
    list.reserve(qsizetype(Names.size()));
    for (const QString *name : Names)
        list << *name;
    std::sort(list.begin(), list.end());
    return list;
}

} // namespace

// Seeding the empty namespace with the empty prefix reserves that prefix for names in no
// namespace. A document's default namespace therefore finds it taken and gets a numbered prefix.
CyXML2RelaxNG::CyXML2RelaxNG() {
    _NamespaceToPrefix[QString()] = QString();
    _NamespaceToPrefix[cLearnXMLNamespace] = QStringLiteral("xml");
    _PrefixToNamespace[QString()] = QString();
}

bool CyXML2RelaxNG::Parse(const Ref<IyURL> &URL, const Ref<IyInputStream> &InputStream, Ref<IyXMLErr> &XMLErr) {
    const Ref<TxMSSAX> reader = New<TxMSSAX>(false, false, false, TxDeclarationHandlerOptions{},
                                             TxLexicalHandlerOptions{});
    reader->setOnStartElement([this](const Ref<IxMSSAX> &, QStringView NamespaceURI, QStringView LocalName, QStringView,
                                     const Ref<IxMSSAXAttributes> &Attributes,
                                     bool &) { StartElementEvent(NamespaceURI, LocalName, Attributes); });
    reader->setOnEndElement(
        [this](const Ref<IxMSSAX> &, QStringView, QStringView, QStringView, bool &) { EndElementEvent(); });
    reader->setOnStartPrefixMapping([this](const Ref<IxMSSAX> &, QStringView Prefix, QStringView URI, bool &) {
        StartPrefixMappingEvent(Prefix, URI);
    });
    const QString url = URL->getToStr();
    if (reader->ParseInputStream(url, InputStream))
        return true;
    // Line and position are taken from the reader after it stopped, so they tell where the parse
    // failed.
    XMLErr = New<CyXMLErr>(New<CyXMLLocation>(url, reader->getLine(), reader->getLinepos()), reader->getErrorMessage());
    return false;
}

// Prefixes are looked up only when the grammar is written, so one choice per namespace must serve
// the whole document. Example: xmlns="urn:a" finds the empty prefix taken and gets "ns1";
// xmlns:p="urn:b" keeps "p"; a later xmlns:p="urn:c" finds "p" and "ns1" taken and gets "ns2".
void CyXML2RelaxNG::StartPrefixMappingEvent(QStringView Prefix, QStringView URI) {
    const QString uri = URI.toString();
    if (_NamespaceToPrefix.count(uri))
        return; // a namespace keeps its first prefix
    QString prefix = Prefix.toString();
    for (int n = 1; _PrefixToNamespace.count(prefix); ++n)
        prefix = QStringLiteral("ns%1").arg(n);
    _NamespaceToPrefix[uri] = prefix;
    _PrefixToNamespace[prefix] = uri;
}

void CyXML2RelaxNG::StartElementEvent(QStringView NamespaceURI, QStringView LocalName,
                                      const Ref<IxMSSAXAttributes> &MSSAXAttributes) {
    TyEntry &entry = ElementEntry(NamespaceURI, LocalName);
    // Keys are never empty, so an empty root means that no element has been met yet. Later
    // elements leave the root alone.
    if (_RootElement.isEmpty())
        _RootElement = entry.first;
    TyElement &element = entry.second;
    for (int32_t i = 0, count = MSSAXAttributes->getCount(); i < count; ++i) {
        const QString uri = MSSAXAttributes->getURI(i);
        // Namespace declarations are not attributes of the grammar; Write declares the namespaces
        // itself from the prefix map.
        if (uri != cXMLNSNamespace)
            element.Attributes.insert(AttributeName(uri, MSSAXAttributes->getLocalName(i)));
    }
    if (!_Stack.empty()) {
        // Siblings of one name come in runs.
        TyElement &parent = *_Stack.back();
        // Only a shortcut past the set insertion. When names alternate, the insertion runs again
        // and the set ignores the duplicate.
        if (parent.LastChild != &entry.first) {
            parent.Children.insert(&entry.first);
            parent.LastChild = &entry.first;
        }
    }
    // A nested element of the same name pushes the same address again. The address stays good
    // while the map grows, because unordered_map does not move its elements.
    _Stack.push_back(&element);
}

size_t CyXML2RelaxNG::RecentSlot(QStringView NamespaceURI, QStringView LocalName) {
    // The local name's length and its ends tell most names apart; a
    // namespace's length, the rest. Hashing every character would cost more
    // than the rare miss.
    const size_t size = size_t(LocalName.size());
    // Calling front() or back() on an empty name is not allowed, so this case leaves early.
    if (size == 0)
        return size_t(NamespaceURI.size()) % cRecent;
    // Example: "item" in no namespace gives 4 * 7 + 105 * 3 + 109 + 0 = 452, and 452 % 64 is slot
    // 4.
    return (size * 7 + LocalName.front().unicode() * 3 + LocalName.back().unicode() + size_t(NamespaceURI.size())) %
           cRecent;
}

// Finds the record of a name or makes an empty one. Different names can share a slot, so a hit
// needs both texts to match in full; a miss goes to the map and overwrites the slot, which loses
// nothing but time. A slot not yet used has a null Value and is never a hit, even for empty texts.
CyXML2RelaxNG::TyEntry &CyXML2RelaxNG::ElementEntry(QStringView NamespaceURI, QStringView LocalName) {
    TyRecent<TyEntry *> &recent = _RecentElements[RecentSlot(NamespaceURI, LocalName)];
    if (recent.Value && recent.LocalName == LocalName && recent.NamespaceURI == NamespaceURI)
        return *recent.Value;
    const QString name = UniversalName(NamespaceURI, LocalName);
    auto found = _Elements.find(name);
    if (found == _Elements.end())
        found = _Elements.emplace(name, TyElement()).first;
    recent = {NamespaceURI.toString(), LocalName.toString(), &*found}; // entries never move
    return *found;
}

// Gives one address per name, which the attribute sets rely on because they compare pointers. When
// the name is already stored, insert returns the existing entry, so a name pushed out of its slot
// comes back with the same address.
const QString *CyXML2RelaxNG::AttributeName(const QString &NamespaceURI, const QString &LocalName) {
    TyRecent<const QString *> &recent = _RecentAttributes[RecentSlot(NamespaceURI, LocalName)];
    if (!recent.Value || recent.LocalName != LocalName || recent.NamespaceURI != NamespaceURI)
        recent = {NamespaceURI, LocalName, &*_AttributeNames.insert(UniversalName(NamespaceURI, LocalName)).first};
    return recent.Value;
}

// Relies on the reader pairing each end with an earlier start, as pop_back on an empty vector is
// undefined.
void CyXML2RelaxNG::EndElementEvent() { _Stack.pop_back(); }

// Joins with a dot because a define name in RELAX NG may not contain a colon. With "urn:a" bound
// to "p", "{urn:a}b" gives "p.b"; a namespace with no prefix gives "b" alone.
QString CyXML2RelaxNG::GetDefineName(const QString &UniversalName_) {
    QString uri, localName;
    SplitUniversalName(UniversalName_, uri, localName);
    const auto prefix = _NamespaceToPrefix.find(uri);
    return prefix == _NamespaceToPrefix.end() || prefix->second.isEmpty() ? localName
                                                                          : prefix->second + u'.' + localName;
}

// The prefix is resolved through the declarations that Write puts on the grammar element, so both
// must use the same map.
QString CyXML2RelaxNG::GetElementName(const QString &UniversalName_) {
    QString uri, localName;
    SplitUniversalName(UniversalName_, uri, localName);
    const auto prefix = _NamespaceToPrefix.find(uri);
    return prefix == _NamespaceToPrefix.end() || prefix->second.isEmpty() ? localName
                                                                          : prefix->second + u':' + localName;
}

QString CyXML2RelaxNG::GetAttributeName(const QString &UniversalName_) { return GetElementName(UniversalName_); }

void CyXML2RelaxNG::Write(const Ref<IyOutputStream> &OutputStream) {
    QStringList names;
    names.reserve(qsizetype(_Elements.size()));
    for (const auto &entry : _Elements)
        names << entry.first;
    std::sort(names.begin(), names.end());

    // Define names are unique: when two elements give the same text, the
    // later ones in key order get a number, so no structure is lost.
    QHash<QString, int> uses;
    // All plain names are gathered before any number is given, so a numbered name cannot take one
    // that a later element has by itself. Example: "{urn:p}a" with prefix "p" and "{}p.a" both
    // give "p.a". The first in key order keeps it and the other becomes "p.a.2", or "p.a.3" if an
    // element already yields "p.a.2".
    for (const QString &name : names)
        ++uses[GetDefineName(name)];
    QHash<QString, QString> defineNames;
    QSet<QString> taken;
    for (const QString &name : names) {
        QString define = GetDefineName(name);
        if (taken.contains(define))
            for (int n = 2;; ++n) {
                const QString candidate = define + u'.' + QString::number(n);
                if (!uses.contains(candidate) && !taken.contains(candidate)) {
                    define = candidate;
                    break;
                }
            }
        taken.insert(define);
        defineNames[name] = define;
    }

    // The two-argument arg fills both places in one pass, so a percent sign in a URI is not taken
    // for a placeholder. The empty namespace has no prefix to declare.
    QString declarations;
    for (const auto &[uri, prefix] : _NamespaceToPrefix)
        if (!uri.isEmpty())
            declarations += QStringLiteral(" xmlns:%1=\"%2\"").arg(prefix, CyXMLEscaper::EscapeAttributeValue(uri));

    const Ref<CyTextOutputStream> text = New<CyTextOutputStream>(OutputStream, true, 65001, QStringLiteral("\r\n"));
    text->WriteLine(QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"));
    text->WriteLineEnter(QStringLiteral("<grammar xmlns=\"http://relaxng.org/ns/structure/1.0\"") + declarations +
                         u'>');
    text->WriteLineEnter(QStringLiteral("<start>"));
    text->WriteLine(QStringLiteral("<ref name=\"%1\"/>").arg(defineNames.value(_RootElement)));
    text->WriteLineLeave(QStringLiteral("</start>"));
    for (const QString &name : names) {
        const TyElement &element = _Elements.at(name);
        text->WriteLineEnter(QStringLiteral("<define name=\"%1\">").arg(defineNames.value(name)));
        text->WriteLineEnter(QStringLiteral("<element name=\"%1\">").arg(GetElementName(name)));
        // Written only with content, since an optional element without a pattern inside is not
        // valid RELAX NG; the same holds for the choice below.
        if (!element.Attributes.empty()) {
            text->WriteLineEnter(QStringLiteral("<optional>"));
            for (const QString &attribute : Sorted(element.Attributes))
                text->WriteLine(QStringLiteral("<attribute name=\"%1\"/>").arg(GetAttributeName(attribute)));
            text->WriteLineLeave(QStringLiteral("</optional>"));
        }
        if (!element.Children.empty()) {
            text->WriteLineEnter(QStringLiteral("<zeroOrMore>"));
            text->WriteLineEnter(QStringLiteral("<choice>"));
            for (const QString &child : Sorted(element.Children))
                text->WriteLine(QStringLiteral("<ref name=\"%1\"/>").arg(defineNames.value(child)));
            text->WriteLineLeave(QStringLiteral("</choice>"));
            text->WriteLineLeave(QStringLiteral("</zeroOrMore>"));
        } else {
            // Character data is not watched, so this stands for any element without children; the
            // text pattern also matches no text at all.
            text->WriteLine(QStringLiteral("<text/>"));
        }
        text->WriteLineLeave(QStringLiteral("</element>"));
        text->WriteLineLeave(QStringLiteral("</define>"));
    }
    text->WriteLineLeave(QStringLiteral("</grammar>"));
    text->Finish();
}

#pragma once
// Helpers of the RELAX NG tests: schemas loaded and simplified from text or
// from the files in Tests/Data/XMLSyntax/rng, and a compact text form of a
// tree so that a simplified schema reads as
// "grammar(start(element(name[ns=]('a'),empty)))".

#include "GrammarFixture.h"

#include "Collections/Fast/FastAssoc_y.h"
#include "Support/TestPaths.h"
#include "XMLSyntax/RelaxNG_y.h"

#include <QUrl>

namespace RelaxNGFixture {

inline QString DataPath(const QString &Name) { return TestDataPath("/XMLSyntax/rng/") + Name; }
inline QString DataURL(const QString &Name) { return QUrl::fromLocalFile(DataPath(Name)).toString(); }

inline Ref<IyInputStream> StreamOf(const QByteArray &Text) { return GrammarFixture::BlobOf(Text)->CreateInputStream(); }

struct TySimplified {
    Ref<IyDOMElement> Root;
    Ref<IyFastStringDictionary> SchemaURLs;
    Ref<IyFastStringAssoc> NamespacePrefixes;
};

// The schema text as if it were the file Name of the data folder, so that
// relative references reach the fixtures.
inline TySimplified Simplify(const QByteArray &Text, const QString &Name = QStringLiteral("main.rng")) {
    TySimplified s;
    s.Root = LoadSimplifiedRelaxNGSchema(DataURL(Name), StreamOf(Text), s.SchemaURLs, s.NamespacePrefixes);
    return s;
}

// A grammar around the given text, with the structure namespace as default.
inline QByteArray Grammar(const char *Body, const char *Attributes = "") {
    return QByteArray("<grammar xmlns=\"http://relaxng.org/ns/structure/1.0\" ") + Attributes + ">" + Body +
           "</grammar>";
}

// Local name, the attributes in brackets (namespace declarations left out),
// children in parentheses; a text node is its text in quotes.
inline QString Tree(const Ref<IyDOMNode> &Node) {
    if (Node->getNodeType() == TyDOMNodeType::ntText)
        return u'\'' + Node->getNodeValue() + u'\'';
    QString text = Node->getBaseName();
    QStringList attributes;
    if (const Ref<IyDOMNamedNodeMap> map = Node->getAttributes())
        for (int32_t i = 0; i < map->getLength(); ++i) {
            const Ref<IyDOMNode> a = map->getItem(i);
            if (a->getNodeName() != u"xmlns" && !a->getNodeName().startsWith(u"xmlns:"))
                attributes << a->getNodeName() + u'=' + a->getNodeValue();
        }
    if (!attributes.isEmpty())
        text += u'[' + attributes.join(u';') + u']';
    QStringList children;
    for (Ref<IyDOMNode> c = Node->getFirstChild(); c; c = c->getNextSibling())
        children << Tree(c);
    if (!children.isEmpty())
        text += u'(' + children.join(u',') + u')';
    return text;
}

// The values of a set joined by ",".
inline QString Joined(const Ref<IyFastStringDictionary> &Values) {
    QStringList values;
    for (int32_t i = 0; i < Values->getCount(); ++i)
        values << Values->getValues(i);
    return values.join(u',');
}

// The message of what Action raises, empty when it raises nothing.
template <class F> QString MessageOf(F &&Action) {
    try {
        Action();
    } catch (const QuintleException &E) {
        return E.getMessageW();
    }
    return QString();
}

} // namespace RelaxNGFixture

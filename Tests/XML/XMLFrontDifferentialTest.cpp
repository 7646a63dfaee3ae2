// The text front and the XML context against two references: libxml2's tree
// for the elements that enclose each start tag and the node an address names,
// and a plain scan of every line from the top for the nodes that enclose each
// position. The front skips lines by their saved deltas; the plain scan never
// does.
#include "XML/XMLFront_y.h"

#include "XML/XMLUAEditor_y.h"

#include "Support/TestPaths.h"
#include "XMLFrontLines.h"

#include <QDir>
#include <QFile>
#include <QStringList>

#include <libxml/parser.h>
#include <libxml/tree.h>

#include <functional>
#include <memory>
#include <random>

#include <gtest/gtest.h>

namespace {

QString QName(xmlNodePtr Node) {
    const QString name = QString::fromUtf8(reinterpret_cast<const char *>(Node->name));
    if (Node->ns && Node->ns->prefix)
        return QString::fromUtf8(reinterpret_cast<const char *>(Node->ns->prefix)) + u':' + name;
    return name;
}

// Per element in document order: the names of it and its ancestors.
void ElementChains(xmlNodePtr Node, QStringList Chain, std::vector<QString> &Chains) {
    for (xmlNodePtr n = Node; n; n = n->next) {
        if (n->type != XML_ELEMENT_NODE)
            continue;
        QStringList chain = Chain;
        chain << QName(n);
        Chains.push_back(chain.join(u'/'));
        ElementChains(n->children, chain, Chains);
    }
}

// The node an address without text names: per level the place among the
// elements, comments and instructions.
xmlNodePtr NodeByAddress(xmlDocPtr Doc, const Ref<IyXMLAddress> &Address) {
    const Ref<IyFastIntegerList> a = Address->getAddress();
    xmlNodePtr parent = reinterpret_cast<xmlNodePtr>(Doc), found = nullptr;
    for (int32_t i = 0; i < a->getCount(); ++i) {
        int32_t left = a->getValues(i);
        found = nullptr;
        for (xmlNodePtr n = parent->children; n && !found; n = n->next)
            if ((n->type == XML_ELEMENT_NODE || n->type == XML_COMMENT_NODE || n->type == XML_PI_NODE) && --left == 0)
                found = n;
        if (!found)
            return nullptr;
        parent = found;
    }
    return found;
}

QString Chain(const Ref<IxXMLNode> &Root) {
    QStringList names;
    for (Ref<IxXMLNode> n = Root; n; n = n->getElements()->getFirst())
        names << n->getName();
    return names.join(u'/');
}

// The XPath the plain scan's open nodes give: a step per element, comment
// and instruction.
QString PlainXPath(const std::vector<std::pair<QString, int32_t>> &Stack) {
    QString xpath;
    for (const auto &[name, kind] : Stack) {
        if (kind == +TyXMLParserGroup::ELEMENT_OPEN)
            xpath += u'/' + name;
        else if (kind == +TyXMLParserGroup::COMMENT)
            xpath += QStringLiteral("/comment()");
        else if (kind == +TyXMLParserGroup::PI || kind == +TyXMLParserGroup::XMLModel ||
                 kind == +TyXMLParserGroup::XMLStylesheet)
            xpath += QStringLiteral("/processing-instruction(\"%1\")").arg(name);
    }
    return xpath;
}

QString Names(const TyXMLFrontEntries &Path) {
    QStringList names;
    for (int32_t k = 0; k < Path.getCount(); ++k)
        names << Path.NodeNames->getValues(k);
    return names.join(u'/');
}

void CheckAgainstReferences(const QString &Document, const std::string &Name) {
    const Ref<IxTextItems> items = XMLFrontLines(Document.split(u'\n'));
    const Ref<IyXMLFront> front = New<CyXMLFront>(New<TxXMLParser>());
    const int32_t count = int32_t(items->getCount());

    // libxml2: the chain of every element.
    const QByteArray utf8 = Document.toUtf8();
    const std::unique_ptr<xmlDoc, decltype(&xmlFreeDoc)> doc(
        xmlReadMemory(utf8.constData(), int(utf8.size()), "doc.xml", nullptr,
                      XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING),
        &xmlFreeDoc);
    ASSERT_TRUE(doc) << Name;
    std::vector<QString> expected;
    ElementChains(doc->children, {}, expected);

    // The plain scan: a stack of open nodes carried through every line.
    std::vector<std::pair<QString, int32_t>> stack;
    std::vector<QString> chains, contextChains, xpaths, addressed;
    for (int32_t l = 1; l <= count; ++l) {
        const PxItem item = items->getItems(l);
        const TyXMLFrontEntries e = front->GetLPlusMinusRPlusMinus(item, l == count, l);
        int32_t k = 0;
        for (int32_t c = 1; c <= item->TextUTF16.Count + 1; ++c) {
            // Entries at the cursor belong to its left part, except a
            // supplied closing of markup, which a well-formed text has none of.
            for (; k < e.getCount() && e.Chars->getValues(k) <= c; ++k) {
                if (e.PlusMinus[k] == u'+') {
                    stack.emplace_back(e.NodeNames->getValues(k), e.NodeTypes->getValues(k));
                    if (e.NodeTypes->getValues(k) == +TyXMLParserGroup::ELEMENT_OPEN) {
                        const TyXMLFrontEntries path = front->GetPathHeadToCursor_FASTER_(-1, false, items, c, l, -1);
                        chains.push_back(Names(path));
                        // The XML context at the "<": its chain, its XPath and
                        // the node its address names.
                        const Ref<IyXMLUAFront> context = New<CyXMLUAEditorFront>(New<TxXMLParser>(), items, c, l);
                        Ref<IxXMLNode> root, current;
                        context->GetAxisAncestorsWithCurrent(false, THeadInfo::hiBrief, TTailInfo::tiNone, root,
                                                             current);
                        contextChains.push_back(Chain(root));
                        QString xpath;
                        context->GetXPath(nullptr, QString(), xpath);
                        xpaths.push_back(xpath.mid(1));
                        Ref<IyXMLAddress> address;
                        context->GetXMLAddressWithoutText(address);
                        const xmlNodePtr n = NodeByAddress(doc.get(), address);
                        addressed.push_back(n && n->type == XML_ELEMENT_NODE ? QName(n) : QStringLiteral("?"));
                    }
                } else if (!stack.empty()) {
                    stack.pop_back();
                }
            }
            QStringList plain;
            for (const auto &n : stack)
                plain << n.first;
            const TyXMLFrontEntries head = front->GetPathHeadToCursor_FASTER_(-1, true, items, c, l, -1);
            ASSERT_EQ(Names(head), plain.join(u'/')) << Name << " at " << c << "," << l;
            // The XPath of every position, but for a last step that names
            // the attribute the position lies in.
            QString xpath;
            New<CyXMLUAEditorFront>(New<TxXMLParser>(), items, c, l)->GetXPath(nullptr, QString(), xpath);
            const qsizetype at = xpath.lastIndexOf(QStringLiteral("/@"));
            if (at >= 0)
                xpath.truncate(at);
            ASSERT_EQ(xpath.toStdString(), PlainXPath(stack).toStdString()) << Name << " at " << c << "," << l;
            const TyXMLFrontEntries tail = front->GetPathCursorToTail(-1, true, items, c, l, -1);
            ASSERT_EQ(tail.getCount(), head.getCount()) << Name << " at " << c << "," << l;
        }
    }
    EXPECT_EQ(chains, expected) << Name;
    EXPECT_EQ(contextChains, expected) << Name;
    EXPECT_EQ(xpaths, expected) << Name;
    std::vector<QString> names;
    for (const QString &chain : expected)
        names.push_back(chain.section(u'/', -1));
    EXPECT_EQ(addressed, names) << Name;
}

TEST(XMLFrontDifferential, TokenizerFixtures) {
    const QDir dir(TestDataPath("/XML/tokenizer"));
    for (const QString &file : {QStringLiteral("well-formed.xml")}) {
        QFile f(dir.filePath(file));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        CheckAgainstReferences(QString::fromUtf8(f.readAll()), file.toStdString());
    }
}

// Random documents: nested elements with attributes, text, references,
// CDATA sections, comments and instructions, broken over lines anywhere
// whitespace may stand.
QString Generate(std::mt19937 &Random) {
    const auto pick = [&](int N) { return int(Random() % unsigned(N)); };
    const auto space = [&] { return pick(4) == 0 ? QStringLiteral("\n ") : QStringLiteral(" "); };
    QString out = QStringLiteral("<?xml version=\"1.0\"?>\n");
    if (pick(2))
        out += QStringLiteral("<!--top\ncomment-->\n");
    std::function<void(int)> element = [&](int Depth) {
        const QString name = QStringLiteral("e%1").arg(pick(5));
        out += u'<' + name;
        for (int a = pick(3); a > 0; --a)
            out += space() + QStringLiteral("a%1=\"v&amp;%2\"").arg(a).arg(pick(9));
        if (Depth > 4 || pick(4) == 0) {
            out += space() + QStringLiteral("/>");
            return;
        }
        out += u'>';
        for (int n = pick(5); n > 0; --n) {
            switch (pick(7)) {
            case 0:
                out += QStringLiteral("text");
                break;
            case 1:
                out += QStringLiteral("&lt;&#65;");
                break;
            case 2:
                out += QStringLiteral("<![CDATA[x\n<y>]]>");
                break;
            case 3:
                out += QStringLiteral("<!--c\n-->");
                break;
            case 4:
                out += QStringLiteral("<?pi d\n?>");
                break;
            case 5:
                out += QStringLiteral("\n  ");
                break;
            default:
                element(Depth + 1);
                break;
            }
        }
        out += QStringLiteral("</") + name + u'>';
    };
    element(0);
    if (pick(2))
        out += QStringLiteral("\n<?tail pi?>");
    return out;
}

TEST(XMLFrontDifferential, GeneratedDocuments) {
    std::mt19937 random(20261214);
    for (int i = 0; i < 40; ++i)
        CheckAgainstReferences(Generate(random), "generated " + std::to_string(i));
}

} // namespace

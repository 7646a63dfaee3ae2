// The XML pretty printer over small file pairs, its refusal of input it
// cannot format without loss, and a differential against libxml2.
#include "XML/XMLFormatter_y.h"

#include "IO/FIFO_y.h"
#include "Support/TestPaths.h"
#include "Text/TextList_xT.h"
#include "XML/XMLParser_xT.h"

#include <QDir>
#include <QFile>

#include <libxml/parser.h>
#include <libxml/tree.h>

#include <array>
#include <memory>

#include <gtest/gtest.h>

namespace {

using FO = TyXMLFormattingOption;
using LO = TyXMLLayoutOption;

// Path is relative to the XML test data directory. The check is an EXPECT because an ASSERT cannot
// be used in a function that returns a value; after a failed open the test goes on with an empty
// text.
QString ReadFormatterData(const QString &Path) {
    QFile file(TestDataPath("/XML/") + Path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << Path.toStdString();
    return QString::fromUtf8(file.readAll());
}

// The editor's line records: texts without their breaks, each with the
// tokenizer state at its start.
Ref<TxTextList> TextListOf(const QString &Text, const QString &Break) {
    // Break must match the breaks of Text: splitting CR LF text at LF would leave a CR at the end
    // of each line. A text that ends in a break gives an empty last line.
    const Ref<TxTextList> list = New<TxTextList>();
    for (const QString &line : Text.split(Break))
        list->InsertAtEnd(line);
    const Ref<TxXMLParser> parser = New<TxXMLParser>();
    Int64 g = XMLParserStackGDocument, s = XMLParserStackSDocument;
    int32_t delta = 0, deltaMin = 0, deltaMax = 0;
    // Items count from 1. The stacks are stored before the scan because ScanUntilEOL advances g
    // and s in place to the state after the line, which is the start state of the next one. The
    // depth changes it reports are not used here.
    for (Int64 i = 1; i <= list->getCount(); ++i) {
        const PxItem item = list->getItems(i);
        item->setStacks(g, s);
        parser->ScanUntilEOL(TyLineUnits(item->TextUTF16).P, i == list->getCount(), delta, deltaMin, deltaMax, g, s);
    }
    return list;
}

// The default arguments let the case tables below name just what differs from plain printing, in
// the order formatting, layout, WordsD, WordsP.
struct TyPrint {
    TyPrint(TyXMLFormattingOptions F = {}, TyXMLLayoutOptions L = {}, QStringList D = {}, QStringList P = {})
        : Formatting(F), Layout(L), WordsD(std::move(D)), WordsP(std::move(P)) {}
    TyXMLFormattingOptions Formatting;
    TyXMLLayoutOptions Layout;
    QStringList WordsD, WordsP;
};

QString Format(const QString &Text, const TyPrint &Print = {}, const QString &Break = QStringLiteral("\n"),
               const QString &Indent = QStringLiteral("  ")) {
    // The writer puts UTF-16 into the queue, so the byte count is halved to get code units.
    // fromUtf16 copies them, which lets the result outlive the queue.
    const Ref<CyFIFO> fifo = New<CyFIFO>();
    New<CyXMLFormatter>()->Format(TextListOf(Text, Break), New<TxXMLParser>(), Indent,
                                  New<CyXMLWriterOutputStream>(fifo), Print.Formatting, Print.Layout, Print.WordsD,
                                  Print.WordsP);
    return QString::fromUtf16(reinterpret_cast<const char16_t *>(fifo->getReaderP()), fifo->getReaderCount() / 2);
}

TEST(XMLFormatter, OptionBitsAndTheirPreferenceKeys) {
    // The preference file is reached by going up from the XML test data, so moving either
    // directory breaks this test.
    const QString preferences = ReadFormatterData(QStringLiteral("../../../Settings/Preferences.xml"));
    const struct {
        TyXMLFormattingOptions Formatting;
        TyXMLLayoutOptions Layout;
        uint32_t Bit;
        const char *Key;
    } cases[] = {
        {{FO::xfoClearWhitespaceOnlyElements}, {}, 1, "clear_whitespace_only_elements"},
        {{FO::xfoFormatAttributes}, {}, 2, "format_attributes"},
        {{FO::xfoFormatEmptyElements}, {}, 4, "format_empty_elements"},
        {{FO::xfoFormatText}, {}, 8, "format_text"},
        {{FO::xfoRemoveWhitespaceOnlyLines}, {}, 16, "remove_whitespace_only_lines"},
        {{}, {LO::xloAttributesInline}, 1, "attributes_inline"},
        {{}, {LO::xloEmptyElementAddSpaceBeforeSlash}, 2, "empty_element_add_space_before_slash"},
        {{}, {LO::xloEmptyElementExpand}, 4, "empty_element_expand"},
        {{}, {LO::xloPreserveVerbatim}, 8, "preserve_verbatim"},
        {{}, {LO::xloTextInline}, 16, "text_inline"},
    };
    for (const auto &c : cases) {
        // Each case sets one option in one of the two sets, so the union is just that bit. The two
        // sets are separate masks that use the same values: 1 is xfoClearWhitespaceOnlyElements in
        // one and xloAttributesInline in the other.
        EXPECT_EQ(c.Formatting.getBits() | c.Layout.getBits(), c.Bit) << c.Key;
        // Both %1 take the key, so the file must hold the element with exactly false inside.
        // Changing a default to true, or adding spaces around the value, fails here.
        EXPECT_TRUE(preferences.contains(QStringLiteral("<%1>false</%1>").arg(QLatin1String(c.Key)))) << c.Key;
    }
}

// The tree points into the lines, which live as long as it.
struct TyRead : TyArrayOfXMLDOMBlock {
    Ref<TxTextList> Lines;
};

TyRead Read(const QString &Text, const QStringList &WordsD = {}, const QStringList &WordsP = {}) {
    TyRead tree;
    // The list is kept in the tree and not in a local, which would release the lines on return
    // while the nodes still point into them.
    tree.Lines = TextListOf(Text, QStringLiteral("\n"));
    New<CyXMLReader>()->Read(tree.Lines, New<TxXMLParser>(), {}, {}, WordsD, WordsP, tree);
    return tree;
}

QString RunText(const TyText &Run) { return Run.getAsString(); }

TEST(XMLFormatter, ReaderTree) {
    {
        const TyRead tree = Read(QStringLiteral("<a>x&amp;y&#160;</a>"));
        // The first node of the first block stands above the top-level nodes, so its first child
        // is the element a.
        const PyXMLDOMNode a = tree[0][0].FirstChild, text = a->FirstChild, ref = text->NextSibling;
        EXPECT_EQ(text->Type_, TyXMLDOMNodeType::ntText);
        EXPECT_TRUE(text->HasText);
        ASSERT_EQ(tree.getTexts(text).size(), 1u);
        // The named reference stays unexpanded inside the text run, whereas the numeric one splits
        // off into a node of its own, whose text leaves out the ampersand and the semicolon.
        EXPECT_EQ(RunText(tree.getTexts(text)[0]), QStringLiteral("x&amp;y"));
        EXPECT_EQ(ref->Type_, TyXMLDOMNodeType::ntRefEntity);
        EXPECT_EQ(RunText(tree.getTexts(ref)[0]), QStringLiteral("#160"));
        // A text node follows the root although the input ends there. It has two runs but HasText
        // is false, so the number of runs does not tell whether there is text.
        const PyXMLDOMNode after = a->NextSibling;
        ASSERT_EQ(after->Type_, TyXMLDOMNodeType::ntText);
        EXPECT_EQ(tree.getTexts(after).size(), 2u);
        EXPECT_FALSE(after->HasText);
    }
    {
        // Preservation: inherited, "default" turns it off, WordsD wins over
        // "preserve", WordsP turns it on.
        const TyRead tree = Read(
            QStringLiteral("<r xml:space='preserve'><i><o xml:space='default'/></i><d xml:space='preserve'/></r><p/>"),
            {QStringLiteral("d")}, {QStringLiteral("p")});
        // The input has no text between its tags, so NextSibling goes straight from i to d and
        // from r to p. The reader takes p as a second top-level element here.
        const PyXMLDOMNode r = tree[0][0].FirstChild, i = r->FirstChild, o = i->FirstChild, d = i->NextSibling;
        EXPECT_TRUE(r->PreserveText);
        EXPECT_TRUE(i->PreserveText);
        EXPECT_FALSE(o->PreserveText);
        EXPECT_FALSE(d->PreserveText);
        EXPECT_TRUE(r->NextSibling->PreserveText);
    }
}

// Expected files are stored with LF; the printer writes CR LF only.
TEST(XMLFormatter, FilePairs) {
    // One input appears under several option sets, so two expected files for it differ only by
    // what the options change. blank-lines.xml is its own expected file: without options the
    // printer must leave that document as it is, apart from the breaks.
    const struct {
        const char *Input, *Expected;
        TyPrint Print;
    } cases[] = {
        {"children.xml", "children.out", {}},
        {"comment-after.xml", "comment-after.out", {}},
        {"text.xml", "text-verbatim.out", {}},
        {"text.xml", "text-formatted.out", {{FO::xfoFormatText}, {}}},
        {"text.xml", "text-inline.out", {{FO::xfoFormatText}, {LO::xloTextInline}}},
        {"spaces.xml", "spaces-cleared.out", {{FO::xfoClearWhitespaceOnlyElements}, {}}},
        {"spaces.xml", "spaces-slash.out", {{FO::xfoClearWhitespaceOnlyElements, FO::xfoFormatEmptyElements}, {}}},
        {"spaces.xml",
         "spaces-space-slash.out",
         {{FO::xfoClearWhitespaceOnlyElements, FO::xfoFormatEmptyElements}, {LO::xloEmptyElementAddSpaceBeforeSlash}}},
        {"slashes.xml", "slashes.out", {}},
        {"slashes.xml", "slashes-space.out", {{FO::xfoFormatEmptyElements}, {LO::xloEmptyElementAddSpaceBeforeSlash}}},
        {"slashes.xml", "slashes-expand.out", {{FO::xfoFormatEmptyElements}, {LO::xloEmptyElementExpand}}},
        {"blank-lines.xml", "blank-lines.xml", {}},
        {"blank-lines.xml", "blank-lines-removed.out", {{FO::xfoRemoveWhitespaceOnlyLines}, {}}},
        {"attributes.xml", "attributes.out", {}},
        {"attributes.xml", "attributes-inline.out", {{FO::xfoFormatAttributes}, {LO::xloAttributesInline}}},
        {"attributes.xml", "attributes-formatted.out", {{FO::xfoFormatAttributes}, {}}},
        {"schema-location.xml", "schema-location.out", {}},
        {"verbatim.xml", "verbatim.out", {{FO::xfoFormatText}, {LO::xloPreserveVerbatim}}},
        {"verbatim.xml",
         "verbatim-words.out",
         {{FO::xfoFormatText}, {LO::xloPreserveVerbatim}, {QStringLiteral("p")}, {QStringLiteral("q")}}},
    };
    for (const auto &c : cases) {
        const QString name = QString::fromUtf8(c.Expected);
        const QString out = Format(ReadFormatterData(QStringLiteral("services/") + QString::fromUtf8(c.Input)),
                                   c.Print);
        // Once the CR LF pairs are removed, any LF or CR left stood alone: a CR LF b LF c becomes
        // ab LF c and fails. remove and replace edit in place, hence the copies of out, which is
        // needed unchanged three times.
        EXPECT_FALSE(QString(out).remove(QStringLiteral("\r\n")).contains(u'\n')) << c.Expected;
        EXPECT_FALSE(QString(out).remove(QStringLiteral("\r\n")).contains(u'\r')) << c.Expected;
        EXPECT_EQ(QString(out).replace(QStringLiteral("\r\n"), QStringLiteral("\n")).toStdString(),
                  ReadFormatterData(QStringLiteral("services/") + name).toStdString())
            << c.Expected;
    }
}

// One document with every kind of markup (DOCTYPE with an internal subset,
// comments and PIs in every place, CDATA, mixed content, preserved spaces,
// attributes and values over several lines, references, characters beyond
// Latin-1 that make a line UTF-16, CR LF breaks) under option sets that
// together turn every option on and off; the expected files hold the bytes
// the printer writes, as UTF-8.
TEST(XMLFormatter, VariedDocumentUnderOptionSets) {
    QFile input(TestDataPath("/XML/formatter/varied.xml"));
    // An ASSERT, since without the input each case would only compare the printing of an empty
    // text.
    ASSERT_TRUE(input.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(input.readAll());
    // code goes in as WordsD, which turns preservation off, pre and note as WordsP, which turn it
    // on. They matter only in the cases that pass d and p.
    const QStringList d{QStringLiteral("code")}, p{QStringLiteral("pre"), QStringLiteral("note")};
    const struct {
        const char *Expected;
        const char *Indent;
        TyPrint Print;
    } cases[] = {
        {"varied-none.out", "  ", {}},
        {"varied-formatting.out",
         "\t",
         {{FO::xfoClearWhitespaceOnlyElements, FO::xfoFormatAttributes, FO::xfoFormatEmptyElements, FO::xfoFormatText,
           FO::xfoRemoveWhitespaceOnlyLines},
          {}}},
        {"varied-all.out",
         "  ",
         {{FO::xfoClearWhitespaceOnlyElements, FO::xfoFormatAttributes, FO::xfoFormatEmptyElements, FO::xfoFormatText,
           FO::xfoRemoveWhitespaceOnlyLines},
          {LO::xloAttributesInline, LO::xloEmptyElementAddSpaceBeforeSlash, LO::xloEmptyElementExpand,
           LO::xloPreserveVerbatim, LO::xloTextInline},
          d,
          p}},
        {"varied-inline-verbatim.out",
         "    ",
         {{FO::xfoFormatAttributes, FO::xfoFormatText, FO::xfoRemoveWhitespaceOnlyLines},
          {LO::xloAttributesInline, LO::xloPreserveVerbatim},
          d,
          p}},
        {"varied-empty-slash.out",
         "",
         {{FO::xfoClearWhitespaceOnlyElements, FO::xfoFormatEmptyElements}, {LO::xloEmptyElementAddSpaceBeforeSlash}}},
        {"varied-expand-text-inline.out",
         "  ",
         {{FO::xfoFormatEmptyElements, FO::xfoFormatText}, {LO::xloEmptyElementExpand, LO::xloTextInline}}},
        {"varied-text-verbatim.out",
         "  ",
         {{FO::xfoClearWhitespaceOnlyElements, FO::xfoFormatText}, {LO::xloPreserveVerbatim}, d, p}},
        {"varied-attributes.out", " ", {{FO::xfoFormatAttributes}, {}}},
    };
    for (const auto &c : cases) {
        QFile expected(TestDataPath("/XML/formatter/") + QString::fromUtf8(c.Expected));
        ASSERT_TRUE(expected.open(QIODevice::ReadOnly)) << c.Expected;
        // The input is split at CR LF here, and the output is compared without changing its
        // breaks, so the expected files must keep their CR LF. A checkout or editor that converts
        // them to LF breaks these cases.
        EXPECT_EQ(Format(text, c.Print, QStringLiteral("\r\n"), QString::fromUtf8(c.Indent)).toUtf8().toStdString(),
                  expected.readAll().toStdString())
            << c.Expected;
    }
}

// Output much longer than the input, runs longer than the printer gathers
// at once, in lines of one byte per character and of UTF-16 (a line past the
// one-byte limit, a line with a character beyond Latin-1), written after
// bytes the queue already holds.
TEST(XMLFormatter, LongOutputAfterQueuedBytes) {
    // narrow has 10 * 1000 = 10000 characters, all within Latin-1. wide has 4000 * 10 + 1 = 40001,
    // and its last one, U+03B1, is the only one beyond Latin-1.
    const QString narrow = QStringLiteral("0123456789").repeated(1000),
                  wide = QStringLiteral("abcdefghij").repeated(4000) + QChar(0x3B1);
    QString input = QStringLiteral("<r>");
    QString expected = QStringLiteral("<r>");
    for (int k = 0; k < 8; ++k) {
        // Each pass adds one input line with two elements and expects two output lines, each with
        // its own break and indent. No break follows the last element, so the end tag of r gets
        // its own from the line after the loop.
        input += QStringLiteral("\n<a>") + narrow + QStringLiteral("</a><b/>");
        expected += QStringLiteral("\r\n  <a>") + narrow + QStringLiteral("</a>\r\n  <b/>");
    }
    input += QStringLiteral("\n<c>") + wide + QStringLiteral("</c></r>");
    expected += QStringLiteral("\r\n  <c>") + wide + QStringLiteral("</c>\r\n</r>");

    const Ref<CyFIFO> fifo = New<CyFIFO>();
    // Three bytes are queued and one is consumed, so the printer starts on a queue with y and z
    // unread and a used byte in front. A writer that assumed an empty queue would overwrite them
    // or count from the wrong place.
    fifo->Write("xyz", 3);
    fifo->SkipReader(1);
    New<CyXMLFormatter>()->Format(TextListOf(input, QStringLiteral("\n")), New<TxXMLParser>(), QStringLiteral("  "),
                                  New<CyXMLWriterOutputStream>(fifo), {}, {}, {}, {});
    ASSERT_EQ(fifo->getHeaderCount(), 1);
    ASSERT_EQ(QByteArray(reinterpret_cast<const char *>(fifo->getReaderP()), 2).toStdString(), "yz");
    // The two bytes of yz come off first, then two bytes make one UTF-16 unit.
    const qsizetype units = (fifo->getReaderCount() - 2) / 2;
    EXPECT_EQ(QString::fromUtf16(reinterpret_cast<const char16_t *>(fifo->getReaderP() + 2), units).toStdString(),
              expected.toStdString());
}

// Content outside the root or an end tag without its start tag would be
// dropped or moved; the printer refuses before writing anything.
TEST(XMLFormatter, RefusesInputItWouldDamage) {
    for (const char *name : {"top-end-tag.xml", "text-before-root.xml", "text-after-root.xml",
                             "reference-after-root.xml", "unclosed.xml", "reference-without-semicolon.xml"}) {
        // A new queue for each case, so that the count of 0 below speaks for this input alone. An
        // exception of another type fails the test too, as does no exception.
        const Ref<CyFIFO> fifo = New<CyFIFO>();
        EXPECT_THROW(New<CyXMLFormatter>()->Format(
                         TextListOf(ReadFormatterData(QStringLiteral("services/") + name), QStringLiteral("\n")),
                         New<TxXMLParser>(), QStringLiteral("  "), New<CyXMLWriterOutputStream>(fifo), {}, {}, {}, {}),
                     CyXMLFormatterNotWellFormedException)
            << name;
        EXPECT_EQ(fifo->getReaderCount(), 0) << name;
    }
}

// What libxml2 reads, with whitespace collapsed in text and attribute values
// and whitespace-only text left out: all the printer may change.
QString Canonical(xmlNodePtr Node) {
    // str turns a null pointer into an empty string, which covers a processing instruction without
    // content and an attribute without a value.
    const auto str = [](const xmlChar *s) { return QString::fromUtf8(reinterpret_cast<const char *>(s)); };
    QString out;
    // The loop walks the siblings and the recursion goes down into the children, so passing the
    // first child of a document covers comments and processing instructions around the root as
    // well.
    for (xmlNodePtr n = Node; n; n = n->next) {
        switch (n->type) {
        case XML_ELEMENT_NODE: {
            out += u'<' + str(n->name);
            for (xmlAttrPtr a = n->properties; a; a = a->next) {
                // xmlNodeListGetString allocates its result and the caller must free it. xmlFree
                // is itself a variable holding a function pointer, so decltype takes it without an
                // ampersand, unlike xmlFreeDoc below. The argument 1 asks for entity references to
                // be replaced by their text.
                const std::unique_ptr<xmlChar, decltype(xmlFree)> v(xmlNodeListGetString(n->doc, a->children, 1),
                                                                    xmlFree);
                out += u' ' + str(a->name) + u'=' + str(v.get()).simplified();
            }
            out += u'>' + Canonical(n->children) + QStringLiteral("</>");
            break;
        }
        case XML_TEXT_NODE:
        case XML_CDATA_SECTION_NODE: {
            // Text and CDATA give the same form, so only their content is compared. The brackets
            // mark where a node ends: neighbours a and b give [a][b], and merging them into [ab]
            // would show as a difference.
            const QString t = str(n->content).simplified();
            if (!t.isEmpty())
                out += u'[' + t + u']';
            break;
        }
        // References to entities the document declares stay nodes because ParseDoc does not ask
        // for substitution; they are compared by name and their content is not followed.
        case XML_ENTITY_REF_NODE:
            out += u'&' + str(n->name) + u';';
            break;
        // Comments and processing instructions are not simplified: a changed space inside one
        // counts as damage.
        case XML_COMMENT_NODE:
            out += QStringLiteral("<!--") + str(n->content) + QStringLiteral("-->");
            break;
        case XML_PI_NODE:
            out += QStringLiteral("<?") + str(n->name) + u' ' + str(n->content) + QStringLiteral("?>");
            break;
        // Other node kinds, such as the DTD, add nothing to the result.
        default:
            break;
        }
    }
    return out;
}

using TyDoc = std::unique_ptr<xmlDoc, decltype(&xmlFreeDoc)>;

TyDoc ParseDoc(const QString &Text) {
    const QByteArray utf8 = Text.toUtf8();
    // Without a recover flag libxml2 returns null for a document that is not well-formed, which
    // callers use as the test for it. The messages are silenced because such inputs are expected,
    // and network access is off. The deleter is a plain function pointer, so it has to be passed
    // along with the document.
    return TyDoc(xmlReadMemory(utf8.constData(), int(utf8.size()), "doc.xml", nullptr,
                               XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING),
                 &xmlFreeDoc);
}

TEST(XMLFormatter, ChangesOnlyWhitespaceAndIsStable) {
    QStringList documents;
    for (const QString &name : QDir(TestDataPath("/XML/tokenizer")).entryList({"*.xml"}))
        documents << QStringLiteral("tokenizer/") + name;
    for (const QString &name : QDir(TestDataPath("/XML/services")).entryList({"*.xml"}))
        documents << QStringLiteral("services/") + name;
    const TyPrint prints[] = {
        {},
        {{FO::xfoClearWhitespaceOnlyElements, FO::xfoFormatAttributes, FO::xfoFormatEmptyElements, FO::xfoFormatText,
          FO::xfoRemoveWhitespaceOnlyLines},
         {LO::xloAttributesInline, LO::xloEmptyElementAddSpaceBeforeSlash, LO::xloEmptyElementExpand,
          LO::xloPreserveVerbatim, LO::xloTextInline}},
        {{FO::xfoFormatAttributes, FO::xfoFormatText}, {LO::xloPreserveVerbatim}},
    };
    // entryList gives an empty list for a missing directory, and malformed documents are skipped;
    // the count makes sure that the test does not pass without having compared anything.
    int checked = 0;
    for (const QString &name : documents) {
        const QString text = ReadFormatterData(name);
        const TyDoc doc = ParseDoc(text);
        if (!doc)
            continue; // not well-formed: the refusal test covers these
        ++checked;
        // Taken from the source once, since each option set must lead back to this same form.
        const QString before = Canonical(doc->children);
        for (const TyPrint &print : prints) {
            const QString once = Format(text, print);
            const TyDoc formatted = ParseDoc(once);
            // Stops the test, because the next line reads through the pointer.
            ASSERT_TRUE(formatted) << name.toStdString();
            EXPECT_EQ(Canonical(formatted->children).toStdString(), before.toStdString()) << name.toStdString();
            // The second pass splits at CR LF, as the printer wrote it, and must reproduce its
            // input exactly. Indentation that was added again to existing indentation, for
            // example, would show here.
            EXPECT_EQ(Format(once, print, QStringLiteral("\r\n")).toStdString(), once.toStdString())
                << name.toStdString();
        }
    }
    EXPECT_GT(checked, 0);
}

// The facts the writer gives of each line it writes are those the tokenizer
// finds: every line it vouches for, met in the state it says the line starts
// in (document content, inside a start tag or inside character data), gets
// the same depth changes from the tokenizer and ends in the state it says.
// The fixtures hold tags, text, comments and CDATA over several lines, the
// XML declaration, a DOCTYPE with an internal subset, namespaces and mixed
// content; each is written under several option sets.
TEST(XMLFormatter, LineFactsAgreeWithTheTokenizer) {
    QStringList documents{QStringLiteral("formatter/varied.xml")};
    for (const QString &name : QDir(TestDataPath("/XML/services")).entryList({"*.xml"}))
        documents << QStringLiteral("services/") + name;
    const QStringList d{QStringLiteral("code")}, p{QStringLiteral("pre"), QStringLiteral("note")};
    const TyPrint prints[] = {
        {},
        {{FO::xfoClearWhitespaceOnlyElements, FO::xfoFormatAttributes, FO::xfoFormatEmptyElements, FO::xfoFormatText,
          FO::xfoRemoveWhitespaceOnlyLines},
         {LO::xloAttributesInline, LO::xloEmptyElementAddSpaceBeforeSlash, LO::xloEmptyElementExpand,
          LO::xloPreserveVerbatim, LO::xloTextInline},
         d,
         p},
        {{FO::xfoFormatAttributes, FO::xfoFormatText, FO::xfoRemoveWhitespaceOnlyLines},
         {LO::xloAttributesInline, LO::xloPreserveVerbatim},
         d,
         p},
        {{FO::xfoFormatEmptyElements, FO::xfoFormatText}, {LO::xloEmptyElementExpand, LO::xloTextInline}},
        {{FO::xfoFormatAttributes}, {}},
    };
    // Lines that start or end inside a start tag or character data.
    int vouched = 0, vouchedInside = 0;
    for (const QString &name : documents) {
        const QString text = ReadFormatterData(name);
        for (const TyPrint &print : prints) {
            const Ref<CyFIFO> fifo = New<CyFIFO>();
            // The formatter fills this through the pointer set below, so it has to live until
            // Format returns. It is new for each run, like the queue, because the line numbers of
            // facts and output must match.
            TyXMLFormattedLines facts;
            const Ref<CyXMLFormatter> formatter = New<CyXMLFormatter>();
            formatter->setFormattedLines(&facts);
            try {
                formatter->Format(TextListOf(text, QStringLiteral("\n")), New<TxXMLParser>(), QStringLiteral("  "),
                                  New<CyXMLWriterOutputStream>(fifo), print.Formatting, print.Layout, print.WordsD,
                                  print.WordsP);
            } catch (const CyXMLFormatterNotWellFormedException &) {
                // Goes on with the next option set, not the next document.
                continue; // the refusal test covers these
            }
            // Splitting gives one line more than there are breaks, so the unfinished last line has
            // its fact and count too. The sizes are asserted before the loops index by line.
            const QStringList lines = QString::fromUtf16(reinterpret_cast<const char16_t *>(fifo->getReaderP()),
                                                         fifo->getReaderCount() / 2)
                                          .split(QStringLiteral("\r\n"));
            ASSERT_EQ(facts.Facts.size(), size_t(lines.size())) << name.toStdString();
            ASSERT_EQ(facts.Counts.size(), size_t(lines.size())) << name.toStdString();
            // Counts are in UTF-16 units and leave out the break.
            for (qsizetype l = 0; l < lines.size(); ++l)
                ASSERT_EQ(facts.Counts[size_t(l)], lines[l].size()) << name.toStdString() << ":" << l + 1;
            const Ref<TxXMLParser> parser = New<TxXMLParser>();
            const auto stacksOf = [](TyXMLFormattedState State) {
                std::array<Int64, 2> gs{};
                XMLFormattedStateStacks(State, gs[0], gs[1]);
                return gs;
            };
            // From here the state is carried from line to line by the tokenizer alone and not
            // taken from the facts, so a wrong fact cannot hide a later one.
            Int64 g = XMLParserStackGDocument, s = XMLParserStackSDocument;
            for (qsizetype l = 0; l < lines.size(); ++l) {
                const bool last = l + 1 == lines.size();
                const TyXMLFormattedLine &f = facts.Facts[size_t(l)];
                // Has to be compared before the scan, which overwrites g and s with the state at
                // the end of the line.
                const bool fromStart = (std::array{g, s} == stacksOf(f.Start));
                int32_t delta = 0, deltaMin = 0, deltaMax = 0;
                // Runs for each line, also those skipped below, since the next line needs the
                // state this one ends in. The depth changes start from 0 each time, so they hold
                // this line's share only.
                parser->ScanUntilEOL(reinterpret_cast<const char16_t *>(lines[l].utf16()), last, delta, deltaMin,
                                     deltaMax, g, s);
                // A line not marked Known claims nothing, and a claim holds only for the start
                // state it names. The last line is left out: it was scanned with the flag for the
                // end of the text.
                if (!f.Known || !fromStart || last)
                    continue;
                ++vouched;
                if (f.Start != TyXMLFormattedState::fsContent || f.End != TyXMLFormattedState::fsContent)
                    ++vouchedInside;
                const std::string where = name.toStdString() + ":" + std::to_string(l + 1) + ": " +
                                          lines[l].toStdString();
                EXPECT_EQ((std::array{f.Delta, f.DeltaMin, f.DeltaMax}), (std::array{delta, deltaMin, deltaMax}))
                    << where;
                // g and s now hold the tokenizer's state after the line.
                EXPECT_TRUE((std::array{g, s} == stacksOf(f.End))) << where;
            }
        }
    }
    // Lower bounds against an empty success: a writer that vouched for few lines, or only for
    // lines in plain content, would pass the checks above without proving much.
    EXPECT_GT(vouched, 100);
    EXPECT_GT(vouchedInside, 20);
}

} // namespace

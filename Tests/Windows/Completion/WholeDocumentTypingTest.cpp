// Whole documents typed the way people type them: line after line, Return
// between, never Escape, with the factory completion settings and each
// document's own grammar. Whatever the list offers and the editor writes
// ahead, the text holds what was typed, line for line (auto-indentation
// may write the leading whitespace).
#include "AutoCompletionSupport.h"
#include "Support/TestPaths.h"
#include "Windows/Completion/XMLCodeCompletion_y.h"
#include "Windows/Editor/XMLCompletionPopup_y.h"
#include "XMLSyntax/TNWK33ToTNWK66SyntaxManager_y.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

using autocompletiontest::TyAutoCompletionFixture;
using autocompletiontest::TypeKeys;

QString ReadTypingFixture(const QString &Name) {
    QFile file(TestDataPath("/Windows/Typing/") + Name);
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromUtf8(file.readAll());
}

// The lines without their leading whitespace, and no empty last line.
QStringList LinesWithoutIndentation(const QString &Text) {
    QStringList lines = QString(Text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")).split(u'\n');
    while (!lines.isEmpty() && lines.last().trimmed().isEmpty())
        lines.removeLast();
    for (QString &line : lines) {
        qsizetype n = 0;
        while (n < line.size() && (line.at(n) == u' ' || line.at(n) == u'\t'))
            ++n;
        line.remove(0, n);
    }
    return lines;
}

// Name.head stands in the file; Name.typed is typed below it. Grammars the
// document names sit beside it.
struct TyTypedDocument {
    const char *Name;
};
void PrintTo(const TyTypedDocument &Document, std::ostream *Out) { *Out << Document.Name; }

class WholeDocumentTyping : public testing::TestWithParam<TyTypedDocument> {};

TEST_P(WholeDocumentTyping, TheTextHoldsWhatWasTyped) {
    const QString name = QString::fromUtf8(GetParam().Name);
    const QString head = ReadTypingFixture(name + QStringLiteral(".head"));
    const QString typed = ReadTypingFixture(name + QStringLiteral(".typed"));
    ASSERT_FALSE(head.isEmpty());
    ASSERT_FALSE(typed.isEmpty());
    QTemporaryDir dir;
    for (const QString &grammar : QDir(TestDataPath("/Windows/Typing")).entryList({"*.xsd", "*.rng"}))
        ASSERT_TRUE(QFile::copy(TestDataPath("/Windows/Typing/") + grammar, dir.filePath(grammar)));
    const QString path = dir.filePath(QStringLiteral("doc.xml"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(head.toUtf8());
    file.close();
    InstallXMLCodeCompletion();
    {
        TyAutoCompletionFixture f(head + u'|', QStringLiteral("file://") + path);
        using O = TxXMLCompletionOption;
        f.Editor->setXMLCompletionOptions({O::coXMLCompletionEnabled, O::coAddClosingTag, O::coAddMandatoryAttributes,
                                           O::coAddMandatoryElements, O::coAutoCloseTag, O::coLearnStructure,
                                           O::coXPathCompletion});
        TNWK33ToTNWK66SyntaxManager()->OpenXMLSyntax_smBuildIfNeeded_False(f.Editor->getFiletypeRecord());
        const QStringList lines = LinesWithoutIndentation(typed);
        for (qsizetype i = 0; i < lines.size(); ++i) {
            if (i > 0)
                TypeKeys(f.Editor.get(), QStringLiteral("\r"));
            TypeKeys(f.Editor.get(), lines.at(i));
        }
        const QStringList expected = LinesWithoutIndentation(head + typed);
        const QStringList got = LinesWithoutIndentation(autocompletiontest::TextOf(f.Editor.get()));
        // The first line that differs, with its neighbours, says what broke.
        qsizetype first = 0;
        while (first < expected.size() && first < got.size() && expected.at(first) == got.at(first))
            ++first;
        EXPECT_EQ(got.join(u'\n').toStdString(), expected.join(u'\n').toStdString())
            << "first difference at line " << first + 1;
        GetPopup()->Hide();
    }
    UninstallXMLCodeCompletion();
}

INSTANTIATE_TEST_SUITE_P(Documents, WholeDocumentTyping,
                         testing::Values(TyTypedDocument{"docbook45"}, TyTypedDocument{"xhtml"},
                                         TyTypedDocument{"xslt"}, TyTypedDocument{"instance"},
                                         TyTypedDocument{"schema"}, TyTypedDocument{"docbook5"},
                                         TyTypedDocument{"relaxng"}, TyTypedDocument{"plain"}),
                         [](const testing::TestParamInfo<TyTypedDocument> &Info) { return Info.param.Name; });

} // namespace

namespace {

using autocompletiontest::cUndoKey;
using autocompletiontest::SendKey;

// A document of the typing set, its head in a file beside its grammars,
// open with the factory completion settings; Keys typed below the head.
struct TyTypingFixtureDocument {
    explicit TyTypingFixtureDocument(const QString &Name) {
        for (const QString &grammar : QDir(TestDataPath("/Windows/Typing")).entryList({"*.xsd", "*.rng"}))
            QFile::copy(TestDataPath("/Windows/Typing/") + grammar, Dir.filePath(grammar));
        Head = ReadTypingFixture(Name + QStringLiteral(".head"));
        QFile file(Dir.filePath(QStringLiteral("doc.xml")));
        if (file.open(QIODevice::WriteOnly))
            file.write(Head.toUtf8());
        file.close();
        InstallXMLCodeCompletion();
        Fixture = std::make_unique<TyAutoCompletionFixture>(Head + u'|', QStringLiteral("file://") + file.fileName());
        using O = TxXMLCompletionOption;
        Fixture->Editor->setXMLCompletionOptions({O::coXMLCompletionEnabled, O::coAddClosingTag,
                                                  O::coAddMandatoryAttributes, O::coAddMandatoryElements,
                                                  O::coAutoCloseTag, O::coLearnStructure, O::coXPathCompletion});
        TNWK33ToTNWK66SyntaxManager()->OpenXMLSyntax_smBuildIfNeeded_False(Fixture->Editor->getFiletypeRecord());
    }
    ~TyTypingFixtureDocument() {
        GetPopup()->Hide();
        Fixture.reset();
        UninstallXMLCodeCompletion();
    }
    // Keys: "\n" is Return, "\x1a" Ctrl+Z; the rest typed as it stands.
    void Type(const QString &Keys) {
        for (const QChar ch : Keys) {
            if (ch == u'\n')
                TypeKeys(Fixture->Editor.get(), QStringLiteral("\r"));
            else if (ch == u'\x1a')
                SendKey(Fixture->Editor.get(), cUndoKey);
            else
                TypeKeys(Fixture->Editor.get(), QString(ch));
        }
    }
    // The text below the head, "|" at the caret, lines without indentation.
    QString Typed() const { return LinesWithoutIndentation(Fixture->TextWithCaret().mid(Head.size())).join(u'\n'); }
    QTemporaryDir Dir;
    QString Head;
    std::unique_ptr<TyAutoCompletionFixture> Fixture;
};

// Rows chosen with Enter where a person would choose them: the element's
// template (its required attributes and children; an empty-element tag for
// an element that allows no content), the caret where the template puts it, and the keys a person types next going over
// what was written. Expected: the text after Before, "|" at the caret.
TEST(WholeDocumentTypingChosen, EnterWritesTheTemplateAndTheSameKeysGoOverIt) {
    const char *const section = "<article>\n<title>A</title>\n<section>\n<title>S</title>\n<para>See ";
    const char *const items = "<customer id=\"c\">\n<name>N</name>\n<city>C</city>\n</customer>\n<item sku=\"a\">\n"
                              "<title>T</title>\n<price>1</price>\n</item>\n";
    const char *const body = "<html xmlns=\"http://www.w3.org/1999/xhtml\">\n<head>\n<title>T</title>\n</head>\n"
                             "<body>\n<p>";
    const struct {
        const char *Document, *Before, *Keys, *Expected;
    } cases[] = {
        {"docbook45", section, "<ulink\r", "<ulink url=\"|\"></ulink></para>\n</section>\n</article>"},
        {"docbook45", section, "<ulink\ru\">t</ulink>", "<ulink url=\"u\">t</ulink>|</para>\n</section>\n</article>"},
        {"docbook45", "<article>\n<title>A</title>\n", "<section\r",
         "<section|>\n<title>\n</title>\n</section>\n</article>"},
        {"docbook45", "<article>\n<title>A</title>\n", "<section\r>\n<title>S</title>\n</section>",
         "<section>\n<title>S</title>\n</section>|\n</article>"},
        {"xslt", "<xsl:template match=\"/\">\n", "<xsl:value-of\r", "<xsl:value-of select=\"|\"/>\n</xsl:template>"},
        {"xslt", "<xsl:template match=\"/\">\n", "<xsl:value-of\r.\"/>",
         "<xsl:value-of select=\".\"/>|\n</xsl:template>"},
        // The fixed attribute written after the required one goes once the
        // user ends the tag before it.
        {"instance", items, "<k\r", "<k alpha=\"|\" beta=\"b\"/>"},
        {"instance", items, "<k\rx\"/>", "<k alpha=\"x\"/>|"},
        {"xhtml", body, "<img\r", "<img alt=\"|\" src=\"\"/></p>\n</body>\n</html>"},
        {"xhtml", body, "<img\rA\" src=\"a.png\"/>", "<img alt=\"A\" src=\"a.png\"/>|</p>\n</body>\n</html>"},
        // Another attribute typed where a written one stands goes before it.
        {"xhtml", body, "<img\rA\" class=\"c\" src=\"a.png\"/>",
         "<img alt=\"A\" class=\"c\" src=\"a.png\"/>|</p>\n</body>\n</html>"},
        {"docbook45", "<article>\n<title>A</title>\n<section>\n<title>S</title>\n", "<para\r",
         "<para|></para>\n</section>\n</article>"},
        {"docbook45", "<article>\n<title>A</title>\n<section>\n<title>S</title>\n", "<para\r>p</para>",
         "<para>p</para>|\n</section>\n</article>"},
        {"xslt", "<xsl:template match=\"/\">\n", "<xsl:if\r", "<xsl:if test=\"|\"></xsl:if>\n</xsl:template>"},
        {"xslt", "<xsl:template match=\"/\">\n", "<xsl:if\r1\">x</xsl:if>",
         "<xsl:if test=\"1\">x</xsl:if>|\n</xsl:template>"},
        // One Ctrl+Z takes back what the editor wrote for a typed key, with
        // the key, and no more.
        {"docbook45", "<article>\n<title>A</title>\n<section>\n<title>S</title>\n", "<para>\x1a",
         "<para|\n</section>\n</article>"},
    };
    for (const auto &c : cases) {
        TyTypingFixtureDocument d(QString::fromUtf8(c.Document));
        d.Type(QString::fromUtf8(c.Before));
        d.Type(QString::fromUtf8(c.Keys));
        const QString before = LinesWithoutIndentation(QString::fromUtf8(c.Before) + u'.').join(u'\n').chopped(1);
        const QString typed = d.Typed();
        ASSERT_TRUE(typed.startsWith(before)) << c.Document << ": " << c.Keys << "\n" << typed.toStdString();
        EXPECT_EQ(typed.mid(before.size()).toStdString(), std::string(c.Expected)) << c.Document << ": " << c.Keys;
    }
}

// Return at the end of a line inside an attribute value that holds XPath
// breaks the line there: the list that opened by itself after a "," or an
// operator takes no row. Expected: the text after Before, "|" at the caret.
TEST(WholeDocumentTypingChosen, ReturnAtALineEndInsideAnXPathValueBreaksTheLine) {
    const char *const templ = "<xsl:template match=\"/\">\n";
    const struct {
        const char *Keys, *Expected;
    } cases[] = {
        {"<xsl:variable name=\"v\" select=\"concat(name(.),\n'x')\"/>",
         "<xsl:variable name=\"v\" select=\"concat(name(.),\n'x')\"/>|\n</xsl:template>"},
        {"<xsl:if test=\"@a and\n@b\">x</xsl:if>", "<xsl:if test=\"@a and\n@b\">x</xsl:if>|\n</xsl:template>"},
        {"<xsl:value-of select=\"a/\nb\"/>", "<xsl:value-of select=\"a/\nb\"/>|\n</xsl:template>"},
    };
    for (const auto &c : cases) {
        TyTypingFixtureDocument d(QStringLiteral("xslt"));
        d.Type(QString::fromUtf8(templ));
        d.Type(QString::fromUtf8(c.Keys));
        const QString before = LinesWithoutIndentation(QString::fromUtf8(templ) + u'.').join(u'\n').chopped(1);
        const QString typed = d.Typed();
        ASSERT_TRUE(typed.startsWith(before)) << c.Keys << "\n" << typed.toStdString();
        EXPECT_EQ(typed.mid(before.size()).toStdString(), std::string(c.Expected)) << c.Keys;
    }
}

// However many questions the key path asks about the caret (which command a
// typed character asks for, the caret tests after a deletion, which kind
// completes there, the passes of the list and of the typing reactions), one
// keystroke works out the caret's context at most once, also when it chooses
// a row and the list follows at the new caret. Keys: "\b" is Backspace,
// "\x1b" Escape, "\x1a" Ctrl+Z.
TEST(WholeDocumentTypingRequests, EachKeyWorksOutTheCaretsContextOnce) {
    const struct {
        const char *Document, *Before, *Keys;
    } cases[] = {
        // The list opened, followed, chosen with Enter, and hidden; a value,
        // text, an entity reference and deletions with the list open and shut.
        {"docbook45", "<article>\n<title>A</title>\n<section>\n<title>S</title>\n<para>See ",
         "<ulink\ru\">t</ulink> x &am\b\bl\x1b\b;"},
        // Attribute names after a space, values typed over written ones.
        {"xhtml", "<html xmlns=\"http://www.w3.org/1999/xhtml\">\n<head>\n<title>T</title>\n</head>\n<body>\n<p>",
         "<img\rA\" class=\"c\" src=\"a.png\"/> <b >x</b>"},
        // An XPath-valued attribute hands over to the XPath completion.
        {"xslt", "<xsl:template match=\"/\">\n", "<xsl:value-of\r./a\"/>\x1a"},
        {"plain", "", "<a b=\"c\">x &amp; y</a>"},
    };
    for (const auto &c : cases) {
        TyTypingFixtureDocument d(QString::fromUtf8(c.Document));
        d.Type(QString::fromUtf8(c.Before));
        QCoreApplication::processEvents();
        const QString keys = QString::fromUtf8(c.Keys);
        QString made;
        for (const QChar ch : keys) {
            const int64_t before = TyXMLCompletionRequest::getMadeCount();
            if (ch == u'\b')
                SendKey(d.Fixture->Editor.get(), autocompletiontest::cBackspaceKey);
            else if (ch == u'\x1b')
                SendKey(d.Fixture->Editor.get(), autocompletiontest::cEscapeKey);
            else
                d.Type(QString(ch));
            // The key's completion waits for the paint that shows the key,
            // which comes before the next key as it does for a person.
            QCoreApplication::processEvents();
            made += QString::number(TyXMLCompletionRequest::getMadeCount() - before);
        }
        // A key typed over what the editor wrote asks nothing (0).
        EXPECT_TRUE(std::all_of(made.begin(), made.end(), [](QChar N) { return N == u'0' || N == u'1'; }))
            << c.Document << ": " << c.Keys << "\n"
            << made.toStdString();
        EXPECT_GT(made.count(u'1'), keys.size() / 2) << c.Document << ": " << made.toStdString();
    }
}

} // namespace

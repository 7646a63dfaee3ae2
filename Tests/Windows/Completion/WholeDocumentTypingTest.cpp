// Whole documents typed the way people type them: line after line, Return
// between, never Escape, with the factory completion settings and each
// document's own grammar. Whatever the list offers and the editor writes
// ahead, the text holds what was typed, line for line (auto-indentation
// may write the leading whitespace).
#include "AutoCompletionSupport.h"
#include "EditingKeysSupport.h"
#include "Support/TestPaths.h"
#include "Windows/Completion/XMLCodeCompletion_y.h"
#include "Windows/Editor/XMLCompletionPopup_y.h"
#include "XML/XMLUAEditor_y.h"
#include "XMLSyntax/TNWK33ToTNWK66SyntaxManager_y.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <map>
#include <random>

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

// A start tag typed right before text the user typed earlier: the ":" of
// its prefix, which the list completes, keeps that text.
TEST(WholeDocumentTypingChosen, APrefixTypedBeforeTextKeepsTheText) {
    TyTypingFixtureDocument d(QStringLiteral("xslt"));
    d.Type(QStringLiteral("<xsl:template match=\"/\">\n"));
    editingkeys::Edit(d.Fixture->Editor.get(), QStringLiteral("t</xsl:text>{12Left}<xsl:text>"));
    EXPECT_EQ(d.Typed().toStdString(), "<xsl:template match=\"/\">\n<xsl:text>|t</xsl:text>\n</xsl:template>");
}

// A start tag typed before an end tag the user typed first, of a child it
// is to hold: the grammar's content is not written before it, as the user
// types that content.
TEST(WholeDocumentTypingChosen, NoContentIsWrittenBeforeTheUsersEndTagOfAChild) {
    TyTypingFixtureDocument d(QStringLiteral("instance"));
    d.Type(QStringLiteral("<customer id=\"c\">\n<name>N</name>\n<city>C</city>\n</customer>\n"));
    editingkeys::Edit(d.Fixture->Editor.get(), QStringLiteral("</title>{8Left}<item sku=\"a\">"));
    EXPECT_EQ(d.Typed().toStdString(),
              "<customer id=\"c\">\n<name>N</name>\n<city>C</city>\n</customer>\n<item sku=\"a\">|</item></title>");
}

// An end tag typed ahead of its start tag inside an element the grammar
// filled, then the end tag of that element typed before it: the elements
// and end tag the editor wrote after the user's stand no longer. Expected:
// the text below the head, "|" at the caret.
TEST(WholeDocumentTypingChosen, TheWrittenRestGivesWayPastTheUsersEndTagTypedAhead) {
    const struct {
        const char *Document, *Keys, *Expected;
    } cases[] = {
        {"instance", "<customer id=\"c\">\n<name>N</name></item>{7Left}<city>C</city>\n</customer>",
         "<customer id=\"c\">\n<name>N</name><city>C</city>\n</customer>|</item>"},
    };
    for (const auto &c : cases) {
        TyTypingFixtureDocument d(QString::fromUtf8(c.Document));
        editingkeys::Edit(d.Fixture->Editor.get(), QString::fromUtf8(c.Keys));
        EXPECT_EQ(d.Typed().toStdString(), std::string(c.Expected)) << c.Document << ": " << c.Keys;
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
// keystroke makes at most one request, also when it chooses a row or a
// reaction writes markup and the list follows at the new caret: the request
// follows what the key wrote. Keys: "\b" is Backspace,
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
        QString made, ownFronts;
        for (const QChar ch : keys) {
            const int64_t before = CyXMLCompletionRequest::getMadeCount();
            const int64_t fronts = CyXMLUAEditorFront::getMadeCount() - CyXMLCompletionRequest::getFrontCount();
            if (ch == u'\b')
                SendKey(d.Fixture->Editor.get(), autocompletiontest::cBackspaceKey);
            else if (ch == u'\x1b')
                SendKey(d.Fixture->Editor.get(), autocompletiontest::cEscapeKey);
            else
                d.Type(QString(ch));
            // The key's completion waits for the paint that shows the key,
            // which comes before the next key as it does for a person.
            QCoreApplication::processEvents();
            made += QString::number(CyXMLCompletionRequest::getMadeCount() - before);
            ownFronts += QString::number(CyXMLUAEditorFront::getMadeCount() - CyXMLCompletionRequest::getFrontCount() -
                                         fronts);
        }
        // A key typed over what the editor wrote asks nothing (0).
        EXPECT_TRUE(std::all_of(made.begin(), made.end(), [](QChar N) { return N == u'0' || N == u'1'; }))
            << c.Document << ": " << c.Keys << "\n"
            << made.toStdString();
        EXPECT_GT(made.count(u'1'), keys.size() / 2) << c.Document << ": " << made.toStdString();
        // The reactions take their fronts from the request too: besides the
        // request's, a key makes at most the one of the matching-tag
        // underline, which asks the visible lines alone.
        EXPECT_TRUE(std::all_of(ownFronts.begin(), ownFronts.end(), [](QChar N) { return N == u'0' || N == u'1'; }))
            << c.Document << ": " << c.Keys << "\n"
            << ownFronts.toStdString();
    }
}

} // namespace

namespace {

// Whole documents edited as people edit them: every character typed by
// hand, but in a random order of pieces (a start tag now and its content
// after a move, a word wrapped later, a line below first), the caret moved
// between them with End, Home, arrows, Ctrl+Home/End and clicks, with
// Backspace corrections. Each seed makes one such script for each document;
// after each piece every piece typed so far stands where it was typed, and
// at the end the text is the document. TARNWICK_TYPING_SEEDS=N runs seeds 1
// to N instead of the fixed set (TARNWICK_TYPING_SEED=S runs seed S alone).
class TyEditingScript {
public:
    TyEditingScript(TyTypingFixtureDocument &Document, const QString &Typed, uint32_t Seed)
        : _D(Document), _E(Document.Fixture->Editor.get()), _T(Typed), _Random(Seed), _Typed(Typed.size(), false) {
        Tokenize();
    }

    // Runs the script; an empty string, or what went wrong and the keys of
    // the piece where it did.
    std::string Run() {
        std::vector<std::pair<qsizetype, qsizetype>> deferred;
        size_t next = 0;
        while (next < _Tokens.size()) {
            if (_Typed[_Tokens[next].first]) {
                ++next;
                continue;
            }
            // A group of tokens that belong together, up to a line break.
            size_t last = next;
            while (last + 1 < _Tokens.size() && _T.at(_Tokens[last].first) != u'\n' &&
                   _T.at(_Tokens[last + 1].first) != u'\n' && !_Typed[_Tokens[last + 1].first] && Chance(40))
                ++last;
            const std::pair<qsizetype, qsizetype> piece{_Tokens[next].first, _Tokens[last].second};
            next = last + 1;
            if (Chance(20)) {
                deferred.push_back(piece);
            } else if (const std::string failed = TypePiece(piece); !failed.empty())
                return failed;
            // A line further down typed first.
            if (Chance(4)) {
                size_t ahead = next + 3 + Below(12);
                while (ahead < _Tokens.size() && _T.at(_Tokens[ahead].first) != u'\n')
                    ++ahead;
                if (ahead + 1 < _Tokens.size() && !_Typed[_Tokens[ahead + 1].first]) {
                    size_t end = ahead + 1;
                    while (end + 1 < _Tokens.size() && _T.at(_Tokens[end + 1].first) != u'\n' &&
                           !_Typed[_Tokens[end + 1].first])
                        ++end;
                    if (const std::string failed = TypePiece({_Tokens[ahead + 1].first, _Tokens[end].second});
                        !failed.empty())
                        return failed;
                }
            }
            while (!deferred.empty() && Chance(30)) {
                const size_t i = Below(deferred.size());
                const auto piece2 = deferred[i];
                deferred.erase(deferred.begin() + ptrdiff_t(i));
                if (const std::string failed = TypePiece(piece2); !failed.empty())
                    return failed;
            }
        }
        std::shuffle(deferred.begin(), deferred.end(), _Random);
        for (const auto &piece : deferred)
            if (const std::string failed = TypePiece(piece); !failed.empty())
                return failed;
        return std::string();
    }

    QString Keys() const { return _Keys; }

private:
    bool Chance(int Percent) { return int(_Random() % 100) < Percent; }
    size_t Below(size_t N) { return N == 0 ? 0 : size_t(_Random() % N); }

    // Tags, words (each with the spaces after it) and line breaks.
    void Tokenize() {
        qsizetype i = 0;
        while (i < _T.size()) {
            qsizetype j = i + 1;
            const QChar ch = _T.at(i);
            if (ch == u'<') {
                // Up to its ">" outside quotes.
                QChar quote;
                for (; j < _T.size(); ++j) {
                    const QChar c = _T.at(j);
                    if (!quote.isNull()) {
                        if (c == quote)
                            quote = QChar();
                    } else if (c == u'"' || c == u'\'')
                        quote = c;
                    else if (c == u'>') {
                        ++j;
                        break;
                    }
                }
            } else if (ch == u' ') {
                while (j < _T.size() && _T.at(j) == u' ')
                    ++j;
            } else if (ch != u'\n') {
                while (j < _T.size() && _T.at(j) != u' ' && _T.at(j) != u'\n' && _T.at(j) != u'<')
                    ++j;
            }
            // A space goes with the word or tag before it: a piece that began
            // with one at a line's start would read as indentation.
            if (ch == u' ' && !_Tokens.empty() && _T.at(_Tokens.back().first) != u'\n')
                _Tokens.back().second = j;
            else
                _Tokens.emplace_back(i, j);
            i = j;
        }
    }

    // The text as the editor holds it, lines joined with LF.
    QString Text() const { return autocompletiontest::TextOf(_E); }
    static qsizetype OffsetOf(const QString &Text, int32_t Column, int32_t Line) {
        qsizetype at = 0;
        for (int32_t l = 1; l < Line; ++l)
            at = Text.indexOf(u'\n', at) + 1;
        return at + Column - 1;
    }
    static std::pair<int32_t, int32_t> PlaceOf(const QString &Text, qsizetype Offset) {
        const QString before = Text.left(Offset);
        const qsizetype nl = before.lastIndexOf(u'\n');
        return {int32_t(Offset - nl), int32_t(before.count(u'\n')) + 1};
    }
    qsizetype Caret(const QString &Text) const { return OffsetOf(Text, _E->getCharOffset(), _E->getLine()); }

    // Where each piece typed so far begins in the editor's text.
    struct TyPlacedPiece {
        qsizetype From, To; // in the document typed
        Ref<IxMarkupSelection> At;
    };
    qsizetype StartOf(const QString &Text, const TyPlacedPiece &Piece) const {
        const Ref<IxMarkupPoint> p = Piece.At->getMarkupPoint1();
        return OffsetOf(Text, int32_t(p->getC()), int32_t(p->getL()));
    }
    // The piece that holds the character At of the document typed.
    const TyPlacedPiece *PieceOf(qsizetype At) const {
        for (const TyPlacedPiece &p : _Placed)
            if (p.From <= At && At < p.To)
                return &p;
        return nullptr;
    }

    void Key(const QString &Keys) {
        _Keys += Keys;
        editingkeys::Edit(_E, Keys);
    }

    // Moves the caret to Target as a person does, looking at the screen.
    void MoveTo(qsizetype Target) {
        QString text = Text();
        const auto [column, line] = PlaceOf(text, Target);
        const int choice = int(Below(6));
        if (choice == 0 || (line != _E->getLine() && choice < 3))
            Key(QStringLiteral("{%1:%2}").arg(line).arg(column));
        else if (line != _E->getLine()) {
            if (Target == text.size())
                Key(QStringLiteral("{C-End}"));
            else if (choice == 3)
                Key(QStringLiteral("{C-Home}") + (line > 1 ? QStringLiteral("{%1Down}").arg(line - 1) : QString()));
            else
                Key(QStringLiteral("{%1%2}")
                        .arg(std::abs(line - _E->getLine()))
                        .arg(line > _E->getLine() ? "Down" : "Up"));
        }
        if (_E->getLine() != line)
            Key(QStringLiteral("{%1:%2}").arg(line).arg(column));
        text = Text();
        const qsizetype end = text.indexOf(u'\n', OffsetOf(text, 1, line));
        const int32_t width = int32_t((end < 0 ? text.size() : end) - OffsetOf(text, 1, line));
        if (column == width + 1 && Chance(70))
            Key(QStringLiteral("{End}"));
        else if (Chance(30))
            Key(QStringLiteral("{Home}"));
        const int32_t delta = column - _E->getCharOffset();
        if (delta != 0)
            Key(QStringLiteral("{%1%2}").arg(std::abs(delta)).arg(delta > 0 ? "Right" : "Left"));
    }

    // Whether the character at At in the text is one of the pieces typed.
    bool TypedAt(const QString &Text, qsizetype At) const {
        return std::any_of(_Placed.begin(), _Placed.end(), [&](const TyPlacedPiece &P) {
            const qsizetype start = StartOf(Text, P);
            return start <= At && At < start + (P.To - P.From);
        });
    }

    // From At in the text, past layout and the end tags the editor wrote
    // that close elements whose end tags are still to be typed in the
    // document between From and To, in their order.
    qsizetype PastWrittenEndTags(const QString &Text, qsizetype At, qsizetype From, qsizetype To) const {
        QStringList untyped;
        for (qsizetype i = From; i + 1 < To; ++i)
            if (!_Typed[i] && _T.at(i) == u'<' && _T.at(i + 1) == u'/') {
                const qsizetype close = _T.indexOf(u'>', i);
                if (close > 0 && close < To)
                    untyped << _T.mid(i + 2, close - i - 2);
            }
        qsizetype k = At, past = At;
        qsizetype next = 0;
        while (k < Text.size()) {
            while (k < Text.size() && (Text.at(k) == u' ' || Text.at(k) == u'\t' || Text.at(k) == u'\n'))
                ++k;
            if (!Text.mid(k).startsWith(QStringLiteral("</")))
                break;
            const qsizetype close = Text.indexOf(u'>', k);
            const qsizetype i = untyped.indexOf(Text.mid(k + 2, close - k - 2), next);
            // An end tag the person typed is theirs, not the editor's: they
            // go no further.
            if (close < 0 || i < 0 || TypedAt(Text, k))
                break;
            next = i + 1;
            k = past = close + 1;
        }
        return past;
    }

    // Types the piece [From, To) of the document where it belongs.
    std::string TypePiece(std::pair<qsizetype, qsizetype> Piece) {
        const auto [from, to] = Piece;
        QString text = Text();
        // Where it goes: after the typed character before it, or before the
        // typed one after it, whichever the person picks when both are
        // there; after what stands before the document typed when neither.
        qsizetype left = from - 1, right = to;
        while (left >= 0 && !_Typed[left])
            --left;
        while (right < _T.size() && !_Typed[right])
            ++right;
        const bool besideLeft = left == from - 1 && left >= 0, besideRight = right == to && right < _T.size();
        qsizetype target;
        if (besideRight && !besideLeft) {
            const TyPlacedPiece *p = PieceOf(right);
            target = StartOf(text, *p) + (right - p->From);
        } else {
            if (left >= 0) {
                const TyPlacedPiece *p = PieceOf(left);
                target = StartOf(text, *p) + (left - p->From) + 1;
            } else
                target = _D.Head.size();
            // After a line break: where its indentation ends.
            if (left >= 0 && _T.at(left) == u'\n')
                while (target < text.size() && (text.at(target) == u' ' || text.at(target) == u'\t'))
                    ++target;
            // Between the typed pieces stands what the editor wrote for the
            // rest: the person goes past the end tags written for elements
            // that end before this piece.
            if (!besideLeft)
                target = PastWrittenEndTags(text, target, left + 1, from);
        }
        const QString before = text;
        const qsizetype keysBefore = _Keys.size();
        if (Caret(text) != target)
            MoveTo(target);
        text = Text();
        if (Caret(text) != target) {
            const auto [c, l] = PlaceOf(text, target);
            return QStringLiteral("the caret did not get to %1:%2 but to %3:%4")
                .arg(l)
                .arg(c)
                .arg(_E->getLine())
                .arg(_E->getCharOffset())
                .toStdString();
        }
        const QString piece = _T.mid(from, to - from);
        // A line break the editor wrote already (Return between two tags
        // puts the end tag on a line of its own) is not typed again: the
        // person sees it there.
        if (piece == u"\n" && besideRight) {
            const TyPlacedPiece *p = PieceOf(right);
            qsizetype at = StartOf(text, *p) + (right - p->From);
            while (at > 0 && (text.at(at - 1) == u' ' || text.at(at - 1) == u'\t'))
                --at;
            const bool theirs = std::any_of(_Placed.begin(), _Placed.end(), [&](const TyPlacedPiece &P) {
                return StartOf(text, P) == at - 1 && _T.at(P.From) == u'\n';
            });
            if (at > 0 && text.at(at - 1) == u'\n' && !theirs && (!besideLeft || at - 1 == target)) {
                _Typed[from] = true;
                const auto [c, l] = PlaceOf(text, at - 1);
                _Placed.push_back({from, to, _E->getMarkupDocument()->CreateMarkupSelection(c, l, c, l)});
                return std::string();
            }
        }
        QString keys;
        for (qsizetype i = 0; i < piece.size(); ++i) {
            // A slip, taken back.
            if (piece.at(i) != u'\n' && i > 0 && Chance(4))
                keys += QStringLiteral("z{BS}");
            keys += piece.at(i);
        }
        Key(keys);
        for (qsizetype i = from; i < to; ++i)
            _Typed[i] = true;
        // The piece ends at the caret, but for a line break, after which the
        // editor indents the new line.
        text = Text();
        qsizetype start = Caret(text) - piece.size();
        if (piece == u"\n") {
            start = Caret(text) - 1;
            while (start > 0 && text.at(start) != u'\n')
                --start;
        }
        if (start < 0 || text.mid(start, piece.size()) != piece)
            return "the piece typed is not before the caret";
        const auto [c, l] = PlaceOf(text, start);
        _Placed.push_back({from, to, _E->getMarkupDocument()->CreateMarkupSelection(c, l, c, l)});
        // Every character typed so far stands where it was typed.
        for (const TyPlacedPiece &p : _Placed)
            if (text.mid(StartOf(text, p), p.To - p.From) != _T.mid(p.From, p.To - p.From))
                return "the piece " + _T.mid(p.From, p.To - p.From).toStdString() + " no longer stands after\n" +
                       _Keys.mid(keysBefore).toStdString() + "\nin\n" + before.mid(_D.Head.size()).toStdString() +
                       "\ngave\n" + text.mid(_D.Head.size()).toStdString() + "\n";
        return std::string();
    }

    TyTypingFixtureDocument &_D;
    TxEditor *_E;
    const QString _T;
    std::mt19937 _Random;
    std::vector<bool> _Typed;
    std::vector<std::pair<qsizetype, qsizetype>> _Tokens;
    std::vector<TyPlacedPiece> _Placed;
    QString _Keys;
};

// The seeds run: TARNWICK_TYPING_SEED names one, TARNWICK_TYPING_SEEDS=N runs
// 1 to N, and the unit suite runs 1 to 16.
std::vector<uint32_t> EditingSeeds() {
    if (const QByteArray one = qgetenv("TARNWICK_TYPING_SEED"); !one.isEmpty())
        return {uint32_t(one.toUInt())};
    const int n = qEnvironmentVariableIntValue("TARNWICK_TYPING_SEEDS");
    std::vector<uint32_t> seeds;
    for (uint32_t i = 1; i <= uint32_t(n > 0 ? n : 16); ++i)
        seeds.push_back(i);
    return seeds;
}

class WholeDocumentEditing : public testing::TestWithParam<TyTypedDocument> {};

TEST_P(WholeDocumentEditing, TheTextIsTheDocumentWhateverTheOrderOfThePieces) {
    const QString name = QString::fromUtf8(GetParam().Name);
    const QString typed = LinesWithoutIndentation(ReadTypingFixture(name + QStringLiteral(".typed"))).join(u'\n');
    ASSERT_FALSE(typed.isEmpty());
    for (const uint32_t seed : EditingSeeds()) {
        TyTypingFixtureDocument d(name);
        d.Fixture->Editor->resize(1800, 1400);
        TyEditingScript script(d, typed, seed);
        const std::string failed = script.Run();
        EXPECT_EQ(failed, std::string()) << name.toStdString() << ", seed " << seed << ", keys:\n"
                                         << script.Keys().toStdString() << "\ntext:\n"
                                         << autocompletiontest::TextOf(d.Fixture->Editor.get()).toStdString();
        if (!failed.empty())
            continue;
        const QStringList expected = LinesWithoutIndentation(d.Head + typed);
        const QStringList got = LinesWithoutIndentation(autocompletiontest::TextOf(d.Fixture->Editor.get()));
        EXPECT_EQ(got.join(u'\n').toStdString(), expected.join(u'\n').toStdString())
            << name.toStdString() << ", seed " << seed << ", keys:\n"
            << script.Keys().toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Documents, WholeDocumentEditing,
                         testing::Values(TyTypedDocument{"docbook45"}, TyTypedDocument{"xhtml"},
                                         TyTypedDocument{"xslt"}, TyTypedDocument{"instance"},
                                         TyTypedDocument{"schema"}, TyTypedDocument{"docbook5"},
                                         TyTypedDocument{"relaxng"}, TyTypedDocument{"plain"}),
                         [](const testing::TestParamInfo<TyTypedDocument> &Info) { return Info.param.Name; });

} // namespace

// The keys a person presses while a completion list is open, sent as the X
// server sends them to an editor with the program's completion and typing
// reactions: Return and Tab choose from a list that opened by itself only
// after part of a row's name was typed or the selection moved; an element
// that allows no content is written as an empty-element tag; choosing an
// attribute's name opens the list of its values.
#include "AutoCompletionSupport.h"
#include "Support/TestPaths.h"
#include "Windows/Completion/XMLCodeCompletion_y.h"
#include "Windows/Editor/XMLCompletionPopup_y.h"
#include "XMLSyntax/TNWK33ToTNWK66SyntaxManager_y.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

namespace completionkeystest {

using autocompletiontest::SendKey;
using autocompletiontest::TyAutoCompletionFixture;
using autocompletiontest::TyKey;
using autocompletiontest::TypeKeys;

const TyKey cDownKey{Qt::Key_Down, Qt::NoModifier, QString(), 116, 0xff54};
const TyKey cCtrlSpaceKey{Qt::Key_Space, Qt::ControlModifier, QStringLiteral(" "), 65, 0x20};
const TyKey cTabKey{Qt::Key_Tab, Qt::NoModifier, QStringLiteral("\t"), 23, 0xff09};

// Keys: "\x02" is Down, "\x01" Ctrl+Space, "\t" Tab, "\r" Return; the rest
// typed as it stands.
void Press(QWidget *Window, const QString &Keys) {
    for (const QChar ch : Keys) {
        if (ch == u'\x02')
            SendKey(Window, cDownKey);
        else if (ch == u'\x01')
            SendKey(Window, cCtrlSpaceKey);
        else if (ch == u'\t')
            SendKey(Window, cTabKey);
        else
            TypeKeys(Window, QString(ch));
    }
}

QStringList Rows() {
    QStringList rows;
    const Ref<IyPopupItems> items = GetPopup()->getPopupItems();
    for (int32_t i = 0; i < items->getCount(); ++i)
        rows << items->getItems(i)->getCaptionW(0);
    return rows;
}

// A document of the keys folder (its grammar beside it in a folder of its
// own) open with the factory completion settings, the caret between Head
// and Tail.
struct TyKeysDocument {
    TyKeysDocument(const QString &Head, const QString &Tail) {
        for (const QString &grammar :
             {QStringLiteral("settings.xsd"), QStringLiteral("page.dtd"), QStringLiteral("page.rng")})
            QFile::copy(TestDataPath("/Windows/Completion/keys/") + grammar, Dir.filePath(grammar));
        QFile file(Dir.filePath(QStringLiteral("doc.xml")));
        if (file.open(QIODevice::WriteOnly))
            file.write((Head + Tail).toUtf8());
        file.close();
        InstallXMLCodeCompletion();
        Fixture = std::make_unique<TyAutoCompletionFixture>(Head + u'|' + Tail,
                                                            QStringLiteral("file://") + file.fileName());
        using O = TxXMLCompletionOption;
        Fixture->Editor->setXMLCompletionOptions({O::coXMLCompletionEnabled, O::coAddClosingTag,
                                                  O::coAddMandatoryAttributes, O::coAddMandatoryElements,
                                                  O::coAutoCloseTag, O::coLearnStructure, O::coXPathCompletion});
        EXPECT_TRUE(
            TNWK33ToTNWK66SyntaxManager()->OpenXMLSyntax_smBuildIfNeeded_False(Fixture->Editor->getFiletypeRecord()));
    }
    ~TyKeysDocument() {
        GetPopup()->Hide();
        Fixture.reset();
        UninstallXMLCodeCompletion();
    }
    QTemporaryDir Dir;
    std::unique_ptr<TyAutoCompletionFixture> Fixture;
};

const QString SettingsHead = QStringLiteral(
    "<?xml version=\"1.0\"?>\n<settings xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
    "xsi:noNamespaceSchemaLocation=\"settings.xsd\">\n");
const QString SettingsTail = QStringLiteral("\n</settings>");
const QString PageHead = QStringLiteral("<?xml version=\"1.0\"?>\n<!DOCTYPE page SYSTEM \"page.dtd\">\n<page>\n");
const QString PageTail = QStringLiteral("\n</page>");
const QString RelaxNGHead = QStringLiteral("<?xml version=\"1.0\"?>\n<?xml-model href=\"page.rng\" "
                                           "schematypens=\"http://relaxng.org/ns/structure/1.0\"?>\n<page>\n");

} // namespace completionkeystest

using namespace completionkeystest;

TEST(CompletionKeys, ReturnAndTabChooseFromAListThatOpenedByItselfOnlyAfterTheUserWorkedWithIt) {
    const struct {
        const char *What, *Keys;
        const char *Written; // "|" where the caret ends
    } cases[] = {
        // The values' list opened by itself after the start tag: Return
        // breaks the line (the end tag moves below), and what is typed next
        // stands alone.
        {"enumeration, Return", "<state>\rdone", "<state>\n  done|\n</state>"},
        {"boolean, Return", "<enabled>\rfalse", "<enabled>\n  false|\n</enabled>"},
        {"enumeration, Tab", "<state>\tdone", "<state>  done|</state>"},
        // Part of a value typed, the selection moved, or the list asked for
        // with Ctrl+Space: Return takes the row.
        {"typed part, Return", "<state>d\r", "<state>done|</state>"},
        {"moved, Return", "<state>\x02\r", "<state>open|</state>"},
        {"moved, Tab", "<enabled>\x02\t", "<enabled>1|</enabled>"},
        {"asked, Return", "<state>\x01\r", "<state>done|</state>"},
        // The element names after "<": Return right after it is a line
        // break, after part of a name it chooses.
        {"element names, Return", "<\r", "<\n  |"},
        {"element name typed, Return", "<sta\r", "<state>|</state>"},
    };
    for (const auto &c : cases) {
        TyKeysDocument d(SettingsHead, SettingsTail);
        Press(d.Fixture->Editor.get(), QString::fromUtf8(c.Keys));
        EXPECT_EQ(d.Fixture->TextWithCaret().toStdString(),
                  (SettingsHead + QString::fromUtf8(c.Written) + SettingsTail).toStdString())
            << c.What;
    }
}

TEST(CompletionKeys, AnElementThatAllowsNoContentIsWrittenAsAnEmptyElementTag) {
    enum TyGrammar { gDTD, gXSD, gRelaxNG };
    const struct {
        const char *What;
        TyGrammar Grammar;
        const char *Keys, *Written; // "|" where the caret ends
    } cases[] = {
        {"DTD EMPTY", gDTD, "<b\r", "<br/>|"},
        // The caret in the first required attribute.
        {"DTD EMPTY with attributes", gDTD, "<im\r", "<img alt=\"|\" src=\"\"/>"},
        {"DTD EMPTY with attributes, typed over", gDTD, "<im\rA\" src=\"a.png\"/>", "<img alt=\"A\" src=\"a.png\"/>|"},
        // A space that chose the row stays in the tag, for its attributes.
        {"DTD EMPTY chosen with space", gDTD, "<b\x02 ", "<br |/>"},
        {"XSD empty type", gXSD, "<b\r", "<br/>|"},
        {"XSD empty type with attributes", gXSD, "<im\r", "<img alt=\"|\" src=\"\"/>"},
        // Text content keeps its end tag.
        {"XSD text", gXSD, "<ent\r", "<entry>|</entry>"},
        {"DTD mixed", gDTD, "<p\r", "<p|></p>"},
        {"RELAX NG empty", gRelaxNG, "<b\r", "<br/>|"},
        {"RELAX NG empty with attributes", gRelaxNG, "<im\r", "<img alt=\"|\" src=\"\"/>"},
        {"RELAX NG text", gRelaxNG, "<p\r", "<p>|</p>"},
    };
    for (const auto &c : cases) {
        const QString head = c.Grammar == gDTD ? PageHead : c.Grammar == gXSD ? SettingsHead : RelaxNGHead;
        const QString tail = c.Grammar == gXSD ? SettingsTail : PageTail;
        TyKeysDocument d(head, tail);
        Press(d.Fixture->Editor.get(), QString::fromUtf8(c.Keys));
        EXPECT_EQ(d.Fixture->TextWithCaret().toStdString(), (head + QString::fromUtf8(c.Written) + tail).toStdString())
            << c.What;
    }
}

TEST(CompletionKeys, ChoosingAnAttributesNameOpensTheListOfItsValues) {
    TyKeysDocument d(SettingsHead, SettingsTail);
    TxEditor *e = d.Fixture->Editor.get();
    Press(e, QStringLiteral("<entry k\r"));
    EXPECT_EQ(d.Fixture->TextWithCaret().toStdString(),
              (SettingsHead + QStringLiteral("<entry kind=\"|\"") + SettingsTail).toStdString());
    ASSERT_TRUE(GetPopup()->isVisible());
    EXPECT_EQ(Rows(), QStringList({"blue", "red"}));
    // The value is chosen as any row of a list that opened by itself.
    Press(e, QStringLiteral("r\r"));
    EXPECT_EQ(d.Fixture->TextWithCaret().toStdString(),
              (SettingsHead + QStringLiteral("<entry kind=\"red\"|") + SettingsTail).toStdString());
}

// A small edit inside an XPath value leaves the list of the expression open
// (or about to open after the next paint): saving is no key of that list.
TEST(CompletionKeys, SaveRunsWhileTheListOfAnXPathValueIsOpen) {
    const QString head = QStringLiteral(
        "<?xml version=\"1.0\"?>\n<xsl:stylesheet version=\"1.0\" xmlns:xsl=\"http://www.w3.org/1999/XSL/Transform\">\n"
        "<xsl:template match=\"/\">\n<xsl:value-of select=\"");
    const QString tail = QStringLiteral("title\"/>\n</xsl:template>\n</xsl:stylesheet>\n");
    const struct {
        const char *What, *Keys; // "\b" Backspace, "\x1b" Escape
        bool Open;
    } cases[] = {
        {"x and Backspace", "x\b", true},
        {"x, Backspace and Escape", "x\b\x1b", false},
        {"x, Backspace and Ctrl+Space", "x\b\x01", true},
    };
    for (const auto &c : cases) {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("style.xsl"));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write((head + tail).toUtf8());
        file.close();
        InstallXMLCodeCompletion();
        {
            TyAutoCompletionFixture f(head + u'|' + tail, QStringLiteral("file://") + path);
            using O = TxXMLCompletionOption;
            f.Editor->setXMLCompletionOptions({O::coXMLCompletionEnabled, O::coAddClosingTag,
                                               O::coAddMandatoryAttributes, O::coAddMandatoryElements,
                                               O::coAutoCloseTag, O::coLearnStructure, O::coXPathCompletion});
            for (const QChar ch : QString::fromUtf8(c.Keys)) {
                if (ch == u'\b')
                    SendKey(f.Editor.get(), autocompletiontest::cBackspaceKey);
                else if (ch == u'\x1b')
                    SendKey(f.Editor.get(), autocompletiontest::cEscapeKey);
                else
                    Press(f.Editor.get(), QString(ch));
            }
            // The paint that shows the keys comes; the list is then open
            // (but after Escape) when Save comes.
            QCoreApplication::processEvents();
            EXPECT_EQ(GetPopup()->isVisible(), c.Open) << c.What;
            ASSERT_TRUE(QFile::remove(path));
            QString error;
            EXPECT_TRUE(f.Editor->Save(error)) << c.What << ": " << error.toStdString();
            QFile saved(path);
            ASSERT_TRUE(saved.open(QIODevice::ReadOnly)) << c.What;
            EXPECT_EQ(QString::fromUtf8(saved.readAll()).replace(QStringLiteral("\r\n"), QStringLiteral("\n")),
                      head + tail)
                << c.What;
            GetPopup()->Hide();
        }
        UninstallXMLCodeCompletion();
    }
}

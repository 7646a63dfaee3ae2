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

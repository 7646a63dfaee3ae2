// Keys of markup typed by hand into a DocBook 4.5 section (its DTD from the
// system catalog) with the list and the typing reactions installed: a row
// chosen with the arrow keys and closed with "/" gives its empty-element
// form, and a ">" typed where the chosen element's start tag already has
// one goes over it.
#include "AutoCompletionSupport.h"
#include "Windows/Completion/XMLCodeCompletion_y.h"
#include "Windows/Editor/XMLCompletionPopup_y.h"
#include "XMLSyntax/TNWK33ToTNWK66SyntaxManager_y.h"

#include <QFile>
#include <QTemporaryDir>

namespace {

using autocompletiontest::SendKey;
using autocompletiontest::TyAutoCompletionFixture;
using autocompletiontest::TyKey;
using autocompletiontest::TypeKeys;

const TyKey cDownKey{Qt::Key_Down, Qt::NoModifier, QString(), 116, 0xff54};

TEST(MarkupTyping, ChosenRowsTakeTheClosingKeyAndAWrittenBracketIsSteppedOver) {
    const QString head = QStringLiteral(
        "<?xml version=\"1.0\"?>\n<!DOCTYPE article PUBLIC \"-//OASIS//DTD DocBook XML V4.5//EN\" "
        "\"http://www.oasis-open.org/docbook/xml/4.5/docbookx.dtd\">\n<article><title>A</title>\n"
        "<section><title>S</title>\n");
    const QString tail = QStringLiteral("\n</section></article>");
    const struct {
        const char *What, *Before; // keys: "v" is Down
        const char *After;
        const char *Written; // "|" where the caret ends
    } cases[] = {
        // "br" is no element's name, but the arrow key chose bridgehead.
        {"a row chosen with Down, then />", "<br", "v/>", "<bridgehead/>|"},
        // Enter wrote the start tag's ">" with the caret before it: the ">"
        // typed next goes over it, into the section.
        {"> after choosing with Enter", "<section", "\r>", "<section>|\n  <title>\n  </title>\n</section>"},
    };
    InstallXMLCodeCompletion();
    for (const auto &c : cases) {
        QTemporaryDir dir;
        const QString path = dir.path() + QStringLiteral("/doc.xml");
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write((head + tail).toUtf8());
        file.close();
        TyAutoCompletionFixture f(head + u'|' + tail, QStringLiteral("file://") + path);
        using O = TxXMLCompletionOption;
        f.Editor->setXMLCompletionOptions({O::coXMLCompletionEnabled, O::coAddClosingTag, O::coAddMandatoryAttributes,
                                           O::coAddMandatoryElements, O::coAutoCloseTag});
        ASSERT_TRUE(TNWK33ToTNWK66SyntaxManager()->OpenXMLSyntax_smBuildIfNeeded_False(f.Editor->getFiletypeRecord()))
            << c.What;
        TypeKeys(f.Editor.get(), QString::fromUtf8(c.Before));
        ASSERT_TRUE(GetPopup()->isVisible()) << c.What;
        for (const QChar ch : QString::fromUtf8(c.After)) {
            if (ch == u'v')
                SendKey(f.Editor.get(), cDownKey);
            else
                TypeKeys(f.Editor.get(), QString(ch));
        }
        EXPECT_EQ(f.TextWithCaret().toStdString(), (head + QString::fromUtf8(c.Written) + tail).toStdString())
            << c.What;
        GetPopup()->Hide();
    }
    UninstallXMLCodeCompletion();
}

} // namespace

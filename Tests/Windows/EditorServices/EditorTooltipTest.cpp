// The editor's tooltips: error markers first, then the grammar, then XPath
// help in XPath files.
#include "LinksFixture.h"
#include "Text/TextList_xI.h"
#include "Windows/Editor/WRAP_Values_y.h"
#include "Windows/EditorServices/EditorTooltip_y.h"
#include "XML/XMLErrs_y.h"
#include "XML/XMLLocation_y.h"
#include "XMLProcessor/XMLErr_y.h"
#include "XMLSyntax/TNWK33ToTNWK66SyntaxManager_y.h"

#include <gtest/gtest.h>

namespace {
// The tooltip with the mouse on the left half of the character at a position
// (the mouse maps to the nearest boundary between characters).
QString TooltipAt(TxEditor *E, int32_t Line, int32_t Linepos, QRect &Rect) {
    const Ref<IyXYXY> cell = E->getLineRowOffsetExtent(
        E->getLineMapper()->MarkupPoint2LineRowOffset(E->CreateMarkupPoint(Linepos, Line)));
    const TyPoint lt = E->getCanvas()->Canvas2Window(cell->getLT()->getPoint());
    const TyPoint rb = E->getCanvas()->Canvas2Window(cell->getRB()->getPoint());
    return CyEditorTooltip::GetAnnotationByPoint(E, QPoint(lt.X + 1, (lt.Y + rb.Y) / 2), Rect);
}

// The grammar of the editor's document built, as the program's preload does
// after a load.
void BuildGrammar(TxEditor *E) {
    ASSERT_TRUE(TNWK33ToTNWK66SyntaxManager()->OpenXMLSyntax_smBuildIfNeeded_False(E->getFiletypeRecord()));
}

QString TooltipAt(TxEditor *E, int32_t Line, int32_t Linepos) {
    QRect rect;
    return TooltipAt(E, Line, Linepos, rect);
}
} // namespace

TEST(EditorTooltipTest, ErrorMarkersComeFirstAndAHelpURLAsksForF1) {
    InitializeXMLErr();
    TyLinksEditor editor(QStringLiteral("xsd/instance.xml"));
    TxEditor *e = editor.Editor.get();
    BuildGrammar(e);
    e->getMarkupMarkers()->CreateMarker(4, 3, 10, 3, true,
                                        CreateXMLErr(nullptr, QStringLiteral("Bad item."),
                                                     QStringLiteral("https://tarnwick.example/help/err.html"),
                                                     QString(), TyXMLErrSeverity::errError));
    EXPECT_EQ(TooltipAt(e, 3, 6), QStringLiteral("Bad item.\r\nhttps://tarnwick.example/help/err.html (press F1)"));
    // Outside the marker the grammar answers.
    EXPECT_EQ(TooltipAt(e, 3, 18), QStringLiteral("{urn:t}item"));
}

TEST(EditorTooltipTest, GrammarNamesElementsAndNamespaceDeclarations) {
    TyLinksEditor editor(QStringLiteral("xsd/annotated.xml"), TyFiletypeID::idXML,
                         QStringLiteral("<t:root xmlns:t=\"urn:t\" "
                                        "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\"\n"
                                        "  xsi:schemaLocation=\"urn:t main.xsd\" t:x = \"1\">\n"
                                        "  <t:item>text</t:item>\n</t:root>\n"));
    TxEditor *e = editor.Editor.get();
    BuildGrammar(e);
    QRect rect;
    // The element's Clark name, the start tag as range.
    EXPECT_EQ(TooltipAt(e, 3, 6, rect), QStringLiteral("{urn:t}item"));
    EXPECT_GT(rect.width(), 0);
    // An undeclared attribute: the element's name only.
    EXPECT_EQ(TooltipAt(e, 2, 40), QStringLiteral("{urn:t}root"));
    // Nothing on "=" (written with blanks around it: a position next to a
    // name or a quote belongs to them).
    EXPECT_EQ(TooltipAt(e, 2, 43), QString());
    // A namespace declaration: its name as written, what it is, and the link.
    EXPECT_EQ(TooltipAt(e, 1, 12), QStringLiteral("{urn:t}root/@xmlns:t\r\nNamespace declaration.\r\n"
                                                  "https://www.w3.org/TR/xml-names/#ns-decl (press F1)"));
}

TEST(EditorTooltipTest, XPathFilesOfAnyCaseGetTheHelpOfTheirTokens) {
    TyLinksEditor editor(QStringLiteral("xsd/query.XPATH"), TyFiletypeID::idText, QStringLiteral("count(//a)\n"));
    const QString help = TooltipAt(editor.Editor.get(), 1, 2);
    EXPECT_TRUE(help.contains(QStringLiteral("count"))) << help.toStdString();
    TyLinksEditor other(QStringLiteral("xsd/query.txt"), TyFiletypeID::idText, QStringLiteral("count(//a)\n"));
    EXPECT_EQ(TooltipAt(other.Editor.get(), 1, 2), QString());
}

TEST(EditorTooltipTest, AnEditorInPanicShowsOnlyItsErrorMarkers) {
    InitializeXMLErr();
    TyLinksEditor editor(QStringLiteral("xsd/instance.xml"));
    TxEditor *e = editor.Editor.get();
    BuildGrammar(e);
    e->getMarkupMarkers()->CreateMarker(
        4, 3, 10, 3, true,
        CreateXMLErr(nullptr, QStringLiteral("Bad item."), QString(), QString(), TyXMLErrSeverity::errError));
    ASSERT_EQ(TooltipAt(e, 3, 18), QStringLiteral("{urn:t}item"));
    // As a line too long for the tokenizer leaves the document.
    e->getTextList().as<IxTextList>()->setTotalPanic(1);
    ASSERT_TRUE(e->getPanic());
    EXPECT_EQ(TooltipAt(e, 3, 6), QStringLiteral("Bad item."));
    EXPECT_EQ(TooltipAt(e, 3, 18), QString());
}

TEST(EditorTooltipTest, AnElementShowsItsAnnotationOverItsWholeStartTag) {
    const QString tag = QStringLiteral("<a:e xmlns:a=\"urn:a\" xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
                                       "xsi:schemaLocation=\"urn:a annotated.xsd\">");
    TyLinksEditor editor(QStringLiteral("xsd/annotated.xml"), TyFiletypeID::idXML, tag + QStringLiteral("x</a:e>\n"));
    TxEditor *e = editor.Editor.get();
    BuildGrammar(e);
    QRect rect;
    const QString text = TooltipAt(e, 1, 4, rect);
    EXPECT_TRUE(text.startsWith(QStringLiteral("{urn:a}e\r\n"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("An annotated element."))) << text.toStdString();
    // From the "<" of the start tag through the cell at its tail (just past
    // the ">"), not further into the content.
    const auto x = [e](int32_t Linepos) {
        const Ref<IyXYXY> cell = e->getLineRowOffsetExtent(
            e->getLineMapper()->MarkupPoint2LineRowOffset(e->CreateMarkupPoint(Linepos, 1)));
        return int(e->getCanvas()->Canvas2Window(cell->getLT()->getPoint()).X);
    };
    EXPECT_LE(rect.left(), x(1) + 1);
    EXPECT_GE(rect.right(), x(int32_t(tag.size())));
    EXPECT_LE(rect.right(), x(int32_t(tag.size()) + 2));
}

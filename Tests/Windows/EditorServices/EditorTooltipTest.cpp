// The editor's tooltips: error markers first, then the grammar, then XPath
// help in XPath files.
#include "Controls/HintWindow_y.h"
#include "LinksFixture.h"
#include "Text/TextList_xI.h"
#include "Windows/Editor/WRAP_Values_y.h"
#include "Windows/EditorServices/EditorTooltip_y.h"
#include "XML/XMLErrs_y.h"
#include "XML/XMLLocation_y.h"
#include "XMLProcessor/XMLErr_y.h"
#include "XMLSyntax/TNWK33ToTNWK66SyntaxManager_y.h"

#include <QApplication>
#include <QCursor>
#include <QMouseEvent>
#include <QScopeGuard>
#include <QtCore/qtestsupport_core.h>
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

// The client rectangle of the character cell at a position.
QRect CellRect(TxEditor *E, int32_t Line, int32_t Linepos) {
    const Ref<IyXYXY> cell = E->getLineRowOffsetExtent(
        E->getLineMapper()->MarkupPoint2LineRowOffset(E->CreateMarkupPoint(Linepos, Line)));
    const TyPoint lt = E->getCanvas()->Canvas2Window(cell->getLT()->getPoint());
    const TyPoint rb = E->getCanvas()->Canvas2Window(cell->getRB()->getPoint());
    return QRect(QPoint(lt.X, lt.Y), QPoint(rb.X - 1, rb.Y - 1));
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
    QRect rect;
    EXPECT_EQ(TooltipAt(e, 3, 6, rect), QStringLiteral("Bad item."));
    EXPECT_EQ(rect, CellRect(e, 3, 4).united(CellRect(e, 3, 10)));
    EXPECT_EQ(TooltipAt(e, 3, 18), QString());
}

TEST(EditorTooltipTest, AnElementsTooltipHoldsWhileTheMouseStaysOnItsTag) {
    const QString declarations = QStringLiteral("xmlns:a=\"urn:a\" "
                                                "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
                                                "xsi:schemaLocation=\"urn:a annotated.xsd\"");
    // The start tag on one row; its tail is the content's first character.
    {
        const QString tag = QStringLiteral("<a:e ") + declarations + u'>';
        TyLinksEditor editor(QStringLiteral("xsd/annotated.xml"), TyFiletypeID::idXML,
                             tag + QStringLiteral("x</a:e>\n"));
        TxEditor *e = editor.Editor.get();
        BuildGrammar(e);
        QRect rect;
        const QString text = TooltipAt(e, 1, 4, rect);
        EXPECT_EQ(text, QStringLiteral("{urn:a}e\r\nAn annotated element."));
        const int32_t tail = int32_t(tag.size()) + 1;
        EXPECT_EQ(rect, CellRect(e, 1, 1).united(CellRect(e, 1, tail)));
        // The same where the mouse really is.
        QCursor::setPos(e->mapToGlobal(CellRect(e, 1, 4).center() - QPoint(CellRect(e, 1, 4).width() / 4, 0)));
        QRect byMouse;
        EXPECT_EQ(CyEditorTooltip::GetAnnotationByMouse(e, byMouse), text);
        EXPECT_EQ(byMouse, rect);
        // The end tag is a range of its own.
        EXPECT_EQ(TooltipAt(e, 1, tail + 3, rect), text);
        EXPECT_EQ(rect, CellRect(e, 1, tail + 1).united(CellRect(e, 1, tail + 7)));
        // The mouse maps to the nearest position from the gutter and from
        // past the line's end, but lies outside that position's range.
        const QPoint gutter(int(e->getClientLeft()) - 2, CellRect(e, 1, 1).center().y());
        ASSERT_TRUE(e->IsInGutter(gutter.x(), gutter.y()));
        EXPECT_EQ(CyEditorTooltip::GetAnnotationByPoint(e, gutter, rect), QString());
        const QPoint pastEnd(CellRect(e, 1, tail + 7).right() + 40, gutter.y());
        EXPECT_EQ(CyEditorTooltip::GetAnnotationByPoint(e, pastEnd, rect), QString());
    }
    // Over three rows, its tail left of the name: the box of the head's and
    // the tail's cells would leave the mouse outside; the rows' whole width
    // holds it.
    {
        TyLinksEditor editor(QStringLiteral("xsd/annotated.xml"), TyFiletypeID::idXML,
                             QStringLiteral("<a:e\n  ") + declarations + QStringLiteral("\n>x</a:e>\n"));
        TxEditor *e = editor.Editor.get();
        BuildGrammar(e);
        QRect rect;
        EXPECT_EQ(TooltipAt(e, 1, 4, rect), QStringLiteral("{urn:a}e\r\nAn annotated element."));
        EXPECT_TRUE(rect.contains(CellRect(e, 1, 4).center()));
        EXPECT_EQ(rect, QRect(QPoint(int(e->getClientLeft()), CellRect(e, 1, 1).top()),
                              QPoint(int(e->getClientRight()) - 1, CellRect(e, 3, 2).bottom())));
    }
}

TEST(EditorTooltipTest, TheHintComesAfterAPauseAndStaysWhileTheMouseIsOnTheTag) {
    InstallHintManager();
    InstallEditorTooltip();
    const auto uninstall = qScopeGuard([] {
        UninstallEditorTooltip();
        UninstallHintManager();
    });
    TyLinksEditor editor(
        QStringLiteral("xsd/annotated.xml"), TyFiletypeID::idXML,
        QStringLiteral("<a:e\n  xmlns:a=\"urn:a\" xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
                       "xsi:schemaLocation=\"urn:a annotated.xsd\"\n>x</a:e>\n\n"));
    TxEditor *e = editor.Editor.get();
    BuildGrammar(e);
    const auto shown = [] { return HintManager()->getHintWindow() && HintManager()->getHintWindow()->isVisible(); };
    // The pointer moves there, and the application hears of it as X tells it.
    const auto move = [e](int32_t Line, int32_t Linepos) {
        const QPoint at = CellRect(e, Line, Linepos).center();
        QCursor::setPos(e->mapToGlobal(at));
        QMouseEvent event(QEvent::MouseMove, QPointF(at), QPointF(e->mapToGlobal(at)), Qt::NoButton, Qt::NoButton,
                          Qt::NoModifier);
        QApplication::sendEvent(e, &event);
    };
    move(1, 3);
    ASSERT_TRUE(QTest::qWaitFor(shown, 3000));
    EXPECT_EQ(HintData().Text, QStringLiteral("{urn:a}e\r\nAn annotated element."));
    EXPECT_EQ(HintData().Control, e);
    // Along the name, right of the tag's tail on its last row, and over the
    // attributes: still the same tag.
    for (const auto &[line, linepos] : {std::pair{1, 4}, {2, 30}, {3, 1}}) {
        move(line, linepos);
        EXPECT_TRUE(shown()) << line << ":" << linepos;
    }
    // Off the tag it goes.
    move(4, 1);
    EXPECT_FALSE(shown());
}

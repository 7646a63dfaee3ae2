// The element-tag list read from a grammar document and dragged from, the
// links stacked by four thirds of the font height and repainted once per
// update bracket, and the plain background surface.
#include "Controls/Hyperlinks_y.h"
#include "Controls/ThemedControlsSupport.h"
#include "Controls/XMLTagsListBox_xT.h"
#include "Support/TestPaths.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QMouseEvent>

namespace themedcontrols {

namespace {

// Runs the tag list, the link list and the background surface on a small form and checks what they
// hold, report and paint. The tag list is filled from a grammar file that TagsGrammar parses; it
// returns null when the file can't be opened or parsed, so tests assert it before use. Drags are
// tried by calling the list's two drag steps directly, first the collecting at the press and then
// the start, while the links get mouse events sent to them. Repaints are counted by an event
// filter that sees each paint event of the links.
Ref<IyDOMNode> TagsGrammar() {
    QFile File(TestDataPath("/Controls/tags.syn"));
    if (!File.open(QIODevice::ReadOnly))
        return nullptr;
    const Ref<IyDOMDocument> Document = CreateDOMDocument(false);
    if (!Document->loadXML(QString::fromUtf8(File.readAll())))
        return nullptr;
    return Document->getDocumentElement();
}

// The drag steps of the list, as the base runs them.
class TyDraggedTagsList : public TxXMLTagsListBox {
public:
    using TxXMLTagsListBox::TxXMLTagsListBox;
    // Runs the step taken at the press on an empty clip and returns the text it gathered; an empty
    // result means there is nothing to drag.
    QString Collected() {
        const Ref<IyClipData> Clip = New<CyClipData>();
        CollectOLEActiveDragDropClipData(0, 0, Clip);
        return Clip->getText();
    }
    // Fills the clip with the text from the press before starting the drag, so the result shows
    // whether the start replaces that text or leaves it.
    QString Started(const QString &AtPress) {
        const Ref<IyClipData> Clip = New<CyClipData>();
        Clip->AddText(AtPress);
        StartOLEActiveDragDrop(0, 0, Clip);
        return Clip->getText();
    }
};

void SendMouseOfLinks(QWidget *W, QEvent::Type Type, QPoint At) {
    // Qt reports the buttons held after the event: the left one during a press, none after a
    // release or on a plain move.
    const Qt::MouseButtons Buttons = Type == QEvent::MouseButtonPress ? Qt::MouseButtons(Qt::LeftButton)
                                                                      : Qt::MouseButtons(Qt::NoButton);
    QMouseEvent Event(Type, QPointF(At), W->mapToGlobal(QPointF(At)),
                      Type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, Buttons, Qt::NoModifier);
    QApplication::sendEvent(W, &Event);
}

struct TyHyperlinksPaintCounter : QObject {
    int Paints = 0;
    bool eventFilter(QObject *, QEvent *Event) override {
        if (Event->type() == QEvent::Paint)
            ++Paints;
        // Returning false lets the paint event go on to the widget; the filter only counts.
        return false;
    }
};

} // namespace

TEST(XMLTagsListBox, ShowsEachElementWithItsMandatoryAttributes) {
    const Ref<IyDOMNode> Grammar = TagsGrammar();
    ASSERT_TRUE(Grammar);
    TyForm Form;
    auto *List = new TxXMLTagsListBox(&Form.Form);
    List->setGeometry(10, 10, 250, 120);
    List->show();
    List->Open(Grammar);
    // An assertion, because the loop below reads three rows by index.
    ASSERT_EQ(List->getItemCount(), 3);
    EXPECT_EQ(List->getColumnCount(), 2);
    EXPECT_EQ(List->getColumnCaption(0), QStringLiteral("Name"));
    EXPECT_EQ(List->getColumnCaption(1), QStringLiteral("Text"));
    EXPECT_EQ(List->getColumnWidth(1), 100);
    const struct {
        QString Name, Tag;
    } Rows[] = {{"item", "<item id=\"\" type=\"\"></item>"}, {"list", "<list></list>"}, {"br", "<br></br>"}};
    for (int32_t I = 0; I < 3; ++I) {
        EXPECT_EQ(List->getItemText(I, 0), Rows[I].Name);
        EXPECT_EQ(List->getItemText(I, 1), Rows[I].Tag);
    }
    // Grabbing makes the list paint its rows; the picture itself isn't compared.
    List->grab();
    // Without a grammar the list is empty.
    List->Open(nullptr);
    EXPECT_EQ(List->getItemCount(), 0);
    // Opening null must also drop the grammar held from before, not just the rows.
    EXPECT_FALSE(List->getSyntax());
}

TEST(XMLTagsListBox, ADragCarriesTheSelectedTagAndNothingOnceTheRowIsGone) {
    const Ref<IyDOMNode> Grammar = TagsGrammar();
    ASSERT_TRUE(Grammar);
    TyForm Form;
    auto *List = new TyDraggedTagsList(&Form.Form);
    List->setGeometry(10, 10, 250, 120);
    List->show();
    List->Open(Grammar);
    // Nothing selected: the press collects nothing, so no drag starts.
    EXPECT_EQ(List->Collected(), QString());
    List->setSelectedIndex(2);
    EXPECT_EQ(List->Collected(), QStringLiteral("<br></br>"));
    // With row 2 still selected, the tag appears once: the start doesn't add it a second time to
    // what the press collected.
    EXPECT_EQ(List->Started(QStringLiteral("<br></br>")), QStringLiteral("<br></br>"));
    // The grammar went between the press and the drag: the drag reads the
    // list as it is now and carries nothing.
    List->Open(nullptr);
    EXPECT_EQ(List->Started(QStringLiteral("<br></br>")), QString());
    List->Open(Grammar->selectSingleNode(QStringLiteral("/syntax")));
    List->setSelectedIndex(0);
    // The press text is empty here, yet the drag carries the first row's tag, as it is taken from
    // the selection at the start.
    EXPECT_EQ(List->Started(QString()), QStringLiteral("<item id=\"\" type=\"\"></item>"));
}

TEST(Hyperlinks, RowsStackByFourThirdsOfTheFontHeight) {
    TyForm Form;
    auto *Links = new THyperlinks(&Form.Form);
    QFont Font = Links->font();
    // 15 pixels make the row height a whole number: 15 * 4 / 3 = 20, so the rows start at 0, 20
    // and 40.
    Font.setPixelSize(15);
    Links->setFont(Font);
    Links->setGeometry(10, 10, 300, 100);
    Links->show();
    QStringList Clicked;
    Links->OnClick = [&Clicked](THyperlinks *, const QString &URL) { Clicked << URL; };
    for (const char *Name : {"one", "two", "three"})
        Links->Append(QString::fromLatin1(Name), -1, QStringLiteral("https://example.org/") + QLatin1String(Name));
    for (int32_t I = 0; I < 3; ++I)
        EXPECT_EQ(Links->getHyperlinkRect(I).top(), I * 20);
    // A release over the second row clicks it; below the rows nothing.
    const QPoint Second = Links->getHyperlinkRect(1).center();
    SendMouseOfLinks(Links, QEvent::MouseButtonPress, Second);
    SendMouseOfLinks(Links, QEvent::MouseButtonRelease, Second);
    // The three rows end at 60, so a click at 90 is inside the control but on no link.
    SendMouseOfLinks(Links, QEvent::MouseButtonPress, QPoint(5, 90));
    SendMouseOfLinks(Links, QEvent::MouseButtonRelease, QPoint(5, 90));
    // Exactly one entry: the press and release on the second row count as one click, and the click
    // below adds none.
    EXPECT_EQ(Clicked, QStringList{QStringLiteral("https://example.org/two")});
    SendMouseOfLinks(Links, QEvent::MouseMove, Second);
    EXPECT_EQ(Links->cursor().shape(), Qt::PointingHandCursor);
    SendMouseOfLinks(Links, QEvent::MouseMove, QPoint(5, 90));
    // The hand must also go away again once the mouse leaves the links.
    EXPECT_EQ(Links->cursor().shape(), Qt::ArrowCursor);
    // A click on a link with no handler set must pass without effect.
    Links->OnClick = nullptr;
    SendMouseOfLinks(Links, QEvent::MouseButtonPress, Second);
    SendMouseOfLinks(Links, QEvent::MouseButtonRelease, Second);
}

TEST(Hyperlinks, TenAppendsInOneUpdateRepaintOnce) {
    TyForm Form;
    auto *Links = new THyperlinks(&Form.Form);
    Links->setGeometry(10, 10, 300, 250);
    Links->show();
    // Lets the painting caused by showing the control finish before the counter is installed, so
    // it isn't counted.
    Settle();
    TyHyperlinksPaintCounter Counter;
    Links->installEventFilter(&Counter);
    // Two nested brackets: only the EndUpdate that matches the outer one may repaint.
    Links->BeginUpdate();
    Links->BeginUpdate();
    for (int I = 0; I < 10; ++I) {
        Links->Append(QStringLiteral("link %1").arg(I), -1, QString::number(I));
        // Gives a repaint the chance to happen after each append; without this, ten requests could
        // merge into one and hide a bracket that doesn't hold them back.
        Settle();
    }
    Links->EndUpdate();
    Settle();
    // The inner bracket is closed but the outer one is still open, so nothing has been painted
    // yet.
    EXPECT_EQ(Counter.Paints, 0);
    Links->EndUpdate();
    Settle();
    EXPECT_EQ(Counter.Paints, 1);
    // Outside a bracket each change repaints.
    Links->Clear();
    Settle();
    EXPECT_EQ(Counter.Paints, 2);
    Links->removeEventFilter(&Counter);
}

TEST(Background, PaintsTheGroupsBackgroundAndNeverTakesTheFocus) {
    TyForm Form;
    auto *Surface = new TBackground(&Form.Form);
    Surface->setGeometry(10, 10, 40, 40);
    Surface->show();
    EXPECT_FALSE(Surface->CanFocus());
    // Asking for the focus on a surface that can't take it must simply leave it unfocused.
    Surface->SetFocus();
    EXPECT_FALSE(Surface->hasFocus());
    const QImage Picture = Surface->grab().toImage();
    // One pixel in the middle of the 40 by 40 surface stands for the whole fill.
    EXPECT_EQ(QColor(Picture.pixel(20, 20)), ToQColor(Surface->getNormalBackgroundColor()));
}

} // namespace themedcontrols

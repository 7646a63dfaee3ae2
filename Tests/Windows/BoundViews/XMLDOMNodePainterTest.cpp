// The line of a DOM node and of its XPath as the outline and the copy of
// nodes show them, the two limits of a line, and the box around a name.
#include "Windows/BoundViews/TUCPainter_y.h"
#include "Windows/BoundViews/XMLDOMNodePainter_y.h"

#include "Coloring/ColorManager_y.h"
#include "DOM/MSXML/DOM.h"
#include "XMLProcessor/MSXMLDOM_y.h"

#include <QApplication>
#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

namespace {

// Checks the one-line form of DOM nodes both as plain text from XMLDOMNodeLineText and as segments
// drawn by CyXMLDOMNodePainter2 on small images. Subclasses override PaintLiteralText to record or
// redraw each segment and then call the base, which moves x along; the x left after a row is
// therefore its end. Documents are loaded with their whitespace kept, so any collapsing seen in a
// line is done on the way to the line and not by the parser. A load error is reported and the
// document returned all the same.
Ref<IyDOMDocument> PainterDocument(const QString &XML) {
    InitializeMSXMLDOM();
    const Ref<IyDOMDocument> document = CreateDOMDocument(false);
    document->setPreserveWhiteSpace(true);
    EXPECT_TRUE(document->loadXML(XML)) << XML.toStdString();
    return document;
}

// Records the segments of a measuring canvas painter.
class TyRecordingPainter : public CyXMLDOMNodePainter2 {
public:
    // The false after Options makes the base measure without painting; the painters whose pixels
    // are compared pass true there.
    TyRecordingPainter(QPainter *Canvas, int32_t ClientWidth, const TyXMLDOMNodePainterOptions &Options = {})
        : CyXMLDOMNodePainter2(Canvas, ClientWidth, ColorManager()->getGroups(TyColorGroup::colGroupB), Options, false,
                               nullptr) {}
    // The base call has to follow, because it advances X, and both the cut at the client width and
    // the measured width depend on that.
    void PaintLiteralText(int32_t &X, int32_t Y, const TyItemMarkup &ItemMarkup, const QChar *P, int32_t TextLength,
                          TFontStyles FontStyles, bool TUC, TyTUCCorners TUCCorners) override {
        Segments << QString(P, TextLength);
        CyXMLDOMNodePainter2::PaintLiteralText(X, Y, ItemMarkup, P, TextLength, FontStyles, TUC, TUCCorners);
    }
    QStringList Segments;
};

} // namespace

TEST(XMLDOMNodePainter, NodeLinesByKind) {
    // Holds an empty attribute, runs of blanks, a tab and a line end, so the table can show what
    // is dropped and what collapses.
    const Ref<IyDOMDocument> document = PainterDocument(QStringLiteral(
        "<?xml-stylesheet href='a.xsl'?><catalog xmlns:d='urn:d' xmlns:xsi='http://www.w3.org/2001/XMLSchema-instance' "
        "xsi:type='t'><item id='7' type='a'>Hello <b>big</b> world</item><e a='' b='x'/>"
        "<t>  hello\n\t world  </t><!-- a  note --><![CDATA[ raw ]]></catalog>"));
    // Collapsed, an element shows its name, its attribute values and the text below it; expanded,
    // the text is left to its child rows. Empty values are skipped, so e with an empty a and b of
    // x gives "e x", and whitespace runs shrink to one blank even inside comments and CDATA.
    const struct {
        const char *XPath;
        bool Expanded;
        const char *Line;
    } cases[] = {
        {"/catalog/item", false, "item 7 a Hello big world"},
        {"/catalog/item", true, "item 7 a"},
        {"/catalog/e", false, "e x"},
        {"/catalog/t/text()", false, "hello world"},
        {"/catalog/comment()", false, "<!--a note-->"},
        {"/processing-instruction()", false, "<?xml-stylesheet href='a.xsl'?>"},
        {"/catalog/text()[last()]", false, "<![CDATA[raw]]>"},
        {"/catalog/item/@id", false, "7"},
        {"/", false, "#document"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.XPath);
        const Ref<IyDOMNode> node = document->selectSingleNode(QString::fromLatin1(c.XPath));
        ASSERT_TRUE(node);
        QString text;
        TyXMLDOMNodePainterOptions options;
        // XMLDOMNodeLineText is given no expanded state here, so these cases go through a painter,
        // wide enough that nothing is cut.
        if (c.Expanded) {
            QImage image(10, 10, QImage::Format_RGB32);
            QPainter p(&image);
            TyRecordingPainter painter(&p, 100000);
            int32_t x = 0;
            // The first flag after y says that the node is expanded; the collapsed rows in the
            // other tests pass false.
            painter.PaintXMLDOMNode(x, 0, true, false, false, false, node, XMLDOM());
            text = painter.Segments.join(QString());
        } else {
            text = XMLDOMNodeLineText(node, XMLDOM(), options);
        }
        EXPECT_EQ(text.toStdString(), c.Line);
    }
    // Namespace declarations but xmlns:xsi are shown by value, xsi never.
    const Ref<IyDOMNode> catalog = document->selectSingleNode(QStringLiteral("/catalog"));
    TyXMLDOMNodePainterOptions nameOnly;
    // Without this the texts of all the children would follow the name and the namespace.
    nameOnly.ShowText = false;
    EXPECT_EQ(XMLDOMNodeLineText(catalog, XMLDOM(), nameOnly).toStdString(), "catalog urn:d");
}

TEST(XMLDOMNodePainter, XPathsOfNodes) {
    const Ref<IyDOMDocument> document = PainterDocument(
        QStringLiteral("<catalog xmlns='urn:c' xmlns:d='urn:d' id='c1'><d:book/><d:book/><d:book><title>T<!--c-->"
                       "</title></d:book></catalog>"));
    const Ref<IyDOMNode> root = document->getDocumentElement();
    // Selects relative to the root element. A miss is reported here with its path, and the null
    // that comes back stops the loop below at its assertion.
    const auto node = [&](const char *XPath) {
        const Ref<IyDOMNode> n = root->selectSingleNode(QString::fromLatin1(XPath));
        EXPECT_TRUE(n) << XPath;
        return n;
    };
    // The option sets build on each other by copying: all leave out the text, and they differ in
    // showing attributes and in the prefix given to the default namespace.
    TyXMLDOMNodePainterOptions plain;
    plain.ShowText = false;
    TyXMLDOMNodePainterOptions attributes = plain;
    attributes.ShowAttributes = true;
    TyXMLDOMNodePainterOptions noAttributes = plain;
    noAttributes.ShowAttributes = false;
    TyXMLDOMNodePainterOptions prefixed = noAttributes;
    prefixed.PrefixDefaultNamespace = QStringLiteral("c");
    // The selections below need the document's prefixes.
    document->setProperty(QStringLiteral("SelectionNamespaces"), QStringLiteral("xmlns:c='urn:c' xmlns:d='urn:d'"));
    // Each step is numbered among siblings of its name, so the third book is d:book[3]. The title
    // lies in the default namespace and is written bare, or as c:title once the view supplies c as
    // prefix. An attribute ends the path by name and has no number.
    const struct {
        const char *Name;
        Ref<IyDOMNode> Node;
        TyXMLDOMNodePainterOptions Options;
        const char *XPath;
    } cases[] = {
        {"text in a prefixed path", node("d:book[3]/c:title/text()"), noAttributes,
         "/catalog[1]/d:book[3]/title[1]/text()[1]"},
        {"the view's prefix for the default namespace", node("d:book[3]/c:title"), prefixed,
         "/c:catalog[1]/d:book[3]/c:title[1]"},
        {"an attribute by its name, not its value", node("@id"), attributes, "/catalog[1]/@id"},
        {"a comment", node("d:book[3]/c:title/comment()"), noAttributes, "/catalog[1]/d:book[3]/title[1]/comment()[1]"},
        {"the document", document, noAttributes, "/"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Name);
        ASSERT_TRUE(c.Node);
        // The last argument asks for the node's XPath instead of its content.
        EXPECT_EQ(XMLDOMNodeLineText(c.Node, XMLDOM(), c.Options, true).toStdString(), c.XPath);
    }
    EXPECT_EQ(XMLDOMNodeLineText(nullptr, XMLDOM(), plain, true), QString()) << "no node, no line";
    // A declaration of the default namespace, without and with the view's prefix.
    const Ref<IyDOMNode> xmlns = root->getAttributes()->getNamedItem(QStringLiteral("xmlns"));
    ASSERT_TRUE(xmlns);
    // The default namespace has no name to put into a path, so the step tests for an empty name;
    // with a prefix for it the step can simply name c.
    EXPECT_EQ(XMLDOMNodeLineText(xmlns, XMLDOM(), attributes).toStdString(), "/namespace::*[name()=\"\"]");
    TyXMLDOMNodePainterOptions viewPrefix = attributes;
    viewPrefix.PrefixDefaultNamespace = QStringLiteral("c");
    EXPECT_EQ(XMLDOMNodeLineText(xmlns, XMLDOM(), viewPrefix).toStdString(), "/namespace::c");
}

TEST(XMLDOMNodePainter, LineEndsAtFiveHundredCharactersOrTheClientWidth) {
    // 600 characters are more than the limit of 500, so this one text is enough to be cut.
    const QString long_ = QString(600, u'x');
    const Ref<IyDOMDocument> document = PainterDocument(u"<e>"_qs + long_ + u"<!--after--></e>"_qs);
    const Ref<IyDOMNode> e = document->getDocumentElement();
    QImage image(10, 10, QImage::Format_RGB32);
    QPainter p(&image);
    {
        TyRecordingPainter painter(&p, 1000000);
        int32_t x = 0;
        painter.PaintXMLDOMNode(x, 0, false, false, false, false, e, XMLDOM());
        const QString line = painter.Segments.join(QString());
        // The name and its blank count towards the limit: 2 + 498 = 500 characters, and the dots
        // with their blanks come on top.
        EXPECT_EQ(line.toStdString(), (u"e "_qs + QString(498, u'x') + u"...   "_qs).toStdString());
        EXPECT_EQ(painter.getWidth(), x - 0) << "the measured width ends where the cut line ends (no second margin)";
    }
    {
        // The "e" starts at 0, inside a width of 4, and is painted whole; the next segment would
        // start beyond 4 and is left out without dots.
        TyRecordingPainter painter(&p, 4);
        int32_t x = 0;
        painter.PaintXMLDOMNode(x, 0, false, false, false, false, e, XMLDOM());
        EXPECT_EQ(painter.Segments.join(u'|').toStdString(), "e")
            << "the first segment starts inside, the next outside";
    }
    // Copying is never cut.
    EXPECT_EQ(XMLDOMNodeLineText(e, XMLDOM(), {}).toStdString(), (u"e "_qs + long_ + u" after"_qs).toStdString())
        << "comments count as text";
}

namespace {

// The node services of the program's DOM, counting the nodes whose text the
// painter asks about.
class TyCountingXMLDOM : public CyObject, public virtual IyXMLDOM {
public:
    // Keeps a reference to the real services and forwards every call to them, so the painter gets
    // the same answers as without counting.
    explicit TyCountingXMLDOM(const Ref<IyXMLDOM> &Inner) : _Inner(Inner) {}
    bool AreSame(const Ref<IyDOMNode> &A, const Ref<IyDOMNode> &B) override { return _Inner->AreSame(A, B); }
    bool Find(const Ref<IyDOMNode> &N, const Ref<IyXMLMoodyLocationNoText> &L, int32_t &I) override {
        return _Inner->Find(N, L, I);
    }
    bool Find(const Ref<IyDOMNode> &N, const Ref<IyXMLMoodyPint> &P, int32_t &I) override {
        return _Inner->Find(N, P, I);
    }
    Ref<IXMLDOMXPathList> SelectNodes(const Ref<IyDOMNode> &N, const QString &X,
                                      const Ref<IyXMLPrefixMappings> &M) override {
        return _Inner->SelectNodes(N, X, M);
    }
    int32_t GetElementSiblingIndex(const Ref<IyDOMNode> &N) override { return _Inner->GetElementSiblingIndex(N); }
    int32_t GetIndex(const Ref<IyDOMNode> &N) override { return _Inner->GetIndex(N); }
    // This, GetNodeValueSHORT and IsWhitespaceOnly look at a node's text, so they count the
    // question before passing it on; the other methods pass it on uncounted.
    QString GetNodeValue(const Ref<IyDOMNode> &N) override {
        ++Asked;
        return _Inner->GetNodeValue(N);
    }
    QString GetNodeValueSHORT(const Ref<IyDOMNode> &N) override {
        ++Asked;
        return _Inner->GetNodeValueSHORT(N);
    }
    Ref<IyDOMNode> GetOwnerNode(const Ref<IyDOMNode> &N) override { return _Inner->GetOwnerNode(N); }
    Ref<IyXMLMoodyLocationNoText> GetXMLMoodyLocationNoText(const Ref<IyDOMNode> &N) override {
        return _Inner->GetXMLMoodyLocationNoText(N);
    }
    Ref<IyXMLMoodyPint> GetXMLMoodyPint(const Ref<IyDOMNode> &N) override { return _Inner->GetXMLMoodyPint(N); }
    bool IsWhitespaceOnly(const Ref<IyDOMNode> &N) override {
        ++Asked;
        return _Inner->IsWhitespaceOnly(N);
    }
    bool SupportsXMLMoodyLocationNoText(const Ref<IyDOMNode> &N) override {
        return _Inner->SupportsXMLMoodyLocationNoText(N);
    }
    bool SupportsXMLMoodyPint(const Ref<IyDOMNode> &N) override { return _Inner->SupportsXMLMoodyPint(N); }
    Ref<IyXMLDOM> GetXMLDOM(const Ref<IyDOMNode> &N) override { return _Inner->GetXMLDOM(N); }
    // Public so that the test can set it back to zero before each line and read it afterwards.
    int32_t Asked = 0;

private:
    Ref<IyXMLDOM> _Inner;
};

} // namespace

// A collapsed row shows the text below it until its line is full; from there
// it must read no more of the tree (a Java tree answers each question with a
// call into the JVM), and the painter's next line starts empty again.
TEST(XMLDOMNodePainter, AFullLineReadsNoMoreOfTheTree) {
    QString xml = QStringLiteral("<r a='1' b='2'>");
    // 400 elements, each with an attribute and a text of its own, make far more than any line can
    // hold.
    for (int i = 0; i < 400; ++i)
        xml += QStringLiteral("<t v='%1'>word %1</t>").arg(i);
    xml += QStringLiteral("</r>");
    const Ref<IyDOMDocument> document = PainterDocument(xml);
    const Ref<IyDOMNode> root = document->getDocumentElement();
    QImage image(10, 10, QImage::Format_RGB32);
    QPainter p(&image);
    // The widths choose what fills the line: 150 is reached among the texts, 1000000 never, so
    // that the 500 characters decide, and 4 right after the name, once with attributes following
    // and once with text.
    const struct {
        const char *Name;
        int32_t ClientWidth;
        bool ShowAttributes;
    } cases[] = {
        {"cut at the client width", 150, true},
        {"cut at 500 characters", 1000000, true},
        {"full before the attributes end", 4, true},
        {"full before the text", 4, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Name);
        const Ref<TyCountingXMLDOM> xmldom = New<TyCountingXMLDOM>(XMLDOM());
        TyXMLDOMNodePainterOptions options;
        options.ShowAttributes = c.ShowAttributes;
        TyRecordingPainter painter(&p, c.ClientWidth, options);
        // The same painter draws the row twice, as a "line is full" state left over from the first
        // would make the second come out empty.
        for (int line = 0; line < 2; ++line) {
            SCOPED_TRACE(line);
            // The recorder only ever appends, so the segments of the line before must go first.
            painter.Segments.clear();
            xmldom->Asked = 0;
            int32_t x = 0;
            painter.PaintXMLDOMNode(x, 0, false, false, false, false, root, xmldom);
            // value(0) gives an empty string when nothing was recorded, so an empty line fails the
            // check without reading past the end.
            EXPECT_EQ(painter.Segments.value(0).toStdString(), "r") << "each line starts with the name";
            // At 500 characters and about 8 for each text with its blank, some 63 texts fill the
            // line; 300 leaves room for several questions about each and is still below one for
            // each of the 400.
            EXPECT_LT(xmldom->Asked, 300) << "the 400 texts below are not all read";
        }
    }
}

TEST(TUCPainter, CutCornersAreDiagonalAndSquareCornersKeepTheirEdges) {
    QImage image(40, 20, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        // The block ends the painter before the pixels are read from the image.
        QPainter p(&image);
        p.setBrush(QColor(Qt::yellow));
        p.setPen(QColor(Qt::blue));
        // Only the top left corner is cut; the others are square.
        TUCPainter()->PaintTUC(&p, TyRect{0, 0, 40, 16}, TyTUCCorners{TyTUCCorner::cTopLeft});
        EXPECT_EQ(p.brush().color(), QColor(Qt::yellow)) << "the brush is given back";
        EXPECT_EQ(p.pen().color(), QColor(Qt::blue)) << "the pen is given back";
    }
    // g = 16 / 4 = 4.
    const auto at = [&](int X, int Y) { return image.pixelColor(X, Y); };
    // The cut runs where x + y = 4: the sum is 0 here, outside; 4 at (2, 2), on the line; and 6 at
    // (3, 3), inside.
    EXPECT_EQ(at(0, 0), QColor(Qt::white)) << "outside the cut corner";
    EXPECT_EQ(at(2, 2), QColor(Qt::blue)) << "on the diagonal";
    EXPECT_EQ(at(3, 3), QColor(Qt::yellow)) << "inside the diagonal";
    EXPECT_EQ(at(39, 0), QColor(Qt::blue)) << "a square corner keeps its edge";
    EXPECT_EQ(at(38, 1), QColor(Qt::yellow));
    EXPECT_EQ(at(20, 8), QColor(Qt::yellow));
    // Right and bottom are both exclusive: the edges of a box up to 40 and 16 lie at x = 39 and y
    // = 15.
    EXPECT_EQ(at(20, 15), QColor(Qt::blue));
    EXPECT_EQ(at(20, 16), QColor(Qt::white)) << "bottom is exclusive";
}

namespace {

// Draws each segment the canvas painter is given as a plain drawText at the
// same place, with its colours, onto a second picture.
class TyDrawTextTwinPainter : public CyXMLDOMNodePainter2 {
public:
    // Passes true so that the base really paints, and a width that no row here reaches, so that
    // every segment arrives.
    TyDrawTextTwinPainter(QPainter *Canvas, QPainter *Twin)
        : CyXMLDOMNodePainter2(Canvas, 100000, ColorManager()->getGroups(TyColorGroup::colGroupB), {}, true, nullptr),
          _Twin(Twin) {}
    // The twin is drawn before the base call, while X is still the segment's start.
    void PaintLiteralText(int32_t &X, int32_t Y, const TyItemMarkup &ItemMarkup, const QChar *P, int32_t TextLength,
                          TFontStyles FontStyles, bool TUC, TyTUCCorners TUCCorners) override {
        const QString text(P, TextLength);
        const QFontMetrics metrics(_Twin->font());
        const int32_t width = metrics.horizontalAdvance(text);
        // clNone means that the segment has no background; the white of the picture must then
        // stay.
        if (ItemMarkup->getBackgroundColor() != clNone)
            _Twin->fillRect(QRect(X, Y, width, metrics.height() + 1), ToQColor(ItemMarkup->getBackgroundColor()));
        _Twin->setPen(ToQColor(ItemMarkup->getForegroundColor()));
        // drawText takes the baseline, while Y is the top of the row, so the ascent is added.
        _Twin->drawText(X, Y + metrics.ascent(), text);
        const int32_t before = X;
        CyXMLDOMNodePainter2::PaintLiteralText(X, Y, ItemMarkup, P, TextLength, FontStyles, TUC, TUCCorners);
        // The advance is checked per segment, which names the text at fault; a wrong total at the
        // end of the row would not.
        EXPECT_EQ(X - before, width) << "advance of '" << text.toStdString() << "'";
    }

private:
    // Not owned; the painter behind it must outlive this object.
    QPainter *_Twin;
};

} // namespace

// A row is measured for its size and painted apart: both must agree with
// what drawText would put there, or the columns and the cut drift.
TEST(XMLDOMNodePainter, PaintedRowMatchesItsMeasureAndDrawTextOfItsSegments) {
    // Mixes double blanks, an entity, a comment, a processing instruction and CDATA, so that the
    // segments differ in kind and colour.
    const Ref<IyDOMDocument> document = PainterDocument(
        QStringLiteral("<r><item id='7' type='a'>Hello  <b>big</b> world &amp; more</item><!-- a  note -->"
                       "<?pi  some data ?><e><![CDATA[ raw  text ]]></e></r>"));
    const struct {
        const char *XPath;
        bool Selected;
    } cases[] = {
        {"/r/item", false}, {"/r/item", true}, {"/r/comment()", false}, {"/r/processing-instruction()", false},
        {"/r/e", true},
    };
    // The second round paints from the segments laid out in the first.
    for (int round = 0; round < 2; ++round)
        for (const auto &c : cases) {
            SCOPED_TRACE(c.XPath);
            SCOPED_TRACE(round);
            const Ref<IyDOMNode> node = document->selectSingleNode(QString::fromLatin1(c.XPath));
            ASSERT_TRUE(node);
            // Both pictures share size, format and white ground, since they are compared as whole
            // images.
            QImage painted(600, 30, QImage::Format_RGB32), twin(600, 30, QImage::Format_RGB32);
            painted.fill(Qt::white);
            twin.fill(Qt::white);
            QPainter canvas(&painted), twinCanvas(&twin);
            int32_t x = 0;
            {
                TyDrawTextTwinPainter painter(&canvas, &twinCanvas);
                painter.PaintXMLDOMNode(x, 5, false, c.Selected, false, c.Selected, node, XMLDOM());
            }
            // Both painters finish with their images before the pixels are compared.
            canvas.end();
            twinCanvas.end();
            // One pixel is enough, because this painter only measures and draws nothing.
            QImage scratch(1, 1, QImage::Format_RGB32);
            QPainter measuring(&scratch);
            CyXMLDOMNodePainter2 measure(&measuring, 100000, ColorManager()->getGroups(TyColorGroup::colGroupB), {},
                                         false, nullptr);
            int32_t measuredX = 0;
            // Measured unselected and at another y even for rows painted selected: neither may
            // change the width.
            measure.PaintXMLDOMNode(measuredX, 0, false, false, false, false, node, XMLDOM());
            EXPECT_EQ(x, measure.getWidth()) << "the painted row ends where its measure says";
            EXPECT_TRUE(painted == twin) << "the row's pixels are those of drawText of its segments";
            QImage blank(painted.size(), painted.format());
            blank.fill(Qt::white);
            // Two empty pictures would be equal as well, so the row must also differ from a blank
            // one.
            EXPECT_FALSE(painted == blank) << "the row shows";
        }
}

namespace {

// The pixels of one segment painted by the canvas painter, and its advance.
QImage PaintedSegment(const QFont &Font, const QChar *P, int32_t Length, TFontStyles Styles, int32_t &Advance) {
    QImage image(200, 30, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter canvas(&image);
    // The font is set before the painter is made, so the painter finds it on the canvas from the
    // start.
    canvas.setFont(Font);
    CyXMLDOMNodePainter2 painter(&canvas, 100000, ColorManager()->getGroups(TyColorGroup::colGroupB), {}, true,
                                 nullptr);
    int32_t x = 0;
    painter.PaintLiteralText(x, 5, XMLColoring()->getText(), P, Length, Styles, false, {});
    // x began at 0, so its end value is the advance itself.
    Advance = x;
    return image;
}

} // namespace

// Segments are laid out once and painted again from that layout: a text that
// was the caller's raw data and changed since, or the same text in another
// font or style, must not be painted with what was laid out before.
TEST(XMLDOMNodePainter, SegmentsLaidOutBeforeKeepTheirTextAndFont) {
    QFont small = QApplication::font();
    // Sizes in pixels keep the two fonts apart by the same amount on any screen resolution.
    small.setPixelSize(12);
    QFont large = small;
    large.setPixelSize(20);
    const QString alpha = QStringLiteral("alpha");
    int32_t alphaAdvance = 0, advance = 0;
    // The reference picture, painted before anything else in this test has used the text.
    const QImage alphaImage = PaintedSegment(small, alpha.constData(), 5, {}, alphaAdvance);
    QChar buffer[] = {u'a', u'l', u'p', u'h', u'a'};
    // The buffer holds the same five letters as alpha, so a layout kept for that text may be
    // shared between them.
    PaintedSegment(small, buffer, 5, {}, advance);
    // Overwrites the letters in place: address and length stay the same, so a layout that still
    // pointed into the buffer would now read "omega".
    std::copy_n(u"omega", 5, buffer);
    // The string alpha has not changed, so it must come out pixel for pixel as at first.
    EXPECT_TRUE(PaintedSegment(small, alpha.constData(), 5, {}, advance) == alphaImage);
    EXPECT_EQ(advance, alphaAdvance);
    // Same memory as the earlier call but another text, so it must not bring back the picture of
    // "alpha".
    const QImage omega = PaintedSegment(small, buffer, 5, {}, advance);
    EXPECT_FALSE(omega == alphaImage) << "a text laid out from a buffer keeps its own copy";
    PaintedSegment(large, alpha.constData(), 5, {}, advance);
    EXPECT_EQ(advance, QFontMetrics(large).horizontalAdvance(alpha)) << "another size is laid out anew";
    // The canvas font stays the small regular one and bold comes only as a style, so the expected
    // advance is taken from a bold copy of that font.
    QFont bold = small;
    bold.setBold(true);
    PaintedSegment(small, alpha.constData(), 5, {TFontStyle::fsBold}, advance);
    EXPECT_EQ(advance, QFontMetrics(bold).horizontalAdvance(alpha)) << "a style is laid out in its own font";
}

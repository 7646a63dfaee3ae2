// The outline of a parsed document: which nodes get rows, what a new parse
// keeps of the rows a user opened, and how the row of the caret's element is
// found from its address.
#include "Windows/Views/XMLOutline_y.h"

#include "Collections/Fast/FastList_y.h"
#include "IO/MemoryStreams_y.h"
#include "IO/URL_y.h"
#include "Support/JavaStartup.h"
#include "Windows/BoundViews/XMLDOMNodePainter_y.h"
#include "XML/XMLInputData_y.h"
#include "XMLProcessor/JavaXOMProcessor_y.h"
#include "XMLProcessor/MSXMLDOM_y.h"
#include "json/JSONXMLDOMDocumentBuilder_y.h"
#include "json/JSONXMLDOM_y.h"

#include <QApplication>
#include <QFile>
#include <QImage>
#include <QPaintEvent>
#include <QPainter>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace OutlineTests {

Ref<IyDOMDocument> Parse(const char *XML) {
    InitializeMSXMLDOM();
    const Ref<IyDOMDocument> document = CreateDOMDocument(false);
    document->setPreserveWhiteSpace(true);
    EXPECT_TRUE(document->loadXML(QString::fromUtf8(XML))) << XML;
    return document;
}

// The same text as a Saxon tree seen through the Java DOM view, as the view
// thread hands it to the outline.
Ref<IyDOMDocument> ParseInJava(const char *XML) {
    StartJavaForTests();
    QTemporaryDir dir;
    QFile file(dir.filePath(QStringLiteral("doc.xml")));
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(XML);
    file.close();
    Ref<IyXMLErrs> errs;
    const Ref<IyDOMDocument> document = New<CySaxonHE12XOMProcessor>()->OpenXMLDOMDocument(
        New<CyXMLInputDataFromURL>(New<CyURL>(QStringLiteral("file://") + file.fileName())), errs);
    EXPECT_TRUE(document && !errs) << XML;
    EXPECT_TRUE(document.as<IyJavaXMLDOMNode>()) << XML;
    return document;
}

using TyParse = Ref<IyDOMDocument> (*)(const char *);
const std::pair<const char *, TyParse> Parsers[] = {{"MSXML", &Parse}, {"Java", &ParseInJava}};

// The shown rows, each as its depth in dots and its node's line; "+" marks a
// row with children, "-" an expanded one.
std::string Rows(TyXMLOutline &Outline, const QModelIndex &Parent = QModelIndex(), int Depth = 0) {
    std::string rows;
    QAbstractItemModel &model = *Outline.model();
    for (int i = 0; i < model.rowCount(Parent); ++i) {
        const QModelIndex row = model.index(i, 0, Parent);
        const char mark = Outline.isExpanded(row) ? '-' : model.hasChildren(row) ? '+' : ' ';
        rows += std::string(size_t(Depth), '.') + mark +
                XMLDOMNodeLineText(Outline.getXMLDOMNode(row), XMLDOM(), {}).toStdString() + "\n";
        if (Outline.isExpanded(row))
            rows += Rows(Outline, row, Depth + 1);
    }
    return rows;
}

Ref<IyXMLAddress> Address(std::initializer_list<int32_t> Path) {
    const Ref<IyFastIntegerList> list = New<CyFastIntegerList>();
    for (const int32_t entry : Path)
        list->InsertAtEnd(entry);
    return New<CyXMLAddress>(list, true, false, false);
}

} // namespace OutlineTests

TEST(XMLOutline, RowsForElementsAndMixedContentButNotForTextOnlyElements) {
    using namespace OutlineTests;
    TyXMLOutline outline;
    outline.resize(400, 300);
    outline.show();
    outline.Open(Parse("<r>\n <only>text &amp; more</only>\n <mixed>a<b/>c</mixed>\n <!--note-->\n</r>"), QString());
    EXPECT_EQ(Rows(outline), "-r text & more a c note\n"
                             ". only text & more\n"
                             ".+mixed a c\n"
                             ". <!--note-->\n")
        << "the document element opens; indentation makes no rows";
    outline.expand(outline.model()->index(1, 0, outline.model()->index(0, 0)));
    EXPECT_EQ(Rows(outline), "-r text & more a c note\n"
                             ". only text & more\n"
                             ".-mixed a c\n"
                             ".. a\n"
                             ".. b\n"
                             ".. c\n"
                             ". <!--note-->\n");
    outline.setShowComment(false);
    EXPECT_EQ(Rows(outline), "-r text & more a c note\n"
                             ". only text & more\n"
                             ".-mixed a c\n"
                             ".. a\n"
                             ".. b\n"
                             ".. c\n")
        << "a comment row goes at once, the expansion stays";
    for (const Ref<IyDOMDocument> &none : {Ref<IyDOMDocument>(), CreateDOMDocument(false)}) {
        outline.Open(none, QString());
        EXPECT_EQ(Rows(outline), "");
    }
}

TEST(XMLOutline, NewParseKeepsTheExpandedRowsByPosition) {
    using namespace OutlineTests;
    for (const auto &[tree, parse] : Parsers) {
        SCOPED_TRACE(tree);
        TyXMLOutline outline;
        outline.show();
        outline.Open(parse("<r><a><x/></a><b><y/></b></r>"), QString());
        const QModelIndex root = outline.model()->index(0, 0);
        outline.expand(outline.model()->index(1, 0, root));
        outline.setCurrentIndex(outline.model()->index(1, 0, root));
        ASSERT_EQ(Rows(outline), "-r\n.+a\n.-b\n.. y\n");
        // An element inserted before: the second row stays open, now on a.
        outline.Open(parse("<r><n><z/></n><a><x/></a><b><y/></b></r>"), QString());
        EXPECT_EQ(Rows(outline), "-r\n.+n\n.-a\n.. x\n.+b\n");
        EXPECT_EQ(outline.currentIndex().row(), 1);
        EXPECT_EQ(outline.getSelectedXMLDOMNode()->getNodeName(), u"a"_qs);
        // Rows whose position is gone go.
        outline.Open(parse("<r><n/></r>"), QString());
        EXPECT_EQ(Rows(outline), "-r\n. n\n");
    }
}

// The mark of a row follows its element's content in the new parse: an
// element gains or loses child rows by an edit that adds or removes a child
// element, while text and references alone never give it any.
TEST(XMLOutline, NewParseGivesEachRowTheChildrenMarkOfItsNewContent) {
    using namespace OutlineTests;
    const struct {
        const char *Before, *After, *Rows;
    } cases[] = {
        {"<r><a>t</a><b/></r>", "<r><a>t<c/></a><b/></r>", "-r t\n.+a t\n. b\n"},
        {"<r><a>t<c/></a><b/></r>", "<r><a>t</a><b/></r>", "-r t\n. a t\n. b\n"},
        {"<r><a/><b/></r>", "<r><a>x &amp; y</a><b><!--c--></b></r>", "-r x & y c\n. a x & y\n.+b c\n"},
        {"<r><a>t</a></r>", "<r><a>t</a><n><m/></n></r>", "-r t\n. a t\n.+n\n"},
        // A text that turns blank loses its row, though the tree keeps its node.
        {"<r>one<a/></r>", "<r>\u2003<a/></r>", "-r\n. a\n"},
    };
    for (const auto &[tree, parse] : Parsers)
        for (const auto &c : cases) {
            TyXMLOutline outline;
            outline.show();
            outline.Open(parse(c.Before), QString());
            ASSERT_FALSE(Rows(outline).empty()) << tree << ": " << c.Before;
            outline.Open(parse(c.After), QString());
            EXPECT_EQ(Rows(outline), c.Rows) << tree << ": " << c.Before << " -> " << c.After;
        }
}

// A Java tree's rows come from one call per opened row, not from a walk of
// the DOM view: each row, its order, mark and line are those the walk gives
// over the same text, whichever kinds of node are shown.
TEST(XMLOutline, AJavaTreeShowsTheRowsOfAWalkOfTheSameText) {
    using namespace OutlineTests;
    // The last: a long run of siblings, each with children of every kind,
    // and text-only elements between them, as the Saxon tree stores both
    // its own way.
    std::string siblings = "<r>";
    for (int i = 0; i < 300; ++i)
        siblings += "\n <i n=\"" + std::to_string(i) + "\">\n  <t>v</t>  <!--c-->" + (i % 7 ? "" : "<?p?>") +
                    (i % 5 ? "<e/>" : "x") + "</i><s>only</s>   ";
    siblings += "\n</r>";
    const std::string documents[] = {
        "<r>\n <only>text &amp; more</only>\n <mixed>a<b/>c</mixed>\n <!--note-->\n <?pi data?>\n <e/>\n"
        " <ws>  \n </ws>\n <deep><x k=\"1\"><y>t</y></x>tail</deep>\n</r>",
        "<r><a>t<!--c--></a><b>  <?p?>  </b><c> <!--only--> </c><d>x<?q y?></d></r>",
        "<p:r xmlns:p=\"urn:p\" a=\"1\">\n  <p:k b=\"2\">v</p:k>\n  <k><p:m/></k>\n</p:r>",
        siblings,
    };
    const struct {
        bool Comments, PIs, Text;
    } shows[] = {{true, true, true}, {false, true, true}, {true, false, true}, {true, true, false}};
    for (const std::string &document : documents)
        for (const auto &show : shows) {
            std::string rows[2];
            for (int i = 0; i < 2; ++i) {
                TyXMLOutline outline;
                outline.setShowComment(show.Comments);
                outline.setShowPI(show.PIs);
                outline.setShowText(show.Text);
                outline.show();
                outline.Open(Parsers[i].second(document.c_str()), QString());
                rows[i] = Rows(outline);
                outline.FullExpandTree();
                rows[i] += "--\n" + Rows(outline);
            }
            EXPECT_EQ(rows[1], rows[0]) << document << " comments " << show.Comments << " PIs " << show.PIs << " text "
                                        << show.Text;
            EXPECT_GT(rows[0].size(), 10u);
        }
}

namespace OutlineTests {

// Records each segment a measuring painter is given with its colour.
class TyRecordingPainter : public CyXMLDOMNodePainter2 {
public:
    TyRecordingPainter(QPainter *Canvas, int32_t ClientWidth, const TyXMLDOMNodePainterOptions &Options)
        : CyXMLDOMNodePainter2(Canvas, ClientWidth, ColorManager()->getGroups(TyColorGroup::colGroupB), Options, false,
                               nullptr) {}
    void PaintLiteralText(int32_t &X, int32_t Y, const TyItemMarkup &ItemMarkup, const QChar *P, int32_t TextLength,
                          TFontStyles FontStyles, bool TUC, TyTUCCorners TUCCorners) override {
        Segments += QString(P, TextLength).toStdString() + "/" + std::to_string(ItemMarkup->getForegroundColor()) +
                    "/" + std::to_string(ItemMarkup->getBackgroundColor()) + "|";
        CyXMLDOMNodePainter2::PaintLiteralText(X, Y, ItemMarkup, P, TextLength, FontStyles, TUC, TUCCorners);
    }
    std::string Segments;
};

// Every shown row painted collapsed and expanded, plain and selected: its
// segments, their colours and the row's measured width.
std::string PaintedRows(TyXMLOutline &Outline, int32_t ClientWidth, const TyXMLDOMNodePainterOptions &Options,
                        int PixelSize, const QModelIndex &Parent = QModelIndex()) {
    std::string rows;
    QAbstractItemModel &model = *Outline.model();
    QImage scratch(1, 1, QImage::Format_RGB32);
    QPainter canvas(&scratch);
    QFont font = canvas.font();
    font.setPixelSize(PixelSize);
    canvas.setFont(font);
    for (int i = 0; i < model.rowCount(Parent); ++i) {
        const QModelIndex row = model.index(i, 0, Parent);
        for (const bool expanded : {false, true})
            for (const bool selected : {false, true}) {
                TyRecordingPainter painter(&canvas, ClientWidth, Options);
                int32_t x = 0;
                painter.PaintXMLDOMNode(x, 0, expanded, selected, false, selected, Outline.getXMLDOMNode(row),
                                        XMLDOM());
                rows += painter.Segments + " " + std::to_string(painter.getWidth()) + "\n";
            }
        rows += PaintedRows(Outline, ClientWidth, Options, PixelSize, row);
    }
    return rows;
}

} // namespace OutlineTests

// A Java tree gives an element's line in one call, not by a walk of the DOM
// view: each row must paint the same segments, in the same colours and to
// the same cut, as the walk over the same text does.
TEST(XMLOutline, AJavaTreePaintsEachRowAsTheWalkOverTheSameText) {
    using namespace OutlineTests;
    const std::string longText(600, 'w');
    const std::string documents[] = {
        "<r xmlns='urn:r' xmlns:p='urn:p' xmlns:xsi='http://www.w3.org/2001/XMLSchema-instance' xsi:type='t' "
        "a='1'>\n <p:item id=' i 1 ' empty='' blank='  ' p:k='v'>Title  number\tone <em>big</em> tail</p:item>\n"
        " <!--  a   note -->\n <?pi  some  data ?>\n <e/>\n <ws>  \n </ws>\n"
        " <deep><x k='1'><y>t<!--c--><?q r?></y></x>end</deep>\n</r>",
        "<r><a>t<!--c--></a><b>  <?p?>  </b><c> <!--only--> </c><d>x<?q y?></d><long>" + longText +
            " after</long><many a1='" + std::string(300, 'a') + "' a2='" + std::string(300, 'b') + "'/></r>",
    };
    const auto option = [](void (*Set)(TyXMLDOMNodePainterOptions &)) {
        TyXMLDOMNodePainterOptions options;
        Set(options);
        return options;
    };
    const std::pair<const char *, TyXMLDOMNodePainterOptions> optionSets[] = {
        {"all", {}},
        {"no attributes", option([](TyXMLDOMNodePainterOptions &O) { O.ShowAttributes = false; })},
        {"no text", option([](TyXMLDOMNodePainterOptions &O) { O.ShowText = false; })},
        {"no names", option([](TyXMLDOMNodePainterOptions &O) { O.ShowElementName = false; })},
        {"no comments or PIs", option([](TyXMLDOMNodePainterOptions &O) {
             O.ShowComment = false;
             O.ShowPI = false;
         })},
    };
    for (const std::string &document : documents) {
        std::vector<std::unique_ptr<TyXMLOutline>> outlines;
        for (const auto &[tree, parse] : Parsers) {
            outlines.push_back(std::make_unique<TyXMLOutline>());
            outlines.back()->show();
            outlines.back()->Open(parse(document.c_str()), QString());
            outlines.back()->FullExpandTree();
        }
        // A tiny font fits more characters in a width than Java is first
        // asked for: the line is completed by a second call.
        for (const auto &[name, options] : optionSets)
            for (const int32_t width : {1000000, 150, 20})
                for (const int pixelSize : {12, 2}) {
                    SCOPED_TRACE(name);
                    SCOPED_TRACE(width);
                    SCOPED_TRACE(pixelSize);
                    const std::string walked = PaintedRows(*outlines[0], width, options, pixelSize);
                    EXPECT_EQ(PaintedRows(*outlines[1], width, options, pixelSize), walked) << document;
                    EXPECT_GT(walked.size(), 100u);
                }
    }
}

namespace OutlineTests {

// The region of every paint of a widget since it was made.
class TyPaintedRegion : public QObject {
public:
    explicit TyPaintedRegion(QWidget *Widget) : _Widget(Widget) { Widget->installEventFilter(this); }
    ~TyPaintedRegion() override { _Widget->removeEventFilter(this); }
    bool eventFilter(QObject *, QEvent *Event) override {
        if (Event->type() == QEvent::Paint)
            Region += static_cast<QPaintEvent *>(Event)->region();
        return false;
    }
    QRegion Region;

private:
    QWidget *_Widget;
};

QImage Painted(TyXMLOutline &Outline) { return Outline.viewport()->grab().toImage(); }

} // namespace OutlineTests

// A new parse of the same shape keeps the rows and paints again those whose
// text changed: each must be painted anew, with the text of the new parse,
// while what a user opened and selected stays.
TEST(XMLOutline, NewParseOfTheSameShapePaintsTheRowsWhoseTextChanged) {
    using namespace OutlineTests;
    // A long run of siblings holds links back to its parent among them.
    const std::string siblings = [] {
        std::string many;
        for (int i = 0; i < 200; ++i)
            many += "<b/>";
        return many;
    }();
    const struct {
        std::string Before, After;
        std::vector<int> Open, Changed;
    } cases[] = {
        {"<r><a>one</a><b>two</b><c>three</c></r>", "<r><a>one</a><b>twice</b><c>three</c></r>", {}, {0, 1}},
        {"<r><a><x>t</x></a><b/></r>", "<r><a><x>u</x></a><b/></r>", {}, {0, 0}},
        {"<r><a><x>t</x><y/></a><b/></r>", "<r><a><x>u</x><y/></a><b/></r>", {0, 0}, {0, 0, 0}},
        {"<r><a k='1'/><!--c1--></r>", "<r><a k='2'/><!--c2--></r>", {}, {0, 0}},
        {"<r><a/><!--c1--></r>", "<r><a/><!--c2--></r>", {}, {0, 1}},
        // What a row shows beside its name and text, compared node by node.
        {"<r><a xmlns:p='u1'/><b/></r>", "<r><a xmlns:p='u2'/><b/></r>", {}, {0, 0}},
        {"<r><p:a xmlns:p='u'/><b/></r>", "<r><q:a xmlns:q='u'/><b/></r>", {}, {0, 0}},
        {"<r><a/><?pi one?></r>", "<r><a/><?pi two?></r>", {}, {0, 1}},
        {"<r>one<a/></r>", "<r>two<a/></r>", {}, {0, 0}},
        {"<r><a>" + siblings + "<c>t</c></a><z/></r>", "<r><a>" + siblings + "<c>u</c></a><z/></r>", {}, {0, 0}},
    };
    for (const auto &[tree, parse] : Parsers)
        for (const auto &c : cases) {
            SCOPED_TRACE(std::string(tree) + ": " + c.Before.substr(0, 80) + " -> " + c.After.substr(0, 80));
            QAbstractItemModel *model = nullptr;
            const auto at = [&model](const std::vector<int> &Path) {
                QModelIndex index;
                for (const int row : Path)
                    index = model->index(row, 0, index);
                return index;
            };
            TyXMLOutline outline;
            outline.resize(400, 300);
            outline.show();
            model = outline.model();
            // Twice: the second parse is compared with what the first showed.
            for (const std::string *text : {&c.Before, &c.Before}) {
                outline.Open(parse(text->c_str()), QString());
                if (!c.Open.empty())
                    outline.expand(at(c.Open));
                outline.setCurrentIndex(at(c.Changed));
                QApplication::processEvents();
            }
            const QModelIndex changed = at(c.Changed);
            const QRect row(0, outline.visualRect(changed).top(), outline.viewport()->width(),
                            outline.visualRect(changed).height());
            TyPaintedRegion painted(outline.viewport());
            outline.Open(parse(c.After.c_str()), QString());
            QApplication::processEvents();
            EXPECT_TRUE(painted.Region.contains(row)) << "the changed row is painted again";
            EXPECT_EQ(outline.currentIndex(), changed) << "the selection stays";
            if (!c.Open.empty()) {
                EXPECT_TRUE(outline.isExpanded(at(c.Open))) << "the opened row stays open";
            }
            // Painted as a new outline of the same parse, opened and selected
            // the same way, paints it.
            TyXMLOutline fresh;
            fresh.resize(400, 300);
            fresh.show();
            fresh.Open(parse(c.After.c_str()), QString());
            model = fresh.model();
            if (!c.Open.empty())
                fresh.expand(at(c.Open));
            fresh.setCurrentIndex(at(c.Changed));
            QApplication::processEvents();
            EXPECT_EQ(Rows(outline), Rows(fresh));
            EXPECT_TRUE(Painted(outline) == Painted(fresh)) << "the rows show the new parse";
        }
}

TEST(XMLOutline, SelectsTheRowOfAnAddressAndIgnoresOneNamingNoNode) {
    using namespace OutlineTests;
    for (const auto &[tree, parse] : Parsers) {
        SCOPED_TRACE(tree);
        TyXMLOutline outline;
        outline.show();
        outline.Open(parse("<r><a><x/></a><b><y/><w/></b></r>"), QString());
        outline.SelectNodeByXMLAddressWithoutText(Address({1, 2, 2}));
        ASSERT_TRUE(outline.getSelectedXMLDOMNode());
        EXPECT_EQ(outline.getSelectedXMLDOMNode()->getNodeName(), u"w"_qs) << "its collapsed parent was opened";
        EXPECT_EQ(outline.getXPathOfSelectedXMLDOMNode(), u"/r/b/w"_qs);
        // Taken from text newer than the parse: logged, the selection stays.
        outline.SelectNodeByXMLAddressWithoutText(Address({1, 7}));
        ASSERT_TRUE(outline.getSelectedXMLDOMNode());
        EXPECT_EQ(outline.getSelectedXMLDOMNode()->getNodeName(), u"w"_qs);
        outline.SelectNodeByXMLAddressWithoutText(Address({}));
        EXPECT_FALSE(outline.getSelectedXMLDOMNode()) << "the document's address clears the selection";
        QString copied;
        outline.WriteSelectedNodes(New<CyStringOutputStream>(copied));
        EXPECT_EQ(copied, QString()) << "nothing selected, nothing written";
    }
}

// The caret in an element's text selects the element's row, which shows
// that text: the row is not opened as if the text had a row of its own (an
// opened row shows its name alone).
TEST(XMLOutline, AnAddressInAnElementsTextSelectsTheElementAndKeepsItsTextShown) {
    using namespace OutlineTests;
    for (const auto &[tree, parse] : Parsers) {
        SCOPED_TRACE(tree);
        TyXMLOutline outline;
        outline.show();
        outline.Open(parse("<r><x>abc</x><y>def</y></r>"), QString());
        // The text before x's first child (it has none): x's text.
        const Ref<IyFastIntegerList> path = New<CyFastIntegerList>();
        for (const int32_t entry : {1, 1, 0})
            path->InsertAtEnd(entry);
        outline.SelectNodeByXMLAddressWithoutText(New<CyXMLAddress>(path, true, true, false));
        ASSERT_TRUE(outline.getSelectedXMLDOMNode());
        EXPECT_EQ(outline.getSelectedXMLDOMNode()->getNodeName(), u"x"_qs);
        EXPECT_EQ(Rows(outline), "-r abc def\n. x abc\n. y def\n");
    }
}

TEST(XMLOutline, JSONPositionsSelectTheirValueAndTheSelectionGivesItsExtent) {
    using namespace OutlineTests;
    InstallJSONXMLDOM();
    // Line 2: ·"a": [1, 22],
    const Ref<IyDOMDocument> document = New<CyJSONXMLDOMDocumentBuilder>(JSONMaxNodeCount)
                                            ->Build(u"{\n \"a\": [1, 22],\n \"b\": true\n}"_qs)
                                            .as<IyDOMDocument>();
    ASSERT_TRUE(document);
    TyXMLOutline outline;
    outline.show();
    outline.Open(document, QString());
    EXPECT_TRUE(outline.getIsJSON());
    EXPECT_FALSE(outline.getIsXML());
    outline.SelectNodeByJSONAddress(New<CyJSONAddress>(2, 12, 2, 12));
    const Ref<IyJSONAddress> selected = outline.getJSONAddressOfSelectedXMLDOMNode();
    EXPECT_EQ(selected->getHeadLine(), 2);
    EXPECT_EQ(selected->getHeadLinepos(), 11) << "the value 22, whose row stands for its text";
    EXPECT_GE(selected->getTailLinepos(), 12);
    outline.Open(Parse("<r/>"), QString());
    EXPECT_TRUE(outline.getIsXML());
    outline.SelectNodeByJSONAddress(New<CyJSONAddress>(1, 1, 1, 1));
    EXPECT_EQ(outline.getJSONAddressOfSelectedXMLDOMNode()->getHeadLine(), -1) << "an XML document takes none";
}

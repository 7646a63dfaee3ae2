// Selection by XML address, the XPath of the caret's node and Ctrl-hyperlinks
// through the installed detector.
#include "EditorFixture.h"
#include "Windows/Editor/EditorHyperlinkLocation_y.h"
#include "Windows/Editor/XMLRefactory_xT.h"
#include "XML/Location_y.h"
#include "XML/XMLInputData_y.h"
#include "XML/XMLParser_xT.h"
#include "XML/XMLUAEditor_y.h"

#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>

namespace {

// Top level: the declaration and the document type take no place, the
// comment is 1, the root 2.
const QString cAddressed = QStringLiteral("<?xml version=\"1.0\"?>\n"
                                          "<!DOCTYPE r>\n"
                                          "<!--top-->\n"
                                          "<r a=\"1\">\n"
                                          "  <b>text<![CDATA[x]]>&#65;<c/>tail</b>\n"
                                          "  <?pi data?>\n"
                                          "  <!--c-->\n"
                                          "</r>");

// Entries are places counted from 1, one per level from the top of the document. The constructor
// takes the sibling-text flag before the text-node flag, the reverse of this helper's order.
Ref<IyXMLAddress> Address(std::vector<int32_t> Entries, bool IsTextNode, bool IgnoreSiblingText = false) {
    return New<CyXMLAddress>(New<CyFastIntegerList>(Entries), IgnoreSiblingText, IsTextNode, false);
}

using TySelection = std::array<int32_t, 4>;

} // namespace

TEST(EditorAddressTest, AddressSelectsTheNodeItNamesWithTheCaretAtItsStart) {
    TyEditorFixture fixture(cAddressed);
    TxEditor *e = fixture.Editor.get();
    const struct {
        std::vector<int32_t> Entries;
        bool IsTextNode;
        bool Found;
        // Column and line of the caret, then of the other end, which lies just past the node. For
        // <c/> this is columns 28 to 32. The text run before it goes from 6 to 28, because plain
        // text, the CDATA section and the character reference count as one run.
        TySelection Selection;
    } rows[] = {
        {{1}, false, true, {1, 3, 11, 3}},
        {{2}, false, true, {1, 4, 5, 8}},
        {{2, 1}, false, true, {3, 5, 40, 5}},
        {{2, 2}, false, true, {3, 6, 14, 6}},
        {{2, 3}, false, true, {3, 7, 11, 7}},
        // The first non-text child of <b>; the runs before and after it.
        {{2, 1, 1}, false, true, {28, 5, 32, 5}},
        {{2, 1, 1}, true, true, {6, 5, 28, 5}},
        {{2, 1, 2}, true, true, {32, 5, 36, 5}},
        // The blanks before <b> are the first run of <r>.
        {{2, 1}, true, true, {1, 5, 3, 5}},
        {{2, 4}, false, false, {}},
        {{3}, false, false, {}},
        {{2, 1, 3}, true, false, {}},
        {{2, 2, 1}, false, false, {}},
        {{}, false, false, {}},
    };
    // Elements, comments and processing instructions share one count and text runs have their own,
    // so {2, 1} means <b> or the blanks before it, depending on the text flag. The rows that are
    // not found ask for a place past the last one, for a child of a processing instruction, or for
    // nothing at all.
    for (const auto &row : rows) {
        // Puts the caret inside </r> before each row, so that a failed search can be seen to leave
        // the selection alone and no row profits from the one before.
        fixture.Select(2, 8, 2, 8);
        const Ref<IyXMLAddress> address = Address(row.Entries, row.IsTextNode);
        EXPECT_EQ(e->SelectElementByXMLAddressWithText(address), row.Found) << address->getToStr().toStdString();
        const TySelection unchanged{2, 8, 2, 8};
        EXPECT_EQ(fixture.Selection(), row.Found ? row.Selection : unchanged) << address->getToStr().toStdString();
    }
    // An address made without sibling text names nothing here.
    EXPECT_FALSE(e->SelectElementByXMLAddressWithText(Address({2, 1}, false, true)));
    EXPECT_TRUE(e->getCanSelectElementByXMLAddressWithText());
}

TEST(EditorAddressTest, XPathOfAPosition) {
    TyEditorFixture fixture(QStringLiteral("<?xml version=\"1.0\"?>\n"
                                           "<?xml-model href=\"s.rng\"?>\n"
                                           "<r xmlns=\"urn:d\" xmlns:p=\"urn:p\">\n"
                                           "  <p:a id=\"1\"><b>text</b><!--c--><?go x?></p:a>\n"
                                           "</r>"));
    // Each call parses the editor's text anew for one column and line. The result starts empty and
    // only the string is compared, so a position outside every node shows up as an empty path.
    const auto xpathAt = [&](int32_t C, int32_t L, const Ref<IyXMLPrefixMappings> &Mappings, const QString &Prefix) {
        QString xpath;
        New<CyXMLUAEditorFront>(New<TxXMLParser>(), fixture.Editor->getTextItems(), C, L)
            ->GetXPath(Mappings, Prefix, xpath);
        return xpath;
    };
    const Ref<IyXMLPrefixMappings> mappings = New<CyXMLPrefixMappings>();
    // The empty prefix stands for the default namespace. An unprefixed name in XPath 1.0 means no
    // namespace at all, so a path that is to find <r> has to write it with some prefix, here the
    // "d" handed in with each call.
    mappings->setNamespaceURIByPrefix(QString(), QStringLiteral("urn:d"));
    mappings->setNamespaceURIByPrefix(QStringLiteral("p"), QStringLiteral("urn:p"));
    const struct {
        int32_t C, L;
        const char16_t *WithDefault; // mappings bind the default namespace, its prefix "d"
        const char16_t *Plain;       // no mappings
    } rows[] = {
        {10, 1, u"/@version", u"/@version"},
        {5, 2, u"/processing-instruction(\"xml-model\")", u"/processing-instruction(\"xml-model\")"},
        {15, 2, u"/processing-instruction(\"xml-model\")/@href", u"/processing-instruction(\"xml-model\")/@href"},
        {19, 4, u"/d:r/p:a/d:b", u"/r/p:a/b"},
        {9, 4, u"/d:r/p:a/@id", u"/r/p:a/@id"},
        {12, 4, u"/d:r/p:a/@id", u"/r/p:a/@id"},
        {14, 4, u"/d:r/p:a/@id", u"/r/p:a/@id"}, // one past the quote still belongs to the value
        {4, 4, u"/d:r/p:a", u"/r/p:a"},
        {30, 4, u"/d:r/p:a/comment()", u"/r/p:a/comment()"},
        {37, 4, u"/d:r/p:a/processing-instruction(\"go\")", u"/r/p:a/processing-instruction(\"go\")"},
        {1, 5, u"/d:r", u"/r"},
        {5, 5, u"", u""},
    };
    for (const auto &row : rows) {
        EXPECT_EQ(xpathAt(row.C, row.L, mappings, QStringLiteral("d")), QString::fromUtf16(row.WithDefault))
            << row.C << ":" << row.L;
        EXPECT_EQ(xpathAt(row.C, row.L, nullptr, QStringLiteral("d")), QString::fromUtf16(row.Plain))
            << row.C << ":" << row.L;
    }
    // Without a prefix for it, the default namespace leaves names as written.
    EXPECT_EQ(xpathAt(19, 4, mappings, QString()), u"/r/p:a/b");

    // The editor copies the caret's XPath, with the prefix mappings of the
    // document's root element.
    const Ref<IyFiletype> detected =
        New<CyXMLInputDataFromAnsiString>(fixture.Editor->getFullText().toUtf8())->getFiletype();
    // The file type is detected from the text's UTF-8 bytes and set by hand. The assertion after
    // it ends the test if that did not give XML, before the copy command is tried.
    fixture.Editor->getMarkupDocument()->setFiletype(detected);
    ASSERT_EQ(fixture.Editor->getFiletypeRecord()->getID(), TyFiletypeID::idXML);
    fixture.Select(19, 4, 19, 4);
    // Emptied first so that text left by something else cannot pass for the copied path.
    QGuiApplication::clipboard()->clear();
    EXPECT_TRUE(fixture.Editor->CopyXPath(QStringLiteral("d")));
    EXPECT_EQ(QGuiApplication::clipboard()->text(), u"/d:r/p:a/d:b");
}

namespace {
// Finds one link: columns 3 to 6 of line 1 lead to line 7 of another file.
class TyFakeDetector : public CyObject, public virtual IyEditorHyperlinkDetector {
public:
    // Leaves the decision to the check-only method, so both agree on where the link is. On a miss
    // neither Source nor Target is touched.
    bool Detect(TxEditor *Editor, int32_t Line, int32_t Linepos, Ref<IyEditorHyperlinkLocation> &Source,
                Ref<IyEditorHyperlinkLocation> &Target) override {
        if (!DetectCheckOnly(Editor, Line, Linepos, Source))
            return false;
        Target = New<CyEditorHyperlinkLocation>(New<CyURL>(QStringLiteral("file:///tmp/other.xml")), 7, 1, -1, -1);
        return true;
    }
    bool DetectCheckOnly(TxEditor *, int32_t Line, int32_t Linepos, Ref<IyEditorHyperlinkLocation> &Source) override {
        // The end column is exclusive: in "a link here" the word takes columns 3 to 6, and 7 is
        // the blank after it. The source location below ends at the same 7.
        if (Line != 1 || Linepos < 3 || Linepos >= 7)
            return false;
        Source = New<CyEditorHyperlinkLocation>(New<CyURL>(QStringLiteral("file:///tmp/doc.xml")), 1, 3, 1, 7);
        return true;
    }
};

// The factory is shared by the whole program, so it is taken out in the destructor, which also
// runs when an ASSERT leaves the test early. It is reset to null and not to an earlier factory, so
// scopes of this kind must not be nested.
struct TyFactoryScope {
    explicit TyFactoryScope(TyEditorHyperlinkDetectorFactory Factory) {
        SetEditorHyperlinkDetectorFactory(std::move(Factory));
    }
    ~TyFactoryScope() { SetEditorHyperlinkDetectorFactory(nullptr); }
};
} // namespace

TEST(EditorAddressTest, FollowHyperlinkRaisesOpenHyperlinkWithTheTarget) {
    TyEditorFixture fixture(QStringLiteral("a link here\nsecond"));
    TxEditor *e = fixture.Editor.get();
    std::vector<Ref<IyObject>> opened;
    e->OnOpenHyperlink = [&](TxEditor *Sender, const Ref<IyObject> &Target, bool ShowInBrowser) {
        EXPECT_EQ(Sender, e);
        EXPECT_FALSE(ShowInBrowser);
        // Keeps each target the editor reports, so the number of calls can be checked as well as
        // the target itself.
        opened.push_back(Target);
    };
    // Without an installed detector no position is a link.
    fixture.Select(4, 1, 4, 1);
    EXPECT_FALSE(e->getCanFollowHyperlink());
    EXPECT_FALSE(e->FollowHyperlink());

    // The editor already exists and has just answered that there is no link. It has to notice a
    // factory installed this late, so the earlier answer must not stick.
    TyFactoryScope scope([] { return Ref<IyEditorHyperlinkDetector>(New<TyFakeDetector>()); });
    // The first and last column of the link, the column just past it, and a column that would fit
    // but on the wrong line.
    for (const auto &[c, l, link] : {std::tuple{3, 1, true}, {6, 1, true}, {7, 1, false}, {4, 2, false}}) {
        fixture.Select(c, l, c, l);
        EXPECT_EQ(e->getCanFollowHyperlink(), link) << c << ":" << l;
        opened.clear();
        EXPECT_EQ(e->FollowHyperlink(), link) << c << ":" << l;
        // Has to be an ASSERT, because the block below reads the first entry. The list is cleared
        // for every position, so a call left from the previous one cannot count.
        ASSERT_EQ(opened.size(), link ? 1u : 0u);
        if (link) {
            // The handler gets a plain object reference, so the target must be cast to a location
            // before its URL and line can be read.
            const Ref<IyEditorHyperlinkLocation> target = opened[0].as<IyEditorHyperlinkLocation>();
            ASSERT_TRUE(target);
            EXPECT_EQ(target->getURL()->getToStr(), u"file:///tmp/other.xml");
            EXPECT_EQ(target->getLine(), 7);
        }
        // Caret and selection stay where they were.
        EXPECT_EQ(fixture.Selection(), (TySelection{c, l, c, l}));
    }
    // A found link without a handler is still followed, silently.
    e->OnOpenHyperlink = nullptr;
    fixture.Select(3, 1, 3, 1);
    EXPECT_TRUE(e->FollowHyperlink());
    // A Ctrl+Shift-click opens in the browser.
    bool browser = false;
    e->OnOpenHyperlink = [&](TxEditor *, const Ref<IyObject> &, bool ShowInBrowser) { browser = ShowInBrowser; };
    EXPECT_TRUE(e->getNavigation().OpenHyperlinkAt(1, 5, true));
    EXPECT_TRUE(browser);
    EXPECT_TRUE(e->getNavigation().getXMLRefactory());
}

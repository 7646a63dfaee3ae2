// The completion request made from a markup document and a caret alone, as
// a document held by no editor window gives them: what the caret stands in,
// the place each kind completes, and whether the request still stands after
// an edit or a caret move.
#include "Windows/Completion/XMLCodeCompletion_y.h"

#include "Text/MarkupDocument_xT.h"
#include "XML/XMLFront_y.h"
#include "XML/XMLParser_xT.h"

#include <QString>

#include <gtest/gtest.h>

#include <vector>

namespace {

// A document loaded from Text without its "|", and the caret at the "|".
// Its lines carry the tokenizer states the coloring of a document keeps on
// them, scanned here in one pass as the coloring scans them.
struct TyDocumentAndCaret {
    explicit TyDocumentAndCaret(QString Text) : Document(New<TxMarkupDocument>()) {
        const qsizetype bar = Text.indexOf(u'|');
        const QString before = Text.left(bar);
        Line = int32_t(before.count(u'\n')) + 1;
        Linepos = int32_t(bar - (before.lastIndexOf(u'\n') + 1)) + 1;
        EXPECT_TRUE(Document->LoadText__PARALLEL__(nullptr, false, Text.remove(u'|')));
        const Ref<IxTextItems> items = Document->getTextList()->getTextItems();
        const Ref<IyXMLFront> front = New<CyXMLFront>(New<TxXMLParser>());
        Int64 g = XMLParserStackGDocument, s = XMLParserStackSDocument;
        for (Int64 l = 1; l <= items->getCount(); ++l) {
            const PxItem item = items->getItems(l);
            item->setStacks(g, s);
            front->ScanUntilEOL(item, l == items->getCount(), g, s);
        }
    }
    Ref<CyXMLCompletionRequest> Request() { return New<CyXMLCompletionRequest>(Document, nullptr, Linepos, Line); }
    Ref<TxMarkupDocument> Document;
    int32_t Linepos = 0, Line = 0;
};

TEST(XMLCompletionRequestTest, ADocumentAndACaretTellWhatEachKindCompletesWithoutAnEditor) {
    using K = TxCC;
    const struct {
        const char *Text;
        std::vector<TxCC> Kinds;
        // The kind whose place is looked at, and what it finds typed (an
        // attribute's whole value for a value).
        TxCC Kind;
        const char *Typed;
        TPoint Head, Tail;
    } cases[] = {
        {"<a>\n  <ti|\n</a>", {K::ccElementName}, K::ccElementName, "ti", {4, 2}, {6, 2}},
        {"<a>\n  <b c|/>\n</a>", {K::ccAttributeName}, K::ccAttributeName, "c", {-1, -1}, {-1, -1}},
        {"<a b=\"xy|z\"></a>", {K::ccAttributeValue}, K::ccAttributeValue, "xyz", {7, 1}, {10, 1}},
        {"<a>x &am|</a>", {K::ccEntity}, K::ccEntity, "am", {6, 1}, {9, 1}},
        {"<a>\n<b>w|</b>\n</a>", {K::ccText}, K::ccText, "w", {4, 2}, {5, 2}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Text);
        TyDocumentAndCaret d(QString::fromUtf8(c.Text));
        const Ref<CyXMLCompletionRequest> request = d.Request();
        EXPECT_EQ(request->getLinepos(), d.Linepos);
        EXPECT_EQ(request->getLine(), d.Line);
        ASSERT_EQ(request->Kinds(false), c.Kinds);
        const TyXMLCompletionPlace &place = request->Place(c.Kind, false);
        ASSERT_TRUE(place.Found);
        EXPECT_EQ((c.Kind == K::ccAttributeValue ? place.Value : place.Typed).toStdString(), c.Typed);
        EXPECT_EQ(place.Head.X, c.Head.X);
        EXPECT_EQ(place.Head.Y, c.Head.Y);
        EXPECT_EQ(place.Tail.X, c.Tail.X);
        EXPECT_EQ(place.Tail.Y, c.Tail.Y);
        EXPECT_TRUE(place.Element);
    }
}

// The request stands while its document and caret do: a caret moved, a
// character typed on another line and a line added each make it stale.
TEST(XMLCompletionRequestTest, ItStandsUntilTheDocumentOrTheCaretMoves) {
    TyDocumentAndCaret d(QStringLiteral("<a>\n  <b c=\"|\"/>\n  <d/>\n</a>"));
    const Ref<CyXMLCompletionRequest> request = d.Request();
    EXPECT_TRUE(request->getIsCurrent(d.Linepos, d.Line));
    EXPECT_FALSE(request->getIsCurrent(d.Linepos + 1, d.Line));
    EXPECT_FALSE(request->getIsCurrent(d.Linepos, d.Line + 1));

    const auto type = [&](int32_t C, int32_t L, const QString &Text) {
        d.Document->setText(d.Document->CreateMarkupPoint(C, L), d.Document->CreateMarkupPoint(C, L), Text);
    };
    type(4, 3, QStringLiteral("e"));
    EXPECT_FALSE(request->getIsCurrent(d.Linepos, d.Line));
    const Ref<CyXMLCompletionRequest> again = d.Request();
    EXPECT_TRUE(again->getIsCurrent(d.Linepos, d.Line));
    type(1, 4, QStringLiteral("\r\n"));
    EXPECT_FALSE(again->getIsCurrent(d.Linepos, d.Line));
}

} // namespace

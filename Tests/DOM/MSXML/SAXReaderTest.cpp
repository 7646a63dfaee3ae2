// The SAX2 reader: events in order, its DTD switch, and stopping from a
// handler.
#include "MSXMLTestSupport.h"

#include "DOM/MSXML/SAXReader.h"

namespace {

// Runs a SAX reader over small documents and compares the events it sends, written down as lines
// of text. One recorder is both the content handler and the error handler of its reader, so markup
// and errors land in a single list in the order they arrive. What a handler returns steers the
// parse: true goes on, false stops it. The list grows over several parses, so a test that reuses a
// recorder clears it in between.
class CyRecorder : public CyObject, public virtual IySAXContentHandler, public virtual IySAXErrorHandler {
public:
    // Each entry opens with a mark of its kind, which the tests filter on: "<" finds start and end
    // tags alike, "text " finds character data.
    QStringList Events;
    // The beginning of the event to stop at; while it is empty, no event stops the parse.
    QString StopAt;

    void putDocumentLocator(const Ref<IySAXLocator> &) override {}
    bool startDocument() override { return Add(QStringLiteral("start")); }
    bool endDocument() override { return Add(QStringLiteral("end")); }
    bool startPrefixMapping(const QString &P, const QString &U) override {
        return Add(QStringLiteral("map ") + P + u'=' + U);
    }
    bool endPrefixMapping(const QString &P) override { return Add(QStringLiteral("unmap ") + P); }
    bool startElement(const QString &U, const QString &L, const QString &Q, const Ref<IySAXAttributes> &A) override {
        // Qualified name, namespace URI and local name, then the attributes: p:a in urn:p with
        // k="v" becomes "<p:a urn:p a k=v". Without a namespace the URI is empty and two spaces
        // meet, as in "<b  b".
        QString e = QStringLiteral("<") + Q + u' ' + U + u' ' + L;
        for (int32_t i = 0; i < A->getLength(); ++i)
            e += u' ' + A->getQName(i) + u'=' + A->getValue(i);
        return Add(e);
    }
    bool endElement(const QString &, const QString &, const QString &Q) override {
        return Add(QStringLiteral("</") + Q);
    }
    bool characters(const QString &C) override { return Add(QStringLiteral("text ") + C); }
    // Leaves no entry and cannot stop the parse, so blanks reported this way do not show in the
    // expected lists.
    bool ignorableWhitespace(const QString &) override { return true; }
    bool processingInstruction(const QString &T, const QString &D) override {
        return Add(QStringLiteral("pi ") + T + u' ' + D);
    }
    bool skippedEntity(const QString &N) override { return Add(QStringLiteral("skipped ") + N); }
    bool error(const Ref<IySAXLocator> &, const QString &M, int32_t) override {
        return Add(QStringLiteral("error ") + M);
    }
    bool fatalError(const Ref<IySAXLocator> &L, const QString &M, int32_t) override {
        // Only fatal errors are written with their line, which lets a test look for "fatal 2: ".
        return Add(QStringLiteral("fatal %1: ").arg(L->getLineNumber()) + M);
    }
    bool ignorableWarning(const Ref<IySAXLocator> &, const QString &M, int32_t) override {
        return Add(QStringLiteral("warning ") + M);
    }

private:
    // Appends first and compares afterwards, so the event that stops the parse is itself in the
    // list. StopAt "<b" matches "<b  b" but not "</b", whose second character differs.
    bool Add(const QString &E) {
        Events << E;
        return StopAt.isEmpty() || !E.startsWith(StopAt);
    }
};

// Leaves the reader's features as they were created; a test that needs others sets them between
// this call and the parse.
Ref<IySAXReader> Reader(const Ref<CyRecorder> &Recorder) {
    Ref<IySAXReader> reader = CreateSAXReader();
    reader->putContentHandler(Ref<IySAXContentHandler>(Recorder));
    reader->putErrorHandler(Ref<IySAXErrorHandler>(Recorder));
    return reader;
}

TEST(SAXReaderTest, EventsInDocumentOrder) {
    auto r = New<CyRecorder>();
    EXPECT_EQ(Reader(r)->parseText(QStringLiteral("<p:a xmlns:p=\"urn:p\" k=\"v\"><?t d?>x&amp;y</p:a>")), 0);
    // The prefix is mapped before its element starts and unmapped after it ends, and xmlns:p is
    // not among the attributes. The reference splits the text, so x&amp;y arrives as three text
    // events that a handler must join if it wants the whole.
    EXPECT_EQ(r->Events, QStringList({QStringLiteral("start"), QStringLiteral("map p=urn:p"),
                                      QStringLiteral("<p:a urn:p a k=v"), QStringLiteral("pi t d"),
                                      QStringLiteral("text x"), QStringLiteral("text &"), QStringLiteral("text y"),
                                      QStringLiteral("</p:a"), QStringLiteral("unmap p"), QStringLiteral("end")}));
}

TEST(SAXReaderTest, NamesAreThoseOfEachParseAndEachElement) {
    // One reader for several parses: a name met in one parse never stands
    // for another's, whatever the parser's memory holds, and names that share
    // a prefix or a local part stay apart.
    const std::pair<const char *, const char *> cases[] = {
        {"<p:a xmlns:p=\"urn:1\" p:k=\"1\"><p:b/></p:a>", "<p:a urn:1 a p:k=1|<p:b urn:1 b|</p:b|</p:a"},
        {"<q:a xmlns:q=\"urn:2\" q:k=\"2\"><q:c/></q:a>", "<q:a urn:2 a q:k=2|<q:c urn:2 c|</q:c|</q:a"},
        {"<a xmlns:p=\"urn:3\"><p:a p:a=\"x\" a=\"y\"/><a/></a>", "<a  a|<p:a urn:3 a p:a=x a=y|</p:a|<a  a|</a|</a"},
    };
    auto r = New<CyRecorder>();
    Ref<IySAXReader> reader = Reader(r);
    // The second round parses each text after the others have gone through the same reader, so a
    // name kept from an earlier parse would show. The prefix p, for one, means urn:1 in the first
    // text and urn:3 in the third.
    for (int round = 0; round < 2; ++round)
        for (const auto &[text, expected] : cases) {
            r->Events.clear();
            EXPECT_EQ(reader->parseText(QString::fromUtf8(text)), 0);
            QStringList elements;
            for (const QString &e : r->Events)
                if (e.startsWith(u'<'))
                    elements << e;
            EXPECT_EQ(elements.join(u'|'), QString::fromUtf8(expected)) << text;
        }
}

TEST(SAXReaderTest, ADoctypeIsRefusedUntilAllowed) {
    const QString text = QStringLiteral("<!DOCTYPE a [<!ENTITY e \"v\">]><a>&e;</a>");
    auto r = New<CyRecorder>();
    Ref<IySAXReader> reader = Reader(r);
    EXPECT_NE(reader->parseText(text), 0);
    EXPECT_TRUE(r->Events.join(u'|').contains(u"DTD is prohibited.")) << r->Events.join(u'|').toStdString();
    r->Events.clear();
    // The reader takes the new setting at its next parse, even after one that failed.
    reader->putFeature(QStringLiteral("prohibit-dtd"), false);
    EXPECT_EQ(reader->parseText(text), 0);
    // The entity's replacement text arrives as ordinary character data.
    EXPECT_TRUE(r->Events.contains(QStringLiteral("text v")));
    // An unknown feature name throws, so a misspelt switch does not pass unnoticed.
    EXPECT_THROW(reader->putFeature(QStringLiteral("no-such-feature"), true), EOleException);
}

TEST(SAXReaderTest, AHandlerStopsTheParse) {
    auto r = New<CyRecorder>();
    r->StopAt = QStringLiteral("<b");
    EXPECT_EQ(Reader(r)->parse(New<CyMemoryInputStream>(QByteArray("<a><b/><c/></a>"))), cE_ABORT);
    // The stop reaches the error handler as the parse's fatal end.
    ASSERT_GE(r->Events.size(), 2);
    // The last entry but one is the event that returned false.
    EXPECT_EQ(r->Events[r->Events.size() - 2], u"<b  b");
    EXPECT_TRUE(r->Events.last().startsWith(QStringLiteral("fatal 1: "))) << r->Events.last().toStdString();
    EXPECT_FALSE(r->Events.contains(QStringLiteral("<c  c")));
}

TEST(SAXReaderTest, WithoutCharacterDataEveryOtherEventAndErrorStays) {
    // Text, blanks, a reference and a CDATA section; the last two documents
    // are ill-formed inside their character data.
    const char *const cases[] = {
        "<a xmlns=\"urn:a\"> x&amp;y <b k='1'>\n  <![CDATA[<c>]]></b><?t d?></a>",
        "<a>text ]]> here</a>",
        "<a><b>x &undeclared; y</b></a>",
    };
    const QString feature = QStringLiteral("character-data");
    for (const char *text : cases) {
        // Two readers get the same text, the second without character data. What the first
        // recorded, less its text entries, is what the second must record.
        auto all = New<CyRecorder>(), markup = New<CyRecorder>();
        Ref<IySAXReader> reader = Reader(all);
        EXPECT_TRUE(reader->getFeature(feature));
        const int32_t code = reader->parseText(QString::fromUtf8(text));
        reader = Reader(markup);
        reader->putFeature(feature, false);
        // The codes must agree as well: an error inside character data, such as a bare "]]>" or an
        // undeclared entity, still has to end the parse when the text itself is not reported.
        EXPECT_EQ(reader->parseText(QString::fromUtf8(text)), code) << text;
        QStringList expected;
        for (const QString &e : all->Events)
            if (!e.startsWith(QStringLiteral("text ")))
                expected << e;
        EXPECT_EQ(markup->Events, expected) << text;
    }
}

// Keeps every element's attributes and reads them after the parse.
class CyKeeper : public CyRecorder {
public:
    // The references keep the attribute objects alive after startElement has returned and the
    // parse has ended.
    std::vector<Ref<IySAXAttributes>> Kept;
    // Takes the place of the recording version, so Events gets no start tags from this class.
    bool startElement(const QString &, const QString &, const QString &, const Ref<IySAXAttributes> &A) override {
        Kept.push_back(A);
        return true;
    }
};

TEST(SAXReaderTest, AttributesKeptPastTheirElementKeepTheirOwnValues) {
    auto r = New<CyKeeper>();
    // Long values, so that the parser's buffer would have moved on.
    const QString tail(5000, u'z');
    // arg replaces all three %1 marks with the tail, so each k is a digit followed by 5000
    // letters, and the digit tells the elements apart.
    const QString text = QStringLiteral("<a k=\"1%1\"><b k=\"2%1\" m=\"x\"/><c k=\"3%1\"/></a>").arg(tail);
    EXPECT_EQ(Reader(r)->parse(New<CyMemoryInputStream>(text.toUtf8())), 0);
    ASSERT_EQ(r->Kept.size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        // Index 0 is a, 1 is b and 2 is c, so i + 1 gives the leading digit.
        const QString expected = QString::number(i + 1) + tail;
        EXPECT_EQ(r->Kept[i]->getValue(0), expected) << i;
        EXPECT_EQ(r->Kept[i]->getValueFromQName(QStringLiteral("k")), expected) << i;
    }
    EXPECT_EQ(r->Kept[1]->getLength(), 2);
    // An attribute without a prefix is in no namespace, so it is found under an empty URI and its
    // local name.
    EXPECT_EQ(r->Kept[1]->getValueFromName(QStringLiteral(""), QStringLiteral("m")), u"x");
}

TEST(SAXReaderTest, AMalformedDocumentReportsWhere) {
    auto r = New<CyRecorder>();
    // The end tag that does not match b stands on the second line, and lines count from 1, so the
    // locator has to answer 2.
    const int32_t code = Reader(r)->parseText(QStringLiteral("<a>\n<b></a>"));
    EXPECT_NE(code, 0);
    EXPECT_TRUE(r->Events.join(u'|').contains(u"fatal 2: ")) << r->Events.join(u'|').toStdString();
}

} // namespace

namespace {

// The SAX reader resolves an entity declared in an external DTD against
// the DTD too, with both external-entity features on.
TEST(SAXReaderTest, AnEntityDeclaredInAnExternalDTDResolvesAgainstTheDTD) {
    TyRecordingOpener opener;
    auto r = New<CyRecorder>();
    Ref<IySAXReader> reader = Reader(r);
    // The three switches work together: the DOCTYPE must be allowed, the parameter-entity feature
    // covers the external DTD, and the general-entity feature covers the text that the DTD
    // declares.
    reader->putFeature(QStringLiteral("prohibit-dtd"), false);
    reader->putFeature(QStringLiteral("http://xml.org/sax/features/external-general-entities"), true);
    reader->putFeature(QStringLiteral("http://xml.org/sax/features/external-parameter-entities"), true);
    EXPECT_EQ(reader->parseURL(MSXMLDataURL(QStringLiteral("refs/nested/doc.xml"))), 0)
        << r->Events.join(u'|').toStdString();
    EXPECT_TRUE(r->Events.contains(QStringLiteral("text text from the subfolder of the DTD")))
        << r->Events.join(u'|').toStdString();
    // parseURL uses the same opener as the DOM load, and the entity is the last thing it fetches.
    EXPECT_EQ(opener.URLs.back(), MSXMLDataURL(QStringLiteral("refs/nested/dtd/parts/body.txt")));
}

} // namespace

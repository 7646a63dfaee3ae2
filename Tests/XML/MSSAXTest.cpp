// The program's SAX2 reader: which declaration and lexical events each option
// set raises, the success rules of its three parse modes, stopping by Quit,
// the codes and texts of its failures, and attribute texts that read back.
#include "XML/MSSAX_xT.h"

#include "DOM/MSXML/Fetch.h"
#include "DOM/MSXML/OleException.h"
#include "IO/MemoryStreams_y.h"
#include "IO/URLGUI_y.h"
#include "Support/TestPaths.h"
#include "XML/Redirector_y.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QUrl>

#include <gtest/gtest.h>

namespace {

// Drives the SAX2 reader over files and inline texts and checks the events, results, error codes
// and messages it gives. The fixture routes file reads through the redirector for the length of
// each test. Most tests create a TyRecorder, which turns reader events into text lines, set its
// QuitAt if the parse is to stop early, and then run one of the three parse calls. What a test
// expects is compared with the recorded lines and with the error state the reader keeps after the
// parse.
QString SaxData(const QString &Name) { return TestDataPath("/XML/sax/") + Name; }
QString SaxURL(const QString &Name) { return QUrl::fromLocalFile(SaxData(Name)).toString(); }

// The program's fetch: every file read comes through the redirector, which
// takes the internal protocol form of local URLs.
class MSSAXTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The opener is shared by the whole process, so the old one is saved before the redirector
        // replaces it. In the other order TearDown would put the redirector back instead of the
        // earlier opener.
        _Previous = GetMSXMLURLOpener();
        InstallRedirectorAsMSXMLURLOpener();
    }
    void TearDown() override { SetMSXMLURLOpener(_Previous); }

private:
    TyMSXMLURLOpener _Previous;
};

// Comparing one joined string makes a failure print both lists in full, line by line.
std::string JoinedLines(const QStringList &L) { return L.join(u'\n').toStdString(); }

using TyOptions = std::pair<TxDeclarationHandlerOptions, TxLexicalHandlerOptions>;

// A reader whose events write one line each into Events. QuitAt: the first
// event whose line starts with it sets Quit.
struct TyRecorder {
    Ref<TxMSSAX> Reader;
    QStringList Events;
    // A prefix, not a whole line; while it is empty no event sets Quit. Set it before the parse
    // starts.
    QString QuitAt;
    // Holds the attributes of the latest start tag alone, since each element overwrites it.
    QString AttributesXML;

    explicit TyRecorder(const TyOptions &Options = {{}, {}}, bool ExternalEntities = true) {
        // One flag fills both of the reader's first two arguments, so a recorder has both on or
        // both off.
        Reader = New<TxMSSAX>(ExternalEntities, ExternalEntities, false, Options.first, Options.second);
        // Copies the view into a string of its own, so that a recorded line does not depend on the
        // reader's buffer after the event returns.
        auto s = [](QStringView V) { return V.toString(); };
        // The handlers keep this, so a recorder must stay where it was built and outlive its
        // parses; a copy's reader would still write into the first recorder. The local s is
        // captured by value because it is gone once the constructor returns.
        Reader->setOnStartDocument(
            [=, this](const Ref<IxMSSAX> &, QStringView V, QStringView E, QStringView S, bool &Q) {
                Add(QStringLiteral("startDocument %1 %2 %3").arg(s(V), s(E), s(S)), Q);
            });
        Reader->setOnStartElement([=, this](const Ref<IxMSSAX> &, QStringView, QStringView, QStringView N,
                                            const Ref<IxMSSAXAttributes> &A, bool &Q) {
            // Stored before Add, so the text is there even when this element is the one that
            // quits.
            AttributesXML = A->getXML();
            Add(QStringLiteral("<") + s(N), Q);
        });
        Reader->setOnCharacters(
            [=, this](const Ref<IxMSSAX> &, QStringView C, bool &Q) { Add(QStringLiteral("text ") + s(C), Q); });
        Reader->setOnElementDecl([=, this](const Ref<IxMSSAX> &, QStringView N, QStringView M, bool &Q) {
            Add(QStringLiteral("element %1 %2").arg(s(N), s(M)), Q);
        });
        Reader->setOnAttributeDecl([=, this](const Ref<IxMSSAX> &, QStringView E, QStringView N, QStringView T,
                                             QStringView D, QStringView V, bool &Q) {
            // The brackets make empty parts visible: a required attribute without a default value
            // ends in [#REQUIRED] []. Passing all the strings to one arg call also keeps a %1
            // inside a value from being filled by a later one.
            Add(QStringLiteral("attribute %1 %2 %3 [%4] [%5]").arg(s(E), s(N), s(T), s(D), s(V)), Q);
        });
        Reader->setOnInternalEntityDecl([=, this](const Ref<IxMSSAX> &, QStringView N, QStringView V, bool &Q) {
            Add(QStringLiteral("internal %1 %2").arg(s(N), s(V)), Q);
        });
        Reader->setOnExternalEntityDecl(
            [=, this](const Ref<IxMSSAX> &, QStringView N, QStringView P, QStringView S, bool &Q) {
                Add(QStringLiteral("external %1 [%2] %3").arg(s(N), s(P), s(S)), Q);
            });
        Reader->setOnNotationDecl(
            [=, this](const Ref<IxMSSAX> &, QStringView N, QStringView P, QStringView S, bool &Q) {
                Add(QStringLiteral("notation %1 [%2] %3").arg(s(N), s(P), s(S)), Q);
            });
        Reader->setOnUnparsedEntityDecl(
            [=, this](const Ref<IxMSSAX> &, QStringView N, QStringView, QStringView S, QStringView M, bool &Q) {
                Add(QStringLiteral("unparsed %1 %2 %3").arg(s(N), s(S), s(M)), Q);
            });
        Reader->setOnStartDTD([=, this](const Ref<IxMSSAX> &, QStringView N, QStringView, QStringView, bool &Q) {
            Add(QStringLiteral("startDTD ") + s(N), Q);
        });
        Reader->setOnEndDTD([=, this](const Ref<IxMSSAX> &, bool &Q) { Add(QStringLiteral("endDTD"), Q); });
        Reader->setOnComment(
            [=, this](const Ref<IxMSSAX> &, QStringView C, bool &Q) { Add(QStringLiteral("comment ") + s(C), Q); });
        Reader->setOnStartCDATA([=, this](const Ref<IxMSSAX> &, bool &Q) { Add(QStringLiteral("startCDATA"), Q); });
        // This event has no Quit parameter, so it is recorded without Add and QuitAt cannot match
        // it.
        Reader->setOnFatalError([=, this](const Ref<IxMSSAX> &, int32_t C, const QString &M) {
            // The cast to unsigned gives negative codes eight hex digits, so -1 shows as ffffffff.
            // The message is appended after arg, which leaves its percent signs alone.
            Events << QStringLiteral("fatal %1 ").arg(uint32_t(C), 8, 16, QLatin1Char('0')) + M;
        });
    }
    void Add(const QString &Event, bool &Quit) {
        // Recorded before the test for quitting, so the event that stops a parse is the last one
        // it adds here.
        Events << Event;
        // The check for an empty prefix is needed because startsWith accepts an empty string, and
        // without it every parse would stop at its first event.
        if (!QuitAt.isEmpty() && Event.startsWith(QuitAt))
            Quit = true;
    }
    // Returns the matching lines in the order they were raised; an empty result means that no such
    // event came.
    QStringList Starting(const QString &Prefix) const {
        QStringList r;
        for (const QString &e : Events)
            if (e.startsWith(Prefix))
                r << e;
        return r;
    }
};

const TxDeclarationHandlerOptions cBoth{TxDeclarationHandlerOption::AttributeDecl,
                                        TxDeclarationHandlerOption::ElementDecl};
const TxLexicalHandlerOptions cDTD{TxLexicalHandlerOption::DTD};

} // namespace

TEST_F(MSSAXTest, AnExternalDTDGivesEveryDeclarationAsWrittenAndSucceedsWhenEndDTDQuits) {
    TyRecorder r({cBoth, cDTD});
    r.QuitAt = QStringLiteral("endDTD");
    // In this mode, quitting at endDTD is the way to succeed: the call returns true although the
    // error code below is cE_ABORT. Callers must therefore go by the result, not by the code
    // alone.
    EXPECT_TRUE(r.Reader->ParseURL(SaxURL(QStringLiteral("every.dtd")), TxMSSAXDocType::dtExternalDTD))
        << r.Reader->getErrorMessage().toStdString();
    EXPECT_EQ(r.Reader->getErrorCode(), cE_ABORT);
    // The whole sequence is compared, so order counts as well as content. Content models keep
    // their written form, a parameter entity has a percent sign before its name, and an enumerated
    // attribute with a plain default has an empty mode: (a|b) [] [a].
    EXPECT_EQ(JoinedLines(r.Events), JoinedLines({
                                         QStringLiteral("startDocument 1.0  "),
                                         QStringLiteral("startDTD WHATEVER"),
                                         QStringLiteral("comment  every kind of declaration "),
                                         QStringLiteral("element doc (head?,(item|note)*,tail+)"),
                                         QStringLiteral("element head EMPTY"),
                                         QStringLiteral("element item (#PCDATA|b)*"),
                                         QStringLiteral("element note (#PCDATA)"),
                                         QStringLiteral("element b ANY"),
                                         QStringLiteral("element tail (b)"),
                                         QStringLiteral("attribute doc id ID [#REQUIRED] []"),
                                         QStringLiteral("attribute doc kind (a|b) [] [a]"),
                                         QStringLiteral("attribute doc ver CDATA [#FIXED] [1]"),
                                         QStringLiteral("attribute doc pic NOTATION (gif) [#IMPLIED] []"),
                                         QStringLiteral("internal company Tarnwick"),
                                         QStringLiteral("internal %local x"),
                                         QStringLiteral("external part [] part.ent"),
                                         QStringLiteral("notation gif [] image/gif"),
                                         QStringLiteral("unparsed logo logo.gif gif"),
                                         QStringLiteral("endDTD"),
                                     }));
    // Without the stop the parse runs past the DTD and fails.
    TyRecorder on({cBoth, cDTD});
    EXPECT_FALSE(on.Reader->ParseURL(SaxURL(QStringLiteral("every.dtd")), TxMSSAXDocType::dtExternalDTD));
    EXPECT_NE(on.Reader->getErrorCode(), cE_ABORT);
    // The failure is reported by exactly one fatal event.
    EXPECT_EQ(on.Starting(QStringLiteral("fatal")).size(), 1);
}

TEST_F(MSSAXTest, TheOptionsChooseWhichDeclarationsAndLexicalEventsAreRaised) {
    struct TyCase {
        TyOptions Options;
        QStringList Kinds; // the event kinds seen, each once
    };
    // Internal entities come with either declaration option, notations and unparsed entities
    // without any. No row expects an external entity, although the full option set in the test
    // above lists one.
    const TyCase cases[] = {
        {{{TxDeclarationHandlerOption::AttributeDecl}, {}}, {"attribute", "internal", "notation", "unparsed"}},
        {{{TxDeclarationHandlerOption::ElementDecl}, {}}, {"element", "internal", "notation", "unparsed"}},
        {{{}, {}}, {"notation", "unparsed"}},
        {{{}, cDTD}, {"startDTD", "comment", "notation", "unparsed", "endDTD"}},
    };
    for (const TyCase &c : cases) {
        TyRecorder r(c.Options);
        // The result is ignored: without a quit this mode fails after the DTD, and here just the
        // events raised before that matter.
        r.Reader->ParseURL(SaxURL(QStringLiteral("every.dtd")), TxMSSAXDocType::dtExternalDTD);
        QStringList kinds;
        for (const QString &e : r.Events) {
            // The first word of a line is its kind, so "attribute doc id ID" counts as attribute.
            const QString kind = e.section(u' ', 0, 0);
            // The two excluded kinds do not depend on the options. The others are kept in order of
            // first appearance, which is the order the table must use.
            if (kind != u"fatal" && kind != u"startDocument" && !kinds.contains(kind))
                kinds << kind;
        }
        EXPECT_EQ(JoinedLines(kinds), JoinedLines(c.Kinds)) << JoinedLines(r.Events);
    }
}

TEST_F(MSSAXTest, ADocumentSucceedsWithCodeZeroAndFailsWhenAnEventQuits) {
    TyRecorder r({cBoth, cDTD});
    EXPECT_TRUE(r.Reader->ParseURL(SaxURL(QStringLiteral("doc.xml")), TxMSSAXDocType::dtXML))
        << r.Reader->getErrorMessage().toStdString();
    // A document read to its end leaves code 0, unlike a DTD read, which succeeds with cE_ABORT.
    EXPECT_EQ(r.Reader->getErrorCode(), 0);
    EXPECT_EQ(r.Events.first(), u"startDocument 1.0 UTF-8 no");
    EXPECT_TRUE(r.Events.contains(QStringLiteral("internal inner in the document")));
    // contains compares whole lines, so Tarnwick must arrive as a text event of its own and not as
    // part of a longer run.
    EXPECT_TRUE(r.Events.contains(QStringLiteral("text Tarnwick"))) << r.Events.join(u'\n').toStdString();

    // Its DTD alone: read through the DTD, stopped at its end.
    TyRecorder dtd({cBoth, cDTD});
    // The same file is read again, but the stop at endDTD comes before the root element, so no
    // start tag may be recorded.
    dtd.QuitAt = QStringLiteral("endDTD");
    EXPECT_TRUE(dtd.Reader->ParseURL(SaxURL(QStringLiteral("doc.xml")), TxMSSAXDocType::dtInternalDTD));
    EXPECT_TRUE(dtd.Starting(QStringLiteral("<")).isEmpty());
    EXPECT_TRUE(dtd.Events.contains(QStringLiteral("element b ANY")));

    const QString text = QStringLiteral("<a><b/><c/></a>");
    // Mode 0 parses a string, mode 1 a stream of the same text as UTF-8, and mode 2 a file by its
    // URL.
    for (int mode = 0; mode < 3; ++mode) {
        TyRecorder q;
        q.QuitAt = QStringLiteral("<b");
        const bool ok =
            mode == 0 ? q.Reader->ParseXML(QString(), text)
            : mode == 1
                ? q.Reader->ParseInputStream(QString(), New<CyMemoryInputStream>(text.toUtf8()))
                : q.Reader->ParseURL(
                      SaxURL(QStringLiteral("doc.xml")).replace(QStringLiteral("doc.xml"), QStringLiteral("every.dtd")),
                      TxMSSAXDocType::dtXML);
        EXPECT_FALSE(ok) << mode;
        // Mode 2 reads a DTD as if it were a document, so it fails on the content and not through
        // the quit. For the other two, the stop at b must leave cE_ABORT, keep c from being
        // reported and raise no fatal event.
        if (mode < 2) {
            EXPECT_EQ(q.Reader->getErrorCode(), cE_ABORT) << mode;
            EXPECT_FALSE(q.Events.contains(QStringLiteral("<c")));
            EXPECT_TRUE(q.Starting(QStringLiteral("fatal")).isEmpty());
        }
    }
}

TEST_F(MSSAXTest, CharactersReachTheEventAssignedBeforeEachParse) {
    // A reader with no characters event skips the text; one assigned later,
    // or taken away, counts from the next parse on.
    const Ref<TxMSSAX> reader = New<TxMSSAX>(false, false, false, TxDeclarationHandlerOptions{},
                                             TxLexicalHandlerOptions{});
    QStringList events;
    reader->setOnStartElement([&](const Ref<IxMSSAX> &, QStringView, QStringView, QStringView N,
                                  const Ref<IxMSSAXAttributes> &, bool &) { events << N.toString(); });
    const auto text = [&](const Ref<IxMSSAX> &, QStringView C, bool &) {
        events << QStringLiteral("text ") + C.toString();
    };
    const QString xml = QStringLiteral("<a>x<b/><![CDATA[y]]></a>");
    const QStringList markup{QStringLiteral("a"), QStringLiteral("b")};
    const QStringList all{QStringLiteral("a"), QStringLiteral("text x"), QStringLiteral("b"), QStringLiteral("text y")};
    // The same reader goes through off, on and off again, so a setting left over from the previous
    // parse would show in the next round.
    const std::pair<bool, QStringList> rounds[] = {{false, markup}, {true, all}, {false, markup}};
    for (const auto &[withText, expected] : rounds) {
        events.clear();
        // An empty TxCharactersEvent takes the handler away. In the middle round the CDATA content
        // y arrives through the same event as the plain text x.
        reader->setOnCharacters(withText ? TxCharactersEvent(text) : TxCharactersEvent());
        EXPECT_TRUE(reader->ParseXML(QString(), xml));
        EXPECT_EQ(JoinedLines(events), JoinedLines(expected));
    }
}

TEST_F(MSSAXTest, AMissingFileIsNamedInTheMessage) {
    struct TyCase {
        // Missing is a local path, not a URL, because that is the form the message shows.
        QString URL, Missing;
        TxMSSAXDocType DocType;
    };
    // In the first two cases the document itself can be read and the DTD it refers to cannot, so
    // the message must name the DTD and not the URL passed in.
    const TyCase cases[] = {
        {SaxURL(QStringLiteral("missing-dtd.xml")), SaxData(QStringLiteral("no-such.dtd")),
         TxMSSAXDocType::dtInternalDTD},
        {SaxURL(QStringLiteral("missing-dtd.xml")), SaxData(QStringLiteral("no-such.dtd")), TxMSSAXDocType::dtXML},
        {SaxURL(QStringLiteral("no-such.dtd")), SaxData(QStringLiteral("no-such.dtd")), TxMSSAXDocType::dtExternalDTD},
        {SaxURL(QStringLiteral("no-such.xml")), SaxData(QStringLiteral("no-such.xml")), TxMSSAXDocType::dtXML},
    };
    for (const TyCase &c : cases) {
        TyRecorder r({cBoth, cDTD});
        // Set so that a DTD mode could succeed if it ever reached endDTD; a missing file must fail
        // before that.
        r.QuitAt = QStringLiteral("endDTD");
        EXPECT_FALSE(r.Reader->ParseURL(c.URL, c.DocType)) << c.URL.toStdString();
        EXPECT_EQ(r.Reader->getErrorCode(), cINET_E_OBJECT_NOT_FOUND);
        const QString message = r.Reader->getErrorMessage();
        // The message is a general text, a blank line and then the quoted path. The check below
        // makes sure that the general text is not empty.
        EXPECT_TRUE(message.endsWith(QStringLiteral("\r\n\r\nCannot open \"%1\".").arg(c.Missing)))
            << message.toStdString();
        EXPECT_FALSE(message.section(QStringLiteral("\r\n\r\n"), 0, 0).isEmpty()) << message.toStdString();
        EXPECT_FALSE(r.Events.contains(QStringLiteral("endDTD")));
        EXPECT_EQ(r.Starting(QStringLiteral("fatal")).size(), 1);
    }
}

TEST_F(MSSAXTest, AnEntityWhoseSystemIdentifierIsNoURLFailsWithInvalidURL) {
    TyRecorder r;
    // The identifier has a scheme but no host between its slashes. The reference &e; in the
    // content is what makes the reader load the entity.
    const QString text = QStringLiteral("<!DOCTYPE a [<!ENTITY e SYSTEM \"http:///e.ent\">]><a>&e;</a>");
    EXPECT_FALSE(r.Reader->ParseXML(SaxURL(QStringLiteral("inline.xml")), text));
    // A malformed address has its own code, distinct from the cINET_E_OBJECT_NOT_FOUND of a
    // missing file.
    EXPECT_EQ(r.Reader->getErrorCode(), cINET_E_INVALID_URL) << r.Reader->getErrorMessage().toStdString();
    EXPECT_FALSE(r.Reader->getErrorMessage().isEmpty());
}

TEST_F(MSSAXTest, TheResolverEventCanGiveAnEntitysContent) {
    TyRecorder r;
    QString asked;
    // asked is captured by reference and read after the parse, so it must live as long as the
    // handler may run.
    r.Reader->setOnResolveEntity(
        [&](const Ref<IxMSSAX> &M, QStringView, QStringView SystemID, Ref<IyInputStream> &Input, bool &) {
            asked = M->getErrorEntity() + u' ' + SystemID.toString();
            // Setting Input supplies the content in place of a fetch. It is parsed as markup, so
            // the text inside b comes out as an ordinary text event.
            Input = New<CyMemoryInputStream>(QByteArray("<b>given</b>"));
        });
    const QString text = QStringLiteral("<!DOCTYPE a [<!ENTITY e SYSTEM \"virtual.ent\">]><a>&e;</a>");
    EXPECT_TRUE(r.Reader->ParseXML(SaxURL(QStringLiteral("inline.xml")), text))
        << r.Reader->getErrorMessage().toStdString();
    EXPECT_TRUE(r.Events.contains(QStringLiteral("text given"))) << r.Events.join(u'\n').toStdString();
    // The relative virtual.ent is resolved against the URL given to ParseXML, so the entity
    // reported during the event is the full URL. The part after the space, the SystemID argument,
    // is not checked.
    EXPECT_TRUE(asked.startsWith(SaxURL(QStringLiteral("virtual.ent")) + u' ')) << asked.toStdString();
}

TEST_F(MSSAXTest, AnEventThatRaisesFailsTheParseWithoutReachingTheCaller) {
    TyRecorder r;
    r.Reader->setOnEndElement([](const Ref<IxMSSAX> &, QStringView, QStringView, QStringView, bool &) {
        throw std::runtime_error("event failed");
    });
    // Starts as true so that the false checked below can come from nothing but the parse call.
    bool ok = true;
    EXPECT_NO_THROW(ok = r.Reader->ParseXML(QString(), QStringLiteral("<a>\n<b/></a>")));
    EXPECT_FALSE(ok);
    // An exception in a handler gives cE_FAIL, which sets it apart from the cE_ABORT of a handler
    // that quits.
    EXPECT_EQ(r.Reader->getErrorCode(), cE_FAIL);
    // Where it stopped stays readable after the parse.
    EXPECT_EQ(r.Reader->getLine(), 2);
    EXPECT_GT(r.Reader->getChar(), 0);
}

TEST_F(MSSAXTest, AttributeTextsReadBackAsTheSameAttributes) {
    TyRecorder r;
    // Single quotes let the value of p:k hold plain double quotes. The text that comes back is
    // delimited by double quotes, so they must turn into &quot;.
    EXPECT_TRUE(r.Reader->ParseXML(
        QString(), QStringLiteral("<a xmlns:p=\"urn:p\" p:k='say \"hi\"' m=\"1&lt;2 &amp; 3&#9;x\"/>")));
    // The tab must stay &#9;, since XML turns a literal tab in an attribute into a space when it
    // is read. Each attribute, the last included, is followed by a space.
    EXPECT_EQ(r.AttributesXML, u"xmlns:p=\"urn:p\" p:k=\"say &quot;hi&quot;\" m=\"1&lt;2 &amp; 3&#9;x\" ");
    // Read back, the text gives the same values.
    const QString first = r.AttributesXML;
    EXPECT_TRUE(r.Reader->ParseXML(QString(), QStringLiteral("<a ") + first + QStringLiteral("/>")));
    EXPECT_EQ(r.AttributesXML, first);
    TyRecorder none;
    EXPECT_TRUE(none.Reader->ParseXML(QString(), QStringLiteral("<a/>")));
    EXPECT_EQ(none.AttributesXML, u"");
}

TEST_F(MSSAXTest, ADTDWhoseURLHoldsADoubleQuoteIsReadAsThatFile) {
    // The directory and the file in it are removed when dir goes out of scope, so it must outlive
    // the parse.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("q\"x.dtd"));
    {
        // The inner block closes the file, which writes out its buffered content before the reader
        // opens it.
        QFile f(path);
        // ASSERT ends the test here, as nothing below means anything without the file.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("<!ELEMENT quoted EMPTY>");
    }
    // The URL as a caller may hold it, with the quote unescaped.
    const QString url = QStringLiteral("file://") + path;
    TyRecorder r({cBoth, cDTD});
    r.QuitAt = QStringLiteral("endDTD");
    EXPECT_TRUE(r.Reader->ParseURL(url, TxMSSAXDocType::dtExternalDTD)) << r.Reader->getErrorMessage().toStdString();
    // The element name comes from the file just written, so finding it proves that this file was
    // read.
    EXPECT_TRUE(r.Events.contains(QStringLiteral("element quoted EMPTY"))) << r.Events.join(u'\n').toStdString();
}

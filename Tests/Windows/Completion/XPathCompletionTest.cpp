// XPath completion: the rows each provider adds for the parser's
// expectations, the completors' reasons, where a chosen item goes across
// lines, the field completion in an editor, and a focus that never fetches
// nor waits past its limit.
#include "Windows/Completion/XPathCodeCompletion_xT.h"
#include "Windows/Completion/XPathCodeCompletors_y.h"

#include "../Editor/EditorFixture.h"
#include "Support/FilesNil.h"
#include "Support/JavaStartup.h"
#include "Support/TestPaths.h"
#include "System/Command_xI.h"
#include "System/FileNil_xT.h"
#include "XML/XMLInputData_y.h"
#include "XMLProcessor/ProcessorOptions_y.h"

#include <QCoreApplication>
#include <QTcpServer>

#include <gtest/gtest.h>

#include <condition_variable>
#include <mutex>
#include <thread>

namespace {

using XO = TyXPathCodeCompletionOption;
using XR = TyXPath31ParserRule;

// A focus with fixed names that remembers the left texts it was asked for.
class CyFixedFocus : public CyXMLFocusNIL {
public:
    Ref<IyFastStringDictionary> CollectAttributeNames(const QString &Left) override {
        Asked << Left;
        return New<CyFastStringDictionary>(std::vector<QString>{u"@id"_qs, u"@lang"_qs});
    }
    Ref<IyFastStringDictionary> CollectElementNames(const QString &Left) override {
        Asked << Left;
        return New<CyFastStringDictionary>(std::vector<QString>{u"author"_qs, u"book"_qs, u"x:note"_qs});
    }
    Ref<IyFastStringDictionary> CollectFunctionNames(bool) override {
        return New<CyFastStringDictionary>(std::vector<QString>{u"my:current-total()"_qs});
    }
    Ref<IyFastStringDictionary> CollectVariableNames(bool) override {
        return New<CyFastStringDictionary>(std::vector<QString>{u"$X"_qs, u"$x1"_qs, u"$y"_qs});
    }
    QStringList Asked;
};

QStringList XPathRows() {
    QStringList rows;
    const Ref<IyPopupItems> items = GetPopup()->getPopupItems();
    for (int32_t i = 0; i < items->getCount(); ++i)
        rows << items->getItems(i)->getCaptionW(0);
    return rows;
}

QStringList Gather(const QString &Left, const QString &Right, XR Rule = XR::xprExpr,
                   TyXPathCodeCompletionOptions Options = {XO::xcAddPath},
                   const Ref<IyXMLFocus> &Focus = New<CyFixedFocus>()) {
    GetPopup()->getPopupItems()->Clear();
    GatherXPath31CompletionItems(Left, Right, Rule, false, Focus, Options);
    return XPathRows();
}

const QStringList AxisOrder = {u"ancestor::"_qs,  u"ancestor-or-self::"_qs,  u"attribute::"_qs,
                               u"child::"_qs,     u"descendant::"_qs,        u"descendant-or-self::"_qs,
                               u"following::"_qs, u"following-sibling::"_qs, u"namespace::"_qs,
                               u"parent::"_qs,    u"preceding::"_qs,         u"preceding-sibling::"_qs,
                               u"self::"_qs};

} // namespace

TEST(XPathCompletionItems, EmptyExpressionOffersNamesAxesFunctionsAndTemplatesInProviderOrder) {
    const QStringList rows = Gather(QString(), QString());
    // Names from the focus first, then the axes in the parser's order.
    ASSERT_GE(rows.size(), 16);
    EXPECT_EQ(rows.mid(0, 3), (QStringList{u"author"_qs, u"book"_qs, u"x:note"_qs}));
    EXPECT_EQ(rows.mid(3, 13), AxisOrder);
    EXPECT_TRUE(rows.contains(u"count(#)"_qs));
    EXPECT_TRUE(rows.contains(u"map{#:#}"_qs));
    EXPECT_TRUE(rows.contains(u"if (#) then # else #"_qs));
    EXPECT_LT(rows.indexOf(u"map{#:#}"_qs), rows.indexOf(u"map:merge(#)"_qs));
    // Operators follow an operand ended by white space only.
    EXPECT_FALSE(rows.contains(u"and"_qs));
    // Without the path option no names of the focus.
    EXPECT_FALSE(Gather(QString(), QString(), XR::xprExpr, {}).contains(u"book"_qs));
}

TEST(XPathCompletionItems, EachProviderFiltersByThePrefix) {
    const struct {
        const char16_t *Left, *Right;
        XR Rule;
        TyXPathCodeCompletionOptions Options;
        QStringList Offered, NotOffered;
    } cases[] = {
        {u"", u"DESC", XR::xprExpr, {}, {u"descendant::"_qs, u"descendant-or-self::"_qs}, {u"child::"_qs}},
        // A candidate equal to the prefix adds nothing.
        {u"", u"self::", XR::xprExpr, {}, {}, {u"self::"_qs}},
        {u"a ", u"", XR::xprExpr, {}, {u"and"_qs, u"div"_qs, u"cast as"_qs}, {u"||"_qs}},
        {u"x ", u"ca", XR::xprExpr, {}, {u"cast as"_qs, u"castable as"_qs}, {u"and"_qs}},
        {u"a", u"", XR::xprExpr, {}, {}, {u"and"_qs}},
        // current() is a stylesheet's function; the stylesheet's own follow.
        {u"", u"cur", XR::xprExpr, {}, {u"current-date()"_qs}, {u"current()"_qs, u"my:current-total()"_qs}},
        {u"", u"cur", XR::xprExpr, {XO::xcAddXSLTFunctions}, {u"current()"_qs}, {}},
        {u"", u"my:cur", XR::xprExpr, {XO::xcAddXSLTFunctions}, {u"my:current-total()"_qs}, {}},
        // After the arrow the first argument is the arrow's.
        {u"a => ", u"upper", XR::xprExpr, {}, {u"upper-case()"_qs}, {u"upper-case(#)"_qs}},
        {u"", u"upper", XR::xprExpr, {}, {u"upper-case(#)"_qs}, {u"upper-case()"_qs}},
        {u"", u"k", XR::xprPattern30, {XO::xcAddXSLTFunctions}, {u"key(#, #)"_qs, u"key(#, #, #)"_qs}, {}},
        {u"a/", u"@", XR::xprExpr, {XO::xcAddPath}, {u"@id"_qs, u"@lang"_qs}, {u"child::"_qs}},
        {u"a/", u"@", XR::xprExpr, {}, {}, {u"@id"_qs}},
        {u"", u"$x", XR::xprExpr, {}, {u"$x1"_qs}, {u"$X"_qs, u"$y"_qs}},
        {u"", u"$X", XR::xprExpr, {}, {u"$x1"_qs}, {u"$X"_qs}},
        {u"a instance of ", u"ele", XR::xprExpr, {}, {u"element(#)"_qs, u"element(*, #?)"_qs}, {}},
        // Literals under the caret and errors before it: nothing at all.
        {u"", u"'ab", XR::xprExpr, {XO::xcAddPath}, {}, {u"book"_qs, u"child::"_qs}},
        {u"", u"12", XR::xprExpr, {XO::xcAddPath}, {}, {u"book"_qs, u"child::"_qs}},
        {u"a ] ", u"", XR::xprExpr, {XO::xcAddPath}, {}, {u"book"_qs, u"child::"_qs, u"and"_qs}},
    };
    for (const auto &c : cases) {
        const QStringList rows = Gather(QString::fromUtf16(c.Left), QString::fromUtf16(c.Right), c.Rule, c.Options);
        SCOPED_TRACE(QString::fromUtf16(c.Left).toStdString() + "|" + QString::fromUtf16(c.Right).toStdString());
        for (const QString &o : c.Offered)
            EXPECT_TRUE(rows.contains(o)) << o.toStdString();
        for (const QString &n : c.NotOffered)
            EXPECT_FALSE(rows.contains(n)) << n.toStdString();
    }
    // A pattern offers only its head functions.
    EXPECT_EQ(Gather(QString(), u"k"_qs, XR::xprPattern30, {XO::xcAddXSLTFunctions}).filter(u"("_qs),
              (QStringList{u"key(#, #)"_qs, u"key(#, #, #)"_qs}));
}

// An XSLT 1.0 stylesheet writes XPath 1.0: its functions and XSLT 1.0's,
// its four word operators and its node tests, nothing of 2.0 and later.
TEST(XPathCompletionItems, XPath10OffersOnlyWhatXPath10AndXSLT10Have) {
    const TyXPathCodeCompletionOptions xslt10{XO::xcAddPath, XO::xcAddXSLTFunctions, XO::xcXPath10};
    const struct {
        const char16_t *Left, *Right;
        XR Rule;
        QStringList Offered, NotOffered;
    } cases[] = {
        {u"",
         u"",
         XR::xprExpr,
         {u"book"_qs, u"child::"_qs, u"count(#)"_qs, u"current()"_qs, u"key(#, #)"_qs, u"generate-id()"_qs,
          u"node()"_qs},
         {u"array{}"_qs, u"map{#:#}"_qs, u"function(){}"_qs, u"if (#) then # else #"_qs, u"upper-case(#)"_qs,
          u"accumulator-after(#)"_qs, u"my:current-total()"_qs, u"element()"_qs, u"map:merge(#)"_qs}},
        {u"", u"s", XR::xprExpr, {u"substring(#, #)"_qs, u"sum(#)"_qs}, {u"some $# in # satisfies #"_qs}},
        {u"a ", u"", XR::xprExpr, {u"and"_qs, u"div"_qs, u"mod"_qs, u"or"_qs}, {u"cast as"_qs, u"eq"_qs, u"to"_qs}},
        {u"a => ", u"", XR::xprExpr, {}, {u"upper-case()"_qs, u"count()"_qs}},
        {u"", u"k", XR::xprPattern30, {u"key(#, #)"_qs}, {u"key(#, #, #)"_qs}},
        {u"", u"$x", XR::xprExpr, {u"$x1"_qs}, {}},
    };
    for (const auto &c : cases) {
        const QStringList rows = Gather(QString::fromUtf16(c.Left), QString::fromUtf16(c.Right), c.Rule, xslt10);
        SCOPED_TRACE(QString::fromUtf16(c.Left).toStdString() + "|" + QString::fromUtf16(c.Right).toStdString());
        for (const QString &o : c.Offered)
            EXPECT_TRUE(rows.contains(o)) << o.toStdString();
        for (const QString &n : c.NotOffered)
            EXPECT_FALSE(rows.contains(n)) << n.toStdString();
    }
}

TEST(XPathCompletionItems, FunctionListsHoldTheCataloguesCounts) {
    const auto functions = [](TyXPathCodeCompletionOptions Options) {
        GetPopup()->getPopupItems()->Clear();
        TyXPath31CompletionContext c;
        const Ref<IyXPath31Parser> parser = New<CyXPath31Parser>(QString(), XR::xprExpr, nullptr);
        try {
            parser->Parse();
        } catch (const QuintleException &) {
            // The expectations at the empty text are what is wanted.
        }
        c.ExpectedTokens = parser->getXPath31ExpectedTokens();
        c.ExpectedTokenTypes = parser->getXPath31ExpectedTokenTypes();
        c.XMLFocus = New<CyXMLFocusNIL>();
        AddXPath31FunctionItems(XR::xprExpr, c, Options, false);
        return GetPopup()->getPopupItems()->getCount();
    };
    EXPECT_EQ(functions({}), 502);
    EXPECT_EQ(functions({XO::xcAddXSLTFunctions}), 560);
}

TEST(XPathCompletionEngine, DisabledLeavesTheTextsAndTheListAlone) {
    GetPopup()->getPopupItems()->Clear();
    QString left = u"L"_qs, right = u"R"_qs, group = u"G"_qs, nonGroup = u"N"_qs;
    CompleteXPath31(u"count(a)"_qs, 3, XR::xprExpr, false, false, New<CyFixedFocus>(), {XO::xcAddPath}, left, right,
                    group, nonGroup);
    EXPECT_EQ(QStringList({left, right, group, nonGroup}), (QStringList{u"L"_qs, u"R"_qs, u"G"_qs, u"N"_qs}));
    EXPECT_EQ(GetPopup()->getPopupItems()->getCount(), 0);
    // Enabled: the element names are asked for with the text left of the
    // token.
    const Ref<CyFixedFocus> focus = New<CyFixedFocus>();
    CompleteXPath31(u"a/bo"_qs, 4, XR::xprExpr, false, true, focus, {XO::xcAddPath}, left, right, group, nonGroup);
    EXPECT_EQ(left, u"a/"_qs);
    EXPECT_EQ(focus->Asked, QStringList{u"a/"_qs});
    EXPECT_EQ(XPathRows().front(), u"book"_qs);
}

TEST(XPathCompletors, ReasonsRulesAndOptionsPerKind) {
    const struct {
        Ref<IyXPathCodeCompletor> Completor;
        XR Rule;
        const char *ReasonID, *Fragment;
        TyXPathCodeCompletionOptions Options;
    } cases[] = {
        {New<CyXPathCodeCompletorXSLTExpr>(true),
         XR::xprExpr,
         "XPST0003",
         "#ERRXPST0003",
         {XO::xcAddPath, XO::xcAddXSLTFunctions}},
        // Value templates report XPath's error with its link too.
        {New<CyXPathCodeCompletorXSLTAVT>(false), XR::xprAVT, "XPST0003", "#ERRXPST0003", {XO::xcAddXSLTFunctions}},
        {New<CyXPathCodeCompletorXSLTPattern30>(true),
         XR::xprPattern30,
         "XTSE0340",
         "#err-XTSE0340",
         {XO::xcAddPath, XO::xcAddXSLTFunctions}},
        {New<CyXPathCodeCompletorSchematronPattern30>(true),
         XR::xprPattern30,
         "XPST0003",
         "#ERRXPST0003",
         {XO::xcAddPath, XO::xcAddXSLTFunctions}},
        {New<CyXPathCodeCompletorXProcUnionExprP>(false), XR::xprUnionExprP, "XPST0003", "#ERRXPST0003", {}},
        {New<CyXPathCodeCompletorXSLTItemType>(true),
         XR::xprItemType,
         "XPST0003",
         "#ERRXPST0003",
         {XO::xcAddPath, XO::xcAddXSLTFunctions}},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(c.Completor->getXPath31ParserRule(), c.Rule);
        EXPECT_EQ(c.Completor->getReasonID(), QString::fromLatin1(c.ReasonID));
        EXPECT_TRUE(c.Completor->getReasonDoc().startsWith(u"https://www.w3.org/TR/"_qs));
        EXPECT_TRUE(c.Completor->getReasonDoc().endsWith(QString::fromLatin1(c.Fragment)));
        EXPECT_FALSE(c.Completor->getReasonDoc().contains(u"???"_qs));
        EXPECT_EQ(c.Completor->getXPathCodeCompletionOptions(), c.Options);
    }
    // An XProc pipeline that is not 3.0 gets nothing and keeps the texts.
    GetPopup()->getPopupItems()->Clear();
    QString left = u"L"_qs, right, group, nonGroup;
    New<CyXPathCodeCompletorXProcExpr>(true)->Complete(nullptr, 1, 1, u"co"_qs, 2, false, left, right, group, nonGroup);
    EXPECT_EQ(left, u"L"_qs);
    EXPECT_EQ(GetPopup()->getPopupItems()->getCount(), 0);
}

TEST(XPathCompletors, ReplacedRangeCountsLinesAtCRLFLFAndCR) {
    const struct {
        const char16_t *FirstPart, *Left, *NonGroup;
        int Line, Linepos, Line2, Linepos2, LineOffset;
    } cases[] = {
        {u"  <xsl:if test=\"", u"a and ", u"bo", 5, 23, 5, 25, 0},
        {u"  <xsl:if test=\"", u"a and\r\n  ", u"bo", 5, 3, 5, 5, 1},
        {u"  <xsl:if test=\"", u"a and\n  ", u"bo", 5, 3, 5, 5, 1},
        {u"  <xsl:if test=\"", u"a and\r  ", u"bo", 5, 3, 5, 5, 1},
        {u"x=\"", u"", u"if (a)\r\nthen b\relse c", 5, 4, 7, 7, 0},
    };
    for (const auto &c : cases) {
        const TyXPathTokenRange r = XPathTokenRange(5, QString::fromUtf16(c.FirstPart), QString::fromUtf16(c.Left),
                                                    QString(), QString::fromUtf16(c.NonGroup));
        SCOPED_TRACE(QString::fromUtf16(c.Left).toStdString());
        EXPECT_EQ((std::array{r.TokenLine, r.TokenLinepos, r.TokenLine2, r.TokenLinepos2, r.LineOffset}),
                  (std::array{c.Line, c.Linepos, c.Line2, c.Linepos2, c.LineOffset}));
    }
}

namespace {

// Files whose active document is the null one (no editor) and whose options
// switch XPath completion on.
class TxXPathFiles : public TxTestFilesNil {
public:
    TyEditorOptions getEditorOptions() override {
        TyEditorOptions o;
        o.XMLCompletionOptions = {TxXMLCompletionOption::coXMLCompletionEnabled,
                                  TxXMLCompletionOption::coXPathCompletion};
        return o;
    }
    Ref<IxFile> getActive() override {
        ++ActiveAsked;
        return New<TxFileNil>();
    }
    int ActiveAsked = 0;
};

struct TyXPathField : TyEditorFixture {
    explicit TyXPathField(const QString &Text) : TyEditorFixture(Text, TyFiletypeID::idText) {
        Files = New<TxXPathFiles>();
        SetFiles(Files);
        Completion = New<TxXPathCodeCompletion>(Editor.get());
        Version = XPathEvaluationOptions()->getVersion();
        XPathEvaluationOptions()->setVersion(u"XPath 3.1"_qs);
    }
    ~TyXPathField() {
        GetPopup()->Hide();
        SetFiles(nullptr);
        XPathEvaluationOptions()->setVersion(Version);
    }
    QString Version;
    Ref<TxXPathFiles> Files;
    Ref<TxXPathCodeCompletion> Completion;
};

} // namespace

TEST(XPathFieldCompletion, SeveralLinesCompleteAtTheCaretsLineWithoutADocument) {
    TyXPathField f(u"count(a)\n  and bo"_qs);
    f.Select(9, 2, 9, 2);
    QString error;
    // Only while XPath 3.1 is the evaluation version.
    XPathEvaluationOptions()->setVersion(u"XPath 2.0"_qs);
    EXPECT_FALSE(f.Completion->Show(TxCC::ccAny, {}, false, error));
    XPathEvaluationOptions()->setVersion(u"XPath 3.1"_qs);
    ASSERT_TRUE(f.Completion->Show(TxCC::ccAny, {}, false, error)) << error.toStdString();
    EXPECT_GT(f.Files->ActiveAsked, 0);
    // The token "bo" on line 2; no document open, so no names, but the
    // grammar's words.
    EXPECT_EQ((std::array{f.Completion->getTokenLine(), f.Completion->getTokenLinepos(), f.Completion->getTokenLine2(),
                          f.Completion->getTokenLinepos2()}),
              (std::array{2, 7, 2, 9}));
    EXPECT_TRUE(XPathRows().contains(u"boolean(#)"_qs));
    // Choosing a row with a placeholder replaces the token and selects the
    // placeholder.
    GetPopup()->setItemIndex(int32_t(XPathRows().indexOf(u"boolean(#)"_qs)));
    f.Completion->Exec(QChar());
    EXPECT_EQ(f.Editor->getFullText(), u"count(a)\n  and boolean(#)"_qs);
    EXPECT_EQ(f.Selection(), (std::array{15, 2, 16, 2}));
}

TEST(XPathFieldCompletion, AColonLeavesOnlyThePrefixOfTheSelectedRow) {
    const struct {
        const char16_t *Text, *Row, *After;
    } cases[] = {
        // The token "ma" becomes the row's prefix; the typed colon follows.
        {u"1 + ma", u"math:pi()", u"1 + math"},
        // A row without a prefix leaves the text alone.
        {u"1 + co", u"count(#)", u"1 + co"},
    };
    for (const auto &c : cases) {
        const QString text = QString::fromUtf16(c.Text);
        SCOPED_TRACE(text.toStdString());
        TyXPathField f(text);
        f.Select(int32_t(text.size()) + 1, 1, int32_t(text.size()) + 1, 1);
        QString error;
        ASSERT_TRUE(f.Completion->Show(TxCC::ccAny, {}, false, error)) << error.toStdString();
        const qsizetype row = XPathRows().indexOf(QString::fromUtf16(c.Row));
        ASSERT_GE(row, 0) << XPathRows().join(u' ').toStdString();
        GetPopup()->setItemIndex(int32_t(row));
        f.Completion->SkipPrefix();
        EXPECT_EQ(f.Editor->getFullText(), QString::fromUtf16(c.After));
    }
}

namespace {

// A focus document read from the fixtures.
class CyFixtureFocus : public CyXMLFocusDocument {
public:
    CyFixtureFocus() : CyXMLFocusDocument(nullptr) {}

protected:
    Ref<IyURL> FocusURL() override {
        return New<CyURL>(u"file://"_qs + TestDataPath("/Windows/Completion/xpath/books.xml"));
    }
};

} // namespace

TEST(XMLFocusSafety, ALeftTextThatFetchesIsNeverEvaluated) {
    QTcpServer server;
    ASSERT_TRUE(server.listen(QHostAddress::LocalHost));
    const QString left = QStringLiteral("doc('http://127.0.0.1:%1/x.xml')/unparsed-text('http://127.0.0.1:%1/t')/")
                             .arg(server.serverPort());
    SetXMLFocusNameLister([](const Ref<IyXMLInputData> &, bool) { return QStringList{u"library"_qs}; });
    const QStringList rows = Gather(left, QString(), XR::xprExpr, {XO::xcAddPath}, New<CyFixtureFocus>());
    SetXMLFocusNameLister(nullptr);
    EXPECT_TRUE(rows.contains(u"library"_qs));
    QCoreApplication::processEvents();
    EXPECT_FALSE(server.waitForNewConnection(300));
}

TEST(XMLFocusSafety, AListerThatNeverEndsIsLeftBehindAtTheLimit) {
    // Stands for an evaluation that recurses without end: released only
    // after the request has answered.
    struct TyGate {
        std::mutex Lock;
        std::condition_variable Opened;
        bool Open = false;
    };
    const auto gate = std::make_shared<TyGate>();
    SetXMLFocusNameLister([gate](const Ref<IyXMLInputData> &, bool) {
        std::unique_lock<std::mutex> lock(gate->Lock);
        gate->Opened.wait(lock, [&] { return gate->Open; });
        return QStringList{u"late"_qs};
    });
    const QStringList rows = Gather(QString(), QString(), XR::xprExpr, {XO::xcAddPath}, New<CyFixtureFocus>());
    SetXMLFocusNameLister(nullptr);
    {
        std::lock_guard<std::mutex> lock(gate->Lock);
        gate->Open = true;
    }
    gate->Opened.notify_all();
    // The list shows without the focus's names.
    EXPECT_FALSE(rows.contains(u"late"_qs));
    EXPECT_TRUE(rows.contains(u"child::"_qs));
}

TEST(XMLFocusSafety, OnlyPathsAndCheapFunctionsAreEvaluated) {
    const struct {
        const char *Expression;
        bool Harmless;
    } cases[] = {
        {"distinct-values(library/book/*/name())", true},
        {"distinct-values(//(book)/(author)/@*)", true},
        {"distinct-values(book[@id = '1' and contains(title, 'x')]/*/name())", true},
        {"distinct-values(//book//author/*/name())", true},
        {"distinct-values(doc('http://example.org/x')/*/name())", false},
        {"distinct-values(unparsed-text('file:///etc/passwd'))", false},
        {"distinct-values(collection()/*/name())", false},
        {"distinct-values((1 to 100000000)!string())", false},
        {"distinct-values(book[.//author]/*/name())", false},
        {"distinct-values(//*/following::*/name())", false},
        {"distinct-values(for $b in book return $b/*/name())", false},
        {"distinct-values($x/*/name())", false},
        {"distinct-values(book[/*/*/name())", false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(IsXMLFocusExpressionHarmless(QString::fromUtf8(c.Expression)), c.Harmless) << c.Expression;
}

TEST(XMLFocusPathNames, NamesAreThoseAtTheCaretsStepAndAFetchingPathListsEveryName) {
    QStringList asked;
    SetXMLFocusEvaluator(
        [&asked](const Ref<IyXMLInputData> &, const QString &Expression, const Ref<IyXMLPrefixMappings> &) {
            asked << Expression;
            return QStringList{u"author"_qs};
        });
    SetXMLFocusNameLister([](const Ref<IyXMLInputData> &, bool) { return QStringList{u"library"_qs, u"book"_qs}; });
    const Ref<IyXMLFocus> focus = New<CyFixtureFocus>();
    Ref<IyFastStringDictionary> step = focus->CollectElementNames(u"library/book/"_qs);
    // An evaluation an earlier test left overrunning holds the one evaluating
    // worker, and requests go without values until it ends.
    for (int i = 0; i < 100 && asked.isEmpty(); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        step = focus->CollectElementNames(u"library/book/"_qs);
    }
    // "//" asks for the whole document: the name list, not an evaluation.
    const Ref<IyFastStringDictionary> all = focus->CollectElementNames(u"//"_qs);
    const Ref<IyFastStringDictionary> fetching = focus->CollectElementNames(u"doc('x.xml')/"_qs);
    SetXMLFocusEvaluator(nullptr);
    SetXMLFocusNameLister(nullptr);
    EXPECT_EQ(asked, QStringList{u"distinct-values(library/book/*/name())"_qs});
    ASSERT_EQ(step->getCount(), 1);
    EXPECT_EQ(step->getValues(0), u"author"_qs);
    EXPECT_EQ(all->getCount(), 2);
    EXPECT_EQ(fetching->getCount(), 2);
}

TEST(XMLFocusPathNames, SaxonListsTheChildrenAtThePathAndAttributeValues) {
    StartJavaForTests();
    const Ref<IyXMLFocus> focus = New<CyFixtureFocus>();
    // The first request may start the host past the limit; its answer then
    // serves the next.
    Ref<IyFastStringDictionary> children = focus->CollectElementNames(u"library/book["_qs);
    for (int i = 0; i < 20 && children->getCount() == 0; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        children = focus->CollectElementNames(u"library/book["_qs);
    }
    QStringList names;
    for (int32_t i = 0; i < children->getCount(); ++i)
        names << children->getValues(i);
    EXPECT_EQ(names, (QStringList{u"author"_qs, u"x:note"_qs}));
    const Ref<IyFastStringDictionary> values = focus->CollectAttributeValues(u"library/book/"_qs);
    ASSERT_EQ(values->getCount(), 1);
    EXPECT_EQ(values->getValues(0), u"1"_qs);
    // The root alone with nothing typed.
    const Ref<IyFastStringDictionary> root = focus->CollectElementNames(QString());
    ASSERT_EQ(root->getCount(), 1);
    EXPECT_EQ(root->getValues(0), u"library"_qs);
}

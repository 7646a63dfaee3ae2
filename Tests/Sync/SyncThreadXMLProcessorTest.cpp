// The data and the heavy work of a synchronisation pass: the outline's tree
// from Saxon, the XPath evaluated against a tree parsed once per text
// version, and the errors of the XPath and of the document.
#include "SyncThreadFakes.h"

#include "IO/BufferedStreams_y.h"
#include "Sync/SyncThreadXMLProcessor_y.h"
#include "SyncPage.h"
#include "XML/XMLDOM_y.h"
#include "XML/XMLErrs_y.h"
#include "XML/XMLInputData_y.h"
#include "XML/XMLLocation_y.h"
#include "XMLProcessor/JavaXMLProcessor_y.h"
#include "XMLProcessor/JavaXPathProcessor_y.h"
#include "XMLProcessor/Java_y.h"
#include "XMLProcessor/MS6XPathProcessor_y.h"
#include "XMLProcessor/XMLErr_y.h"
#include "XMLProcessor/XMLProcessor_y.h"
#include "XMLProcessor/XOMProcessor_y.h"

#include <cstdio>
#include <unistd.h>

namespace {

// The editor as the processor sees it: a text of a file type at a version,
// or a snapshot that fails.
class TyTextControl : public CySyncControlNIL {
public:
    Ref<IyFiletype> getFiletype() override { return FakeFiletype(ID); }
    Int64 getSyncID() override { return SyncID; }
    // A failure is handed over as a value, not thrown. Otherwise each call wraps the text in a new
    // stream, so every pass reads it from its beginning.
    Ref<IyXMLInputDataOrError> getXMLInputDataOrError() override {
        if (!Failure.isEmpty())
            return New<CyXMLInputDataOrError>(Failure);
        return New<CyXMLInputDataOrError>(Ref<IyXMLInputData>(
            New<CyXMLInputDataFromRewindableInputStream>(FakeFiletype(ID), New<CyRewindableInputStream>(Text))));
    }
    QString getXPath2() override { return XPath; }

    TyFiletypeID ID = TyFiletypeID::idXML;
    // The version the processor goes by. A test that changes Text and expects a new parse has to
    // raise it too.
    Int64 SyncID = 1;
    QByteArray Text = "<root><a/><a/></root>";
    QString Failure;
    QString XPath;
};

struct TyProcessorFixture {
    explicit TyProcessorFixture(const Ref<IyXPathProcessor> &XPathProcessor = nullptr) {
        // Java is started for the default Saxon processor alone; a test that brings its own
        // processor runs without it.
        if (!XPathProcessor)
            StartJavaForTests();
        Processor = New<CySyncThreadXMLProcessor>(XPathProcessor ? XPathProcessor
                                                                 : New<CySaxonHE12XPathProcessor>(u"3.1"_qs));
    }
    // One pass that prepares the outline and the XPath evaluator.
    void Pass(bool DOM = true, bool XPath = true) {
        // The one control stands in for both the editor and the XPath view, so it supplies the
        // text and the expression. Collect must come first, because processing works on what it
        // stored. Both run here on the test's own thread.
        Processor->CollectData_SYNCHRONIZED(Editor, Editor, DOM, false, XPath);
        Processor->ProcessData_IN_THREAD();
    }
    QString FirstDocumentError() {
        const Ref<IyXMLErrs> errs = Processor->getXPathXMLErrs();
        // A missing list and an empty one both give an empty string, so a test for "some error"
        // needs no null check.
        return errs && errs->getCount() > 0 ? errs->getXMLErr(0)->getReason() : QString();
    }
    Ref<TyTextControl> Editor = New<TyTextControl>();
    Ref<CySyncThreadXMLProcessor> Processor;
};

// An XPath processor that fails every XPath at a given column without an end
// column, over a tree that is no tree.
class TyFailingXPathProcessor : public CyObject, public virtual IyXPathProcessor {
public:
    class TyTree : public CyObject, public virtual IyXOMInputTree {
    public:
        Ref<IyFiletype> getFiletype() override { return nullptr; }
    };
    class TyXOM : public CyObject, public virtual IyXOMProcessor {
    public:
        Ref<IyDOMDocument> OpenXMLDOMDocument(const Ref<IyXMLInputData> &, Ref<IyXMLErrs> &) override {
            return nullptr;
        }
        Ref<IyXOMInputTree> OpenXOMInputTreeFromXMLInputData(const Ref<IyXMLInputData> &, Ref<IyXMLErrs> &) override {
            // Not null, so the caller takes the parse for a success and goes on to the evaluation,
            // which is the step meant to fail.
            return New<TyTree>();
        }
        Ref<IyXOMInputTree> Find(const Ref<IyXOMInputTree> &, int32_t, int32_t) override { return nullptr; }
        Ref<IXMLDOMXOMList> GetAllAttributeNames(const Ref<IyXOMInputTree> &) override { return nullptr; }
        Ref<IXMLDOMXOMList> GetAllElementNames(const Ref<IyXOMInputTree> &) override { return nullptr; }
        Ref<IyProcessorInfo> getProcessorInfo() override { return nullptr; }
    };
    Ref<IXMLDOMXPathList> EvaluateFromXMLInputData(const QString &, const Ref<IyXMLInputData> &, Ref<IyXMLErrs> &,
                                                   Ref<IyXMLErr> &) override {
        // The overloads that take input data or a plain tree give neither a result nor an error;
        // the failure under test comes from the XOM tree overloads below.
        return nullptr;
    }
    Ref<IXMLDOMXPathList> EvaluateFromXMLInputData(const QString &, const Ref<IyXMLInputData> &,
                                                   const Ref<IyXMLPrefixMappings> &, Ref<IyXMLErrs> &,
                                                   Ref<IyXMLErr> &) override {
        return nullptr;
    }
    Ref<IXMLDOMXPathList> EvaluateFromXMLInputTree(const QString &, const Ref<IyObject> &,
                                                   const Ref<IyXMLPrefixMappings> &, Ref<IyXMLErr> &) override {
        return nullptr;
    }
    Ref<IXMLDOMXPathList> EvaluateFromXMLInputTree(const QString &, const Ref<IyObject> &,
                                                   const Ref<IyXMLPrefixMappings> &, const Ref<IyXSLTParameters> &,
                                                   Ref<IyXMLErr> &) override {
        return nullptr;
    }
    Ref<IXMLDOMXPathList> EvaluateFromXOMInputTree(const QString &, const Ref<IyXOMInputTree> &,
                                                   const Ref<IyXMLPrefixMappings> &, Ref<IyXMLErr> &XPathErr) override {
        XPathErr = New<CyXMLErr>(Ref<IyXMLLocation>(New<CyXMLLocation>(QString(), 1, Column, 1, -1)), u"bad step"_qs);
        return nullptr;
    }
    Ref<IXMLDOMXPathList> EvaluateFromXOMInputTree(const QString &E, const Ref<IyXOMInputTree> &T,
                                                   const Ref<IyXMLPrefixMappings> &M, const Ref<IyXSLTParameters> &,
                                                   Ref<IyXMLErr> &XPathErr) override {
        // Fails in the same way with or without parameters, so the test does not depend on which
        // overload is called.
        return EvaluateFromXOMInputTree(E, T, M, XPathErr);
    }
    // The expression and its errors pass through unchanged, so a column set by the test reaches
    // the processor as it is.
    QString AdjustXPath(const QString &XPath, Ref<IyFastIntegerAssoc> &) override { return XPath; }
    Ref<IyXMLErr> AdjustXPathErr(const Ref<IyXMLErr> &XPathErr, const Ref<IyFastIntegerAssoc> &) override {
        return XPathErr;
    }
    Ref<IyXOMProcessor> OpenXOMProcessor() override { return New<TyXOM>(); }
    Ref<IyProcessorInfo> getProcessorInfo() override { return nullptr; }

    // Counted from 1, and read at each evaluation.
    int32_t Column = 1;
};

} // namespace

TEST(SyncThreadXMLProcessorTest, OutlineTreeComesFromSaxonOrNamesWhyNot) {
    TyProcessorFixture f;
    f.Pass(true, false);
    const Ref<IyDOMDocument> document = f.Processor->getXMLDOMDocument();
    ASSERT_TRUE(document);
    ASSERT_TRUE(document->getDocumentElement());
    EXPECT_EQ(document->getDocumentElement()->getNodeName(), u"root"_qs);
    EXPECT_EQ(f.Processor->getXMLDOMDocumentSyncID(), 1);

    f.Editor->Text = "<root><a></root>";
    f.Editor->SyncID = 2;
    f.Pass(true, false);
    // A malformed text still gives a document object; it has no root element and carries the
    // reason in its parse error.
    EXPECT_FALSE(f.Processor->getXMLDOMDocument()->getDocumentElement());
    EXPECT_FALSE(f.Processor->getXMLDOMDocument()->getParseError()->getReason().isEmpty());

    f.Editor->ID = TyFiletypeID::idText;
    f.Pass(true, false);
    // Plain text has no tree to show, and the outline is told so through the same parse error.
    EXPECT_EQ(f.Processor->getXMLDOMDocument()->getParseError()->getReason(), u"Invalid XOM."_qs);

    // A JSON document gets its XML view, a broken one its error.
    f.Editor->ID = TyFiletypeID::idJSON;
    f.Editor->Text = "{\"a\": 1}";
    f.Pass(true, false);
    const Ref<IyDOMDocument> json = f.Processor->getXMLDOMDocument();
    ASSERT_TRUE(json && json->getDocumentElement());
    // The object itself becomes the root element "{}", and its member "a" a child element of that
    // name.
    EXPECT_EQ(json->getDocumentElement()->getNodeName(), u"{}"_qs);
    EXPECT_EQ(json->getDocumentElement()->getFirstChild()->getNodeName(), u"a"_qs);
    EXPECT_EQ(json->getParseError()->getErrorCode(), 0);
    f.Editor->Text = "{\"a\" 1}";
    f.Editor->SyncID = 3;
    f.Pass(true, false);
    const Ref<IyDOMDocument> broken = f.Processor->getXMLDOMDocument();
    ASSERT_TRUE(broken);
    EXPECT_FALSE(broken->getDocumentElement());
    EXPECT_EQ(broken->getParseError()->getLine(), 1);
    // In {"a" 1} the brace is column 1, the quoted name takes 2 to 4 and the space 5, so the
    // number found in place of the colon is at 6.
    EXPECT_EQ(broken->getParseError()->getLinepos(), 6);
    EXPECT_EQ(broken->getParseError()->getReason(), u"Expected ':', found number."_qs);

    // A failed snapshot leaves the outline's tree as it was.
    f.Editor->ID = TyFiletypeID::idXML;
    f.Editor->Text = "<root/>";
    f.Pass(true, false);
    const Ref<IyDOMDocument> kept = f.Processor->getXMLDOMDocument();
    f.Editor->Failure = u"no text"_qs;
    f.Pass(true, false);
    // Compares pointers: the very same document has to remain, not an equal one built again.
    EXPECT_EQ(f.Processor->getXMLDOMDocument().get(), kept.get());
}

TEST(SyncThreadXMLProcessorTest, XPathIsEvaluatedAgainstATreeParsedOncePerTextVersion) {
    TyProcessorFixture f;
    f.Editor->XPath = u"//a"_qs;
    f.Pass(false, true);
    ASSERT_TRUE(f.Processor->getXPathXMLDOMXPathList());
    // The two "a" elements of the default text.
    EXPECT_EQ(f.Processor->getXPathXMLDOMXPathList()->getLength(), 2);
    EXPECT_FALSE(f.Processor->getXPathXPathErr());
    f.Editor->XPath = u"/root"_qs;
    f.Pass(false, true);
    EXPECT_EQ(f.Processor->getXPathXMLDOMXPathList()->getLength(), 1);
    // The sync ID is still 1, so the second expression is evaluated against the tree kept from the
    // first pass.
    EXPECT_EQ(f.Processor->getXOMInputTreeParseCount(), 1) << "only the XPath changed";
    f.Editor->Text = "<root><a/><a/><a/></root>";
    f.Editor->SyncID = 2;
    f.Editor->XPath = u"//a"_qs;
    f.Pass(false, true);
    EXPECT_EQ(f.Processor->getXPathXMLDOMXPathList()->getLength(), 3);
    EXPECT_EQ(f.Processor->getXOMInputTreeParseCount(), 2);
    // The result carries the ID of the text it was evaluated on.
    EXPECT_EQ(f.Processor->getXPathSyncID(), 2);
    // The outline and the XPath of one pass share one parse.
    f.Editor->SyncID = 3;
    f.Pass(true, true);
    // The text is the same as before, but its new ID alone calls for a parse. The count goes from
    // 2 to 3 and not to 4, because the outline and the XPath use the same tree.
    EXPECT_EQ(f.Processor->getXOMInputTreeParseCount(), 3);
    EXPECT_EQ(f.Processor->getXPathXMLDOMXPathList()->getLength(), 3);
    ASSERT_TRUE(f.Processor->getXMLDOMDocument()->getDocumentElement());
    EXPECT_EQ(f.Processor->getXMLDOMDocument()->getDocumentElement()->getNodeName(), u"root"_qs);
    f.Editor->Text = "<root><a></root>";
    f.Editor->SyncID = 4;
    f.Pass(true, true);
    // A failed parse counts as well and is shared in the same way: the outline and the XPath both
    // report the document's error from this one attempt.
    EXPECT_EQ(f.Processor->getXOMInputTreeParseCount(), 4);
    EXPECT_FALSE(f.Processor->getXMLDOMDocument()->getDocumentElement());
    EXPECT_FALSE(f.Processor->getXMLDOMDocument()->getParseError()->getReason().isEmpty());
    EXPECT_FALSE(f.FirstDocumentError().isEmpty());
}

TEST(SyncThreadXMLProcessorTest, XPathAndDocumentErrorsAreShownByTheirPriority) {
    TyProcessorFixture f;
    // A syntax error is found before any parse.
    f.Editor->Text = "<root><a></root>";
    // The predicate is never closed, so the expression is wrong whatever the document holds.
    f.Editor->XPath = u"//a["_qs;
    f.Pass(false, true);
    ASSERT_TRUE(f.Processor->getXPathXPathErr());
    EXPECT_EQ(f.Processor->getXPathXPathErr()->getReasonID(), u"XPST0003"_qs);
    // The document is malformed too, but the XPath's own error comes first and the document is not
    // even parsed, as the count of 0 shows.
    EXPECT_FALSE(f.Processor->getXPathXMLErrs());
    EXPECT_FALSE(f.Processor->getXPathXMLDOMXPathList());
    EXPECT_EQ(f.Processor->getXOMInputTreeParseCount(), 0);
    // A good XPath on a malformed document: the document's errors.
    f.Editor->XPath = u"//a"_qs;
    f.Pass(false, true);
    EXPECT_FALSE(f.Processor->getXPathXMLDOMXPathList());
    // The expression is fine, so the user is pointed to the document and not to the XPath.
    EXPECT_FALSE(f.Processor->getXPathXPathErr());
    EXPECT_FALSE(f.FirstDocumentError().isEmpty());
    // An empty XPath clears everything and parses nothing.
    f.Editor->XPath = QString();
    f.Editor->SyncID = 3;
    f.Pass(false, true);
    EXPECT_FALSE(f.Processor->getXPathXMLDOMXPathList());
    EXPECT_FALSE(f.Processor->getXPathXMLErrs());
    EXPECT_FALSE(f.Processor->getXPathXPathErr());
    // Still the one parse of the malformed document above: the new ID would call for another, but
    // without an expression nobody needs the tree.
    EXPECT_EQ(f.Processor->getXOMInputTreeParseCount(), 1);
    // A failed snapshot: its reason is the one error of the list.
    f.Editor->XPath = u"//a"_qs;
    f.Editor->Failure = u"The text cannot be read"_qs;
    f.Pass(false, true);
    // The reason was given without a full stop; the processor adds it.
    EXPECT_EQ(f.FirstDocumentError(), u"The text cannot be read."_qs);
    EXPECT_FALSE(f.Processor->getXPathXPathErr());
}

// XPath 1.0 (libxml2) evaluates XML only: over a JSON document it says so
// and names the version that reads JSON, not the XML parser's complaint.
TEST(SyncThreadXMLProcessorTest, XPath10OverJSONSaysItNeedsXML) {
    // Given its own processor, the fixture does not start Java.
    TyProcessorFixture f(New<CyMS6XPathProcessor>());
    f.Editor->ID = TyFiletypeID::idJSON;
    f.Editor->Text = "{\"a\": 1}";
    f.Editor->XPath = u"//a"_qs;
    f.Pass(false, true);
    EXPECT_FALSE(f.Processor->getXPathXMLDOMXPathList());
    // The expression itself is not at fault, so the message goes to the list of document errors.
    EXPECT_FALSE(f.Processor->getXPathXPathErr());
    EXPECT_EQ(f.FirstDocumentError(), u"XPath 1.0 evaluates XML documents only. Choose XPath 3.1 in the XPath "
                                      "preferences to evaluate a JSON document."_qs);
}

TEST(SyncThreadXMLProcessorTest, XPathErrorWithoutAnEndIsWidenedToItsToken) {
    const struct {
        // Columns count from 1 and Linepos2 is the column after the token. In "count(x)" the name
        // fills 1 to 5, so the end is 6; in "a + bcd" the token at 5 fills 5 to 7, so the end is
        // 8. In "a/@name" the error is at the "@" in column 3, the start moves on to 4, and the
        // name ends before 8.
        QString XPath;
        int32_t Column, Linepos, Linepos2;
    } cases[] = {
        {u"count(x)"_qs, 1, 1, 6}, {u"a + bcd"_qs, 5, 5, 8}, {u"a/@name"_qs, 3, 4, 8}, // the name after "@" only
    };
    for (const auto &c : cases) {
        const Ref<TyFailingXPathProcessor> xpath = New<TyFailingXPathProcessor>();
        // Set before the pass, since the fake puts it into the error when it evaluates.
        xpath->Column = c.Column;
        TyProcessorFixture f(xpath);
        f.Editor->XPath = c.XPath;
        f.Pass(false, true);
        const Ref<IyXMLErr> err = f.Processor->getXPathXPathErr();
        ASSERT_TRUE(err) << c.XPath.toStdString();
        EXPECT_EQ(err->getLocation()->getLinepos(), c.Linepos) << c.XPath.toStdString();
        EXPECT_EQ(err->getLocation()->getLinepos2(), c.Linepos2) << c.XPath.toStdString();
    }
}

// Ctrl-click links of the editor: URLs written out in a line, and by the kind
// of document names that lead to their declarations and texts that name files.
#include "../Editor/EditorFixture.h"
#include "Collections/Hooks_y.h"
#include "LinksFixture.h"
#include "Windows/EditorServices/EditorHyperlinkDetector_y.h"
#include "XML/ClarkName_y.h"
#include "XMLProcessor/XSLTExpert_y.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstring>

namespace {
struct TyInText {
    QString Line;
    int32_t Linepos;
    bool Found;
    int32_t Head, Tail;
};

QString Repeat(QChar Ch, int N) { return QString(N, Ch); }
} // namespace

TEST(EditorHyperlinkDetectorTest, URLsInTextRunFromTheirPrefixOverTheURLCharacters) {
    const TyInText rows[] = {
        // The full stop and the closing parenthesis are URL characters.
        {"see http://a.b/c. Next", 12, true, 5, 17},
        {"(http://x.org/p)", 5, true, 2, 16},
        // In quotation marks the apostrophe belongs to the URL, in
        // apostrophes it ends it.
        {"\"http://a/b'c\"", 5, true, 2, 13},
        {"'http://a/b'c'", 5, true, 2, 11},
        // Letters glued before the prefix are not part of the link.
        {"xyhttp://a", 6, true, 3, 10},
        {"https://h/p", 1, true, 1, 11},
        {"sftp://h/p and more", 9, true, 1, 10},
        {"file:///tmp/a.xml", 17, true, 1, 17},
        // An archive URL keeps its "zip:", also at the start of a line.
        {"zip:file:///a/b.zip!/c", 10, true, 1, 22},
        {" zip:https://a/b.zip", 15, true, 2, 20},
        // Non-ASCII letters of a path.
        {QString::fromUtf16(u"http://\u00e4/\u00fc"), 9, true, 1, 10},
        // No link: other protocols, capitals, a blank, no prefix.
        {"ftp://a.b", 3, false, 0, 0},
        {"shell://a/b", 3, false, 0, 0},
        {"HTTP://a.b", 3, false, 0, 0},
        {"a http://b", 2, false, 0, 0},
        {"just.some/words", 5, false, 0, 0},
        {"http://a", 9, false, 0, 0},
        // Within 256 columns of the prefix, and beyond.
        {"http://" + Repeat(u'a', 300), 250, true, 1, 307},
        {"http://" + Repeat(u'a', 300), 300, false, 0, 0},
        {"x http://" + Repeat(u'a', 300), 5, false, 0, 0},
        // Far into a long line, in its columns, whatever width it is held in.
        {Repeat(u' ', 2000) + "see http://x.org/p. Next", 2012, true, 2005, 2019},
        {Repeat(u' ', 2000) + QString::fromUtf16(u"\u0100 http://x.org/p"), 2010, true, 2003, 2016},
        {"http://" + Repeat(u'a', 2000), 1800, false, 0, 0},
    };
    const Ref<CyEditorHyperlinkDetectorInText> detector = New<CyEditorHyperlinkDetectorInText>();
    for (const TyInText &row : rows) {
        TyTextUTF16 text{};
        text.New(row.Line);
        int32_t head = 0, tail = 0;
        const bool found = detector->Detect(&text, row.Linepos, head, tail);
        EXPECT_EQ(found, row.Found) << row.Line.left(40).toStdString() << " @" << row.Linepos;
        if (found && row.Found) {
            EXPECT_EQ(head, row.Head) << row.Line.left(40).toStdString();
            EXPECT_EQ(tail, row.Tail) << row.Line.left(40).toStdString();
        }
        text.Free();
    }
}

TEST(EditorHyperlinkDetectorTest, EditorFollowsTheURLUnderTheCaret) {
    InstallEditorHyperlinkDetector();
    TyEditorFixture fixture(QStringLiteral("<a href=\"http://x.org/doc.xml\">\n  <b>zip:no</b>\n</a>"));
    TxEditor *e = fixture.Editor.get();

    const Ref<IyEditorHyperlinkDetector> detector = New<CyEditorHyperlinkDetector>();
    Ref<IyEditorHyperlinkLocation> source, target;
    ASSERT_TRUE(detector->Detect(e, 1, 15, source, target));
    EXPECT_EQ(source->getURL()->getToStr(), u"file:///tmp/doc.xml");
    EXPECT_EQ(
        (std::array<int32_t, 4>{source->getLine(), source->getLinepos(), source->getLine2(), source->getLinepos2()}),
        (std::array<int32_t, 4>{1, 10, 1, 30}));
    EXPECT_EQ(target->getURL()->getToStr(), u"http://x.org/doc.xml");
    EXPECT_EQ(
        (std::array<int32_t, 4>{target->getLine(), target->getLinepos(), target->getLine2(), target->getLinepos2()}),
        (std::array<int32_t, 4>{-1, -1, -1, -1}));
    // The check gives the source only.
    Ref<IyEditorHyperlinkLocation> checked;
    ASSERT_TRUE(detector->DetectCheckOnly(e, 1, 29, checked));
    EXPECT_EQ(checked->getLinepos(), 10);
    for (const auto &[line, linepos] : {std::pair{1, 3}, {2, 8}, {9, 1}})
        EXPECT_FALSE(detector->DetectCheckOnly(e, line, linepos, checked)) << line << ":" << linepos;

    // Through the editor, with the detector the module list installs.
    Ref<IyObject> opened;
    e->OnOpenHyperlink = [&](TxEditor *, const Ref<IyObject> &Target, bool) { opened = Target; };
    fixture.Select(20, 1, 20, 1);
    EXPECT_TRUE(e->getCanFollowHyperlink());
    EXPECT_TRUE(e->FollowHyperlink());
    ASSERT_TRUE(opened.as<IyEditorHyperlinkLocation>());
    EXPECT_EQ(opened.as<IyEditorHyperlinkLocation>()->getURL()->getToStr(), u"http://x.org/doc.xml");
    fixture.Select(4, 2, 4, 2);
    EXPECT_FALSE(e->getCanFollowHyperlink());
    UninstallEditorHyperlinkDetector();
    fixture.Select(20, 1, 20, 1);
    EXPECT_FALSE(e->getCanFollowHyperlink());
}

// ---------------------------------------------------------------------------
// Links by the kind of document

namespace {
// A stylesheet expert that knows one global variable "v" at line 4, column 18.
class CyFakeXSLTExpert : public CyXSLTExpert {
public:
    void CollectFunctionClarkNames(const Ref<IyURL> &, int32_t, int32_t, const Ref<IyXSLTElementDictionary> &,
                                   bool) override {}
    void CollectVariableClarkNames(const Ref<IyURL> &URL, int32_t, int32_t,
                                   const Ref<IyXSLTElementDictionary> &Declarations, bool) override {
        Declarations->Insert(New<CyXSLTElementFixed>(4, 18, URL, TyArrayOfString{QStringLiteral("name")},
                                                     TyArrayOfString{MakeClarkName(QString(), QStringLiteral("v"))},
                                                     QString()));
    }
};

struct TyLinkCase {
    const char *File;
    int32_t Line, Linepos;
    bool Checked;                  // DetectCheckOnly
    bool Found;                    // Detect
    std::array<int32_t, 4> Source; // of Detect, or of the check when Detect finds none
    const char *Target;            // file in the links folder
    int32_t TargetLine;            // -1: the whole document
    int32_t TargetLinepos = 0;     // 0: not looked at
};

// Every warning shown while it lives.
struct TyWarnings {
    TyWarnings() {
        SetMessageBoxHook([this](TyMessageKind, TyMessageButtons, const QString &, const QString &Text) {
            Texts << Text;
            return 1;
        });
    }
    ~TyWarnings() { SetMessageBoxHook(nullptr); }
    QStringList Texts;
};
} // namespace

TEST(EditorHyperlinkDetectorTest, LinksLeadToDeclarationsAndDocumentsByTheKindOfDocument) {
    const TyLinkCase cases[] = {
        // A document to its DTD: the element's declaration, in its module.
        {"dtd/doc.xml", 3, 5, true, true, {3, 4, 3, 8}, "dtd/module.ent", 2},
        // Declared nowhere: the check says link, the detection finds none.
        {"dtd/doc.xml", 4, 5, true, false, {4, 4, 4, 14}, nullptr, 0},
        // The system identifier leads to the DTD as a whole.
        {"dtd/doc.xml", 1, 25, true, true, {1, 23, 1, 30}, "dtd/doc.dtd", -1},
        // An end tag's name and a name with two colons are no links.
        {"dtd/doc.xml", 6, 3, false, false, {}, nullptr, 0},
        {"dtd/doc.xml", 5, 5, false, false, {}, nullptr, 0},
        // A document to its XML Schema: the first declaration of the
        // element's universal name, local ones included.
        {"xsd/instance.xml", 3, 6, true, true, {3, 4, 3, 10}, "xsd/main.xsd", 9},
        {"xsd/instance.xml", 2, 30, true, true, {2, 29, 2, 37}, "xsd/main.xsd", -1},
        // An XML Schema to itself: a type named only as a simple type, a
        // complex type of an included schema, an element of an imported one.
        {"xsd/main.xsd", 13, 32, true, true, {13, 32, 13, 35}, "xsd/main.xsd", 14},
        {"xsd/main.xsd", 11, 33, true, true, {11, 33, 11, 36}, "xsd/chameleon.xsd", 2},
        {"xsd/main.xsd", 15, 47, true, true, {15, 47, 15, 50}, "xsd/sub/other.xsd", 3},
        {"xsd/main.xsd", 2, 31, true, true, {2, 31, 2, 44}, "xsd/chameleon.xsd", -1},
        // A document to its RELAX NG schema, named by an xml-model
        // instruction: the element's first declaration in reading order.
        // Its column is where the reader stands, on the start tag's ">".
        {"rng/instance.xml", 3, 3, true, true, {3, 2, 3, 5}, "rng/main.rng", 3, 58},
        {"rng/instance.xml", 4, 4, true, true, {4, 4, 4, 5}, "rng/inc.rng", 2, 37},
        // An element the schema does not declare: the check cannot know.
        {"rng/instance.xml", 5, 6, true, false, {5, 4, 5, 14}, nullptr, 0},
        // The instructions and an XInclude lead to their documents.
        {"rng/instance.xml", 1, 20, true, true, {1, 19, 1, 27}, "rng/main.rng", -1},
        {"rng/instance.xml", 2, 45, true, true, {2, 40, 2, 56}, "xslt/main.xsl", -1},
        {"rng/instance.xml", 5, 21, true, true, {5, 21, 5, 28}, "rng/inc.rng", -1},
        // From the boundary after the opening quote to the one before the
        // closing quote, as in any attribute value.
        {"rng/instance.xml", 1, 18, false, false, {}, nullptr, 0},
        {"rng/instance.xml", 1, 19, true, true, {1, 19, 1, 27}, "rng/main.rng", -1},
        {"rng/instance.xml", 1, 27, true, true, {1, 19, 1, 27}, "rng/main.rng", -1},
        // Every association instruction's href, also one whose kind of
        // schema is unknown, a stylesheet beside the one the document uses,
        // and one after the root; other pseudo-attributes are no links.
        {"rng/models.xml", 1, 26, true, true, {1, 19, 1, 27}, "rng/main.rng", -1},
        {"rng/models.xml", 2, 19, true, true, {2, 19, 2, 28}, "rng/rules.sch", -1},
        {"rng/models.xml", 3, 48, true, true, {3, 40, 3, 49}, "rng/first.css", -1},
        {"rng/models.xml", 4, 40, true, true, {4, 40, 4, 47}, "rng/alt.css", -1},
        {"rng/models.xml", 8, 40, true, true, {8, 40, 8, 48}, "rng/late.xsl", -1},
        {"rng/models.xml", 3, 20, false, false, {}, nullptr, 0},
        {"rng/models.xml", 6, 4, true, true, {6, 4, 6, 5}, "rng/inc.rng", 2, 37},
        // A RELAX NG reference to its first define; an include to its file.
        {"rng/main.rng", 2, 21, true, true, {2, 21, 2, 24}, "rng/main.rng", 3},
        {"rng/main.rng", 5, 18, true, true, {5, 18, 5, 25}, "rng/inc.rng", -1},
        // XSLT: an import to its stylesheet, a variable to its declaration
        // (its column less one), a blank href and a value template to none.
        {"xslt/main.xsl", 2, 21, true, true, {2, 21, 2, 33}, "xslt/imported.xsl", -1},
        {"xslt/main.xsl", 6, 28, true, true, {6, 28, 6, 29}, "xslt/main.xsl", 4, 17},
        {"xslt/main.xsl", 3, 22, false, false, {}, nullptr, 0},
        {"xslt/main.xsl", 7, 37, false, false, {}, nullptr, 0},
    };
    TyWarnings warnings;
    for (const TyLinkCase &c : cases) {
        SCOPED_TRACE(std::string(c.File) + " " + std::to_string(c.Line) + ":" + std::to_string(c.Linepos));
        TyLinksEditor editor(QString::fromLatin1(c.File));
        TxEditor *e = editor.Editor.get();
        const Ref<IyEditorHyperlinkDetector> detector = New<CyEditorHyperlinkDetector>(
            [] { return Ref<IyXSLTExpert>(New<CyFakeXSLTExpert>()); });
        Ref<IyEditorHyperlinkLocation> checked, source, target;
        EXPECT_EQ(detector->DetectCheckOnly(e, c.Line, c.Linepos, checked), c.Checked);
        EXPECT_EQ(detector->Detect(e, c.Line, c.Linepos, source, target), c.Found);
        const Ref<IyEditorHyperlinkLocation> shown = c.Found ? source : checked;
        if (c.Checked && shown) {
            EXPECT_EQ((std::array<int32_t, 4>{shown->getLine(), shown->getLinepos(), shown->getLine2(),
                                              shown->getLinepos2()}),
                      c.Source);
        }
        if (!c.Found || !target)
            continue;
        EXPECT_EQ(source->getURL()->getToStr(), LinksURL(QString::fromLatin1(c.File)));
        EXPECT_EQ(target->getURL()->getToStr(), LinksURL(QString::fromLatin1(c.Target)));
        EXPECT_EQ(target->getLine(), c.TargetLine);
        if (c.TargetLine == -1) {
            EXPECT_EQ(target->getLinepos(), -1);
        }
        if (c.TargetLinepos != 0) {
            EXPECT_EQ(target->getLinepos(), c.TargetLinepos);
        }
    }
    EXPECT_TRUE(warnings.Texts.isEmpty()) << warnings.Texts.join(u'\n').toStdString();
}

TEST(EditorHyperlinkDetectorTest, ASchemaThatCannotBeReadWarnsOnTheClickOnly) {
    // A missing DTD, and one that only the network could give.
    for (const char *file : {"dtd/missing.xml", "dtd/remote.xml"}) {
        SCOPED_TRACE(file);
        TyWarnings warnings;
        TyLinksEditor editor(QString::fromLatin1(file));
        const Ref<IyEditorHyperlinkDetector> detector = New<CyEditorHyperlinkDetector>();
        Ref<IyEditorHyperlinkLocation> source, target;
        EXPECT_TRUE(detector->DetectCheckOnly(editor.Editor.get(), 2, 2, source));
        EXPECT_TRUE(warnings.Texts.isEmpty());
        EXPECT_FALSE(detector->Detect(editor.Editor.get(), 2, 2, source, target));
        EXPECT_EQ(warnings.Texts.size(), 1);
    }
}

TEST(EditorHyperlinkDetectorTest, DispatchByKindOfDocument) {
    // The kind the file type detector gives each fixture.
    const std::tuple<const char *, TyFiletypeIDNamespace, TyFiletypeIDSchema> kinds[] = {
        {"dtd/doc.xml", TyFiletypeIDNamespace::idnXMLFile, TyFiletypeIDSchema::idsXMLFileDefinedByExternalDTD},
        {"xsd/instance.xml", TyFiletypeIDNamespace::idnXMLFile, TyFiletypeIDSchema::idsXMLFileDefinedByXMLSchemas},
        {"xsd/main.xsd", TyFiletypeIDNamespace::idnXMLSchema, TyFiletypeIDSchema::idsXMLFileWithoutSchema},
        {"rng/main.rng", TyFiletypeIDNamespace::idnRelaxNGSchema, TyFiletypeIDSchema::idsXMLFileWithoutSchema},
        {"rng/instance.xml", TyFiletypeIDNamespace::idnXMLFile, TyFiletypeIDSchema::idsXMLFileDefinedByRelaxNGSchemas},
        {"xslt/main.xsl", TyFiletypeIDNamespace::idnXSLTStylesheet, TyFiletypeIDSchema::idsXMLFileWithoutSchema},
    };
    for (const auto &[file, ns, schema] : kinds) {
        TyLinksEditor editor(QString::fromLatin1(file));
        EXPECT_EQ(editor.Editor->getFiletypeRecord()->getIDNamespace(), ns) << file;
        if (ns == TyFiletypeIDNamespace::idnXMLFile) {
            EXPECT_EQ(editor.Editor->getFiletypeRecord()->getIDSchema(), schema) << file;
        }
    }
    // A DTD file itself links only URLs written out in it.
    TyLinksEditor dtd(QStringLiteral("dtd/doc.dtd"), TyFiletypeID::idDTD);
    Ref<IyEditorHyperlinkLocation> source;
    EXPECT_FALSE(New<CyEditorHyperlinkDetector>()->DetectCheckOnly(dtd.Editor.get(), 1, 12, source));
    EXPECT_TRUE(New<CyEditorHyperlinkDetector>()->DetectCheckOnly(dtd.Editor.get(), 4, 30, source));
}

// On a long line the tag of a name or value is looked for only near it; the
// answers are those of the parse from the line's head, unless the tag starts
// farther away than the detector looks.
TEST(EditorHyperlinkDetectorTest, OnALongLineTheAnswersNearTheTagAreThoseOfTheWholeLine) {
    QString line = QStringLiteral("<doc xmlns:xi=\"http://www.w3.org/2001/XInclude\">");
    for (int i = 0; i < 5000; ++i)
        line += QStringLiteral("<p a=\"1\">text</p>");
    line += QStringLiteral("<xi:include title='a>b' href=\"inc.rng\"/> <x/> see http://x.org/p "
                           "<!-- <xi:include href=\"c.rng\"/> --> <xi:include ") +
            Repeat(u' ', 5000) + QStringLiteral("href=\"far.rng\"/></doc>");
    const QString text = QStringLiteral("<?xml-model href=\"main.rng\"?>\n") + line + u'\n';
    struct TyRow {
        const char *Before; // the position is just after its first occurrence
        bool Same;          // the answers equal the whole line's
        bool Checked;
    };
    const TyRow rows[] = {
        // A file-valued attribute after a quoted '>', its boundaries and
        // just outside them; an element name (no schema: no link); a URL in
        // the text.
        {"href=\"i", true, true},
        {"href=\"", true, true},
        {"inc.rng", true, true},
        {"inc.rng\"", true, false},
        {"<x", true, false},
        {"http://x", true, true},
        {"text</p>", true, false},
        // In an end tag, no link.
        {"text</", true, false},
        {"<xi:include title='a>", true, false},
        // In a comment, no link.
        {"<!-- <xi:include href=\"c", true, false},
        // A value whose tag starts thousands of units before it.
        {"href=\"far", false, false},
    };
    TyLinksEditor editor(QStringLiteral("rng/instance.xml"), TyFiletypeID::idXML, text);
    TxEditor *e = editor.Editor.get();
    const Ref<IyEditorHyperlinkDetector> bounded = New<CyEditorHyperlinkDetector>();
    const Ref<IyEditorHyperlinkDetector> whole = New<CyEditorHyperlinkDetector>(nullptr, INT32_MAX);
    const auto range = [](const Ref<IyEditorHyperlinkLocation> &L) {
        return L ? std::array<int32_t, 4>{L->getLine(), L->getLinepos(), L->getLine2(), L->getLinepos2()}
                 : std::array<int32_t, 4>{};
    };
    for (const TyRow &row : rows) {
        SCOPED_TRACE(row.Before);
        const int32_t linepos = int32_t(line.indexOf(QString::fromUtf8(row.Before)) + strlen(row.Before)) + 1;
        Ref<IyEditorHyperlinkLocation> checked, source, target, wholeChecked, wholeSource, wholeTarget;
        EXPECT_EQ(bounded->DetectCheckOnly(e, 2, linepos, checked), row.Checked);
        const bool found = bounded->Detect(e, 2, linepos, source, target);
        const bool wholeCheck = whole->DetectCheckOnly(e, 2, linepos, wholeChecked);
        const bool wholeFound = whole->Detect(e, 2, linepos, wholeSource, wholeTarget);
        if (!row.Same) {
            EXPECT_TRUE(wholeCheck && wholeFound);
            continue;
        }
        EXPECT_EQ(wholeCheck, row.Checked);
        EXPECT_EQ(found, wholeFound);
        EXPECT_EQ(range(checked), range(wholeChecked));
        EXPECT_EQ(range(source), range(wholeSource));
        if (target && wholeTarget) {
            EXPECT_EQ(target->getURL()->getToStr(), wholeTarget->getURL()->getToStr());
        }
    }
}

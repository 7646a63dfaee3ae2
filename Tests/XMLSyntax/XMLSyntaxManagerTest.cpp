// The grammar manager: grammar file names, which grammar each kind of
// document gets, cache and grammar file, builds and their messages and
// progress texts, failure files, dropping the grammars of a saved file, and
// opening a schema file of any kind.
#include "ManagerFixture.h"

#include "IO/RFC2396_y.h"
#include "Support/TestPaths.h"
#include "XML/Redirector_y.h"
#include "XMLSyntax/XMLSyntaxFormat_y.h"

#include <fcntl.h>
#include <sys/stat.h>

using namespace ManagerFixture;
using namespace Qt::StringLiterals;

namespace {

// Drives the grammar manager along its whole path: a source URL gives a grammar file name, the
// cache and then that file are tried, and a builder runs only where the build mode allows it. Most
// tests take a manager from NewManager, whose recording builders can be told to fail or to report
// further sources. TakeCalls and Texts return what was recorded since they were last called, so
// the order of the checks matters. Another NewManager over the same folder acts as a new run of
// the program, with an empty cache but with the grammar files still there.
QString NameOf(const char *URL) {
    const QString folder = QStringLiteral("file:///var/s/");
    return New<CyXMLSyntaxManagerSynFileLocalURLCreator>()
        ->GetSynFileLocalURL(New<CyLocalURL>(folder), New<CyURL>(QString::fromUtf8(URL)))
        ->getToStr()
        .mid(folder.size());
}

// The folder of the built-in schemas, put in for %1 in the expected calls below.
const char cXSLT[] = "https://tarnwick.example/documents/";

} // namespace

TEST(XMLSyntaxManagerSynFileTest, NamesOfWorkedExamples) {
    // Characters that cannot stand in a file name become hexadecimal codes between underscores:
    // the query mark gives _3F_ and the run after the scheme _3A2F2F_. An underscore in the source
    // becomes _5F_ itself, so it is not mistaken for such a mark. The expected names are in URL
    // form, where = reads %3D and the %20 of a source reads %2520.
    const struct {
        const char *URL;
        const char *Name;
    } cases[] = {
        {"http://www.w3.org/2001/XMLSchema.xsd", "http_3A2F2F_www.w3.org_2F_2001_2F_XMLSchema.xsd.syn"},
        {"http://relaxng.org/relaxng.rng", "http_3A2F2F_relaxng.org_2F_relaxng.rng.syn"},
        {"file:///Schemas/my_schema.dtd", "file_3A2F2F2F_Schemas_2F_my_5F_schema.dtd.syn"},
        {"file:///My%20Schemas/a.xsd", "file_3A2F2F2F_My%2520Schemas_2F_a.xsd.syn"},
        {"file:///a__b/c.dtd", "file_3A2F2F2F_a_5F5F_b_2F_c.dtd.syn"},
        {"http://h/s.xsd?v=1", "http_3A2F2F_h_2F_s.xsd_3F_v%3D1.syn"},
        {"http://h/s.xsd#top", "http_3A2F2F_h_2F_s.xsd%23top.syn"},
        {"file:///d/Sch%C3%A9mas/a.xsd", "file_3A2F2F2F_d_2F_Sch%25C3%25A9mas_2F_a.xsd.syn"},
        // User name and password never take part.
        {"ftp://anna:secret@h/s.xsd", "ftp_3A2F2F_h_2F_s.xsd.syn"},
        {"ftp://h/s.xsd", "ftp_3A2F2F_h_2F_s.xsd.syn"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(NameOf(c.URL), QString::fromUtf8(c.Name)) << c.URL;
    // Letter case is kept: two grammars.
    EXPECT_NE(NameOf("http://h/Doc.xsd"), NameOf("http://h/doc.xsd"));
}

TEST(XMLSyntaxManagerSynFileTest, OverlongNameKeepsHeadEndsWithStableHash) {
    // That is 9 + 380 = 389 bytes, and 397 with a file name. The two URLs differ only in their
    // last part, which a name cut to the permitted length cannot hold, so only the hash can keep
    // them apart.
    const QByteArray folders = QByteArray("http://h/") + QByteArray(380, 'a');
    const QByteArray first = folders + "/one.xsd";
    const QByteArray second = folders + "/two.xsd";
    ASSERT_GE(first.size(), 390);
    const QString name = NameOf(first.constData());
    // The length limit applies to the name on disk, not to its longer URL form, so the escapes are
    // undone before the bytes are counted.
    const QString onDisk = CyRFC2396::Unescape(name);
    EXPECT_LE(onDisk.toUtf8().size(), 255);
    EXPECT_TRUE(name.startsWith(u"http_3A2F2F_h_2F_aaaa")) << name.toStdString();
    EXPECT_TRUE(name.endsWith(u".syn"));
    EXPECT_TRUE(name.contains(u"__")); // never in a name that fits
    // The name must come out the same each time, or a later run would not find its grammar file.
    EXPECT_EQ(NameOf(first.constData()), name);
    EXPECT_NE(NameOf(second.constData()), name);
}

using XMLSyntaxManagerTest = ManagerTest;

TEST_F(XMLSyntaxManagerTest, OverlongSourceURLIsBuiltAndReadBack) {
    // 413 characters, enough for the shortened form of the file name.
    const QString url = QStringLiteral("http://h/") + QString(400, u'x') + QStringLiteral(".xsd");
    const Ref<IxXMLSyntax> built = NewManager()->OpenXMLSchema(url, TyXMLSyntaxManagerBuild::smBuildIfNeeded, false);
    EXPECT_TRUE(built->getIsValid());
    // The builder is still given the full URL; only the file name is shortened.
    EXPECT_EQ(TakeCalls(), u"xsd "_s + url);
    // A new run reads the grammar file without building.
    EXPECT_TRUE(NewManager()->OpenXMLSchema(url, TyXMLSyntaxManagerBuild::smBuildIfNeeded, false)->getIsValid());
    // The second manager finds the file through the same shortened name, which is what makes the
    // hash usable between runs.
    EXPECT_EQ(TakeCalls(), u"");
}

TEST_F(XMLSyntaxManagerTest, WhichGrammarEachDocumentGets) {
    using B = TyXMLSyntaxManagerBuild;
    const QString docs = QString::fromLatin1(cXSLT);
    // One row for each kind of document: its text and URL, the mode, the builder calls expected in
    // order and joined by a bar, and whether the returned grammar is valid.
    const struct {
        const char *Text;
        const char *URL;
        // The mode changes the result as well as the work. A DTD opened with smBuildIfNeeded has
        // its grammar built for others but returns none for editing itself, while smBuildLearn
        // returns the grammar just built.
        B Build;
        // An empty string means that no builder may run, as for the XProc 1.0 pipeline, which has
        // no grammar. A stylesheet of the unlisted version 4.0 gets the same schema as version
        // 1.0.
        const char *Calls;
        bool Valid;
    } cases[] = {
        {"<!ELEMENT a EMPTY>", "file:///d/a.dtd", B::smBuildIfNeeded, "dtd file:///d/a.dtd", false},
        {"<!ELEMENT a EMPTY>", "file:///d/a.dtd", B::smBuildLearn, "dtd file:///d/a.dtd", true},
        {"<r xmlns='urn:r'/>", "file:///d/doc.xml", B::smBuildIfNeeded, "document file:///d/doc.xml {urn:r}", true},
        {"<!DOCTYPE r SYSTEM 'r.dtd'><r/>", "file:///d/doc.xml", B::smBuildIfNeeded, "dtd file:///d/r.dtd", true},
        // The document's own declarations first; a grammar of them without
        // elements (the recording builder's) leaves the learned one.
        {"<!DOCTYPE r [<!ELEMENT r EMPTY>]><r/>", "file:///d/doc.xml", B::smBuildIfNeeded,
         "dtd file:///d/doc.xml internal|document file:///d/doc.xml {}", true},
        {"<r xmlns:xsi='http://www.w3.org/2001/XMLSchema-instance' xsi:noNamespaceSchemaLocation='r.xsd'/>",
         "file:///d/doc.xml", B::smBuildIfNeeded, "xsd file:///d/r.xsd", true},
        {"<?xml-model href='r.rng' schematypens='http://relaxng.org/ns/structure/1.0'?><r xmlns='urn:r'/>",
         "file:///d/doc.xml", B::smBuildIfNeeded, "relaxng {urn:r} file:///d/r.rng", true},
        // A schema opens its own grammar with the caller's mode, then the
        // grammar of its language, which may always be built.
        {"<grammar xmlns='http://relaxng.org/ns/structure/1.0' ns='urn:g'><start><empty/></start></grammar>",
         "file:///d/g.rng", B::smBuildIfNeeded,
         "relaxng {urn:g} file:///d/g.rng|relaxng {http://relaxng.org/ns/structure/1.0} "
         "http://relaxng.org/relaxng.rng",
         true},
        {"<grammar xmlns='http://relaxng.org/ns/structure/1.0' ns='urn:g'><start><empty/></start></grammar>",
         "file:///d/g.rng", B::smBuildNever,
         "relaxng {http://relaxng.org/ns/structure/1.0} http://relaxng.org/relaxng.rng", true},
        {"<grammar xmlns='http://relaxng.org/ns/structure/1.0' ns='urn:g'><start><empty/></start></grammar>",
         "file:///d/g.rng", B::smBuildLearn, "relaxng {urn:g} file:///d/g.rng", true},
        {"<xs:schema xmlns:xs='http://www.w3.org/2001/XMLSchema'/>", "file:///d/s.xsd", B::smBuildIfNeeded,
         "xsd file:///d/s.xsd|dtd http://www.w3.org/2001/XMLSchema.dtd", true},
        {"<xs:schema xmlns:xs='http://www.w3.org/2001/XMLSchema'/>", "file:///d/s.xsd", B::smBuildLearn,
         "xsd file:///d/s.xsd", true},
        {"<schema xmlns='http://purl.oclc.org/dsdl/schematron'/>", "file:///d/s.sch", B::smBuildIfNeeded,
         "xsd %1schematron.xsd", true},
        {"<schema xmlns='http://purl.oclc.org/dsdl/schematron' schematronEdition='2025'/>", "file:///d/s.sch",
         B::smBuildIfNeeded, "xsd %1schematron2025.xsd", true},
        {"<pattern xmlns='http://purl.oclc.org/dsdl/schematron'/>", "file:///d/s.sch", B::smBuildIfNeeded,
         "xsd %1schematron2025.xsd", true},
        {"<p:declare-step xmlns:p='http://www.w3.org/ns/xproc' version='3.0'/>", "file:///d/p.xpl", B::smBuildIfNeeded,
         "xsd %1xproc30.xsd", true},
        {"<p:declare-step xmlns:p='http://www.w3.org/ns/xproc' version='1.0'/>", "file:///d/p.xpl", B::smBuildIfNeeded,
         "", false},
        {"<xsl:stylesheet xmlns:xsl='http://www.w3.org/1999/XSL/Transform' version='1.0'/>", "file:///d/t.xsl",
         B::smBuildIfNeeded, "xsd %1xslt.xsd", true},
        {"<xsl:stylesheet xmlns:xsl='http://www.w3.org/1999/XSL/Transform' version='2.0'/>", "file:///d/t.xsl",
         B::smBuildIfNeeded, "xsd %1xslt20.xsd", true},
        {"<xsl:stylesheet xmlns:xsl='http://www.w3.org/1999/XSL/Transform' version='3.0'/>", "file:///d/t.xsl",
         B::smBuildIfNeeded, "xsd %1xslt30.xsd", true},
        {"<xsl:stylesheet xmlns:xsl='http://www.w3.org/1999/XSL/Transform' version='4.0'/>", "file:///d/t.xsl",
         B::smBuildIfNeeded, "xsd %1xslt.xsd", true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Text);
        const Ref<IyFiletype> filetype = Detect(QByteArray(c.Text), QString::fromUtf8(c.URL));
        // Grammar files of earlier rows would be current and would be read without a build, so
        // both the folder and the cache have to be empty for the call list to be complete.
        ClearSyntaxFolder();
        const Ref<IxXMLSyntax> syntax = NewManager()->OpenXMLSyntax(filetype, c.Build, false);
        EXPECT_EQ(TakeCalls(), QString::fromUtf8(c.Calls).replace(QStringLiteral("%1"), docs));
        EXPECT_EQ(syntax->getIsValid(), c.Valid);
        // The last argument of OpenXMLSyntax was false, so even the rows without a valid grammar
        // must stay silent.
        EXPECT_EQ(Texts(), u"");
    }
}

TEST_F(XMLSyntaxManagerTest, DocumentsWithoutGrammarWarnWhenAsked) {
    // Four reasons for having no grammar: a document not saved yet, one tied only to a schema in
    // the compact RELAX NG syntax, and two files that are not XML.
    const struct {
        const char *Text;
        const char *URL;
        bool URLIsReal;
        const char *Warning;
    } cases[] = {
        {"<r/>", "file:///d/new.xml", false,
         "Tarnwick cannot update XML Completion for this XML File.\r\nPlease save this XML File first and then try "
         "again."},
        {"<?xml-model href='r.rnc' type='application/relax-ng-compact-syntax'?><r/>", "file:///d/doc.xml", true,
         "Tarnwick cannot support XML Completion for this XML File.\r\nThe XML Document does not have a DTD or "
         "Schema.\r\nSee Online Help for more information."},
        {"{\"a\": 1}", "file:///d/a.json", true, "Tarnwick does not support XML Completion for this file."},
        {"plain", "file:///d/a.txt", true, "Tarnwick does not support XML Completion for this file."},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.URL);
        const Ref<IyFiletype> filetype = Detect(QByteArray(c.Text), QString::fromUtf8(c.URL), c.URLIsReal);
        Ref<CyXMLSyntaxManager> manager = NewManager();
        // The same open is made twice and differs only in the last argument, which asks for
        // messages. The result is invalid both times.
        EXPECT_FALSE(manager->OpenXMLSyntax(filetype, TyXMLSyntaxManagerBuild::smBuildIfNeeded, false)->getIsValid());
        EXPECT_EQ(Texts(), u"");
        EXPECT_FALSE(manager->OpenXMLSyntax(filetype, TyXMLSyntaxManagerBuild::smBuildIfNeeded, true)->getIsValid());
        // The digit before the colon is the kind of message: 3 here, and 1 for the reports of
        // success in the next test.
        EXPECT_EQ(Texts(), u"3:"_s + QString::fromUtf8(c.Warning));
        // The refusal comes before any builder is tried, in both opens.
        EXPECT_EQ(TakeCalls(), u"");
    }
}

TEST_F(XMLSyntaxManagerTest, MessagesOfBuildsAndFailures) {
    using B = TyXMLSyntaxManagerBuild;
    // Local files, because the messages show a path for these and not the URL.
    const QString a = FileURL(QStringLiteral("a.xml")), d = FileURL(QStringLiteral("d.dtd")),
                  r = FileURL(QStringLiteral("r.rng")), x = FileURL(QStringLiteral("x.xsd"));
    const QString pa = PathOf(a), pd = PathOf(d), pr = PathOf(r), px = PathOf(x);
    Ref<CyXMLSyntaxManager> manager = NewManager();
    manager->OpenDocument(a, QString(), B::smBuildIfNeeded, true);
    // The flag tells whether the DTD is opened for documents that refer to it or for the file
    // being edited. It changes the wording of the message: "XML documents with a reference to this
    // DTD" or "this XML File".
    manager->OpenDTD(d, true, B::smBuildIfNeeded, true);
    // The grammar of d has just been built, so smBuildAlways is used to be sure of a second build
    // and its message.
    manager->OpenDTD(d, false, B::smBuildAlways, true);
    manager->OpenRelaxNGSchema(QStringLiteral("urn:r"), r, B::smBuildIfNeeded, true);
    manager->OpenXMLSchema(x, B::smBuildIfNeeded, true);
    // The message begins with the path and an empty line; each entry below adds the words for its
    // kind of source.
    const QString done = QStringLiteral("1:%1\r\n\r\nTarnwick now supports XML Completion for ");
    EXPECT_EQ(Texts(), QStringList({done.arg(pa) + u"this XML File."_s,
                                    done.arg(pd) + u"XML documents with a reference to this DTD."_s,
                                    done.arg(pd) + u"this XML File."_s,
                                    done.arg(pr) + u"XML documents with a reference to this Relax NG Schema."_s,
                                    done.arg(px) + u"XML documents with a reference to this XML Schema."_s})
                           .join(u'|'));

    // Grammars for these sources exist from the successful round. The opens below use
    // smBuildAlways so that the builders run again and the failures are reached.
    Builders->Failing = {a, d, r, x};
    manager->OpenDocument(a, QString(), B::smBuildAlways, true);
    manager->OpenDTD(d, true, B::smBuildAlways, true);
    manager->OpenDTD(d, false, B::smBuildAlways, true);
    manager->OpenRelaxNGSchema(QStringLiteral("urn:r"), r, B::smBuildAlways, true);
    // Kept for the check of the failure file below, which belongs to this schema.
    const Ref<IxXMLSyntax> failed = manager->OpenXMLSchema(x, B::smBuildAlways, true);
    const QString cannot = QStringLiteral("3:%1\r\n\r\nTarnwick cannot update XML Completion for this ");
    // The two DTD messages carry the line, column and reason the builder gave. The other kinds say
    // only which file could not be loaded, although the reason is still written to the failure
    // file.
    EXPECT_EQ(Texts(),
              QStringList({cannot.arg(pa) + QStringLiteral("XML File.\r\nAn error occurred while loading \"%1\".\r\n"
                                                           "Please make sure the XML Document is well-formed and try "
                                                           "again.")
                                                .arg(pa),
                           cannot.arg(pd) + u"DTD.\r\nLine 2 Column 5\r\nBad declaration."_s,
                           cannot.arg(pd) + u"XML File.\r\nLine 2 Column 5\r\nBad declaration."_s,
                           cannot.arg(pr) + QStringLiteral("Relax NG Schema.\r\nAn error occurred while loading "
                                                           "\"%1\".\r\nPlease make sure the Relax NG Schema is valid "
                                                           "and try again.")
                                                .arg(pr),
                           cannot.arg(px) + QStringLiteral("XML Schema.\r\nAn error occurred while loading \"%1\".\r\n"
                                                           "Please make sure the XML Schema is valid and try again.")
                                                .arg(px)})
                  .join(u'|'));
    // The failure file stands in the grammar's place: current version, not
    // valid, the error text escaped.
    EXPECT_FALSE(failed->getIsValid());
    QFile file(PathOf(SynFileOf(x)));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The text is handed over unescaped and the whole file is compared, so the version, the mark
    // of failure and the escaping are all checked at once.
    EXPECT_EQ(file.readAll(), FormatXMLSyntaxFailure(GetXMLSyntaxVersion(), QStringLiteral("Bad <schema> & more.")));

    // Where no failure file can be written, only the file's name is named.
    ASSERT_TRUE(QFile::remove(PathOf(SynFileOf(r))));
    // A folder under the grammar file's own name makes it impossible to write a file there. The
    // grammar file had to be removed first to make room for it.
    ASSERT_TRUE(QDir().mkpath(PathOf(SynFileOf(r))));
    manager->OpenRelaxNGSchema(QStringLiteral("urn:r"), r, B::smBuildAlways, true);
    // Cutting off the length of the folder URL leaves the bare file name, the only part the
    // message may show.
    EXPECT_EQ(Texts(), cannot.arg(pr) + QStringLiteral("Relax NG Schema.\r\nCannot create syntax file \"%1\".")
                                            .arg(SynFileOf(r).mid(SyntaxURL.size())));

    // A builder that fails without saying why: the message names nothing more.
    Builders->FailWithoutError = true;
    // The schema x is still in the list of failing sources. This time its builder gives no error
    // text, so the quotes in the message stay empty.
    manager->OpenXMLSchema(x, B::smBuildAlways, true);
    EXPECT_EQ(Texts(), cannot.arg(px) + u"XML Schema.\r\nAn error occurred while loading \"\".\r\nPlease make sure "
                                        u"the XML Schema is valid and try again."_s);
}

TEST_F(XMLSyntaxManagerTest, ProgressTexts) {
    using B = TyXMLSyntaxManagerBuild;
    const QString x = FileURL(QStringLiteral("x.xsd")), d = FileURL(QStringLiteral("d.dtd"));
    Ref<CyXMLSyntaxManager> manager = NewManager();
    manager->OpenXMLSchema(x, B::smBuildIfNeeded, false);
    manager->OpenDTD(d, true, B::smBuildIfNeeded, false);
    // One remote source and one remote document are included to show that such names appear as
    // full URLs, while the local ones appear as paths.
    manager->OpenRelaxNGSchema(QStringLiteral("urn:r"), QStringLiteral("http://h/r.rng"), B::smBuildIfNeeded, false);
    manager->OpenDocument(QStringLiteral("http://h/a.xml"), QString(), B::smBuildIfNeeded, false);
    const QString xsd = QStringLiteral("Learning structure of XML Schema \"%1\"").arg(PathOf(x));
    // Each build starts with a line ending in dots. A name reported by the builder replaces the
    // dots, and the XML Schema builder then returns to the plain line, which gives three lines for
    // it. The builder for documents reports no names, so it gives one.
    EXPECT_EQ(Progress.join(u'|'),
              QStringList({xsd + u"..."_s, xsd + u" - \"item\""_s, xsd + u"..."_s,
                           QStringLiteral("Learning structure of DTD \"%1\"...").arg(PathOf(d)),
                           QStringLiteral("Learning structure of DTD \"%1\" - \"para\"").arg(PathOf(d)),
                           u"Learning structure of Relax NG Schema \"http://h/r.rng\"..."_s,
                           u"Learning structure of Relax NG Schema \"http://h/r.rng\" - \"start\""_s,
                           u"Learning structure of XML File \"http://h/a.xml\"..."_s})
                  .join(u'|'));
}

TEST_F(XMLSyntaxManagerTest, FailedBuildWarnsOnceThenIsServedSilently) {
    using B = TyXMLSyntaxManagerBuild;
    const QString x = FileURL(QStringLiteral("x.xsd"));
    Builders->Failing = {x};
    Ref<CyXMLSyntaxManager> manager = NewManager();
    // The invalid grammar that a failed build returns is cached like any other, and the second
    // open below returns this very object.
    const Ref<IxXMLSyntax> first = manager->OpenXMLSchema(x, B::smBuildIfNeeded, true);
    EXPECT_EQ(TakeCalls(), u"xsd "_s + x);
    EXPECT_EQ(Shown.size(), 1u);
    // Emptied so that a second warning would show up in the Texts check that follows.
    Shown.clear();
    // With smBuildIfNeeded a failure already in the cache is an answer. A schema that cannot be
    // built is thus not built again, nor warned about, each time a document asks for it.
    EXPECT_EQ(manager->OpenXMLSchema(x, B::smBuildIfNeeded, true), first);
    EXPECT_EQ(TakeCalls(), u"");
    EXPECT_EQ(Texts(), u"");
    // The next run tries again: the failure file has no sources, so it is
    // not up to date.
    Builders->Failing.clear();
    EXPECT_TRUE(NewManager()->OpenXMLSchema(x, B::smBuildIfNeeded, true)->getIsValid());
    EXPECT_EQ(TakeCalls(), u"xsd "_s + x);
}

TEST_F(XMLSyntaxManagerTest, CacheGrammarFileAndBuildModes) {
    using B = TyXMLSyntaxManagerBuild;
    const QString x = QStringLiteral("http://h/x.xsd");
    Ref<CyXMLSyntaxManager> manager = NewManager();
    // An empty source is no grammar in every mode, without a build or box.
    for (B mode : {B::smBuildAlways, B::smBuildIfNeeded, B::smBuildLearn, B::smBuildNever}) {
        // Messages are switched on, so the empty text list below shows that an empty source is
        // passed over silently and not reported as a failure.
        EXPECT_FALSE(manager->OpenXMLSchema(QString(), mode, true)->getIsValid());
        EXPECT_FALSE(manager->OpenDTD(QString(), true, mode, true)->getIsValid());
    }
    EXPECT_EQ(TakeCalls(), u"");
    EXPECT_EQ(Texts(), u"");

    // Nothing is cached or on disk yet, and this mode may not change that.
    EXPECT_FALSE(manager->OpenXMLSchema(x, B::smBuildNever, false)->getIsValid());
    const Ref<IxXMLSyntax> built = manager->OpenXMLSchema(x, B::smBuildIfNeeded, false);
    EXPECT_EQ(manager->OpenXMLSchema(x, B::smBuildIfNeeded, false), built);
    EXPECT_EQ(manager->OpenXMLSchema(x, B::smBuildNever, false), built);
    // One call for the three opens above: the first built the grammar and the other two got the
    // same object from the cache.
    EXPECT_EQ(TakeCalls(), u"xsd "_s + x);
    // Building again puts a new object in the cache. A caller still holding the old one keeps a
    // grammar that the manager no longer hands out.
    EXPECT_NE(manager->OpenXMLSchema(x, B::smBuildAlways, false), built);
    EXPECT_EQ(TakeCalls(), u"xsd "_s + x);

    // A new run: the cache is empty, the grammar file current.
    Ref<CyXMLSyntaxManager> next = NewManager();
    // The grammar file is on disk and current, yet smBuildNever does not read it: this mode
    // answers from the cache alone. The next line, with smBuildIfNeeded, reads the file without
    // building.
    EXPECT_FALSE(next->OpenXMLSchema(x, B::smBuildNever, false)->getIsValid());
    EXPECT_TRUE(next->OpenXMLSchema(x, B::smBuildIfNeeded, false)->getIsValid());
    EXPECT_EQ(TakeCalls(), u"");
    // A grammar file of another version is built again.
    SetXMLSyntaxVersionHook([] { return QStringLiteral("99.1"); });
    // A fresh manager is needed, since one that had the grammar in its cache would not show
    // whether the file is accepted.
    EXPECT_TRUE(NewManager()->OpenXMLSchema(x, B::smBuildIfNeeded, false)->getIsValid());
    SetXMLSyntaxVersionHook(nullptr);
    EXPECT_EQ(TakeCalls(), u"xsd "_s + x);
}

TEST_F(XMLSyntaxManagerTest, ChangedLocalSourceRebuildsCachedGrammar) {
    using B = TyXMLSyntaxManagerBuild;
    const QString x = FileURL(QStringLiteral("x.xsd"));
    const QString inc = FileURL(QStringLiteral("inc.xsd"));
    // Both files must really exist, because a source that is gone counts as changed and would
    // force a build in the second open. Their content does not matter to the recording builder.
    for (const QString &url : {x, inc}) {
        QFile f(PathOf(url));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    // Makes the builder name inc.xsd as a further source of x, so that its date counts when the
    // grammar is checked.
    Builders->Sources[x] = {inc};
    Ref<CyXMLSyntaxManager> manager = NewManager();
    const Ref<IxXMLSyntax> built = manager->OpenXMLSchema(x, B::smBuildIfNeeded, false);
    EXPECT_EQ(TakeCalls(), u"xsd "_s + x);
    EXPECT_EQ(manager->OpenXMLSchema(x, B::smBuildIfNeeded, false), built);
    EXPECT_EQ(TakeCalls(), u"");

    // The included file is saved outside the program, later than the grammar.
    struct stat st {};
    // The time of the grammar file is the one that the dates of its sources are compared with.
    ASSERT_EQ(::stat(PathOf(SynFileOf(x)).toLocal8Bit().constData(), &st), 0);
    // Five seconds after the grammar, set explicitly for both access and change time. The test
    // need not wait, nor depend on how finely the file system records time.
    const timespec later[2] = {{st.st_mtim.tv_sec + 5, 0}, {st.st_mtim.tv_sec + 5, 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, PathOf(inc).toLocal8Bit().constData(), later, 0), 0);
    // A cached grammar that is out of date is still served here, since this mode may neither build
    // nor withhold what it has.
    EXPECT_EQ(manager->OpenXMLSchema(x, B::smBuildNever, false), built);
    EXPECT_EQ(TakeCalls(), u"");
    // The same manager and the same cache, but now the dates are checked and the later include
    // leads to a new grammar object.
    EXPECT_NE(manager->OpenXMLSchema(x, B::smBuildIfNeeded, false), built);
    EXPECT_EQ(TakeCalls(), u"xsd "_s + x);
    // A source that is gone counts as changed.
    QFile::remove(PathOf(inc));
    manager->OpenXMLSchema(x, B::smBuildIfNeeded, false);
    EXPECT_EQ(TakeCalls(), u"xsd "_s + x);
}

TEST_F(XMLSyntaxManagerTest, ClearDropsGrammarsBuiltFromTheFileAndInvalidOnes) {
    using B = TyXMLSyntaxManagerBuild;
    // Remote sources, so no file dates take part. Grammar a is built from inc, c fails to build,
    // and b has nothing to do with either.
    const QString a = QStringLiteral("http://h/a.xsd"), b = QStringLiteral("http://h/b.xsd"),
                  c = QStringLiteral("http://h/c.xsd"), inc = QStringLiteral("http://h/inc.xsd");
    Builders->Sources[a] = {inc};
    Builders->Failing = {c};
    Ref<CyXMLSyntaxManager> manager = NewManager();
    for (const QString &url : {a, b, c})
        manager->OpenXMLSchema(url, B::smBuildIfNeeded, false);
    // Discards the calls of the three first builds, so that the last check sees only what is built
    // after the clearing.
    TakeCalls();
    // Read straight from the cache by the URL of the grammar file, without the risk of opening or
    // building anything.
    const Ref<IxXMLSyntax> kept = manager->getXMLSyntaxList_PRIVATE_ONLY_(SynFileOf(b));

    // Saving a plain XML document drops nothing.
    EXPECT_TRUE(manager->ClearXMLSyntax(Detect("<r/>", QStringLiteral("file:///d/r.xml")), inc));
    for (const QString &url : {a, b, c})
        EXPECT_TRUE(manager->getXMLSyntaxList_PRIVATE_ONLY_(SynFileOf(url)));

    // Now a schema is saved under that URL. Grammar a goes because inc is among its sources, and c
    // because it is invalid and the saved file may have been the cause.
    EXPECT_TRUE(manager->ClearXMLSyntax(Detect("<xs:schema xmlns:xs='http://www.w3.org/2001/XMLSchema'/>", inc), inc));
    EXPECT_FALSE(manager->getXMLSyntaxList_PRIVATE_ONLY_(SynFileOf(a)));
    EXPECT_FALSE(manager->getXMLSyntaxList_PRIVATE_ONLY_(SynFileOf(c)));
    EXPECT_EQ(manager->getXMLSyntaxList_PRIVATE_ONLY_(SynFileOf(b)), kept);
    // The files on disk must go as well, or the next open would read the old grammar back from
    // there.
    EXPECT_FALSE(QFile::exists(PathOf(SynFileOf(a))));
    EXPECT_FALSE(QFile::exists(PathOf(SynFileOf(c))));
    EXPECT_TRUE(QFile::exists(PathOf(SynFileOf(b))));
    // The next open builds again.
    manager->OpenXMLSchema(a, B::smBuildIfNeeded, false);
    manager->OpenXMLSchema(b, B::smBuildIfNeeded, false);
    // Only a is built again; b is still answered from the cache.
    EXPECT_EQ(TakeCalls(), u"xsd "_s + a);
}

TEST_F(XMLSyntaxManagerTest, OpenSchemaOfAnyKind) {
    using T = TyXMLSyntaxManagerSchemaType;
    const struct {
        const char *Name;
        const char *Text;
        T Type;
        const char *Call;
    } cases[] = {
        {"a.dtd", "<!ELEMENT a EMPTY>", T::smDTD, "dtd %1"},
        {"g.rng", "<grammar xmlns='http://relaxng.org/ns/structure/1.0' ns='urn:g'/>", T::smRelaxNGSchema,
         "relaxng {urn:g} %1"},
        {"s.xsd", "<xs:schema xmlns:xs='http://www.w3.org/2001/XMLSchema'/>", T::smXMLSchema, "xsd %1"},
        {"s.sch", "<schema xmlns='http://purl.oclc.org/dsdl/schematron'/>", T::smSchematronSchema, ""},
        {"o.xml", "<other/>", T::smInvalid, ""},
        {"missing.xsd", nullptr, T::smInvalid, ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Name);
        const QString url = FileURL(QString::fromUtf8(c.Name));
        // The row without a text leaves its file uncreated, to see what happens with a schema that
        // cannot be read.
        if (c.Text) {
            QFile f(PathOf(url));
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(c.Text);
        }
        // Starts with a value that is wrong for every row but the first, so an output that was
        // never written would be noticed.
        T type = T::smDTD;
        const Ref<IxXMLSyntax> syntax = NewManager()->OpenSchema(url, TyXMLSyntaxManagerBuild::smBuildIfNeeded, true,
                                                                 type);
        EXPECT_EQ(type, c.Type);
        EXPECT_EQ(TakeCalls(), QString::fromUtf8(c.Call).replace(QStringLiteral("%1"), url));
        // A row has a valid grammar exactly when it expects a builder call. The Schematron schema
        // is recognized but yields no grammar.
        EXPECT_EQ(syntax->getIsValid(), *c.Call != 0);
        // Taken once and kept, because reading the texts also empties them.
        const QString texts = Texts();
        // Three outcomes: an unrecognized file gets the warning, a built one a report of success,
        // and the Schematron schema no message at all.
        if (c.Type == T::smInvalid)
            EXPECT_EQ(texts,
                      QStringLiteral("3:%1\r\n\r\nTarnwick cannot recognize this file as schema.").arg(PathOf(url)));
        else if (*c.Call)
            EXPECT_TRUE(texts.startsWith(u"1:"));
        else
            EXPECT_EQ(texts, u"");
    }
}

// With the program's own builders and the shipped copies: an XML Schema
// document is edited with the grammar of the W3C's DTD for schemas, which
// builds, and no failure is shown or written for the schema for schemas.
TEST_F(XMLSyntaxManagerTest, AnXMLSchemaDocumentGetsTheGrammarOfTheShippedDTD) {
    // Requests for the published schema addresses are answered from the shipped copies, so the
    // test needs no network.
    InstallRedirectorAsMSXMLURLOpener();
    // The folder is joined with file names later, so it must end in a slash, which absolutePath
    // does not supply.
    SetRedirectorFrameworksFolder(
        QUrl::fromLocalFile(QDir(TestDataPath("/../../Frameworks")).absolutePath()).toString() + u'/');
    const QByteArray text = "<xs:schema xmlns:xs='http://www.w3.org/2001/XMLSchema' targetNamespace='urn:s'>"
                            "<xs:element name='s'/></xs:schema>";
    const QString url = FileURL(QStringLiteral("s.xsd"));
    {
        QFile f(PathOf(url));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text);
    }
    // Made directly and not through NewManager, which would put in the recording builders.
    const Ref<CyXMLSyntaxManager> manager = New<CyXMLSyntaxManager>();
    const Ref<IxXMLSyntax> syntax = manager->OpenXMLSyntax(Detect(text, url), TyXMLSyntaxManagerBuild::smBuildIfNeeded,
                                                           true);
    // The redirection is global. It is undone before the first ASSERT, since that would leave the
    // test at once and let the setting reach later tests.
    SetRedirectorFrameworksFolder(QString());
    UninstallRedirectorAsMSXMLURLOpener();
    ASSERT_TRUE(syntax->getIsValid());
    // The grammar must come from the DTD, although the document is an XML Schema and a grammar of
    // its own is opened as well.
    EXPECT_EQ(syntax->getSystemID(), u"http://www.w3.org/2001/XMLSchema.dtd");
    // A DTD knows names only as they are written, so the prefix is part of the name searched for.
    for (const char *name : {"xs:schema", "xs:element", "xs:complexType"})
        EXPECT_TRUE(syntax->getGlobalElements()->selectSingleNode(
            QStringLiteral("element[@name='%1']").arg(QLatin1String(name))))
            << name;
    for (const TyShown &s : Shown)
        EXPECT_NE(s.Kind, TyMessageKind::mkWarning) << s.Text.toStdString();
    // A failure would also leave a file behind, even if no message were shown, so the names in the
    // folder are checked for the schema for schemas.
    const QStringList written = QDir(PathOf(SyntaxURL)).entryList(QDir::Files);
    EXPECT_FALSE(written.filter(QStringLiteral("XMLSchema.xsd")).size()) << written.join(u' ').toStdString();
}

// A document that declares its elements and attributes in its internal
// subset gets a grammar of those declarations, as validation reads them, not
// one learned from the elements it happens to hold; one that declares
// entities alone keeps the learned grammar.
TEST_F(XMLSyntaxManagerTest, AnInternalSubsetIsTheDocumentsGrammar) {
    // The second document declares an entity but no element, so its internal subset says nothing
    // about the structure.
    const struct {
        const char *Text;
        bool Declared;
    } cases[] = {
        {"<!DOCTYPE r [<!ELEMENT r (a|b)*><!ELEMENT a EMPTY><!ELEMENT b EMPTY>"
         "<!ATTLIST a c (red|green|blue) #IMPLIED>]><r><a/></r>",
         true},
        {"<!DOCTYPE r [<!ENTITY e 'x'>]><r><a/></r>", false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Text);
        // Both rows use the same URL, and the grammar file left by the first would otherwise be
        // there for the second.
        ClearSyntaxFolder();
        const QByteArray text(c.Text);
        const QString url = FileURL(QStringLiteral("inner.xml"));
        {
            QFile f(PathOf(url));
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(text);
        }
        // The default builders are used, because the recording one reports an internal subset
        // without any elements and could not show the difference.
        const Ref<IxXMLSyntax> syntax = New<CyXMLSyntaxManager>()->OpenXMLSyntax(
            Detect(text, url), TyXMLSyntaxManagerBuild::smBuildIfNeeded, false);
        ASSERT_TRUE(syntax->getIsValid());
        const auto element = [&](const char *Name) {
            return bool(syntax->getGlobalElements()->selectSingleNode(
                QStringLiteral("element[@name='%1']").arg(QLatin1String(Name))));
        };
        EXPECT_TRUE(element("r"));
        // The element b occurs only in the declarations. A grammar learned from the content would
        // know r and a, so b tells which of the two was returned.
        EXPECT_EQ(element("b"), c.Declared) << "b is declared but not used";
    }
}

TEST_F(XMLSyntaxManagerTest, NoSyntaxFolderNoBuild) {
    // With the hook gone there is no folder for grammar files. Even smBuildAlways then runs no
    // builder, and although messages are asked for, none is shown.
    SetFootprintFoldersHook(nullptr);
    EXPECT_FALSE(NewManager()
                     ->OpenXMLSchema(QStringLiteral("http://h/x.xsd"), TyXMLSyntaxManagerBuild::smBuildAlways, true)
                     ->getIsValid());
    EXPECT_EQ(TakeCalls(), u"");
    EXPECT_EQ(Texts(), u"");
}

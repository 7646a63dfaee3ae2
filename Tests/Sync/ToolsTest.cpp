// The tools facade's choice of tool, the check and validate tools, and the
// file a transformation's output is written to.

#include "ToolsTestSupport.h"

#include "IO/Blob_y.h"
#include "IO/MIME_y.h"
#include "Sync/ToolXSLTProcessorWrapperExtra_y.h"
#include "Sync/ToolsCheckValidate_y.h"
#include "Sync/Tools_y.h"
#include "System/Folders_y.h"

#include <QFileInfo>
#include <QTemporaryDir>

#include <sys/stat.h>

namespace {

// Puts the file type's long display name in place of the %s in Format, so the cases below hold
// only the pattern of a message.
QString Formatted(const char *Format, const Ref<IyFiletype> &Filetype) {
    return yString::Format(QString::fromLatin1(Format), {Filetype->getLongDisplayName__NEW__()});
}

// "ok <short name>: <message>" as the tools write a passed document.
QString Passed(const char *Format, const Ref<IyFiletype> &Filetype) {
    // The shape matches a line of Shown(): severity, description of the row's list, reason. The
    // two have to change together.
    return QStringLiteral("ok %1: %2").arg(Filetype->getShortDisplayName__NEW__(), Formatted(Format, Filetype));
}

// Neither a file nor a folder, as no URL of ours answers.
class CyNeitherURL : public CyURL {
public:
    using CyURL::CyURL;
    // With both answers false, a refusal can only come from these two questions, as the same
    // address in a plain CyURL is accepted.
    bool getIsFile() override { return false; }
    bool getIsFolder() override { return false; }
};

} // namespace

TEST_F(ToolsTest, NoDocumentOffersNoTool) {
    // Nothing was opened, so Active is still -1, getActive() answers a TxFileNil and getCount() is
    // 0.
    const Ref<IyTools> tools = New<CyTools>();
    EXPECT_FALSE(tools->CanCheckActiveFile());
    EXPECT_FALSE(tools->CanValidateActiveFile());
    EXPECT_FALSE(tools->CanXSLTTransformActiveFile());
    EXPECT_FALSE(tools->CanValidateAllFiles());
}

TEST_F(ToolsTest, TheActiveDocumentsKindDecidesWhichToolsAreOffered) {
    // A stylesheet has the same ID as plain XML, so style.xsl expects idXML. A DTD can be
    // validated but not checked for being well-formed, and only the two XML rows can be
    // transformed.
    const struct {
        const char *Name;
        TyFiletypeID ID;
        bool Check, Validate, Transform;
    } Cases[] = {
        {"note.xml", TyFiletypeID::idXML, true, true, true},
        {"style.xsl", TyFiletypeID::idXML, true, true, true},
        {"entities.dtd", TyFiletypeID::idDTD, false, true, false},
        {"data.json", TyFiletypeID::idJSON, true, true, false},
        {"page.html", TyFiletypeID::idHTML, false, false, false},
        {"notes.txt", TyFiletypeID::idText, false, false, false},
        {"schema.rnc", TyFiletypeID::idRelaxNCSchema, false, false, false},
        {"blob.bin", TyFiletypeID::idBinary, false, false, false},
    };
    const Ref<IyTools> tools = New<CyTools>();
    for (const auto &Case : Cases) {
        SCOPED_TRACE(Case.Name);
        const Ref<TyToolsFile> doc = OpenFixture(QString::fromLatin1(Case.Name));
        // Stops the test when detection gives another kind, since the three expected answers
        // belong to the kind in the table.
        ASSERT_EQ(doc->Editor->getFiletypeRecord()->getID(), Case.ID);
        EXPECT_EQ(tools->CanCheckActiveFile(), Case.Check);
        EXPECT_EQ(tools->CanValidateActiveFile(), Case.Validate);
        EXPECT_EQ(tools->CanXSLTTransformActiveFile(), Case.Transform);
        // Documents of earlier rounds stay open, so from the first round on note.xml is among
        // them, whichever document is active.
        EXPECT_TRUE(tools->CanValidateAllFiles());
    }
}

TEST_F(ToolsTest, AStylesheetGoesToTheStylesheetTools) {
    const Ref<TyToolsFile> doc = OpenFixture(QStringLiteral("style.xsl"));
    const Ref<IyFiletype> filetype = doc->Editor->getFiletypeRecord();
    // The ID would be idXML for note.xml as well; the namespace ID is what sets a stylesheet
    // apart.
    ASSERT_EQ(filetype->getIDNamespace(), TyFiletypeIDNamespace::idnXSLTStylesheet);
    // The plain XML check would say "well-formed".
    New<CyTools>()->CheckActiveFile();
    // Comparing the whole list also proves that the run left one row and no more.
    EXPECT_EQ(Shown(), QStringList{Passed("%s is valid.", filetype)});
}

TEST_F(ToolsTest, OnlyFileAndFolderURLsCanBeValidated) {
    const Ref<IyTools> tools = New<CyTools>();
    EXPECT_TRUE(tools->CanValidateURL(New<CyURL>(ToolsDataURL(QStringLiteral("note.xml")))));
    // An empty name gives the data folder itself, and the appended slash gives the URL the form of
    // a folder.
    EXPECT_TRUE(tools->CanValidateURL(New<CyURL>(QUrl::fromLocalFile(ToolsDataPath(QString())).toString() + u'/')));
    EXPECT_FALSE(tools->CanValidateURL(New<CyNeitherURL>(ToolsDataURL(QStringLiteral("note.xml")))));
    EXPECT_FALSE(tools->CanValidateURL(nullptr));
}

TEST_F(ToolsTest, APassedDocumentIsListedWithItsMessage) {
    const struct {
        const char *Name;
        bool Check;
        const char *Message;
    } Cases[] = {
        {"note.xml", true, "%s is well-formed."}, {"valid.xml", true, "%s is well-formed."},
        {"valid.xml", false, "%s is valid."},     {"style.xsl", true, "%s is valid."},
        {"entities.dtd", false, "%s is valid."},
    };
    const Ref<IyTools> tools = New<CyTools>();
    for (const auto &Case : Cases) {
        SCOPED_TRACE(std::string(Case.Name) + (Case.Check ? " check" : " validate"));
        // Both logs live as long as the fixture. Without clearing them the exact comparisons below
        // would also see the entries of earlier rounds.
        Errors->Tree.Log.clear();
        Log.clear();
        const Ref<TyToolsFile> doc = OpenFixture(QString::fromLatin1(Case.Name));
        // A top-level widget that was never shown already counts as hidden, so the page is made
        // visible first; otherwise the isHidden() check below would pass without the tool doing
        // anything.
        Errors->Page1.setVisible(true);
        if (Case.Check)
            tools->CheckActiveFile();
        else
            tools->ValidateActiveFile();
        const Ref<IyFiletype> filetype = doc->Editor->getFiletypeRecord();
        // The rows are joined into one string, so an extra row fails the comparison and is printed
        // with it.
        EXPECT_EQ(Shown().join(u'|').toStdString(), Passed(Case.Message, filetype).toStdString());
        // The old tree is closed before the new one opens. The number is the count of documents in
        // the run, not of rows: 1 here, 3 for three documents, 0 for an empty folder.
        EXPECT_EQ(Errors->Tree.Log, (QStringList{u"close"_qs, u"open 1 jump"_qs}));
        EXPECT_EQ(Log, QStringList{u"errors window"_qs});
        EXPECT_TRUE(Errors->Page1.isHidden());
        const Ref<IyXMLErr> err = Errors->Tree.Last->getXMLErrs(0)->getXMLErr(0);
        EXPECT_EQ(err->getLocation()->getURL(), filetype->getURL()->getToStr());
        // A passed document has no place to jump to, so its row carries -1 as the line, while its
        // URL still names the document.
        EXPECT_EQ(err->getLocation()->getLine(), -1);
    }
}

TEST_F(ToolsTest, TheEditorsTextIsCheckedNotTheFile) {
    // The file on disk is well-formed; the editor's text is not.
    Open(ToolsDataURL(QStringLiteral("note.xml")), ReadAll(ToolsDataPath(QStringLiteral("broken.xml"))));
    New<CyTools>()->CheckActiveFile();
    const QStringList shown = Shown();
    // Without this the loop below would also pass on an empty list.
    ASSERT_FALSE(shown.isEmpty());
    for (const QString &line : shown)
        EXPECT_TRUE(line.startsWith(u"error ")) << line.toStdString();
}

// A text that holds a character its declared encoding cannot hold (the
// U+FFFD of a byte repaired on opening), validated as the active document:
// an error of the document in the Errors window, as Validate All lists it,
// not an exception; with US-ASCII, and with Shift_JIS of several bytes a
// character.
TEST_F(ToolsTest, ACharacterTheEncodingCannotHoldIsAnErrorOfTheActiveDocument) {
    // Declared goes into the XML declaration, Named is the encoding name the message is expected
    // to use; US-ASCII is reported as ASCII.
    const struct {
        const char *File, *Declared, *Named;
    } rows[] = {{"stray-ascii.xml", "US-ASCII", "ASCII"}, {"stray-shift_jis.xml", "Shift_JIS", "Shift_JIS"}};
    for (const auto &row : rows) {
        SCOPED_TRACE(row.Declared);
        Errors->Tree.Log.clear();
        // The bytes EF BF BD are U+FFFD in UTF-8. The fixture decodes the text as UTF-8 whatever
        // the declaration says, so the editor holds one such character after the "a".
        Open(ToolsDataURL(QString::fromLatin1(row.File)),
             QByteArray("<?xml version=\"1.0\" encoding=\"") + row.Declared + "\"?>\n<r>a\xEF\xBF\xBD</r>\n");
        EXPECT_NO_THROW(New<CyTools>()->ValidateActiveFile());
        const QStringList shown = Shown();
        const std::string all = shown.join(u'|').toStdString();
        EXPECT_EQ(shown
                      .filter(QStringLiteral("Invalid characters were found for encoding \"%1\"")
                                  .arg(QString::fromLatin1(row.Named)))
                      .size(),
                  1)
            << all;
        // The error row alone would not rule out that the document is listed as passed too.
        EXPECT_TRUE(shown.filter(QStringLiteral("ok ")).isEmpty()) << all;
        EXPECT_EQ(Errors->Tree.Log, (QStringList{u"close"_qs, u"open 1 jump"_qs})) << all;
        // Last is tested before it is used, so a run that opened no tree fails here with the rows
        // printed instead of crashing below.
        ASSERT_TRUE(Errors->Tree.Last && Errors->Tree.Last->getCount() > 0) << all;
        const Ref<IyXMLErr> err = Errors->Tree.Last->getXMLErrs(0)->getXMLErr(0);
        EXPECT_EQ(err->getLocation()->getLine(), 2) << all;
        // On the second line "<r>a" takes positions 1 to 4, so the character is at 5. Positions
        // count from 1, and the three UTF-8 bytes make no difference to them.
        EXPECT_EQ(err->getLocation()->getLinepos(), 5) << all;
    }
}

TEST_F(ToolsTest, AllOpenDocumentsAreValidatedInTheirOrder) {
    const Ref<IyFiletype> valid = OpenFixture(QStringLiteral("valid.xml"))->Editor->getFiletypeRecord();
    // The invalid document stands between two valid ones, so its rows must come between theirs if
    // the order is kept.
    OpenFixture(QStringLiteral("invalid.xml"));
    const Ref<IyFiletype> dtd = OpenFixture(QStringLiteral("entities.dtd"))->Editor->getFiletypeRecord();
    New<CyTools>()->ValidateAllFiles();
    const QStringList shown = Shown();
    // Two passed rows and at least one error. It is no exact count, as one invalid document may
    // give several rows.
    ASSERT_GE(shown.size(), 3);
    EXPECT_EQ(shown.first().toStdString(), Passed("%s is valid.", valid).toStdString());
    EXPECT_EQ(shown.last().toStdString(), Passed("%s is valid.", dtd).toStdString());
    // Leaves out the first and the last row, which were compared above; everything between belongs
    // to invalid.xml.
    for (qsizetype i = 1; i < shown.size() - 1; ++i)
        EXPECT_TRUE(shown[i].startsWith(u"error ")) << shown[i].toStdString();
    // Three documents, however many error rows the middle one has.
    EXPECT_EQ(Errors->Tree.Log, (QStringList{u"close"_qs, u"open 3 jump"_qs}));
}

TEST_F(ToolsTest, AFolderIsValidatedWithoutItsSubFolders) {
    QTemporaryDir dir;
    QFile::copy(ToolsDataPath(QStringLiteral("note.xml")), dir.filePath(QStringLiteral("a.xml")));
    QFile::copy(ToolsDataPath(QStringLiteral("broken.xml")), dir.filePath(QStringLiteral("b.xml")));
    QDir(dir.path()).mkdir(QStringLiteral("sub"));
    // This copy is well-formed, so a run that went into the sub-folder would add a passed row for
    // c.xml, which the last checks look for.
    QFile::copy(ToolsDataPath(QStringLiteral("note.xml")), dir.filePath(QStringLiteral("sub/c.xml")));
    // fromLocalFile() on the folder's path gives no trailing slash, so it is added to name the
    // folder and not a file.
    const Ref<IyURL> folder = New<CyURL>(QUrl::fromLocalFile(dir.path()).toString() + u'/');
    const Ref<IyTools> tools = New<CyTools>();
    ASSERT_TRUE(tools->CanValidateURL(folder));
    tools->ValidateURL(folder);
    const QStringList shown = Shown();
    EXPECT_EQ(shown.filter(QStringLiteral("ok a.xml")).size(), 1) << shown.join(u'|').toStdString();
    // The error comes from b.xml, a copy of broken.xml; how many rows it gives does not matter
    // here.
    EXPECT_FALSE(shown.filter(QStringLiteral("error")).isEmpty());
    EXPECT_TRUE(shown.filter(QStringLiteral("c.xml")).isEmpty());
    EXPECT_TRUE(shown.filter(QStringLiteral("sub")).isEmpty());
}

TEST_F(ToolsTest, AnEmptyFolderShowsAnEmptyResult) {
    QTemporaryDir dir;
    const Ref<IyURL> folder = New<CyURL>(QUrl::fromLocalFile(dir.path()).toString() + u'/');
    New<CyTools>()->ValidateURL(folder);
    // Even with nothing to validate, the old tree is closed, an empty one is opened and the window
    // is shown, so no earlier result stays in view.
    EXPECT_EQ(Errors->Tree.Log, (QStringList{u"close"_qs, u"open 0 jump"_qs}));
    EXPECT_EQ(Log, QStringList{u"errors window"_qs});
}

// A file that cannot be read gets its error row; the files around it are
// still validated and the run ends with its tree open.
TEST_F(ToolsTest, AFileThatCannotBeReadDuringARunGetsItsRowAndTheRunGoesOn) {
    QTemporaryDir dir;
    QFile::copy(ToolsDataPath(QStringLiteral("note.xml")), dir.filePath(QStringLiteral("a.xml")));
    QFile::copy(ToolsDataPath(QStringLiteral("note.xml")), dir.filePath(QStringLiteral("c.xml")));
    // A link to nothing is listed as a file but cannot be read.
    ASSERT_EQ(::symlink(dir.filePath(QStringLiteral("gone.xml")).toLocal8Bit().constData(),
                        dir.filePath(QStringLiteral("b.xml")).toLocal8Bit().constData()),
              0);
    const Ref<IyURL> folder = New<CyURL>(QUrl::fromLocalFile(dir.path()).toString() + u'/');
    New<CyTools>()->ValidateURL(folder);
    const QStringList shown = Shown();
    const std::string all = shown.join(u'|').toStdString();
    // One row for each file: a.xml and c.xml passed, b.xml failed.
    EXPECT_EQ(shown.size(), 3) << all;
    EXPECT_EQ(shown.filter(QStringLiteral("ok a.xml")).size(), 1) << all;
    EXPECT_EQ(shown.filter(QStringLiteral("ok c.xml")).size(), 1) << all;
    EXPECT_EQ(shown.filter(QStringLiteral("error b.xml: ")).size(), 1) << all;
    // The unreadable file counts as a document of the run, so the number is 3 and not 2.
    EXPECT_EQ(Errors->Tree.Log, (QStringList{u"close"_qs, u"open 3 jump"_qs}));
    EXPECT_EQ(Log, QStringList{u"errors window"_qs});
}

TEST_F(ToolsTest, AFileThatCannotBeOpenedLeavesTheErrorsWindowAlone) {
    const Ref<IyURL> missing = New<CyURL>(ToolsDataURL(QStringLiteral("missing.xml")));
    // A single file named by its URL is different from one met in a folder run: the failure
    // reaches the caller as an exception and is not turned into a row.
    EXPECT_THROW(New<CyTools>()->ValidateURL(missing), QuintleException);
    // The tree must not even have been closed, so an earlier result is still there after the
    // exception.
    EXPECT_TRUE(Errors->Tree.Log.isEmpty());
}

TEST_F(ToolsTest, WithoutErrorsWindowNothingIsShown) {
    // The function given to SetToolsResultWindows reads Errors at each call, so from here on the
    // tools are handed a null window.
    Errors.reset();
    OpenFixture(QStringLiteral("note.xml"));
    New<CyTools>()->ValidateActiveFile();
    // Log belongs to the fixture and outlives the window. It would also show an entry if the
    // Output window were raised instead.
    EXPECT_TRUE(Log.isEmpty());
}

// --- the output file

namespace {

// The expected extensions are looked up through MIMETypeToFileExt, so the tests compare kinds of
// output and do not depend on one spelling such as .htm or .html.
QString HTMLExt() { return MIMETypeToFileExt(QStringLiteral("text/html"), QStringLiteral(".htm")); }
QString XMLExt() { return MIMETypeToFileExt(QStringLiteral("text/xml"), QStringLiteral(".xml")); }
QString JSONExt() { return MIMETypeToFileExt(QStringLiteral("application/json"), QStringLiteral(".json")); }
QString TextExt() { return MIMETypeToFileExt(QStringLiteral("text/plain"), QStringLiteral(".txt")); }

// The trailing delimiter is included, so a file name can be appended directly.
QString ToolsTemporaryFolder() { return UserPathTemporary(TyTrailingDelimiter::tdInclude); }

// URL is a copy that SaveTransformationOutput changes: the stylesheet's address goes in, or the
// target when SaveOutput is true, and the address of the written file comes back. The detected
// file type is dropped.
QString Save(const QString &Method, const QByteArray &Bytes, QString URL, bool SaveOutput = false) {
    Ref<IyFiletype> filetype;
    SaveTransformationOutput(Method, SaveOutput, URL, New<CyAnsiStringRewindableInputStream>(Bytes), filetype);
    return URL;
}

} // namespace

TEST(ToolsOutputFile, TheTemporaryFileIsNamedAfterTheStylesheetAndTheOutputsKind) {
    const QString style = QStringLiteral("file:///work/styles/style.xsl");
    // The methods html, json and text decide by themselves: "not json at all" still gets the JSON
    // extension and "<root/>" with text the plain text one. With xml or no method the content
    // decides, so an html root gives the HTML extension.
    const struct {
        const char *Method;
        const char *Bytes;
        QString Ext;
    } Cases[] = {
        {"html", "<p>Hi</p>", HTMLExt()},
        {"xml", "<?xml version=\"1.0\"?>\n<html><body/></html>", HTMLExt()},
        {"xml", "<root/>", XMLExt()},
        {"", "<html xmlns=\"http://www.w3.org/1999/xhtml\"><body/></html>", HTMLExt()},
        {"", "To: Ann, nothing else.", TextExt()},
        {"json", "not json at all", JSONExt()},
        {"text", "<root/>", TextExt()},
    };
    for (const auto &Case : Cases) {
        SCOPED_TRACE(std::string(Case.Method) + " " + Case.Bytes);
        const QString url = Save(QString::fromLatin1(Case.Method), QByteArray(Case.Bytes), style);
        const QString path = ToolsTemporaryFolder() + u"[style.xsl.output]"_qs + Case.Ext;
        // The same name in two forms: the path has plain brackets, the URL has them as %5B and
        // %5D. For the first case that is [style.xsl.output] and %5Bstyle.xsl.output%5D, each
        // followed by the HTML extension.
        EXPECT_EQ(url.toStdString(), (QUrl::fromLocalFile(ToolsTemporaryFolder()).toString(QUrl::FullyEncoded) +
                                      u"%5Bstyle.xsl.output%5D"_qs + Case.Ext)
                                         .toStdString());
        // Several cases share one file name, so exact bytes also show that the output of an
        // earlier case was replaced.
        EXPECT_EQ(ReadAll(path), QByteArray(Case.Bytes));
    }
}

TEST(ToolsOutputFile, BinaryOutputWithAnotherMethodIsKeptAsXML) {
    const Ref<IyFiletype> binary = CyFiletypeDetector::Binary(New<CyURL>(u"file:///work/out.bin"_qs));
    // No method, a method without a rule of its own and the upper-case spelling all lead to the
    // XML extension; the .bin of the URL is not taken over.
    for (const char *method : {"", "fo", "XML"}) {
        SCOPED_TRACE(method);
        EXPECT_EQ(OutputFileExt(binary, QString::fromLatin1(method)).toStdString(), XMLExt().toStdString());
    }
    // A method with a rule of its own keeps it.
    EXPECT_EQ(OutputFileExt(binary, u"text"_qs).toStdString(), TextExt().toStdString());
}

TEST(ToolsOutputFile, ASavedOutputGoesToExactlyTheStoredURL) {
    QTemporaryDir dir;
    const QString target = QUrl::fromLocalFile(dir.filePath(QStringLiteral("result.data"))).toString();
    // With SaveOutput true the URL is the target itself: no brackets, no temporary folder, and the
    // html method does not change the .data extension.
    EXPECT_EQ(Save(QStringLiteral("html"), "<p>Hi</p>", target, true), target);
    EXPECT_EQ(ReadAll(dir.filePath(QStringLiteral("result.data"))), QByteArray("<p>Hi</p>"));
    // The folder was empty before, so this shows that no working file stays next to the result.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{u"result.data"_qs});
}

TEST(ToolsOutputFile, AStylesheetWithoutExtensionKeepsItsName) {
    const QString url = Save(QStringLiteral("xml"), "<root/>", QStringLiteral("file:///work/styles/transform"));
    // There is no extension to carry along, so ".output" follows the bare name: transform becomes
    // [transform.output] plus the XML extension.
    EXPECT_TRUE(url.endsWith(u"/%5Btransform.output%5D"_qs + XMLExt())) << url.toStdString();
    EXPECT_EQ(ReadAll(ToolsTemporaryFolder() + u"[transform.output]"_qs + XMLExt()), QByteArray("<root/>"));
}

TEST(ToolsOutputFile, TheTemporaryOutputReplacesALinkInsteadOfFollowingIt) {
    QTemporaryDir dir;
    const QString victim = dir.filePath(QStringLiteral("victim.txt"));
    {
        QFile file(victim);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("keep me");
    }
    // This has to be the very path Save() will write for linked.xsl, or the link below would stand
    // in nobody's way.
    const QString name = ToolsTemporaryFolder() + u"[linked.xsl.output]"_qs + XMLExt();
    // symlink() fails when the name is already taken, for example by the output of an earlier run
    // of this test.
    QFile::remove(name);
    ASSERT_EQ(::symlink(victim.toLocal8Bit().constData(), QFile::encodeName(name).constData()), 0);
    Save(QStringLiteral("xml"), "<root/>", QStringLiteral("file:///work/styles/linked.xsl"));
    // Writing through the link would have put "<root/>" into this file.
    EXPECT_EQ(ReadAll(victim), QByteArray("keep me"));
    EXPECT_FALSE(QFileInfo(name).isSymLink());
    EXPECT_EQ(ReadAll(name), QByteArray("<root/>"));
    // Nothing of the write is left beside it.
    const QStringList left = QDir(ToolsTemporaryFolder()).entryList(QDir::Files | QDir::System).filter(u"[linked"_qs);
    // The one entry left is the output itself.
    EXPECT_EQ(left.size(), 1) << left.join(u' ').toStdString();
}

TEST(ToolsOutputFile, TheTemporaryFolderIsTheUsersAlone) {
    // Writes one output first, so that the folder exists when its mode is read.
    Save(QStringLiteral("xml"), "<root/>", QStringLiteral("file:///work/styles/style.xsl"));
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(ToolsTemporaryFolder()).constData(), &st), 0);
    // The mask drops the file type bits of st_mode. 0700 is read, write and search for the owner
    // and nothing for group and others.
    EXPECT_EQ(st.st_mode & 0777, 0700u);
}

// A transformation keeps a large output partly in a temporary file; the
// output file gets every byte of both parts, and a rerun replaces it whole.
TEST(ToolsOutputFile, ALargeOutputKeptInABlobArrivesWhole) {
    const QString name = ToolsTemporaryFolder() + u"[large.xsl.output]"_qs + XMLExt();
    // The shorter output comes second: about 359,000 bytes after about 809,000. If the file were
    // overwritten in place without being cut, the tail of the first would remain.
    for (const int rows : {20000, 9000}) {
        QByteArray bytes = "<rows>\n";
        for (int i = 0; i < rows; ++i)
            bytes += "<row n='" + QByteArray::number(i) + "'>a row of the output</row>\n";
        bytes += "</rows>\n";
        const Ref<CyBlob> blob = New<CyBlob>(Ref<IyInputStream>(New<CyAnsiStringRewindableInputStream>(bytes)));
        // Makes sure the output is large enough to be split; a blob held wholly in memory would
        // not test what this is about.
        ASSERT_TRUE(blob->getHasTemporaryFile());
        QString url = QStringLiteral("file:///work/styles/large.xsl");
        Ref<IyFiletype> filetype;
        SaveTransformationOutput(QStringLiteral("xml"), false, url, blob->CreateRewindableInputStream(), filetype);
        // Compared inside EXPECT_TRUE so that a failure prints the row count and not hundreds of
        // thousands of bytes.
        EXPECT_TRUE(ReadAll(name) == bytes) << rows;
    }
}

// A run's output goes straight to its file; what Commit answers is that
// run's output even after the next run has replaced the file, and a stream
// opened anew starts the output over.
TEST(ToolsOutputFile, TheCommittedOutputIsTheRunsOwn) {
    const QString name = ToolsTemporaryFolder() + u"[own.xsl.output]"_qs + XMLExt();
    // Plays one transformation: each entry of Writes gets a newly opened stream, which is released
    // before the next is opened and before Commit. The output object ends with the call, so the
    // returned blob has to stand without it.
    const auto run = [](const std::vector<QByteArray> &Writes) {
        QString url = QStringLiteral("file:///work/styles/own.xsl");
        TyTransformationOutput output(false, url);
        for (const QByteArray &bytes : Writes) {
            Ref<IyOutputStream> stream = output.OpenOutputStream();
            stream->Write(bytes.constData(), bytes.size());
            ReleaseStream(stream);
        }
        Ref<IyFiletype> filetype;
        return output.Commit(QStringLiteral("xml"), url, filetype);
    };
    const QByteArray large = "<rows>" + QByteArray(300000, 'x') + "</rows>";
    // The first text is abandoned when the second stream is opened, so only the large one may
    // reach the file.
    const Ref<IyBlob> first = run({"<a-longer-abandoned-start/>", large});
    EXPECT_TRUE(ReadAll(name) == large);
    const Ref<IyBlob> second = run({"<next/>"});
    EXPECT_EQ(ReadAll(name), QByteArray("<next/>"));
    // Read only after the second run has put "<next/>" under the same name, which shows that the
    // blob does not go back to that path.
    const Ref<IyBufferedInputStream> in = first->CreateBufferedInputStream();
    QByteArray back(int(in->getCount()), '\0');
    // The buffer is sized by the stream's own count, and the read must give all 300,013 bytes: 6
    // for the opening tag, 300,000 and 7 for the closing tag.
    EXPECT_EQ(in->Read(back.data(), back.size()), large.size());
    EXPECT_TRUE(back == large);
}

// A run that ends before its output is placed (a failed transformation)
// leaves the previous output as it was and nothing of its own.
TEST(ToolsOutputFile, AnOutputNeverCommittedLeavesNothingBehind) {
    const QString name = ToolsTemporaryFolder() + u"[dropped.xsl.output]"_qs + XMLExt();
    Save(QStringLiteral("xml"), "<previous/>", QStringLiteral("file:///work/styles/dropped.xsl"));
    {
        // The object goes out of scope without Commit, as it would when a transformation fails
        // halfway; its destruction has to clear away what was written.
        TyTransformationOutput output(false, QStringLiteral("file:///work/styles/dropped.xsl"));
        Ref<IyOutputStream> stream = output.OpenOutputStream();
        stream->Write("<half", 5);
        ReleaseStream(stream);
    }
    EXPECT_EQ(ReadAll(name), QByteArray("<previous/>"));
    // Hidden and system entries are listed too, so a working file with a leading dot or a broken
    // link would be found.
    const QStringList left =
        QDir(ToolsTemporaryFolder()).entryList(QDir::Files | QDir::Hidden | QDir::System).filter(u"[dropped"_qs);
    EXPECT_EQ(left, QStringList{QFileInfo(name).fileName()});
}

TEST(ToolsOutputFile, ATextThatIsNoURLIsRefused) {
    Ref<IyFiletype> filetype;
    // The URL is passed by reference and SaveOutput is true, so this text is the target. After the
    // exception it must be unchanged, as the last check asks.
    QString url = QStringLiteral("not a url at all");
    EXPECT_THROW(SaveTransformationOutput(QStringLiteral("xml"), true, url,
                                          New<CyAnsiStringRewindableInputStream>(QByteArray("<root/>")), filetype),
                 QuintleException);
    EXPECT_EQ(url, QStringLiteral("not a url at all"));
}

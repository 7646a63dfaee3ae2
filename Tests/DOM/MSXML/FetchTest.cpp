// What a load may fetch: nothing unless externals are resolved, and then
// through the program's opener, resolved against the base URL the caller
// gave for a stream; internal entities expand only so far.
#include "MSXMLTestSupport.h"

#include <QDir>
#include <QTemporaryDir>

namespace {

// Each test makes a fresh document, sets its switches, loads it and then reads the parse error,
// the text or the list of URLs asked for. The opener is state outside the document:
// TyRecordingOpener installs itself when constructed and puts the previous opener back when
// destroyed, so it stands before the load it is to watch. A document passed to Load as a stream
// does not go through the opener, so the recorded URLs are then those of its references alone. A
// load by URL sends the document's own URL there as well.
TEST(DOMFetchTest, ExternalsAreNotFetchedUnlessAsked) {
    TyRecordingOpener opener;
    Ref<IyDOMDocument> doc = CreateDOMDocument(false);
    // With the DOCTYPE allowed, the failure below comes from the undefined entity and not from a
    // refusal of the DTD as such.
    doc->setProperty(QStringLiteral("ProhibitDTD"), false);
    // The entity the unread DTD declares stays unknown.
    EXPECT_FALSE(doc->Load(MSXMLDataStream(QStringLiteral("refs/with-dtd.xml")),
                           MSXMLDataURL(QStringLiteral("refs/with-dtd.xml"))));
    // An empty list shows that the DTD was never asked for, rather than asked for and not found.
    EXPECT_TRUE(opener.URLs.empty());
    EXPECT_TRUE(doc->getParseError()->getReason().contains(u"Entity 'greeting' not defined"))
        << doc->getParseError()->getReason().toStdString();
}

TEST(DOMFetchTest, AStreamLoadResolvesRelativeReferencesAgainstItsBaseURL) {
    TyRecordingOpener opener;
    Ref<IyDOMDocument> doc = CreateDOMDocument(false);
    doc->setProperty(QStringLiteral("ProhibitDTD"), false);
    doc->setResolveExternals(true);
    // Validation is off so that the result hangs on fetching the DTD, and not also on whether the
    // content matches its declarations.
    doc->setValidateOnParse(false);
    // The content comes from a program stream; only the base URL says where
    // it belongs.
    const QString base = MSXMLDataURL(QStringLiteral("refs/with-dtd.xml"));
    ASSERT_TRUE(doc->Load(MSXMLDataStream(QStringLiteral("refs/with-dtd.xml")), base))
        << doc->getParseError()->getReason().toStdString();
    // One fetch, the DTD; the base URL itself is not opened. The check is an ASSERT because the
    // next line indexes the vector.
    ASSERT_EQ(opener.URLs.size(), 1u);
    EXPECT_EQ(opener.URLs[0], MSXMLDataURL(QStringLiteral("refs/note.dtd")));
    // Expanding the entity needs its declaration, so this text shows that the DTD was parsed and
    // not merely opened.
    EXPECT_EQ(doc->getDocumentElement()->getText(), u"Hello from the DTD");
    EXPECT_EQ(doc->getDocumentElement()->getAttribute(QStringLiteral("kind")), u"memo");
    // A stream has no address of its own, so the document answers with the base URL passed beside
    // it.
    EXPECT_EQ(doc->getURL(), base);
}

TEST(DOMFetchTest, AnExternalEntityIsRefusedWithAClearError) {
    TyRecordingOpener opener;
    Ref<IyDOMDocument> doc = CreateDOMDocument(false);
    doc->setProperty(QStringLiteral("ProhibitDTD"), false);
    EXPECT_FALSE(doc->Load(MSXMLDataStream(QStringLiteral("refs/external-entity.xml")),
                           MSXMLDataURL(QStringLiteral("refs/external-entity.xml"))));
    EXPECT_TRUE(opener.URLs.empty());
    const QString reason = doc->getParseError()->getReason();
    // The reason has to name the file and say that it was not loaded, which tells this refusal
    // apart from a syntax error.
    EXPECT_TRUE(reason.contains(u"secret.txt")) << reason.toStdString();
    EXPECT_TRUE(reason.contains(u"not loaded")) << reason.toStdString();

    // The same object is loaded again: a failed load leaves it usable, and switches changed
    // between two loads count for the next one.
    doc->setResolveExternals(true);
    doc->setValidateOnParse(false);
    ASSERT_TRUE(doc->Load(MSXMLDataStream(QStringLiteral("refs/external-entity.xml")),
                          MSXMLDataURL(QStringLiteral("refs/external-entity.xml"))));
    EXPECT_TRUE(doc->getDocumentElement()->getText().startsWith(u"the content of a file"));
}

TEST(DOMFetchTest, AFetchTheOpenerCannotServeFailsTheLoad) {
    // This opener is installed by hand, so the test must save the previous one and put it back
    // itself.
    TyMSXMLURLOpener previous = GetMSXMLURLOpener();
    // Throws where an opener would return a stream. Load has to turn the exception into a false
    // result and a parse error; if it escaped, the line that restores the opener would be skipped.
    SetMSXMLURLOpener([](const QString &URL, const QString &) -> Ref<IyInputStream> {
        throw QuintleException(QStringLiteral("Cannot open \"%s\"."), {URL});
    });
    Ref<IyDOMDocument> doc = CreateDOMDocument(false);
    doc->setProperty(QStringLiteral("ProhibitDTD"), false);
    doc->setResolveExternals(true);
    doc->setValidateOnParse(false);
    // The result is kept in a variable so that the opener is restored before the first check. An
    // ASSERT in between could return early and leave the throwing opener in place for later tests.
    const bool loaded = doc->Load(MSXMLDataStream(QStringLiteral("refs/with-dtd.xml")),
                                  MSXMLDataURL(QStringLiteral("refs/with-dtd.xml")));
    SetMSXMLURLOpener(previous);
    EXPECT_FALSE(loaded);
    // The message holds the full URL of refs/note.dtd, so the relative identifier was resolved
    // before the opener was called. It begins with the load's "Cannot load" and not with the
    // "Cannot open" thrown above.
    EXPECT_TRUE(doc->getParseError()->getReason().startsWith(
        QStringLiteral("Cannot load \"%1\"").arg(MSXMLDataURL(QStringLiteral("refs/note.dtd")))))
        << doc->getParseError()->getReason().toStdString();
}

TEST(DOMFetchTest, EntityExpansionIsCapped) {
    Ref<IyDOMDocument> doc = CreateDOMDocument(false);
    doc->setProperty(QStringLiteral("ProhibitDTD"), false);
    EXPECT_FALSE(doc->Load(MSXMLDataStream(QStringLiteral("billion-laughs.xml")),
                           MSXMLDataURL(QStringLiteral("billion-laughs.xml"))));
    Ref<IyDOMParseError> e = doc->getParseError();
    EXPECT_TRUE(e->getReason().contains(u"expand beyond the allowed limit")) << e->getReason().toStdString();
    EXPECT_EQ(e->getAllErrorsCount(), 1);
    // A failed load leaves no partly built tree: without a document element no half-expanded text
    // can be reached.
    EXPECT_TRUE(doc->getDocumentElement() == nullptr);
}

TEST(DOMFetchTest, LoadByURLGoesThroughTheOpener) {
    TyRecordingOpener opener;
    Ref<IyDOMDocument> doc = CreateDOMDocument(false);
    const QString url = MSXMLDataURL(QStringLiteral("settings-valid.xml"));
    ASSERT_TRUE(doc->load(url));
    // Comparing the whole list shows that the URL was handed on unchanged and only once.
    EXPECT_EQ(opener.URLs, std::vector<QString>{url});
    // A file that cannot be opened gives a false result with its name in the reason, not an
    // exception to the caller.
    EXPECT_FALSE(doc->load(MSXMLDataURL(QStringLiteral("missing.xml"))));
    EXPECT_TRUE(doc->getParseError()->getReason().contains(u"missing.xml"));
}

} // namespace

namespace {

// A relative system identifier is resolved against the entity that declares
// it: here the DTD in a subfolder, not the document.
TEST(DOMFetchTest, AnEntityDeclaredInAnExternalDTDResolvesAgainstTheDTD) {
    TyRecordingOpener opener;
    Ref<IyDOMDocument> doc = CreateDOMDocument(false);
    doc->setProperty(QStringLiteral("ProhibitDTD"), false);
    doc->setResolveExternals(true);
    doc->setValidateOnParse(false);
    ASSERT_TRUE(doc->Load(MSXMLDataStream(QStringLiteral("refs/nested/doc.xml")),
                          MSXMLDataURL(QStringLiteral("refs/nested/doc.xml"))))
        << doc->getParseError()->getReason().toStdString();
    EXPECT_EQ(doc->getDocumentElement()->getText(), u"text from the subfolder of the DTD");
    ASSERT_EQ(opener.URLs.size(), 2u);
    // The order is fixed, since the DTD must be read before the entity it declares is known.
    // Resolved against the document, the second URL would lack the "dtd" folder.
    EXPECT_EQ(opener.URLs[0], MSXMLDataURL(QStringLiteral("refs/nested/dtd/note.dtd")));
    EXPECT_EQ(opener.URLs[1], MSXMLDataURL(QStringLiteral("refs/nested/dtd/parts/body.txt")));

    // Loaded by URL and validated on the way, the same.
    opener.URLs.clear();
    doc->setValidateOnParse(true);
    ASSERT_TRUE(doc->load(MSXMLDataURL(QStringLiteral("refs/nested/doc.xml"))))
        << doc->getParseError()->getReason().toStdString();
    EXPECT_EQ(doc->getDocumentElement()->getText(), u"text from the subfolder of the DTD");
    // Only the last URL is compared, because a load by URL puts the document's own address in the
    // list too.
    EXPECT_EQ(opener.URLs.back(), MSXMLDataURL(QStringLiteral("refs/nested/dtd/parts/body.txt")));
}

// A declaration that an internal parameter entity's text brings in belongs
// to the external entity it was written in: its relative identifier resolves
// there, not to the bare name.
TEST(DOMFetchTest, AnEntityDeclaredThroughAParameterEntityResolvesAgainstItsEntity) {
    TyRecordingOpener opener;
    Ref<IyDOMDocument> doc = CreateDOMDocument(false);
    doc->setProperty(QStringLiteral("ProhibitDTD"), false);
    doc->setResolveExternals(true);
    // Validation must not change where the identifier resolves, so both settings run on the same
    // document.
    for (const bool validate : {false, true}) {
        SCOPED_TRACE(validate);
        // Without this, back() could answer with a URL left from the round before.
        opener.URLs.clear();
        doc->setValidateOnParse(validate);
        ASSERT_TRUE(doc->Load(MSXMLDataStream(QStringLiteral("refs/through-pe/doc.xml")),
                              MSXMLDataURL(QStringLiteral("refs/through-pe/doc.xml"))))
            << doc->getParseError()->getReason().toStdString();
        EXPECT_EQ(doc->getDocumentElement()->getText(), u"text beside its declaration");
        ASSERT_FALSE(opener.URLs.empty());
        EXPECT_EQ(opener.URLs.back(), MSXMLDataURL(QStringLiteral("refs/through-pe/sub/text.ent")));
    }
}

} // namespace

namespace {

// Folder names that a URL must escape (a space, a letter beyond ASCII) do
// not keep libxml2 from resolving against the declaring entity.
TEST(DOMFetchTest, RelativeIdentifiersResolveInFoldersWithSpacesAndNonASCIINames) {
    QTemporaryDir dir;
    const QString root = dir.filePath(QStringLiteral("Bär und Wolf"));
    // mkpath creates missing parents as well, so one call makes the root, "dtd" and "parts".
    // QFile::copy below creates no folders.
    ASSERT_TRUE(QDir().mkpath(root + QStringLiteral("/dtd/parts")));
    for (const char *name : {"doc.xml", "dtd/note.dtd", "dtd/parts/body.txt"})
        ASSERT_TRUE(QFile::copy(MSXMLDataPath(QStringLiteral("refs/nested/") + QLatin1String(name)),
                                root + u'/' + QLatin1String(name)));
    const QUrl base = QUrl::fromLocalFile(root + QStringLiteral("/doc.xml"));
    // The same file in two spellings: toString leaves the space and the "ä" readable, while
    // toEncoded writes them as %20 and %C3%A4.
    for (const QString &url : {base.toString(), QString::fromLatin1(base.toEncoded())}) {
        SCOPED_TRACE(url.toStdString());
        // Made anew in each round, so its list starts empty.
        TyRecordingOpener opener;
        Ref<IyDOMDocument> doc = CreateDOMDocument(false);
        doc->setProperty(QStringLiteral("ProhibitDTD"), false);
        doc->setResolveExternals(true);
        doc->setValidateOnParse(false);
        ASSERT_TRUE(doc->load(url)) << doc->getParseError()->getReason().toStdString();
        EXPECT_EQ(doc->getDocumentElement()->getText(), u"text from the subfolder of the DTD");
        ASSERT_FALSE(opener.URLs.empty());
        // Compared as local paths, because toLocalFile undoes the escapes and either spelling of
        // the URL then gives the same result.
        EXPECT_EQ(QUrl(opener.URLs.back()).toLocalFile(), root + QStringLiteral("/dtd/parts/body.txt"));
    }
}

} // namespace

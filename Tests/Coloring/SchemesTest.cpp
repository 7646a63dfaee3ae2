// The list of colour schemes in a themes folder.
#include "ColoringTestSupport.h"

#include "Coloring/Schemes_y.h"

#include <QFile>

namespace {

// Reads the entries by index, 0 up to getCount() - 1, and keeps the list's own order. Comparing
// the result with a QStringList therefore checks names, order and count at once.
QStringList Names(const Ref<IySchemes> &Schemes) {
    QStringList names;
    for (int32_t i = 0; i < Schemes->getCount(); ++i)
        names << Schemes->getSchemes(i)->getName();
    return names;
}

} // namespace

// The expected order goes by character code: 'T' (0x54) before 'Z' (0x5A) before 'a' (0x61). So
// "apple" comes last, where a sort that ignores case would put it first. notes.txt and Old.XML,
// with its upper-case extension, must both be absent.
TEST(Schemes, ListsValidXmlFilesInOrdinalOrder) {
    const TyThemesFolder folder({QStringLiteral("Tarnwick Light.xml"), QStringLiteral("Zinc.xml"),
                                 QStringLiteral("apple.xml"), QStringLiteral("notes.txt"), QStringLiteral("Old.XML")});
    const Ref<IySchemes> schemes = New<CySchemes>(folder.Path());
    EXPECT_EQ(Names(schemes), QStringList({"Tarnwick Light", "Zinc", "apple"}));
    EXPECT_EQ(schemes->getDefaultScheme()->getName(), QStringLiteral("Tarnwick Light"));
    EXPECT_TRUE(schemes->getDefaultScheme()->getLocalURL()->getAsPath()->getToStr().endsWith("/Tarnwick Light.xml"));
}

TEST(Schemes, FilesThatAreNoSchemeAreNotOffered) {
    // Not well-formed, and well-formed but not valid against the schema.
    const TyThemesFolder folder(
        {QStringLiteral("Tarnwick Light.xml"), QStringLiteral("Broken.xml"), QStringLiteral("Invalid.xml")});
    const Ref<IySchemes> schemes = New<CySchemes>(folder.Path());
    EXPECT_EQ(Names(schemes), QStringList({"Tarnwick Light"}));
    // The static check is also asked directly, by path and without a list. A file that does not
    // exist gives false like a broken one, not an exception.
    EXPECT_FALSE(CySchemes::IsValidSchemeFile(folder.Path() + QStringLiteral("/Broken.xml")));
    EXPECT_FALSE(CySchemes::IsValidSchemeFile(folder.Path() + QStringLiteral("/Invalid.xml")));
    EXPECT_FALSE(CySchemes::IsValidSchemeFile(folder.Path() + QStringLiteral("/Missing.xml")));
}

// A scheme that validated once is known without a parse only while its bytes
// stay as they were: changed into a file that is no scheme, it is refused.
TEST(Schemes, ASchemeChangedSinceItValidatedIsCheckedAgain) {
    const TyThemesFolder folder(
        {QStringLiteral("Zinc.xml"), QStringLiteral("Broken.xml"), QStringLiteral("Invalid.xml")});
    const QString zinc = folder.Path() + QStringLiteral("/Zinc.xml");
    QFile original(zinc);
    ASSERT_TRUE(original.open(QIODevice::ReadOnly));
    const QByteArray valid = original.readAll();
    original.close();
    for (const char *other : {"/Broken.xml", "/Invalid.xml"}) {
        SCOPED_TRACE(other);
        // The lambda returns nothing because ASSERT_TRUE needs a void function; a failed open
        // leaves the lambda, not the test. The QFile is local, so its destructor flushes and
        // closes the bytes before the next check reads them.
        const auto write = [&](const QByteArray &Bytes) {
            QFile file(zinc);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
            file.write(Bytes);
        };
        // Each round starts from the valid bytes again, because the round before left the bytes of
        // another file in Zinc.xml.
        write(valid);
        EXPECT_TRUE(CySchemes::IsValidSchemeFile(zinc));
        // The same question with unchanged bytes: this is the call that may be answered without a
        // parse, and it must still say yes.
        EXPECT_TRUE(CySchemes::IsValidSchemeFile(zinc));
        QFile changed(folder.Path() + QLatin1String(other));
        ASSERT_TRUE(changed.open(QIODevice::ReadOnly));
        write(changed.readAll());
        EXPECT_FALSE(CySchemes::IsValidSchemeFile(zinc));
    }
}

TEST(Schemes, FindIsCaseSensitiveAndTakesDottedNames) {
    const TyThemesFolder folder(
        {QStringLiteral("Tarnwick Light.xml"), QStringLiteral("My.Colors.xml"), QStringLiteral("Zinc.xml")});
    const Ref<IySchemes> schemes = New<CySchemes>(folder.Path());
    // The list is My.Colors (0), Tarnwick Light (1), Zinc (2). On a hit Find sets where to the
    // index, on a miss to the place where the name would be inserted.
    int32_t where = -1;
    EXPECT_TRUE(schemes->Find(QStringLiteral("My.Colors"), where));
    EXPECT_EQ(where, 0);
    EXPECT_TRUE(schemes->Find(QStringLiteral("Tarnwick Light"), where));
    EXPECT_EQ(where, 1);
    EXPECT_FALSE(schemes->Find(QStringLiteral("tarnwick light"), where));
    EXPECT_EQ(where, 3); // after "Zinc": lower case sorts last
    // "Old" would go between My.Colors and Tarnwick Light, so where is 1, the same value as for
    // the hit on Tarnwick Light above. Only the returned bool tells a hit from a miss.
    EXPECT_FALSE(schemes->Find(QStringLiteral("Old"), where));
    EXPECT_EQ(where, 1);
}

// The start looks up the active scheme by its file instead of listing the
// folder: it must find exactly what the list holds, at the same file.
TEST(Schemes, FindingOneSchemeFileAgreesWithTheList) {
    const TyThemesFolder folder({QStringLiteral("Tarnwick Light.xml"), QStringLiteral("My.Colors.xml"),
                                 QStringLiteral("Broken.xml"), QStringLiteral("Invalid.xml"), QStringLiteral("Old.XML"),
                                 QStringLiteral("notes.txt")});
    // Three entries that a folder listing and a direct look at a path could treat differently: a
    // file whose name begins with a dot, a folder that ends in .xml, and a link to a valid scheme.
    QFile::copy(ColoringTestData(QStringLiteral("Themes/Zinc.xml")), folder.Path() + QStringLiteral("/.Hidden.xml"));
    QDir(folder.Path()).mkdir(QStringLiteral("Folder.xml"));
    QFile::link(folder.Path() + QStringLiteral("/My.Colors.xml"), folder.Path() + QStringLiteral("/Linked.xml"));
    const Ref<IySchemes> schemes = New<CySchemes>(folder.Path());
    // "../Themes/My.Colors" leads back to a file that exists, so a lookup that merely joined
    // folder, name and extension would find it, while the list has no such name. The empty name
    // and the wrongly cased one probe the same difference.
    for (const QString name : {"Tarnwick Light", "My.Colors", "Linked", "Broken", "Invalid", "Old", "notes", ".Hidden",
                               "Hidden", "Folder", "tarnwick light", "", "../Themes/My.Colors", "Missing"}) {
        SCOPED_TRACE(name.toStdString());
        int32_t where = 0;
        const Ref<IyScheme> found = FindSchemeFile(folder.Path(), name);
        // This has to be an ASSERT: on a miss where is an insertion place and may equal the count,
        // so it must not reach getSchemes below unless both sides agree on a hit.
        ASSERT_EQ(bool(found), schemes->Find(name, where));
        if (found) {
            EXPECT_EQ(found->getName(), name);
            EXPECT_EQ(found->getLocalURL()->getToStr(), schemes->getSchemes(where)->getLocalURL()->getToStr());
        }
    }
}

TEST(Schemes, FolderWithoutDefaultOrMissingHasNoDefaultScheme) {
    const TyThemesFolder folder({QStringLiteral("Zinc.xml")});
    // The default is found by its name. A list that holds just Zinc gives null and does not fall
    // back to its first entry, so callers have to be ready for null.
    EXPECT_FALSE(New<CySchemes>(folder.Path())->getDefaultScheme());
    // A folder that does not exist gives an empty list rather than an error.
    const Ref<IySchemes> none = New<CySchemes>(folder.Path() + QStringLiteral("/nowhere"));
    EXPECT_EQ(none->getCount(), 0);
    EXPECT_FALSE(none->getDefaultScheme());
}

TEST(Schemes, ProgramFolderShipsValidDefaultAndDarkSchemes) {
    const Ref<IySchemes> schemes = New<CySchemes>();
    ASSERT_TRUE(schemes->getDefaultScheme());
    int32_t where = 0;
    EXPECT_TRUE(schemes->Find(QStringLiteral("Tarnwick Dark"), where));
}

TEST(Schemes, SchemesCompareByName) {
    // A bare name, with neither folder nor extension, is enough for a scheme object. getName gives
    // it back unchanged, and two separate objects of the same name compare as equal.
    const Ref<IyScheme> a = New<CyScheme>(QStringLiteral("Alpha"));
    const Ref<IyScheme> b = New<CyScheme>(QStringLiteral("Beta"));
    EXPECT_LT(a->CompareToObject(b), 0);
    EXPECT_EQ(a->CompareToObject(New<CyScheme>(QStringLiteral("Alpha"))), 0);
    EXPECT_EQ(a->getName(), QStringLiteral("Alpha"));
}

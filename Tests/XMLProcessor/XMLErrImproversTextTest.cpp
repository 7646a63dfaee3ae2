// The character, entity, reference, fixed-text, URL, version and literal
// improvers.
#include "XMLErrImproversSupport.h"

#include "IO/MemoryStreams_y.h"
#include "Support/TestPaths.h"
#include "XML/FiletypeDetector_y.h"

#include <QFile>

#include <gtest/gtest.h>

namespace {

QString FixtureText(const char *Name) {
    QFile file(TestDataPath("/XMLProcessor/improvers/") + QString::fromUtf8(Name));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << Name;
    QString text = QString::fromUtf8(file.readAll());
    // EditorLines splits at each line feed, so a final one would add an empty line record at the
    // end.
    if (text.endsWith(u'\n'))
        text.chop(1);
    return text;
}

Ref<IyFiletype> Detect(const QString &Text, const QString &URL = ImproverTestURL) {
    return CyFiletypeDetector::DetectInEncodedFull(New<CyRewindableInputSource>(
        New<CyURL>(URL), true, New<CyAnsiStringRewindableInputStream>(Text.toUtf8()), QString()));
}

// What the text-on-line improver makes of the same error.
QString HandedOver(const Ref<IxTextItems> &Lines, const Ref<IyXMLErr> &XMLErr) {
    return Improved(XMLErrTextOnLineImprover(), Lines, XMLErr);
}

TEST(XMLErrTextImprovers, CharacterAtOrBeforeTheColumnElseTheLine) {
    // Ten characters, then a line with leading blanks.
    const Ref<IxTextItems> lines = EditorLines(QStringLiteral("<a>123</a>\n  <b/>"));
    const Ref<IyXMLErrImprover> next = New<CyXMLErrNextCharImprover>(), previous = New<CyXMLErrPreviousCharImprover>();
    EXPECT_EQ(Improved(next, lines, ErrAt(1, 10)), u"1:10-1:11");
    EXPECT_EQ(Improved(next, lines, ErrAt(1, 11)), HandedOver(lines, ErrAt(1, 11)));
    EXPECT_EQ(Improved(previous, lines, ErrAt(1, 2)), u"1:1-1:2");
    EXPECT_EQ(Improved(previous, lines, ErrAt(1, 11)), u"1:10-1:11");
    // Past the line's end there is no character before the column either.
    EXPECT_EQ(Improved(previous, lines, ErrAt(1, 13)), HandedOver(lines, ErrAt(1, 13)));
    EXPECT_EQ(Improved(previous, lines, ErrAt(2, 1)), u"2:3-2:7");
    EXPECT_EQ(Improved(next, lines, ErrAt(-1, 1)), u"gives up");
    EXPECT_EQ(Improved(previous, lines, ErrAt(3, 2)), u"gives up");
}

TEST(XMLErrTextImprovers, EntityRunsFromTheAmpersandToTheColumn) {
    const Ref<IyXMLErrImprover> improver = New<CyXMLErrEntityImprover>();
    // Ampersands in columns 5 and 11.
    const Ref<IxTextItems> lines = EditorLines(QStringLiteral("<a>x&#1;y &lt;</a>\n<b>&amp;</b>"));
    // The range ends at the reported column, not at the end of the entity: column 8 holds the
    // semicolon, which stays outside. For column 15 below, the semicolon in column 14 is inside.
    EXPECT_EQ(Improved(improver, lines, ErrAt(1, 8)), u"1:5-1:8");
    // At an ampersand's own column the scan starts left of it.
    EXPECT_EQ(Improved(improver, lines, ErrAt(1, 11)), u"1:5-1:11");
    EXPECT_EQ(Improved(improver, lines, ErrAt(1, 15)), u"1:11-1:15");
    EXPECT_EQ(Improved(improver, lines, ErrAt(2, 4)), u"gives up");
}

TEST(XMLErrTextImprovers, ReferenceIsTheWholeReferenceUnlessJustAfterATag) {
    const Ref<IyXMLErrImprover> improver = New<CyXMLErrReferenceImprover>();
    const Ref<IxTextItems> lines = EditorLines(QStringLiteral("  &abc;\n<a>&x;\n<!ENTITY % e SYSTEM 'x'>%e;\n&abc"));
    // The range covers ampersand to semicolon, columns 3 to 7, from each column of the reference
    // and also from column 8 just behind it.
    for (int32_t linepos = 3; linepos <= 8; ++linepos)
        EXPECT_EQ(Improved(improver, lines, ErrAt(1, linepos)), u"1:3-1:8") << linepos;
    // One or two columns after ">": the line, though a reference follows.
    EXPECT_EQ(Improved(improver, lines, ErrAt(2, 4)), HandedOver(lines, ErrAt(2, 4)));
    EXPECT_EQ(Improved(improver, lines, ErrAt(2, 5)), HandedOver(lines, ErrAt(2, 5)));
    // Column 27 is three columns after the ">" in column 24, so the line is no longer taken and
    // %e; in columns 25 to 27 is marked.
    EXPECT_EQ(Improved(improver, lines, ErrAt(3, 27)), u"3:25-3:28");
    EXPECT_EQ(Improved(improver, lines, ErrAt(1, 2)), u"gives up");
    EXPECT_EQ(Improved(improver, lines, ErrAt(4, 3)), u"gives up");
}

TEST(XMLErrTextImprovers, FixedTextEndingBeforeTheColumn) {
    const Ref<IyXMLErrImprover> improver = New<CyXMLErrTextByLocationImprover>(QStringLiteral("]]>"));
    // "]]>" in columns 9 to 11.
    const Ref<IxTextItems> lines = EditorLines(QStringLiteral("<a>  xx ]]> </a>\n  <a>xx]]</a>"));
    EXPECT_EQ(Improved(improver, lines, ErrAt(1, 12)), u"1:9-1:12");
    // The text must end in the column just before the reported one. The three characters before
    // column 13 are "]> ", one column off, so the line is marked.
    EXPECT_EQ(Improved(improver, lines, ErrAt(1, 13)), HandedOver(lines, ErrAt(1, 13)));
    EXPECT_EQ(Improved(improver, lines, ErrAt(2, 3)), u"2:3-2:14");
    // Ending past the line's end: fewer characters, no match.
    EXPECT_EQ(Improved(improver, lines, ErrAt(2, 13)), u"2:3-2:14");
}

TEST(XMLErrTextImprovers, URLOfAnXMLModelAssociationBeforeASchemaLocation) {
    const QString text = FixtureText("xml-model-and-schema-location.xml");
    const Ref<IyFiletype> filetype = Detect(text);
    const Ref<IxTextItems> lines = EditorLines(text);
    const Ref<IyXMLErrImprover> improver = New<CyXMLErrURLImprover>();
    // No line needed.
    EXPECT_EQ(Improved(improver, lines, ErrAt(-1, -1, -1, -1, {"file:///d/note.xsd"}), filetype), u"2:19-2:27");
    // A URL the document does not name, a parameter that is no URL and a missing parameter end the
    // same way, without a fallback to the line.
    EXPECT_EQ(Improved(improver, lines, ErrAt(-1, -1, -1, -1, {"file:///d/other.xsd"}), filetype), u"gives up");
    EXPECT_EQ(Improved(improver, lines, ErrAt(-1, -1, -1, -1, {"::no url"}), filetype), u"gives up");
    EXPECT_EQ(Improved(improver, lines, ErrAt(-1, -1), filetype), u"gives up");

    const QString locations = FixtureText("schema-locations.xml");
    EXPECT_EQ(Improved(improver, EditorLines(locations), ErrAt(-1, -1, -1, -1, {"file:///d/b.xsd"}), Detect(locations)),
              u"3:45-3:50");
    // A schema is no document whose schemas are named so.
    const QString schema = QStringLiteral("<xs:schema xmlns:xs=\"http://www.w3.org/2001/XMLSchema\" "
                                          "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
                                          "xsi:noNamespaceSchemaLocation=\"note.xsd\"/>");
    EXPECT_EQ(Improved(improver, EditorLines(schema), ErrAt(-1, -1, -1, -1, {"file:///d/note.xsd"}),
                       Detect(schema, QStringLiteral("file:///d/s.xsd"))),
              u"gives up");
}

TEST(XMLErrTextImprovers, VersionValueOfTheDeclarationOrTheRootElement) {
    const Ref<IyXMLErrImprover> declaration = New<CyXMLErrXMLDeclarationVersionImprover>();
    const Ref<IyXMLErrImprover> stylesheet = New<CyXMLErrXSLTStylesheetVersionImprover>();
    // The reported position plays no part.
    EXPECT_EQ(Improved(declaration, EditorLines(QStringLiteral("<?xml version=\"1.0\"?>\n<a/>")), ErrAt(-1, -1)),
              u"1:16-1:19");
    EXPECT_EQ(Improved(declaration, EditorLines(QStringLiteral("<?xml version=\"\"?>\n<a/>")), ErrAt(2, 1)),
              u"1:15-1:17");
    // The version attribute of the root does not stand in for a missing declaration.
    EXPECT_EQ(Improved(declaration, EditorLines(QStringLiteral("<a version=\"1\"/>")), ErrAt(1, 1)), u"gives up");
    const Ref<IxTextItems> xslt = EditorLines(
        QStringLiteral("<?xml version=\"1.0\"?>\n<xsl:stylesheet xmlns:xsl=\"http://www.w3.org/1999/XSL/Transform\"\n"
                       "  version='9.1'/>"));
    EXPECT_EQ(Improved(stylesheet, xslt, ErrAt(1, 1)), u"3:12-3:15");
    EXPECT_EQ(Improved(stylesheet, EditorLines(QStringLiteral("<?xml version=\"1.0\"?>\n<a/>")), ErrAt(1, 1)),
              u"gives up");
}

// Comparing get() compares addresses: the improver returns the same object, not a relocated copy.
// It needs neither a filetype nor a parser, and an absent position is no failure for it.
TEST(XMLErrTextImprovers, LiteralGivesBackTheVeryErrorItWasGiven) {
    const Ref<IyXMLErr> err = ErrAt(-1, -1);
    EXPECT_EQ(New<CyXMLErrLiteralImprover>()->Improve(nullptr, EditorLines(QString()), nullptr, err).get(), err.get());
    const Ref<IyXMLErr> placed = ErrAt(1, 1);
    EXPECT_EQ(
        New<CyXMLErrLiteralImprover>()->Improve(nullptr, EditorLines(QStringLiteral("<a/>")), nullptr, placed).get(),
        placed.get());
}

} // namespace

// Settings files on disk: the writer's exact text (round trips, node kinds
// it must keep), and the loader's parse and validation errors.
#include "Collections/Exception_y.h"
#include "IO/MemoryStreams_y.h"
#include "IO/PathSyntax_y.h"
#include "Support/TestPaths.h"
#include "System/Folders_y.h"
#include "System/SettingsLoader_y.h"
#include "System/XMLWriter_y.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

using enum TyTrailingDelimiter;

QByteArray ReadFile(const QString &Path) {
    QFile file(Path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << Path.toStdString();
    return file.readAll();
}

Ref<IyURL> URLOf(const QString &Path) { return New<CyURL>(CyPathSyntax::ToURLSyntax(Path)); }

QByteArray Write(const Ref<IyDOMDocument> &Document) {
    QByteArray bytes;
    const Ref<CyAnsiStringOutputStream> output = New<CyAnsiStringOutputStream>(bytes);
    CySettingsXMLWriter::Save(Document, output);
    output->Finish();
    return bytes;
}

Ref<IyDOMDocument> Parse(const QByteArray &UTF8) {
    return CySettingsLoader::LoadXMLDOMDocument(New<CyURL>(QStringLiteral("file:///settings-test/t.xml")),
                                                New<CyMemoryInputStream>(UTF8));
}

const QString cTestData = TestDataPath("/System/settings/");

} // namespace

// What the writer writes, read and written again, is the same bytes: the
// factory copies and a file with every kind of node the writer keeps.
TEST(SettingsFilesTest, RoundTripIsByteExact) {
    QStringList paths = {cTestData + QStringLiteral("Canonical.xml")};
    const QDir factory(AppPathSettings(tdExclude));
    for (const QString &name : factory.entryList({QStringLiteral("*.xml")}, QDir::Files))
        paths << factory.filePath(name);
    ASSERT_GE(paths.size(), 11) << "the factory copies are missing: build the data_Settings target";
    for (const QString &path : paths) {
        SCOPED_TRACE(path.toStdString());
        const QByteArray original = ReadFile(path);
        const QByteArray written = Write(CySettingsLoader::LoadXMLDOMDocument(URLOf(path)));
        EXPECT_EQ(written.toStdString(), original.toStdString());
    }
}

// Node kinds the writer once refused (stopping the process) or bent: other
// processing instructions became a second XML declaration, mixed content and
// CDATA stopped the process.
TEST(SettingsFilesTest, WriterKeepsEveryNodeKind) {
    struct TyCase {
        const char *Input;
        const char *Output;
    };
    const TyCase cases[] = {
        {"<?xml version=\"1.0\"?><?app data?><r/>",
         "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<?app data?>\r\n<r/>\r\n"},
        {"<r><p>a<b>b</b>c<i/></p></r>",
         "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<r>\r\n\t<p>a<b>b</b>c<i/></p>\r\n</r>\r\n"},
        {"<r><c><![CDATA[x<y]]></c><d>t<![CDATA[]]]]><![CDATA[>]]></d></r>",
         "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<r>\r\n\t<c><![CDATA[x<y]]></c>\r\n"
         "\t<d>t<![CDATA[]]]]><![CDATA[>]]></d>\r\n</r>\r\n"},
        {"<r a='&quot;&#9;'><e b=\"1\"></e><t c=\"2\">x&amp;y&gt;</t><!-- c --></r>",
         "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<r a=\"&quot;&#9;\">\r\n\t<e b=\"1\"/>\r\n"
         "\t<t c=\"2\">x&amp;y&gt;</t>\r\n\t<!-- c -->\r\n</r>\r\n"},
        {"<a><b><c><d>deep</d></c></b></a>",
         "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<a>\r\n\t<b>\r\n\t\t<c>\r\n\t\t\t<d>deep</d>\r\n"
         "\t\t</c>\r\n\t</b>\r\n</a>\r\n"},
    };
    for (const TyCase &c : cases) {
        SCOPED_TRACE(c.Input);
        EXPECT_EQ(Write(Parse(c.Input)).toStdString(), std::string(c.Output));
    }
}

// Text is UTF-8 without byte-order mark.
TEST(SettingsFilesTest, WriterWritesUTF8WithoutBOM) {
    const QByteArray written = Write(Parse(QStringLiteral("<r>\u00fc\u20ac</r>").toUtf8()));
    EXPECT_TRUE(written.startsWith("<?xml"));
    EXPECT_TRUE(written.contains(QStringLiteral("<r>\u00fc\u20ac</r>").toUtf8()));
}

// A working copy that is not well-formed or not valid names the file and,
// in its first message, the line and position of the fault.
TEST(SettingsFilesTest, LoadErrorsNameFileAndPlace) {
    struct TyCase {
        const char *Text;
        int Line;
    };
    const TyCase cases[] = {
        // not well-formed: the end tag does not match
        {"<?xml version=\"1.0\"?>\n<servers xmlns=\"http://tarnwick.example/settings/Servers\">\n</server>\n", 3},
        // well-formed, but the schema allows no such child: the validator
        // names the unexpected element
        {"<?xml version=\"1.0\"?>\n<servers xmlns=\"http://tarnwick.example/settings/Servers\">\n  <x/>\n"
         "</servers>\n",
         3},
    };
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const Ref<IyURL> folderURL = URLOf(folder.path() + u'/');
    for (const TyCase &c : cases) {
        SCOPED_TRACE(c.Text);
        QFile file(folder.filePath(QStringLiteral("Servers.xml")));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(c.Text);
        file.close();
        try {
            CySettingsLoader::LoadSettings(folderURL, QStringLiteral("Servers.xml"));
            ADD_FAILURE() << "no exception";
        } catch (const QuintleException &e) {
            EXPECT_EQ(e.getMessageW(),
                      QStringLiteral("Cannot open settings \"%1Servers.xml\".").arg(folderURL->getToStr()));
            EXPECT_TRUE(e.getFirstMessageW().startsWith(QStringLiteral("Line: %1\r\nLinepos: ").arg(c.Line)))
                << e.getFirstMessageW().toStdString();
            EXPECT_TRUE(e.getFirstMessageW().contains(QStringLiteral("\r\nReason: ")));
            EXPECT_FALSE(e.getFirstMessageW().endsWith(QStringLiteral("\r\n")));
        }
    }
}

// The schema lies in the program's Settings folder, below the relative
// URL's first folder, named after the namespace's last segment.
TEST(SettingsFilesTest, SchemaURLFollowsNamespace) {
    const Ref<IyDOMDocument> document = Parse("<colors xmlns=\"http://tarnwick.example/settings/colors\"/>");
    EXPECT_EQ(CySettingsLoader::GetXMLSchemaURL(QStringLiteral("Themes/Dark.xml"), document)->getToStr(),
              AppURLSettings(tdInclude) + QStringLiteral("Themes/colors.xsd"));
    EXPECT_EQ(CySettingsLoader::GetXMLSchemaURL(QStringLiteral("Dark.xml"), document)->getToStr(),
              AppURLSettings(tdInclude) + QStringLiteral("colors.xsd"));
}

// A settings schema is compiled once and shared while its file stays as it
// was; a schema file that changed is read again, so a document it now allows
// validates.
TEST(SettingsFilesTest, SchemaIsKeptUntilItsFileChanges) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString ns = QStringLiteral("http://tarnwick.example/settings/Kept");
    const QString schemaPath = folder.filePath(QStringLiteral("Kept.xsd"));
    const auto writeSchema = [&](const char *Children) {
        QFile file(schemaPath);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(QByteArray("<xs:schema xmlns:xs=\"http://www.w3.org/2001/XMLSchema\" targetNamespace=\"") +
                   ns.toUtf8() +
                   "\" elementFormDefault=\"qualified\"><xs:element name=\"kept\"><xs:complexType><xs:sequence>" +
                   Children + "</xs:sequence></xs:complexType></xs:element></xs:schema>");
    };
    const Ref<IyURL> schemaURL = URLOf(schemaPath);
    const auto validates = [&](const Ref<IySchemaCollection> &Schemas) {
        const Ref<IyDOMDocument> document = Parse(QByteArray("<kept xmlns=\"") + ns.toUtf8() + "\"><a/><b/></kept>");
        document->setSchemas(Schemas);
        return document->validate()->getErrorCode() == 0;
    };

    writeSchema("<xs:element name=\"a\"/>");
    const Ref<IySchemaCollection> first = CySettingsLoader::LoadXMLDOMSchemaCache(schemaURL, ns);
    EXPECT_EQ(CySettingsLoader::LoadXMLDOMSchemaCache(schemaURL, ns).get(), first.get());
    EXPECT_FALSE(validates(first));

    // A longer file: its size tells the change even within the clock's tick.
    writeSchema("<xs:element name=\"a\"/><xs:element name=\"b\"/>");
    const Ref<IySchemaCollection> second = CySettingsLoader::LoadXMLDOMSchemaCache(schemaURL, ns);
    EXPECT_NE(second.get(), first.get());
    EXPECT_TRUE(validates(second));
}

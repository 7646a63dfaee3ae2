// The kind of a new document made for a schema, its template, and each
// template filled with parameters as the wizard gives them; the target
// namespace read from a schema.

#include "Dialogs/SchemaKindOfURL_y.h"
#include "Dialogs/SchemaType_y.h"
#include "IO/MemoryStreams_y.h"
#include "IO/Parameters_y.h"
#include "IO/StreamPump_y.h"
#include "IO/Streams_y.h"
#include "Support/TestPaths.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <QUrl>
#include <QXmlStreamReader>

namespace SchemaTypeTable {

using K = TyXMLSyntaxManagerSchemaType;
using T = TySchemaTypeID;

// Picks the template for a new document from the schema kind, namespace and prefix, fills the
// template files with parameters, and reads the target namespace out of schema files. The first
// two tests meet in SchemaTypeTemplateFileName, which turns an ID into a file name: one checks
// that the chosen URL leads to that file, the other opens the file for one ID after another and
// parses the filled text. The third works on small schemas written to a temporary folder.
TEST(SchemaType, KindNamespaceAndPrefixChooseTheTemplate) {
    // The namespace is looked at before the prefix: an empty one gives the no-namespace template
    // even when a prefix is set. A lone ":" counts as no prefix, while "a:b" counts as one. The
    // invalid kind, DTD and Schematron have one template whatever the other two say.
    const struct {
        K Kind;
        const char *Namespace, *Prefix;
        T ID;
    } rows[] = {
        {K::smInvalid, "urn:x", "a", T::sInvalid},
        {K::smDTD, "urn:x", "a", T::sDTD},
        {K::smSchematronSchema, "", "", T::sSchematron},
        {K::smRelaxNGSchema, "urn:x", "a:b", T::sRelaxNGNamespacePrefix},
        {K::smRelaxNGSchema, "urn:x", ":", T::sRelaxNGNamespaceNoPrefix},
        {K::smRelaxNGSchema, "", "a", T::sRelaxNGNoNamespace},
        {K::smXMLSchema, "urn:x", "p", T::sXMLSchemaNamespacePrefix},
        {K::smXMLSchema, "urn:x", "", T::sXMLSchemaNamespaceNoPrefix},
        {K::smXMLSchema, "", "p", T::sXMLSchemaNoNamespace},
    };
    for (const auto &row : rows) {
        const Ref<SchemaType_y::IySchemaType> type = New<SchemaType_y::CySchemaType>(
            row.Kind, QLatin1String(row.Namespace), QLatin1String(row.Prefix));
        EXPECT_EQ(type->getID(), row.ID) << int(row.Kind) << row.Namespace << row.Prefix;
        const QString url = type->getTemplateURL()->getParts(cAllURLParts);
        EXPECT_TRUE(url.startsWith(u"file:///")) << url.toStdString();
        // The folder name contains a space, so the URL is turned back into a local path before the
        // comparison.
        EXPECT_EQ(QUrl(url).toLocalFile().toStdString(),
                  (TestBinPath("/Filetypes/XML File/") + SchemaTypeTemplateFileName(row.ID)).toStdString());
    }
}

// Each template with the parameters its kind needs, the values escaped as
// the wizard escapes them, is a namespace-well-formed document.
TEST(SchemaType, EveryTemplateFilledGivesAWellFormedDocument) {
    // Walks the IDs as plain integers from the first named here to the last; an ID placed outside
    // these two would not be covered.
    for (int id = int(T::sInvalid); id <= int(T::sXMLSchemaNamespacePrefix); ++id) {
        const QString name = SchemaTypeTemplateFileName(T(id));
        QFile file(TestBinPath("/Filetypes/XML File/") + name);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << name.toStdString();
        const QString text = QString::fromUtf8(file.readAll());
        // The file name tells whether the template declares a prefix. The root name has to agree
        // with it, since p:root without a declaration of p is a namespace error for the reader.
        const bool prefixed = name.endsWith(u"namespace-prefix.xml");
        const Ref<IyParameters> parameters = New<CyParameters>();
        parameters->Add(QStringLiteral("ROOT"), prefixed ? QStringLiteral("p:root") : QStringLiteral("root"));
        // The value brings its own leading space, which separates it from the element name, and is
        // already escaped.
        parameters->Add(QStringLiteral("ROOT-ATTRIBUTES"), QStringLiteral(" id=\"a&amp;b\""));
        parameters->Add(QStringLiteral("ROOT-CHILDNODES"), QStringLiteral("\r\n|\r\n"));
        parameters->Add(QStringLiteral("PREFIX"), prefixed ? QStringLiteral("p") : QString());
        parameters->Add(QStringLiteral("NAMESPACE"), QStringLiteral("urn:x?a=1&amp;b=&quot;2&quot;"));
        parameters->Add(QStringLiteral("URL"), QStringLiteral("x%20y.xsd"));
        parameters->Add(QStringLiteral("RELAXNGSCHEMA-ASSOCIATIONS"), QString());
        parameters->Add(QStringLiteral("XMLSCHEMA-ASSOCIATIONS"), QString());
        QString out;
        {
            // Translate gives a stream, which the pump copies into out. The sink is released and
            // its scope closed before out is read, so the parser sees the finished text.
            Ref<IyOutputStream> sink = New<CyStringOutputStream>(out);
            New<CyStreamPump>()->Pump(parameters->Translate(text), sink);
            ReleaseStream(sink);
        }
        // The bar came in with the child nodes and is not part of the document. The call changes
        // out itself, so the message below shows the text as it was parsed.
        QXmlStreamReader reader(out.remove(u'|'));
        // The reader finds errors only as it reads, so it has to go through the whole document; it
        // also counts as at the end once an error has occurred.
        while (!reader.atEnd())
            reader.readNext();
        EXPECT_FALSE(reader.hasError()) << name.toStdString() << ": " << reader.errorString().toStdString() << "\n"
                                        << out.toStdString();
    }
}

TEST(SchemaType, TargetNamespaceOfASchema) {
    QTemporaryDir dir;
    // Writes a file and returns its path, so a row of the table can create the schema it names.
    const auto write = [&](const char *Name, const char *Text) {
        QFile f(dir.filePath(QLatin1String(Name)));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(Text);
        return f.fileName();
    };
    // The rows are built from top to bottom, and the second one relies on it: it names the t.xsd
    // that the first has just written, this time as a URL. A schema without a target namespace, a
    // DTD, a Schematron schema, a missing file and a malformed path all give an empty string and
    // no exception.
    const struct {
        QString PathOrURL;
        const char *Namespace;
    } rows[] = {
        {write("t.xsd", "<xs:schema xmlns:xs='http://www.w3.org/2001/XMLSchema' targetNamespace='urn:t'/>"), "urn:t"},
        {QUrl::fromLocalFile(dir.filePath(QStringLiteral("t.xsd"))).toString(), "urn:t"},
        {write("n.xsd", "<xs:schema xmlns:xs='http://www.w3.org/2001/XMLSchema'/>"), ""},
        {write("g.rng", "<grammar ns='urn:g' xmlns='http://relaxng.org/ns/structure/1.0'><start><element name='a'>"
                        "<empty/></element></start></grammar>"),
         "urn:g"},
        {write("d.dtd", "<!ELEMENT a EMPTY>"), ""},
        {write("s.sch", "<schema xmlns='http://purl.oclc.org/dsdl/schematron'/>"), ""},
        {dir.filePath(QStringLiteral("missing.xsd")), ""},
        {QStringLiteral("::not a path::"), ""},
    };
    for (const auto &row : rows)
        EXPECT_EQ(GetSchemaTargetNamespace(row.PathOrURL).toStdString(), row.Namespace) << row.PathOrURL.toStdString();
}

} // namespace SchemaTypeTable

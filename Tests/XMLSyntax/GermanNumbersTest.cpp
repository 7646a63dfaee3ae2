// With the interface in German the default locale is German, which writes
// "1.234,5" where QLocale() formats a number. The places that write numbers
// into documents, expressions, traces and logs write them as before: each
// row is run under the C locale and under German, and both give its text.
#include "GrammarFixture.h"

#include "../XMLProcessor/ProcessorFakes.h"

#include "Collections/DateTime_y.h"
#include "IO/FileSystemNode_y.h"
#include "XML/BigFloat_y.h"
#include "XML/Location_y.h"
#include "XML/XMLSchemaDateTime_y.h"
#include "XMLProcessor/MS6XSLTProcessor_y.h"
#include "XMLProcessor/MSXMLDOM_y.h"
#include "XMLProcessor/XSLTParameters_y.h"
#include "XMLSyntax/XMLValueGenerator_y.h"
#include "XMLSyntax/XSD2Syntax_xT.h"

#include <QLocale>
#include <QScopeGuard>

#include <gtest/gtest.h>

#include <functional>

namespace GermanNumbersTest {

using namespace GrammarFixture;

// A sample value of a datatype of the sample schema, as Generate Sample XML
// writes it into the new document.
QString SampleValue(const char *TypeName) {
    Ref<IyBlob> blob = New<CyBlobByMemory>();
    Ref<TxXMLSyntaxWriter> writer = NewWriter(TyXMLSyntaxWriterSchemaType::swXMLSchema, QString(), blob);
    Ref<TxXSD2Syntax> converter = New<TxXSD2Syntax>();
    converter->UseWriter(writer);
    const QString url = QStringLiteral("file://") + TestDataPath("/XMLSyntax/sample/values.xsd");
    for (const Ref<IySchema> &schema : LoadSchemaSet({{QString(), url}})->getSchemas())
        converter->Schema2Syntax(schema);
    const Ref<TxXMLSyntax> syntax = Finish(writer, blob);
    const Ref<IySimpleTypeDatatypeRef> type = FindXMLSyntaxType(QString::fromUtf8(TypeName), New<CyXMLPrefixMappings>(),
                                                                syntax)
                                                  .as<IySimpleTypeDatatypeRef>();
    if (!type)
        return QStringLiteral("(no datatype reference)");
    return GetXMLValueGenerator(type->getDatatype()->getLocalName())
        ->GenerateValue(QStringLiteral("v"), type, New<CyFastStringList>());
}

// What an XSLT 1.0 stylesheet writes (the MSXML layer over libxslt): the
// numbers of its XPath and of format-number.
QString TransformedText(const char *Select) {
    InitializeMSXMLDOM();
    const auto finalize = qScopeGuard([] { FinalizeMSXMLDOM(); });
    const QByteArray stylesheet = QByteArray("<xsl:stylesheet version='1.0' "
                                             "xmlns:xsl='http://www.w3.org/1999/XSL/Transform'>"
                                             "<xsl:output method='text'/><xsl:template match='/'>"
                                             "<xsl:value-of select=\"") +
                                  Select + "\"/></xsl:template></xsl:stylesheet>";
    const Ref<CyBytesOutputStream> out = New<CyBytesOutputStream>();
    Ref<IyXMLErrs> errs, messages;
    if (!New<CyMS6XSLTProcessor>()->TransformFromXOMInputTree(InputData(u"file:///d/s.xsl"_qs, stylesheet),
                                                              New<CyXSLTParameters>(), nullptr, out, nullptr, false,
                                                              errs, messages))
        return QStringLiteral("(no transformation)");
    return QString::fromUtf8(out->Bytes);
}

TEST(GermanNumbers, WhatEndsInADocumentAnExpressionOrALogKeepsItsNumbers) {
    const auto restore = qScopeGuard([] { QLocale::setDefault(QLocale::system()); });
    const struct {
        const char *Where;
        std::function<QString()> Text;
        const char *Expected;
    } rows[] = {
        {"Generate Sample XML: a decimal between bounds", [] { return SampleValue("DecimalMinEx1MaxEx2"); }, "1.5"},
        {"Generate Sample XML: a decimal of 5 digits, 2 after the point", [] { return SampleValue("DecimalT5F2"); },
         "123.45"},
        {"the schema layer: an xs:decimal's text", [] { return New<CyBigFloat>(1234567.25)->WriteToString(false); },
         "1234567.25"},
        {"the schema layer: an xs:double's text", [] { return New<CyBigFloat>(1234567.25)->WriteToString(true); },
         "1.23456725E6"},
        {"the Excel import and the samples: an xs:dateTime",
         [] { return FormatXMLDateTime(ParseXMLDateTime(QStringLiteral("2026-12-31T20:09:30.5Z"))); },
         "2026-12-31T20:09:30.500Z"},
        {"the samples: an xs:time",
         [] { return FormatXMLTime(ParseXMLDateTime(QStringLiteral("1899-12-30T13:20:01.25Z"))); }, "13:20:01.250Z"},
        {"XSLT 1.0: a quotient, a product and format-number",
         [] {
             return TransformedText("concat(1 div 8, '|', 1234.5 * 2, '|', format-number(1234567.891, '#,##0.00'))");
         },
         "0.125|2469|1,234,567.89"},
        {"the error lists: a line and column", [] { return New<CyXMLMoodyLocation>(12345, 678)->getToStr(); },
         "12345:678"},
        // Its float directives follow the locale, as a message for a person
        // does: no place that writes a document, a trace or an expression
        // passes it a floating-point number.
        {"traces and reason IDs: integer directives of the format function",
         [] {
             return yString::Format(QStringLiteral("%d|%u|%x|0x%.8x"), {1234567, 1234567u, 255, 48879});
         },
         "1234567|1234567|FF|0x0000BEEF"},
    };
    for (const QLocale &locale : {QLocale::c(), QLocale(QLocale::German, QLocale::Germany)}) {
        QLocale::setDefault(locale);
        for (const auto &row : rows)
            EXPECT_EQ(row.Text().toStdString(), row.Expected) << row.Where << " in " << locale.name().toStdString();
    }
    // The German locale is in force: a text for a person takes its digit
    // groups.
    EXPECT_EQ(CyFileSystemNode::SizeAsString(1300000).toStdString(), "1.270 KB");
}

} // namespace GermanNumbersTest

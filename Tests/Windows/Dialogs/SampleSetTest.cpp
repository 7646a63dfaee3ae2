// The sample set (Tests/Data/Samples/set, written by make_set.py): every
// schema through the Generate Sample XML dialog with its default options, as
// OK makes the document, then validated by libxml2 against the same schema.
// A sample the generator made must validate; where no value satisfies the
// facets the sample says it cannot generate one, and only there.
#include "Collections/Hooks_y.h"
#include "Controls/ComboBoxW_y.h"
#include "Dialogs/SchemaKindOfURL_y.h"
#include "Windows/Dialogs/AssignSchemaDialog_xT.h"
#include "Windows/Dialogs/Dialogs_xT.h"
#include "Windows/Dialogs/GenerateSampleXMLDialog_y.h"
#include "Windows/Editor/Editor_xT.h"
#include "XML/FiletypeTextHooks_y.h"
#include "XML/Redirector_y.h"

#include "Support/TestPaths.h"

#include <QDir>
#include <QFile>
#include <QUrl>

#include <gtest/gtest.h>

#include <libxml/parser.h>
#include <libxml/relaxng.h>
#include <libxml/valid.h>
#include <libxml/xmlschemas.h>

#include <algorithm>
#include <cstdarg>
#include <iostream>
#include <map>
#include <memory>

namespace SampleSetTable {

void CollectSampleSetError(void *Context, const char *Format, ...) {
    va_list arguments;
    va_start(arguments, Format);
    static_cast<QString *>(Context)->append(QString::vasprintf(Format, arguments));
    va_end(arguments);
}

// libxml2's verdict on Text against the schema at Path: empty when valid.
QString SampleSetVerdict(const QString &Path, const QString &Text) {
    QString errors;
    xmlSetGenericErrorFunc(&errors, CollectSampleSetError);
    const QByteArray path = QFile::encodeName(Path), text = Text.toUtf8();
    std::unique_ptr<xmlDoc, void (*)(xmlDocPtr)> document(
        xmlReadMemory(text.constData(), int(text.size()), "sample.xml", nullptr, XML_PARSE_NONET), xmlFreeDoc);
    int result = -1;
    if (document && Path.endsWith(u".rng")) {
        xmlRelaxNGParserCtxtPtr parser = xmlRelaxNGNewParserCtxt(path.constData());
        xmlRelaxNGPtr schema = xmlRelaxNGParse(parser);
        xmlRelaxNGValidCtxtPtr validator = schema ? xmlRelaxNGNewValidCtxt(schema) : nullptr;
        if (validator) {
            xmlRelaxNGSetValidErrors(validator, CollectSampleSetError, CollectSampleSetError, &errors);
            result = xmlRelaxNGValidateDoc(validator, document.get());
        }
        xmlRelaxNGFreeValidCtxt(validator);
        xmlRelaxNGFree(schema);
        xmlRelaxNGFreeParserCtxt(parser);
    } else if (document && Path.endsWith(u".dtd")) {
        std::unique_ptr<xmlDtd, void (*)(xmlDtdPtr)> dtd(xmlParseDTD(nullptr, BAD_CAST path.constData()), xmlFreeDtd);
        std::unique_ptr<xmlValidCtxt, void (*)(xmlValidCtxtPtr)> validator(xmlNewValidCtxt(), xmlFreeValidCtxt);
        if (dtd && validator) {
            validator->userData = &errors;
            validator->error = CollectSampleSetError;
            validator->warning = CollectSampleSetError;
            result = xmlValidateDtd(validator.get(), document.get(), dtd.get()) == 1 ? 0 : 1;
        }
    } else if (document) {
        xmlSchemaParserCtxtPtr parser = xmlSchemaNewParserCtxt(path.constData());
        xmlSchemaPtr schema = xmlSchemaParse(parser);
        xmlSchemaValidCtxtPtr validator = schema ? xmlSchemaNewValidCtxt(schema) : nullptr;
        if (validator) {
            xmlSchemaSetValidErrors(validator, CollectSampleSetError, CollectSampleSetError, &errors);
            result = xmlSchemaValidateDoc(validator, document.get());
        }
        xmlSchemaFreeValidCtxt(validator);
        xmlSchemaFree(schema);
        xmlSchemaFreeParserCtxt(parser);
    }
    xmlSetGenericErrorFunc(nullptr, nullptr);
    if (result == 0)
        return QString();
    return errors.isEmpty() ? QStringLiteral("not valid") : errors.trimmed();
}

bool SaysItCannot(const QString &Text) {
    return Text.contains(u"CANNOT GENERATE SAMPLE VALUE") || Text.contains(u"TOO COMPLEX") ||
           Text.contains(u" IS UNKNOWN") || Text.contains(u"Unsupported syntax in pattern");
}

// The schemas whose facets leave no value (a month-day before the first, a
// month after the last, an integer between 1 and 2), and the one whose only
// values are longer than any sample may be: the sample says so. Every other
// schema gets a sample that validates.
const char *const NoValueSampleSet[] = {"edge-gMonthDay-first.xsd", "edge-gDay-first.xsd",
                                        "edge-gMonth-last.xsd",     "edge-integer-empty.xsd",
                                        "pattern-count-huge.xsd",   "value-pattern-unsupported.xsd"};

class SampleSet : public ::testing::Test {
protected:
    void SetUp() override {
        InstallFiletypeTextHooks();
        InstallRedirectorAsMSXMLURLOpener();
        InstallFootprintFoldersHook();
        InstallSchemaKindOfURLHook();
    }
    void TearDown() override {
        SetDialogAnswerHook(nullptr);
        UninstallSchemaKindOfURLHook();
        UninstallFootprintFoldersHook();
        UninstallRedirectorAsMSXMLURLOpener();
        UninstallFiletypeTextHooks();
    }
};

TEST_F(SampleSet, SamplesValidateOrSayTheyCannot) {
    const QDir folder(TestDataPath("/Samples/set"));
    const QStringList names = folder.entryList(
        {QStringLiteral("*.xsd"), QStringLiteral("*.rng"), QStringLiteral("*.dtd")}, QDir::Files);
    ASSERT_GE(names.size(), 100);
    std::map<QString, int> table{{u"valid"_qs, 0}, {u"invalid"_qs, 0}, {u"cannot generate"_qs, 0}};
    for (const QString &name : names) {
        const QString path = folder.filePath(name);
        TyGenerateSampleXMLDialog *dialog = GetGenerateSampleXMLDialog(
            nullptr, nullptr, New<CyURL>(QUrl::fromLocalFile(path).toString()));
        dialog->ClearOptions();
        QString text;
        bool rooted = false;
        SetDialogAnswerHook([&](QObject &) {
            TComboBoxW *roots = dialog->getRootElementCB();
            // A DTD names no root: the dialog offers the element no other
            // one contains.
            if (name.endsWith(u".dtd")) {
                EXPECT_EQ(roots->getText(), u"root"_qs) << name.toStdString() << ": the root preselected";
            }
            for (int32_t i = 0; i < roots->getItemsCount(); ++i)
                if (roots->getItems(i) == u"root") {
                    roots->setItemIndex(i);
                    rooted = true;
                }
            // The document OK makes: the last preview's seed, the
            // parameters of the final document, the template filled in.
            dialog->RepeatRandomSeed();
            LoadTemplatePreview(dialog->getPreviewEditor(), dialog->getTemplateURL(), dialog->getParameters(false),
                                false, dialog->getXMLFormattingOptions(), dialog->getXMLLayoutOptions(), u"Untitled"_qs,
                                false);
            text = dialog->getPreviewEditor()->getFullText();
            return idOK;
        });
        ASSERT_EQ(dialog->ShowModal(), idOK) << name.toStdString();
        EXPECT_TRUE(rooted) << name.toStdString() << ": the dialog offers no root";
        const bool noValue = std::find(std::begin(NoValueSampleSet), std::end(NoValueSampleSet), name.toStdString()) !=
                             std::end(NoValueSampleSet);
        if (SaysItCannot(text)) {
            ++table[u"cannot generate"_qs];
            EXPECT_TRUE(noValue) << name.toStdString() << " says it cannot:\n" << text.toStdString();
            continue;
        }
        EXPECT_FALSE(noValue) << name.toStdString() << " has a value no facet allows:\n" << text.toStdString();
        const QString verdict = SampleSetVerdict(path, text);
        ++table[verdict.isEmpty() ? u"valid"_qs : u"invalid"_qs];
        EXPECT_TRUE(verdict.isEmpty()) << name.toStdString() << ": " << verdict.toStdString() << "\n"
                                       << text.toStdString();
    }
    std::cout << "sample set: " << names.size() << " schemas";
    for (const auto &[kind, count] : table)
        std::cout << ", " << kind.toStdString() << " " << count;
    std::cout << std::endl;
}

// DocBook 4.5 (docbook-xml): a sample of each document element, made as OK
// makes it, is valid; where the recursion limit stops a branch it stops at
// a shortest valid form.
TEST_F(SampleSet, DocBookSamplesValidate) {
    const QString path = u"/usr/share/xml/docbook/schema/dtd/4.5/docbookx.dtd"_qs;
    if (!QFile::exists(path))
        GTEST_SKIP() << "docbook-xml is not installed (tools/deps.sh installs it)";
    for (const QString &root : {u"article"_qs, u"chapter"_qs, u"section"_qs, u"refentry"_qs, u"book"_qs}) {
        TyGenerateSampleXMLDialog *dialog = GetGenerateSampleXMLDialog(
            nullptr, nullptr, New<CyURL>(QUrl::fromLocalFile(path).toString()));
        dialog->ClearOptions();
        QString text, preselected;
        SetDialogAnswerHook([&](QObject &) {
            TComboBoxW *roots = dialog->getRootElementCB();
            preselected = roots->getText();
            for (int32_t i = 0; i < roots->getItemsCount(); ++i)
                if (roots->getItems(i) == root)
                    roots->setItemIndex(i);
            dialog->RepeatRandomSeed();
            LoadTemplatePreview(dialog->getPreviewEditor(), dialog->getTemplateURL(), dialog->getParameters(false),
                                false, dialog->getXMLFormattingOptions(), dialog->getXMLLayoutOptions(), u"Untitled"_qs,
                                false);
            text = dialog->getPreviewEditor()->getFullText();
            return idOK;
        });
        ASSERT_EQ(dialog->ShowModal(), idOK);
        // Every DocBook element is inside another but set, which holds only
        // itself and book.
        EXPECT_EQ(preselected, u"set"_qs);
        const QString verdict = SampleSetVerdict(path, text);
        EXPECT_TRUE(verdict.isEmpty()) << root.toStdString() << ": " << verdict.toStdString();
    }
}

// Where no single element is left that no other one contains, the dialog
// preselects the document element the grammar is named after: svg of the SVG
// DTD (every SVG element sits in another), book of DocBook 5 (whose grammar
// leaves every start element uncontained); DocBook 4.5 keeps set, the one
// element no other contains.
TEST_F(SampleSet, TheRootPreselectedIsTheDocumentElementOfTheGrammar) {
    const std::pair<QString, QString> rows[] = {
        {u"/usr/share/xml/w3c-sgml-lib/schema/dtd/REC-SVG11-20110816/svg11.dtd"_qs, u"svg"_qs},
        {u"/usr/share/xml/docbook/schema/rng/5.0/docbook.rng"_qs, u"book"_qs},
        {u"/usr/share/xml/docbook/schema/dtd/4.5/docbookx.dtd"_qs, u"set"_qs},
    };
    for (const auto &[path, root] : rows) {
        SCOPED_TRACE(path.toStdString());
        if (!QFile::exists(path))
            GTEST_SKIP() << "w3c-sgml-lib, docbook5-xml and docbook-xml are needed (tools/deps.sh installs them)";
        TyGenerateSampleXMLDialog *dialog = GetGenerateSampleXMLDialog(
            nullptr, nullptr, New<CyURL>(QUrl::fromLocalFile(path).toString()));
        dialog->ClearOptions();
        QString preselected;
        SetDialogAnswerHook([&](QObject &) {
            preselected = dialog->getRootElementCB()->getText();
            return idCancel;
        });
        dialog->ShowModal();
        EXPECT_EQ(preselected, root);
    }
}

} // namespace SampleSetTable

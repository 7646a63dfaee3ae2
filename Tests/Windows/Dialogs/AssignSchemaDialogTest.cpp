// The new-document wizard: what step 2 offers for each kind of schema, the
// template and parameters it hands on, their escaping, and its preview
// timer.
#include "Controls/ButtonsW_y.h"
#include "Controls/ComboBoxW_y.h"
#include "Controls/EditW_y.h"
#include "IO/MemoryStreams_y.h"
#include "IO/StreamPump_y.h"
#include "Windows/Dialogs/AssignSchemaDialog_xT.h"
#include "XML/FiletypeTextHooks_y.h"
#include "XML/Redirector_y.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTimer>
#include <QUrl>

#include <gtest/gtest.h>

namespace AssignSchemaTable {

// The value of Name, as a template's "{{Name}}" receives it.
QString ParameterOf(const Ref<IyParameters> &Parameters, const QString &Name) {
    QString out;
    Ref<IyOutputStream> sink = New<CyStringOutputStream>(out);
    New<CyStreamPump>()->Pump(Parameters->Translate(QStringLiteral("{{") + Name + QStringLiteral("}}")), sink);
    ReleaseStream(sink);
    return out;
}

class AssignSchema : public ::testing::Test {
protected:
    void SetUp() override {
        InstallFiletypeTextHooks();
        InstallRedirectorAsMSXMLURLOpener();
    }
    void TearDown() override {
        UninstallRedirectorAsMSXMLURLOpener();
        UninstallFiletypeTextHooks();
    }
    QString Write(const char *Name, const char *Text) {
        QFile file(_Dir.filePath(QLatin1String(Name)));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(Text);
        return file.fileName();
    }
    // The wizard at step 2 for the schema at Path.
    TxAssignSchemaDialog *StepTwo(const QString &Path) {
        TxAssignSchemaDialog *wizard = GetAssignSchemaDialog(nullptr, nullptr);
        wizard->BackActionExecute();
        wizard->getPathOrURLEditW()->setText(Path);
        EXPECT_TRUE(wizard->getNextEnabled());
        wizard->NextActionExecute();
        EXPECT_EQ(wizard->getStep(), 1);
        return wizard;
    }
    QTemporaryDir _Dir;
};

// Without a grammar built for them (the grammars and the samples they give
// are the end-to-end case's), step 2 offers an editable root; the kind of
// schema still chooses the template and whether it is named.
TEST_F(AssignSchema, StepTwoTemplateAndParametersByKindOfSchema) {
    const QString xsd = Write("plain.xsd", "<xs:schema xmlns:xs='http://www.w3.org/2001/XMLSchema'>"
                                           "<xs:element name='note' type='xs:string'/></xs:schema>");
    const QString other = Write("other.txt", "no schema");
    struct Case {
        const char *Name;
        QString Path;
        bool Relative;
        TyXMLSyntaxManagerSchemaType Kind;
        const char *Template;
        QString URL;
    };
    // The new document is untitled: "Use relative path" names the schema
    // whole until the document is saved (and relative to it then).
    const Case cases[] = {
        {"a schema named relatively", xsd, true, TyXMLSyntaxManagerSchemaType::smXMLSchema,
         "XML%20File%20with%20XML%20Schema%20no-namespace.xml", QUrl::fromLocalFile(xsd).toString()},
        {"a schema by its whole URL", xsd, false, TyXMLSyntaxManagerSchemaType::smXMLSchema,
         "XML%20File%20with%20XML%20Schema%20no-namespace.xml", QUrl::fromLocalFile(xsd).toString()},
        {"no schema at all", other, true, TyXMLSyntaxManagerSchemaType::smInvalid, "XML%20File%20without%20schema.xml",
         QString()},
    };
    for (const Case &c : cases) {
        TxAssignSchemaDialog *wizard = StepTwo(c.Path);
        wizard->getUseRelativePathCB()->setChecked(c.Relative);
        EXPECT_EQ(wizard->getSchemaType(), c.Kind) << c.Name;
        EXPECT_EQ(wizard->getRootElementCB()->getText().toStdString(), "ROOT-ELEMENT") << c.Name;
        EXPECT_TRUE(wizard->getFinishEnabled()) << c.Name;
        wizard->getRootElementCB()->setText(QStringLiteral("note"));
        EXPECT_TRUE(wizard->getTemplateURL()->getParts(cAllURLParts).endsWith(QLatin1String(c.Template)))
            << c.Name << " " << wizard->getTemplateURL()->getParts(cAllURLParts).toStdString();
        const Ref<IyParameters> p = wizard->getParameters();
        EXPECT_EQ(ParameterOf(p, QStringLiteral("ROOT")).toStdString(), "note") << c.Name;
        EXPECT_EQ(ParameterOf(p, QStringLiteral("ROOT-CHILDNODES")).toStdString(), "\r\n|\r\n") << c.Name;
        EXPECT_EQ(ParameterOf(p, QStringLiteral("PREFIX")).toStdString(), "") << c.Name;
        EXPECT_EQ(ParameterOf(p, QStringLiteral("NAMESPACE")).toStdString(), "") << c.Name;
        EXPECT_EQ(ParameterOf(p, QStringLiteral("URL")).toStdString(), c.URL.toStdString()) << c.Name;
        EXPECT_EQ(wizard->getSchemaReference().toStdString(), c.URL.toStdString()) << c.Name;
        EXPECT_EQ(wizard->getUseRelativePath(), c.Relative) << c.Name;
    }
}

TEST_F(AssignSchema, RootsThatAreNoNamesAndCharactersOfNoPrefixAreRefused) {
    TxAssignSchemaDialog *wizard = StepTwo(Write("other.txt", "no schema"));
    wizard->getRootElementCB()->setText(QStringLiteral("two words"));
    EXPECT_FALSE(wizard->getFinishEnabled());
    wizard->getRootElementCB()->setText(QStringLiteral("p:root"));
    EXPECT_TRUE(wizard->getFinishEnabled());
    bool accept = true;
    wizard->getPrefixEditW()->OnFilter(wizard->getPrefixEditW(), 2, u':', accept);
    EXPECT_FALSE(accept);
    wizard->getPrefixEditW()->OnFilter(wizard->getPrefixEditW(), 1, u'p', accept);
    EXPECT_TRUE(accept);
}

TEST_F(AssignSchema, ValuesAreEscapedForWhereTheyLand) {
    EXPECT_EQ(AssignSchemaAttributeValue(QStringLiteral("urn:a&b<\"c\"")).toStdString(),
              "urn:a&amp;b&lt;&quot;c&quot;");
    EXPECT_EQ(AssignSchemaLocation(QStringLiteral("x\"y'&<z>.xsd")).toStdString(), "x%22y%27%26%3Cz%3E.xsd");
}

TEST_F(AssignSchema, ThePreviewWaitsForTheLastChangeAndOnlyWhileShown) {
    TxAssignSchemaDialog *wizard = StepTwo(Write("other.txt", "no schema"));
    wizard->hide();
    wizard->UpdatePreviewEditor();
    EXPECT_FALSE(wizard->getUpdatePreviewTimer()->isActive());
    wizard->show();
    wizard->UpdatePreviewEditor();
    EXPECT_TRUE(wizard->getUpdatePreviewTimer()->isActive());
    EXPECT_EQ(wizard->getUpdatePreviewTimer()->interval(), 500);
    wizard->hide();
    EXPECT_FALSE(wizard->getUpdatePreviewTimer()->isActive());
}

} // namespace AssignSchemaTable

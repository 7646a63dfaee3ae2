// The grammar files a document names for the "Go To" submenus, and Select All
// on the focused control.
#include "IO/MemoryStreams_y.h"
#include "IO/RewindableInputSource_y.h"
#include "ToolWindows/ExternalURLs_y.h"
#include "Windows/Editor/Editor_xT.h"
#include "XML/FiletypeDetector_y.h"
#include "XML/FiletypeTextHooks_y.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

Ref<IyFiletype> Detect(const QByteArray &Bytes, const QString &URL) {
    return CyFiletypeDetector::DetectInEncodedFull(
        New<CyRewindableInputSource>(New<CyURL>(URL), true, New<CyAnsiStringRewindableInputStream>(Bytes), QString()));
}

QStringList Members(const Ref<IyFastStringDictionary> &Set) {
    QStringList list;
    for (int32_t i = 0; i < Set->getCount(); ++i)
        list << Set->getValues(i);
    return list;
}

using TyGetter = Ref<IyFastStringDictionary> (IyFiletypeExternalURLs::*)(const Ref<IyFiletype> &);

TEST(FiletypeExternalURLs, ListsTheGrammarFilesADocumentNames) {
    const QString xsd = QStringLiteral("http://www.w3.org/2001/XMLSchema");
    const struct {
        const char *Name;
        QByteArray Text;
        QString URL;
        TyGetter Getter;
        QStringList Expected;
    } cases[] = {
        {"no DOCTYPE: the empty string only",
         "<a/>",
         QStringLiteral("file:///d/a.xml"),
         &IyFiletypeExternalURLs::GetDTDs,
         {QString()}},
        {"a relative system identifier as written",
         "<!DOCTYPE a SYSTEM \"../dtd/a.dtd\"><a/>",
         QStringLiteral("file:///d/a.xml"),
         &IyFiletypeExternalURLs::GetDTDs,
         {QStringLiteral("../dtd/a.dtd")}},
        {"imports, includes and the document's own association, sorted and once each",
         "<?xml-model href=\"b.xsd\" schematypens=\"" + xsd.toUtf8() +
             "\"?>"
             "<xs:schema xmlns:xs=\"http://www.w3.org/2001/XMLSchema\" targetNamespace=\"urn:t\">"
             "<xs:import namespace=\"urn:z\" schemaLocation=\"z.xsd\"/>"
             "<xs:import namespace=\"urn:b\" schemaLocation=\"b.xsd\"/>"
             "<xs:include schemaLocation=\"c.xsd\"/></xs:schema>",
         QStringLiteral("file:///d/s.xsd"),
         &IyFiletypeExternalURLs::GetXMLSchemas,
         {QStringLiteral("file:///d/b.xsd"), QStringLiteral("file:///d/c.xsd"), QStringLiteral("file:///d/z.xsd")}},
        {"a Schematron schema's includes go to the XML Schema list",
         "<sch:schema xmlns:sch=\"http://purl.oclc.org/dsdl/schematron\"><sch:include href=\"inc.sch\"/>"
         "</sch:schema>",
         QStringLiteral("file:///d/r.sch"),
         &IyFiletypeExternalURLs::GetXMLSchemas,
         {QStringLiteral("file:///d/inc.sch")}},
        {"... and not to the Schematron list",
         "<sch:schema xmlns:sch=\"http://purl.oclc.org/dsdl/schematron\"><sch:include href=\"inc.sch\"/>"
         "</sch:schema>",
         QStringLiteral("file:///d/r.sch"),
         &IyFiletypeExternalURLs::GetSchematronSchemas,
         {}},
        {"a DTD whose grammar is not in the cache",
         "<!ELEMENT a EMPTY>",
         QStringLiteral("file:///d/never.dtd"),
         &IyFiletypeExternalURLs::GetDTDs,
         {}},
    };
    const Ref<IyFiletypeExternalURLs> urls = FiletypeExternalURLs();
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Name);
        const Ref<IyFiletype> filetype = Detect(c.Text, c.URL);
        EXPECT_EQ(Members((urls.get()->*c.Getter)(filetype)), c.Expected);
    }
}

TEST(FiletypeExternalURLs, JSONAndTextNameNothing) {
    const TyGetter getters[] = {&IyFiletypeExternalURLs::GetDTDs, &IyFiletypeExternalURLs::GetRelaxNCSchemas,
                                &IyFiletypeExternalURLs::GetRelaxNGSchemas,
                                &IyFiletypeExternalURLs::GetSchematronSchemas, &IyFiletypeExternalURLs::GetXMLSchemas};
    const struct {
        QByteArray Text;
        QString URL;
        TyFiletypeID ID;
    } documents[] = {{"{\"a\": \"b.xsd\"}", QStringLiteral("file:///d/a.json"), TyFiletypeID::idJSON},
                     {"plain text, no markup", QStringLiteral("file:///d/a.txt"), TyFiletypeID::idText}};
    for (const auto &d : documents) {
        const Ref<IyFiletype> filetype = Detect(d.Text, d.URL);
        ASSERT_EQ(filetype->getID(), d.ID) << d.URL.toStdString();
        for (const TyGetter g : getters)
            EXPECT_EQ((FiletypeExternalURLs().get()->*g)(filetype)->getCount(), 0) << d.URL.toStdString();
    }
}

class SelectAll : public ::testing::Test {
protected:
    void SetUp() override { InstallFiletypeTextHooks(); }
    void TearDown() override { UninstallFiletypeTextHooks(); }
    void Focus(QWidget *Widget) {
        _Form.show();
        QApplication::setActiveWindow(&_Form);
        Widget->setFocus();
        ASSERT_EQ(QApplication::focusWidget(), Widget);
    }
    QWidget _Form;
    QVBoxLayout *_Layout = new QVBoxLayout(&_Form);
};

TEST_F(SelectAll, InAnEditorSelectsTheWholeDocument) {
    auto *editor = new TxEditor();
    _Layout->addWidget(editor);
    editor->LoadText(New<CyURL>(QStringLiteral("file:///d/a.xml")), true, QStringLiteral("<a>\n  <b/>\n</a>"));
    Focus(editor);
    ASSERT_TRUE(editor->getSelectedTextIsEmpty());
    SelectAllInFocusedControl();
    // The selection is copied with the document's own line ends.
    EXPECT_EQ(editor->getSelectedText().replace(QStringLiteral("\r\n"), QStringLiteral("\n")), editor->getFullText());
}

TEST_F(SelectAll, InALineEditSelectsItsText) {
    auto *edit = new QLineEdit(QStringLiteral("count(//a)"));
    _Layout->addWidget(edit);
    Focus(edit);
    edit->deselect();
    SelectAllInFocusedControl();
    EXPECT_EQ(edit->selectedText(), QStringLiteral("count(//a)"));
}

TEST_F(SelectAll, AnyOtherControlIsLeftAlone) {
    auto *edit = new QLineEdit(QStringLiteral("kept"));
    auto *button = new QPushButton(QStringLiteral("b"));
    _Layout->addWidget(edit);
    _Layout->addWidget(button);
    button->setFocusPolicy(Qt::StrongFocus);
    Focus(button);
    SelectAllInFocusedControl();
    EXPECT_TRUE(edit->selectedText().isEmpty());
}

} // namespace

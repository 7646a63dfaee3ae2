// Form texts: which texts of a declared form are offered for translation,
// what the collecting and the translating listeners make of them, and how
// the texts reach a live form.
#include "Localization/DFMTranslator_y.h"
#include "Localization/FormTexts_y.h"
#include "Localization/Localizer_y.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>

// Stand-ins of the program's own drop-down controls: a class derived from
// one whose items are program data is excluded too.
class TyDropDownView : public QComboBox {
    Q_OBJECT
};
// Q_OBJECT gives this class a meta-object of its own. Without it, staticMetaObject would be the
// base's, and the test could not show that the exclusion is found through an ancestor.
class TyTestFileDropDown : public TyDropDownView {
    Q_OBJECT
};

namespace {

// Each row gives an object name, its class, a property and the built-in text; an empty object name
// means the form itself. Constructing the object also registers the form under its class name,
// which the first test relies on. Of the eleven rows eight are offered for translation: the form's
// own hint, the empty caption and the file drop-down's item are left out.
const TyFormDeclaration gOptionsForm("TyLocalizationTestOptionsForm",
                                     {
                                         {"", &QDialog::staticMetaObject, "Caption", "&Options"},
                                         {"", &QDialog::staticMetaObject, "Hint", "Not offered: the form's own hint"},
                                         {"OKButton", &QPushButton::staticMetaObject, "Caption", "&OK"},
                                         {"OKButton", &QPushButton::staticMetaObject, "Hint", "Closes the box"},
                                         {"NameLabel", &QLabel::staticMetaObject, "Caption", "[Name]"},
                                         {"EmptyLabel", &QLabel::staticMetaObject, "Caption", ""},
                                         {"ModeBox", &QComboBox::staticMetaObject, "Items[1]", "Thorough"},
                                         {"FileBox", &TyTestFileDropDown::staticMetaObject, "Items[0]", "Catalog.xml"},
                                         {"SizeGroup", &QGroupBox::staticMetaObject, "Caption", "Size: %d"},
                                         {"Pages", &QTabWidget::staticMetaObject, "Tabs[0]", "General"},
                                         {"NameLabel", &QLabel::staticMetaObject, "statusTip", "Status"},
                                     });

// Records what it is offered and translates by a fixed rule.
class TyRecordingListener : public CyObject, public virtual IyDFMTranslatorListener {
public:
    // Holds "kind:text" in the order of the calls, so a test can check which method was called as
    // well as the text it was given.
    QStringList Offered;
    bool TranslateDialogCaption(const QString &Old, QString &New) override { return Take(u"dialog", Old, New); }
    bool TranslateResource(const QString &Old, QString &New) override { return Take(u"resource", Old, New); }
    bool TranslatePropertyValue(const QString &Old, QString &New) override { return Take(u"property", Old, New); }

private:
    // New is the output, and true tells the translator to use it. The angle brackets mark a
    // rewritten text: "Options" becomes "<Options>".
    bool Take(QStringView Kind, const QString &Old, QString &New) {
        Offered << Kind.toString() + u':' + Old;
        New = u'<' + Old + u'>';
        return true;
    }
};

// Returns the first match. A missing entry gives "(none)", because an empty result would look the
// same as an entry whose text is empty.
QString ValueOf(const TyFormTexts &Texts, const QString &Object, const QString &Property) {
    for (const TyFormText &t : Texts)
        if (t.ObjectName == Object && t.PropertyName == Property)
            return t.Value;
    return QStringLiteral("(none)");
}

} // namespace

TEST(FormTextsTest, DeclarationsAreRegisteredWithTheirClasses) {
    bool found = false;
    // The registry may hold other forms too, so the form is looked up by name and not by position
    // or count.
    for (const auto &form : RegisteredForms())
        if (form.first == u"TyLocalizationTestOptionsForm") {
            found = true;
            EXPECT_EQ(form.second, gOptionsForm.getBuiltInTexts());
        }
    EXPECT_TRUE(found);
    // The names run from the class itself up to QObject, separated by spaces. Exclusion rules are
    // tested against such a list.
    EXPECT_EQ(ClassNamesOf(&TyTestFileDropDown::staticMetaObject),
              QStringLiteral("TyTestFileDropDown TyDropDownView QComboBox QWidget QObject"));
    // No catalogue loaded: the built-in texts are in force.
    EXPECT_EQ(gOptionsForm.Text("OKButton", "Caption"), QStringLiteral("&OK"));
    // An unknown property gives an empty text, not an exception.
    EXPECT_EQ(gOptionsForm.Text("OKButton", "Nothing"), QString());
}

TEST(FormTextsTest, OnlyTranslatableTextsAreOfferedWithoutAccelerators) {
    // The reference is kept here because the test reads the recorded texts after the scan.
    Ref<TyRecordingListener> listener = New<TyRecordingListener>();
    Ref<IyDFMTranslator> translator = New<CyDFMTranslator>(gOptionsForm.getBuiltInTexts(), listener);
    // The scan calls the listener and stores its answers, so it has to run before the form texts
    // are read.
    translator->Scan();
    // The texts come in the order of declaration and without the access key's ampersand: "&OK" is
    // offered as "OK".
    EXPECT_EQ(listener->Offered, (QStringList{
                                     QStringLiteral("dialog:Options"),
                                     QStringLiteral("property:OK"),
                                     QStringLiteral("property:Closes the box"),
                                     QStringLiteral("property:[Name]"),
                                     QStringLiteral("property:Thorough"),
                                     QStringLiteral("property:Size: %d"),
                                     QStringLiteral("property:General"),
                                     QStringLiteral("property:Status"),
                                 }));
    const TyFormTexts texts = translator->getFormTexts();
    EXPECT_EQ(ValueOf(texts, QString(), QStringLiteral("Caption")), QStringLiteral("<Options>"));
    // Rows that were not offered stay in the result with their old text, so the list remains
    // complete.
    EXPECT_EQ(ValueOf(texts, QString(), QStringLiteral("Hint")), QStringLiteral("Not offered: the form's own hint"));
    EXPECT_EQ(ValueOf(texts, QStringLiteral("FileBox"), QStringLiteral("Items[0]")), QStringLiteral("Catalog.xml"));
    // An empty text, not "(none)", shows that the empty row was kept.
    EXPECT_EQ(ValueOf(texts, QStringLiteral("EmptyLabel"), QStringLiteral("Caption")), QString());

    // The first argument is a list of class names as above, and both class and property decide:
    // for TyView, XPath is excluded but Caption is not. Names are compared whole, so TyViewer is
    // not taken for TyView.
    EXPECT_TRUE(ExcludedFormProperty(QStringLiteral("TyModelD TyModel CyObject"), QStringLiteral("FileName")));
    EXPECT_TRUE(ExcludedFormProperty(QStringLiteral("TyView"), QStringLiteral("XPath")));
    EXPECT_FALSE(ExcludedFormProperty(QStringLiteral("TyView"), QStringLiteral("Caption")));
    EXPECT_FALSE(ExcludedFormProperty(QStringLiteral("TyViewer"), QStringLiteral("XPath")));
}

TEST(FormTextsTest, CollectorAndTranslatorListeners) {
    // The collecting listener fills this catalogue during the scan, and the test reads it
    // afterwards.
    Ref<IyPO> po = New<CyPO>();
    Ref<IyDFMTranslator> collector = New<CyDFMTranslator>(gOptionsForm.getBuiltInTexts(),
                                                          New<CyDFMTranslatorListenerCollector>(po));
    collector->Scan();
    // Nothing is rewritten; the bracketed stand-in text is not collected.
    EXPECT_EQ(collector->getFormTexts(), gOptionsForm.getBuiltInTexts());
    QStringList ids;
    for (int32_t i = 0; i < po->getCount(); ++i) {
        // Entries are read by index in alphabetical order, not in the order of the form.
        ids << po->getMsgIDByIndex(i);
        // A collected text has no translation yet.
        EXPECT_EQ(po->getMsgStrByIndex(i), QString());
    }
    // Seven of the eight offered texts are here; "[Name]" is the one left out.
    EXPECT_EQ(ids, (QStringList{QStringLiteral("Closes the box"), QStringLiteral("General"), QStringLiteral("OK"),
                                QStringLiteral("Options"), QStringLiteral("Size: %d"), QStringLiteral("Status"),
                                QStringLiteral("Thorough")}));

    Ref<IyPO> german = New<CyPO>();
    // The key is the text without its ampersand, as the listener receives it, so "Options" serves
    // the caption "&Options".
    german->Insert(QStringLiteral("Options"), QString(), QStringLiteral("Optionen"));
    german->Insert(QStringLiteral("Size: %d"), QString(), QStringLiteral("Größe: %d"));
    // An entry with an empty translation must count as untranslated and not blank out the tab.
    german->Insert(QStringLiteral("General"), QString(), QString());
    Ref<IyDFMTranslator> translator = New<CyDFMTranslator>(gOptionsForm.getBuiltInTexts(),
                                                           New<CyDFMTranslatorListenerTranslator>(german));
    translator->Scan();
    const TyFormTexts texts = translator->getFormTexts();
    // The translation replaces the whole text, so the ampersand of "&Options" is gone unless the
    // translation has one itself.
    EXPECT_EQ(ValueOf(texts, QString(), QStringLiteral("Caption")), QStringLiteral("Optionen"));
    EXPECT_EQ(ValueOf(texts, QStringLiteral("SizeGroup"), QStringLiteral("Caption")), QStringLiteral("Größe: %d"));
    // Missing or empty translations keep the text as written, access key and all.
    EXPECT_EQ(ValueOf(texts, QStringLiteral("OKButton"), QStringLiteral("Caption")), QStringLiteral("&OK"));
    EXPECT_EQ(ValueOf(texts, QStringLiteral("Pages"), QStringLiteral("Tabs[0]")), QStringLiteral("General"));
    EXPECT_EQ(ValueOf(texts, QStringLiteral("NameLabel"), QStringLiteral("Caption")), QStringLiteral("[Name]"));
}

TEST(FormTextsTest, TextsReachALiveForm) {
    // Texts find their widgets by object name, so the names set below must match those in the
    // declaration. The form owns its children and frees them when the test ends.
    QDialog form;
    auto *ok = new QPushButton(QStringLiteral("&OK"), &form);
    ok->setObjectName(QStringLiteral("OKButton"));
    auto *group = new QGroupBox(&form);
    group->setObjectName(QStringLiteral("SizeGroup"));
    auto *mode = new QComboBox(group); // found at any depth
    mode->setObjectName(QStringLiteral("ModeBox"));
    // Two items give index 1 a target and leave index 7 without one.
    mode->addItems({QStringLiteral("Quick"), QStringLiteral("Thorough")});
    auto *pages = new QTabWidget(&form);
    pages->setObjectName(QStringLiteral("Pages"));
    // The page is created without a parent; adding it hands it over to the tab widget.
    pages->addTab(new QWidget, QStringLiteral("General"));
    auto *name = new QLabel(&form);
    name->setObjectName(QStringLiteral("NameLabel"));

    // The second field stays empty in these rows: object name and property are enough to place a
    // text.
    ApplyFormTexts(&form,
                   {
                       {QString(), QString(), QStringLiteral("Caption"), QStringLiteral("Optionen")},
                       {QStringLiteral("OKButton"), QString(), QStringLiteral("Caption"), QStringLiteral("OK!")},
                       {QStringLiteral("OKButton"), QString(), QStringLiteral("Hint"), QStringLiteral("Schließt")},
                       {QStringLiteral("SizeGroup"), QString(), QStringLiteral("Caption"), QStringLiteral("Größe")},
                       {QStringLiteral("ModeBox"), QString(), QStringLiteral("Items[1]"), QStringLiteral("Gründlich")},
                       {QStringLiteral("ModeBox"), QString(), QStringLiteral("Items[7]"), QStringLiteral("ignored")},
                       {QStringLiteral("Pages"), QString(), QStringLiteral("Tabs[0]"), QStringLiteral("Allgemein")},
                       {QStringLiteral("NameLabel"), QString(), QStringLiteral("statusTip"), QStringLiteral("Zustand")},
                       {QStringLiteral("Missing"), QString(), QStringLiteral("Caption"), QStringLiteral("ignored")},
                   });
    // The same property name reaches a different Qt property on each widget: Caption sets the
    // window title here, the button's text and the group's title below. Hint becomes the tool tip,
    // while statusTip goes by its Qt name.
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Optionen"));
    EXPECT_EQ(ok->text(), QStringLiteral("OK!"));
    EXPECT_EQ(ok->toolTip(), QStringLiteral("Schließt"));
    EXPECT_EQ(group->title(), QStringLiteral("Größe"));
    EXPECT_EQ(mode->itemText(0), QStringLiteral("Quick"));
    EXPECT_EQ(mode->itemText(1), QStringLiteral("Gründlich"));
    // The row for index 7 was skipped: it neither added an item nor raised an exception.
    EXPECT_EQ(mode->count(), 2);
    EXPECT_EQ(pages->tabText(0), QStringLiteral("Allgemein"));
    EXPECT_EQ(name->statusTip(), QStringLiteral("Zustand"));

    // Without a catalogue Translate sets the built-in texts.
    gOptionsForm.Translate(&form);
    // The built-in texts replace those applied above and are set as declared, ampersand included.
    EXPECT_EQ(form.windowTitle(), QStringLiteral("&Options"));
    EXPECT_EQ(ok->text(), QStringLiteral("&OK"));
}

#include "FormTranslationTest.moc"

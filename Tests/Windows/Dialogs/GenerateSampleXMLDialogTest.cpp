// The Generate Sample XML dialog: its controls as generator options, the
// options kept for one schema and reset for another, what it offers for a
// schema, and a document made on OK that repeats the last preview.
#include "Collections/Exception_y.h"
#include "Collections/Hooks_y.h"
#include "Controls/ActionBars_y.h"
#include "Controls/ButtonsW_y.h"
#include "Controls/ComboBoxW_y.h"
#include "Controls/EditW_y.h"
#include "Controls/LabelW_y.h"
#include "Dialogs/SchemaKindOfURL_y.h"
#include "IO/MemoryStreams_y.h"
#include "IO/StreamPump_y.h"
#include "Windows/Dialogs/Dialogs_xT.h"
#include "Windows/Dialogs/GenerateSampleXMLDialog_y.h"
#include "Windows/Editor/Editor_xT.h"
#include "XML/FiletypeTextHooks_y.h"
#include "XML/Redirector_y.h"

#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QFile>
#include <QLayout>
#include <QTemporaryDir>
#include <QTimer>
#include <QUrl>

#include <gtest/gtest.h>

namespace SampleDialogTable {

// Wraps the name in double braces, so ROOT is asked for as {{ROOT}}, lets the parameters translate
// that text, and pumps the result into a string. The tests thus read a parameter by the way a
// template would get it, expanded, and not by a getter.
QString SampleParameterOf(const Ref<IyParameters> &Parameters, const QString &Name) {
    QString out;
    Ref<IyOutputStream> sink = New<CyStringOutputStream>(out);
    New<CyStreamPump>()->Pump(Parameters->Translate(QStringLiteral("{{") + Name + QStringLiteral("}}")), sink);
    // The sink writes into out, so it is released while out still lives and before the string is
    // handed back.
    ReleaseStream(sink);
    return out;
}

// Google Test builds a new fixture for each test, so the hooks and the folder start fresh, but the
// dialog does not: GetGenerateSampleXMLDialog hands out the same object again. A test that needs
// default options therefore calls ClearOptions or opens a schema with a new URL, and one that
// changes the dialog's font or action manager has to put it back.
class SampleDialog : public ::testing::Test {
protected:
    void SetUp() override {
        InstallFiletypeTextHooks();
        InstallRedirectorAsMSXMLURLOpener();
        // Where grammars are kept, and schema kinds read from the files.
        InstallFootprintFoldersHook();
        InstallSchemaKindOfURLHook();
    }
    void TearDown() override {
        // The answer hooks capture locals of the test by reference, so the hook is cleared here,
        // also after an ASSERT has ended the test early. The other hooks then go in the reverse
        // order of SetUp.
        SetDialogAnswerHook(nullptr);
        UninstallSchemaKindOfURLHook();
        UninstallFootprintFoldersHook();
        UninstallRedirectorAsMSXMLURLOpener();
        UninstallFiletypeTextHooks();
    }
    // Puts the text in the test's own folder and returns its file URL. The QFile closes when the
    // method returns, so the caller gets the URL of a complete file. The check is an EXPECT
    // because an ASSERT can't be used in a function that returns a value.
    Ref<IyURL> Write(const char *Name, const char *Text) {
        QFile file(_Dir.filePath(QLatin1String(Name)));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(Text);
        return New<CyURL>(QUrl::fromLocalFile(file.fileName()).toString());
    }
    // The folder and its files are deleted with the fixture, after TearDown has run.
    QTemporaryDir _Dir;
};

// Goes from the cleared options through the combo boxes, check boxes and number fields to the key
// filters. The file holds just <a/>, which is no schema, but that doesn't matter here: the options
// are read from the controls.
TEST_F(SampleDialog, ControlsGiveTheGeneratorOptions) {
    TyGenerateSampleXMLDialog *dialog = GetGenerateSampleXMLDialog(nullptr, nullptr, Write("a.xsd", "<a/>"));
    dialog->ClearOptions();
    // The argument comes back as IsPreview: true here, false in the later calls.
    TyXMLFileGeneratorOptions o = dialog->getGeneratorOptions(true);
    EXPECT_EQ(o.AddOptionalElements, TyOptionalElementOption::opNo);
    EXPECT_EQ(o.AddOptionalRepetitions, TyOptionalRepetitionOption::orNo);
    EXPECT_FALSE(o.AddOptionalAttributes);
    EXPECT_EQ(o.AddElementInChoice, TyAddElementInChoiceOption::ecFirst);
    EXPECT_EQ(o.AddElementValues, TyAddValueOption::avFirst);
    EXPECT_EQ(o.AddAttributeValues, TyAddValueOption::avFirst);
    EXPECT_EQ(o.PreferredNumberOfRepeatingElements, 1);
    EXPECT_EQ(o.MaxRecursionDepth, 1);
    EXPECT_TRUE(o.AddAny);
    EXPECT_TRUE(o.IsPreview);

    // One index is set in three combo boxes. They agree on first, last and random, but index 3
    // means all for the choice and none for the two value lists. Index 0 comes last, so it is
    // tested as a change from 3 and not merely as the starting state.
    const struct {
        int32_t Index;
        TyAddElementInChoiceOption Choice;
        TyAddValueOption Value;
    } rows[] = {{1, TyAddElementInChoiceOption::ecLast, TyAddValueOption::avLast},
                {2, TyAddElementInChoiceOption::ecRandom, TyAddValueOption::avRandom},
                {3, TyAddElementInChoiceOption::ecAll_INVALID, TyAddValueOption::avNone},
                {0, TyAddElementInChoiceOption::ecFirst, TyAddValueOption::avFirst}};
    for (const auto &row : rows) {
        dialog->getAddElementInChoiceCB()->setItemIndex(row.Index);
        dialog->getAddElementValuesCB()->setItemIndex(row.Index);
        dialog->getAddAttributeValuesCB()->setItemIndex(row.Index);
        o = dialog->getGeneratorOptions(false);
        EXPECT_EQ(o.AddElementInChoice, row.Choice) << row.Index;
        EXPECT_EQ(o.AddElementValues, row.Value) << row.Index;
        EXPECT_EQ(o.AddAttributeValues, row.Value) << row.Index;
        EXPECT_FALSE(o.IsPreview);
    }
    // The check box for optional elements sets two options, AddOptionalElements and
    // AddOptionalRepetitions. Optional attributes have a box of their own.
    dialog->getAddOptionalElementsCB()->setChecked(true);
    dialog->getAddOptionalAttributesCB()->setChecked(true);
    dialog->getPreferredNumberOfRepeatingElementsE()->setText(QStringLiteral("3"));
    dialog->getMaxRecursionDepthE()->setText(QStringLiteral("4"));
    o = dialog->getGeneratorOptions(false);
    EXPECT_EQ(o.AddOptionalElements, TyOptionalElementOption::opYes);
    EXPECT_EQ(o.AddOptionalRepetitions, TyOptionalRepetitionOption::orYes);
    EXPECT_TRUE(o.AddOptionalAttributes);
    EXPECT_EQ(o.PreferredNumberOfRepeatingElements, 3);
    EXPECT_EQ(o.MaxRecursionDepth, 4);

    // Empty fields: no repetition, depth one; letters never get in.
    dialog->getPreferredNumberOfRepeatingElementsE()->setText(QString());
    dialog->getMaxRecursionDepthE()->setText(QString());
    o = dialog->getGeneratorOptions(false);
    EXPECT_EQ(o.PreferredNumberOfRepeatingElements, 0);
    EXPECT_EQ(o.MaxRecursionDepth, 1);
    for (TEditW *edit : {dialog->getPreferredNumberOfRepeatingElementsE(), dialog->getMaxRecursionDepthE()}) {
        // The flag starts true, so the letter proves that the filter clears it. It is then left
        // false on purpose, so the digit 7 proves that the filter also sets it.
        bool accept = true;
        edit->OnFilter(edit, 1, u'x', accept);
        EXPECT_FALSE(accept);
        edit->OnFilter(edit, 1, u'7', accept);
        EXPECT_TRUE(accept);
    }
    bool accept = true;
    // A colon separates a prefix from the local name in XML, so it can't be part of the prefix
    // itself.
    dialog->getPrefixEditW()->OnFilter(dialog->getPrefixEditW(), 2, u':', accept);
    EXPECT_FALSE(accept);
}

TEST_F(SampleDialog, OptionsAreKeptForTheSameSchemaAndResetForAnother) {
    const Ref<IyURL> first = Write("first.xsd", "<a/>");
    TyGenerateSampleXMLDialog *dialog = GetGenerateSampleXMLDialog(nullptr, nullptr, first);
    // The three values differ from the defaults checked at the end: checked against unchecked, 5
    // against 1, index 2 against 0. A reset that missed one of them would show.
    dialog->getAddOptionalAttributesCB()->setChecked(true);
    dialog->getMaxRecursionDepthE()->setText(QStringLiteral("5"));
    dialog->getAddElementValuesCB()->setItemIndex(2);
    // The same schema by a URL object of its own.
    GetGenerateSampleXMLDialog(nullptr, nullptr, New<CyURL>(first->getToStr()));
    EXPECT_TRUE(dialog->getAddOptionalAttributesCB()->getChecked());
    EXPECT_EQ(dialog->getMaxRecursionDepthE()->getText(), u"5");
    EXPECT_EQ(dialog->getAddElementValuesCB()->getItemIndex(), 2);
    // The call for another schema returns the same dialog, which is why the pointer from the first
    // call can still be used for the checks below.
    EXPECT_EQ(GetGenerateSampleXMLDialog(nullptr, nullptr, Write("second.xsd", "<a/>")), dialog);
    EXPECT_FALSE(dialog->getAddOptionalAttributesCB()->getChecked());
    EXPECT_EQ(dialog->getMaxRecursionDepthE()->getText(), u"1");
    EXPECT_EQ(dialog->getAddElementValuesCB()->getItemIndex(), 0);
}

// The program sets the user's font after the dialog is made: at the least
// size the layout allows, no caption is cut.
TEST_F(SampleDialog, CaptionsKeepTheirWidthInTheFontTheDialogEndsWith) {
    TyGenerateSampleXMLDialog *dialog = GetGenerateSampleXMLDialog(nullptr, nullptr, Write("c.xsd", "<a/>"));
    const QFont before = dialog->font();
    QFont larger = before;
    larger.setPointSizeF(before.pointSizeF() * 1.5);
    dialog->setFont(larger);
    dialog->show();
    // Showing the dialog and changing its font post events. They are handled first, so that the
    // size hint below is measured with the larger font.
    QCoreApplication::processEvents();
    dialog->resize(dialog->minimumSizeHint());
    // Applies the new size to the labels at once, without waiting for a layout event.
    dialog->layout()->activate();
    const QList<TLabelW *> labels = dialog->findChildren<TLabelW *>();
    // With no labels the loop would check nothing and the test would pass.
    ASSERT_FALSE(labels.isEmpty());
    for (TLabelW *label : labels)
        EXPECT_GE(label->width(), label->sizeHint().width()) << qPrintable(label->getCaption());
    dialog->hide();
    // The dialog outlives this test, so the larger font must not stay on it.
    dialog->setFont(before);
}

// A schema with a target namespace, a preferred root that is not the first
// global element, and random values: the dialog offers the roots and the
// prefix, and the document made on OK repeats the last preview.
TEST_F(SampleDialog, TheDocumentOnOKRepeatsTheLastPreview) {
    // The element item comes first and order second, so picking order differs from taking the
    // first global element. The five enumeration values give the random choice something to vary,
    // and the unbounded maxOccurs lets six items through.
    const Ref<IyURL> xsd = Write(
        "order.xsd",
        "<xs:schema xmlns:xs='http://www.w3.org/2001/XMLSchema' xmlns:o='urn:order' targetNamespace='urn:order'"
        " elementFormDefault='qualified'>"
        "<xs:element name='item'><xs:simpleType><xs:restriction base='xs:string'>"
        "<xs:enumeration value='red'/><xs:enumeration value='green'/><xs:enumeration value='blue'/>"
        "<xs:enumeration value='cyan'/><xs:enumeration value='black'/></xs:restriction></xs:simpleType>"
        "</xs:element>"
        "<xs:element name='order'><xs:complexType><xs:sequence>"
        "<xs:element ref='o:item' maxOccurs='unbounded'/></xs:sequence></xs:complexType></xs:element>"
        "</xs:schema>");
    TyGenerateSampleXMLDialog *dialog = GetGenerateSampleXMLDialog(nullptr, nullptr, xsd);
    dialog->ClearOptions();
    QStringList roots;
    QString preview;
    Ref<IyParameters> final;
    // Runs while the dialog is modal, in place of a user: it collects the roots, picks order, asks
    // for six items with random values, and answers OK. If order were not offered, indexOf would
    // give -1, and the check on roots after the run would report it.
    SetDialogAnswerHook([&](QObject &) {
        for (int32_t i = 0; i < dialog->getRootElementCB()->getItemsCount(); ++i)
            roots << dialog->getRootElementCB()->getItems(i);
        dialog->getRootElementCB()->setItemIndex(int32_t(roots.indexOf(QStringLiteral("order"))));
        dialog->getPreferredNumberOfRepeatingElementsE()->setText(QStringLiteral("6"));
        dialog->getAddElementValuesCB()->setItemIndex(2);
        EXPECT_TRUE(dialog->getUpdatePreviewTimer()->isActive());
        // The timer must be pending after the changes. Its handler is called directly, so the
        // preview is built now and can be read on the next line.
        dialog->UpdatePreviewTimerTimer();
        preview = dialog->getPreviewEditor()->getFullText();
        return idOK;
    });
    ASSERT_EQ(dialog->ShowModal(), idOK);
    EXPECT_EQ(dialog->getSchemaType(), TyXMLSyntaxManagerSchemaType::smXMLSchema);
    EXPECT_EQ(dialog->getNamespace(), u"urn:order");
    EXPECT_TRUE(roots.contains(QStringLiteral("order"))) << roots.join(u',').toStdString();
    EXPECT_TRUE(
        dialog->getTemplateURL()->getToStr().endsWith(u"XML%20File%20with%20XML%20Schema%20namespace-prefix.xml") ||
        dialog->getTemplateURL()->getToStr().endsWith(u"XML%20File%20with%20XML%20Schema%20namespace-no-prefix.xml"));
    // Six items with random colours in the preview; the same six on OK.
    EXPECT_EQ(preview.count(QStringLiteral("item>")), 12) << preview.toStdString();
    // Must come directly before getParameters, which generates the document: without the repeated
    // seed the six values would be drawn anew and could differ from those in the preview.
    dialog->RepeatRandomSeed();
    final = dialog->getParameters(false);
    QString children = SampleParameterOf(final, QStringLiteral("ROOT-CHILDNODES"));
    // Compares how often each value occurs, not the whole text, as the preview also holds the root
    // and its own layout. If red was drawn twice, >red< must be found twice in both.
    for (const char *colourName : {"red", "green", "blue", "cyan", "black"}) {
        const QString colour = QLatin1String(colourName);
        const QString tag = QStringLiteral(">") + colour + u'<';
        EXPECT_EQ(preview.count(tag), children.count(tag)) << colour.toStdString() << "\n"
                                                           << preview.toStdString() << "\n"
                                                           << children.toStdString();
    }
    EXPECT_EQ(SampleParameterOf(final, QStringLiteral("NAMESPACE")), u"urn:order");
    EXPECT_EQ(SampleParameterOf(final, QStringLiteral("URL")), xsd->getToStr());
    // The indentation unit of the preview, as the application indents.
    dialog->getPreviewEditor()->setIndentUsingSpaces(true);
    // The width counts only with spaces: 3 gives a unit of three spaces, and once spaces are off
    // the unit is one tab although the width is still 3. The parameters are fetched again each
    // time, since they take the editor's settings when made.
    dialog->getPreviewEditor()->setIndentWidth(3);
    EXPECT_EQ(SampleParameterOf(dialog->getParameters(false), QStringLiteral("TAB")), u"   ");
    dialog->getPreviewEditor()->setIndentUsingSpaces(false);
    EXPECT_EQ(SampleParameterOf(dialog->getParameters(false), QStringLiteral("TAB")), u"\t");
}

// Each kind of grammar: its template, its root and the schema it names. A
// RELAX NG schema may have any pattern at its root, not only a grammar.
TEST_F(SampleDialog, EachKindOfGrammarGivesItsTemplateAndRoot) {
    // The rows share the root memo with a child to and have no target namespace, so the same
    // checks fit them. In choice.rng both memo and note could be the root, and the first
    // alternative is expected.
    const struct {
        const char *Name, *Text, *Template, *Root, *Child;
    } cases[] = {
        {"memo.dtd", "<!ELEMENT memo (to)><!ELEMENT to (#PCDATA)>", "XML%20File%20with%20DTD.xml", "memo", "<to>"},
        {"memo.xsd",
         "<xs:schema xmlns:xs='http://www.w3.org/2001/XMLSchema'><xs:element name='memo'><xs:complexType>"
         "<xs:sequence><xs:element name='to' type='xs:string'/></xs:sequence></xs:complexType></xs:element>"
         "</xs:schema>",
         "XML%20File%20with%20XML%20Schema%20no-namespace.xml", "memo", "<to>"},
        {"grammar.rng",
         "<grammar xmlns='http://relaxng.org/ns/structure/1.0'><start><element name='memo'><element name='to'>"
         "<text/></element></element></start></grammar>",
         "XML%20File%20with%20Relax%20NG%20Schema%20no-namespace.xml", "memo", "<to>"},
        {"element.rng",
         "<element name='memo' xmlns='http://relaxng.org/ns/structure/1.0'><element name='to'><text/></element>"
         "</element>",
         "XML%20File%20with%20Relax%20NG%20Schema%20no-namespace.xml", "memo", "<to>"},
        {"choice.rng",
         "<choice xmlns='http://relaxng.org/ns/structure/1.0'><element name='memo'><element name='to'><text/>"
         "</element></element><element name='note'><empty/></element></choice>",
         "XML%20File%20with%20Relax%20NG%20Schema%20no-namespace.xml", "memo", "<to>"},
    };
    for (const auto &c : cases) {
        const Ref<IyURL> url = Write(c.Name, c.Text);
        TyGenerateSampleXMLDialog *dialog = GetGenerateSampleXMLDialog(nullptr, nullptr, url);
        Ref<IyParameters> parameters;
        // The hook refers to this pass's dialog and parameters, so it is set again for each row
        // before ShowModal. Parameters that are still null afterwards mean the hook did not run.
        SetDialogAnswerHook([&](QObject &) {
            parameters = dialog->getParameters(false);
            return idOK;
        });
        ASSERT_EQ(dialog->ShowModal(), idOK) << c.Name;
        ASSERT_TRUE(parameters) << c.Name;
        EXPECT_TRUE(dialog->getTemplateURL()->getToStr().endsWith(QLatin1String(c.Template)))
            << c.Name << " " << dialog->getTemplateURL()->getToStr().toStdString();
        EXPECT_EQ(SampleParameterOf(parameters, QStringLiteral("ROOT")), QLatin1String(c.Root)) << c.Name;
        EXPECT_TRUE(SampleParameterOf(parameters, QStringLiteral("ROOT-CHILDNODES")).contains(QLatin1String(c.Child)))
            << c.Name << " " << SampleParameterOf(parameters, QStringLiteral("ROOT-CHILDNODES")).toStdString();
        EXPECT_EQ(SampleParameterOf(parameters, QStringLiteral("URL")), url->getToStr()) << c.Name;
    }
}

// The preview's context menu offers Copy and Select All once the dialog has
// the main action manager; elsewhere in the dialog there is none.
TEST_F(SampleDialog, ThePreviewHasItsContextMenu) {
    // The manager is a local while the dialog lives on, so the dialog must let go of it before the
    // test ends.
    TActionManagerW manager;
    TyGenerateSampleXMLDialog *dialog = GetGenerateSampleXMLDialog(nullptr, nullptr, Write("m.xsd", "<a/>"));
    dialog->setActionManagerW(&manager);
    auto *menu = dialog->findChild<TActionPopupMenuW *>(QStringLiteral("EditorPopupMenuW"));
    ASSERT_TRUE(menu);
    QStringList items;
    // Notes the captions of the menu just opened and hides it again, so no open popup holds up the
    // test. The list is cleared first, so it shows the latest opening alone.
    menu->OnShown = [&items](TActionPopupMenuW *Shown) {
        items.clear();
        for (QAction *action : Shown->actions())
            items << action->text();
        Shown->hide();
    };
    // The request goes to the control under the pointer, as a right click's
    // does.
    const auto ask = [](QWidget *Where) {
        const QPoint at = Where->rect().center();
        QContextMenuEvent event(QContextMenuEvent::Mouse, at, Where->mapToGlobal(at));
        QCoreApplication::sendEvent(Where, &event);
    };
    // The controls where a shown dialog has them.
    dialog->resize(720, 560);
    dialog->layout()->activate();
    // The combo box is asked first, while the list is still empty; after the preview's menu had
    // opened, an empty list could no longer prove that no menu came up here.
    ask(dialog->getRootElementCB());
    EXPECT_TRUE(items.isEmpty());
    ask(dialog->getPreviewEditor());
    EXPECT_EQ(items, (QStringList{QStringLiteral("&Copy"), QStringLiteral("Select &All")}));
    // The callback refers to the local list, so it is removed before that list goes out of scope.
    menu->OnShown = nullptr;
    dialog->setActionManagerW(nullptr);
}

// The handler is a plain function without captures, so the messages go to this list at namespace
// level. The test empties it before installing the handler.
QStringList gSampleShown;
void RecordSampleShown(const QString &Message) { gSampleShown << Message; }

// A repetition count typed far too large: the preview stops when it is full
// (before, it went through every skipped element for minutes), and the
// document itself fails with the generator's size error, which the preview
// would tell like any unexpected error.
TEST_F(SampleDialog, AHugeRepetitionCountNeitherHangsThePreviewNorMakesAHugeDocument) {
    const Ref<IyURL> xsd = Write("many.xsd", "<xs:schema xmlns:xs='http://www.w3.org/2001/XMLSchema'>"
                                             "<xs:element name='list'><xs:complexType><xs:sequence>"
                                             "<xs:element name='entry' type='xs:string' maxOccurs='unbounded'/>"
                                             "</xs:sequence></xs:complexType></xs:element></xs:schema>");
    TyGenerateSampleXMLDialog *dialog = GetGenerateSampleXMLDialog(nullptr, nullptr, xsd);
    gSampleShown.clear();
    SetShowExceptionHandler(RecordSampleShown);
    QString preview;
    SetDialogAnswerHook([&](QObject &) {
        // The number still fits a signed 32-bit integer, whose largest value is 2147483647, and
        // the schema sets no upper bound, so the full count reaches the generator.
        dialog->getPreferredNumberOfRepeatingElementsE()->setText(QStringLiteral("2000000000"));
        dialog->UpdatePreviewTimerTimer();
        preview = dialog->getPreviewEditor()->getFullText();
        return idOK;
    });
    EXPECT_EQ(dialog->ShowModal(), idOK);
    SetShowExceptionHandler(nullptr);
    EXPECT_TRUE(gSampleShown.isEmpty()) << gSampleShown.join(u'|').toStdString();
    // The two bounds belong together: more than ten entries show that the preview was really
    // filled, and fewer than 100000 characters show that it stopped early.
    EXPECT_GT(preview.count(QStringLiteral("<entry>")), 10);
    EXPECT_LT(preview.size(), 100000);
    EXPECT_TRUE(dialog->getPreviewEditor()->getIsReadOnly());
    try {
        // The count typed in the hook is still in the field after the dialog has closed, so this
        // asks for the full document with the same options.
        dialog->getParameters(false);
        ADD_FAILURE() << "a document past the size cap was made";
    } catch (const std::exception &E) {
        // The message is checked too, so that an unrelated exception doesn't pass for the size
        // error.
        EXPECT_TRUE(GetExceptionMessage(E).contains(QStringLiteral("larger than")))
            << GetExceptionMessage(E).toStdString();
    }
}

} // namespace SampleDialogTable

// The shipped German against the whole program: every text the program
// declares has its German entry, and the German access keys work.
#include "../Localization/LocalizationTestSupport.h"
#include "../ToolWindows/EditorGroupsFakes.h"

#include "Collections/ResourceStrings_y.h"
#include "Controls/ButtonsW_y.h"
#include "IO/URL_y.h"
#include "Localization/DFMTranslator_y.h"
#include "Localization/FormTexts_y.h"
#include "Localization/Localizer_y.h"
#include "Localization/PO_y.h"
#include "Support/TestPaths.h"
#include "ToolWindows/MainToolWindowActions_y.h"
#include "ToolWindows/MainToolWindow_y.h"
#include "Windows/Dialogs/AboutDialog_xT.h"
#include "Windows/Dialogs/AssignSchemaDialog_xT.h"
#include "Windows/Dialogs/ChooseSchemaDialog_y.h"
#include "Windows/Dialogs/ColorsOptionsDialog_xT.h"
#include "Windows/Dialogs/EditorOptionsDialog_xT.h"
#include "Windows/Dialogs/FTPOrWebDAVServerDialog_y.h"
#include "Windows/Dialogs/FindDialog_xT.h"
#include "Windows/Dialogs/FontsOptionsDialog_xT.h"
#include "Windows/Dialogs/FrameworksDialog_y.h"
#include "Windows/Dialogs/GeneralOptionsDialog_xT.h"
#include "Windows/Dialogs/GenerateSampleXMLDialog_y.h"
#include "Windows/Dialogs/GenerateXYZDialog_y.h"
#include "Windows/Dialogs/GoToLineDialog_xT.h"
#include "Windows/Dialogs/ImportCSVChooseFileDialog_y.h"
#include "Windows/Dialogs/ImportCSVChooseScenarioDialog_y.h"
#include "Windows/Dialogs/ImportCSVEditScenarioDialog_y.h"
#include "Windows/Dialogs/ImportExcelChooseFileDialog_y.h"
#include "Windows/Dialogs/ImportExcelChooseScenarioDialog_y.h"
#include "Windows/Dialogs/ImportExcelEditScenarioDialog_y.h"
#include "Windows/Dialogs/IndentationOptionsDialog_xT.h"
#include "Windows/Dialogs/LanguageOptionsDialog_y.h"
#include "Windows/Dialogs/LoginDialog_y.h"
#include "Windows/Dialogs/OpenURLDialog_y.h"
#include "Windows/Dialogs/SaveAllFilesDialog_y.h"
#include "Windows/Dialogs/SearchReplaceAllDialog_xT.h"
#include "Windows/Dialogs/SearchReplaceDialog_xT.h"
#include "Windows/Dialogs/ServersDialog_y.h"
#include "Windows/Dialogs/SetupXSLTransformationDialog_y.h"
#include "Windows/Dialogs/ShortcutsDialog_y.h"
#include "Windows/Dialogs/SnippetsDialog_y.h"
#include "Windows/Dialogs/WorkspaceOptionsDialog_xT.h"
#include "Windows/Dialogs/XMLCatalogsDialog_y.h"
#include "Windows/Dialogs/XMLCompletionOptionsDialog_xT.h"
#include "Windows/Dialogs/XMLFormattingOptionsDialog_xT.h"
#include "Windows/Dialogs/XMLValidationOptionsDialog_xT.h"
#include "Windows/Dialogs/XPathEvaluationOptionsDialog_xT.h"
#include "Windows/Dialogs/XSLTParametersDialog_y.h"
#include "Windows/Dialogs/XSLTTransformationOptionsDialog_xT.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QMenu>
#include <QMenuBar>
#include <QStringList>

#include <functional>
#include <map>
#include <memory>

namespace {

QString RepositoryFile(const char *Relative) {
    return QDir::cleanPath(TestDataPath("/../../") + QString::fromUtf8(Relative));
}

Ref<IyPO> ReadPO(const char *Relative) {
    const Ref<IyPO> po = New<CyPO>();
    po->Insert(New<CyLocalURL>(New<CyPath>(RepositoryFile(Relative)))->getAsURL());
    return po;
}

bool Translated(const Ref<IyPO> &PO, const QString &Text) {
    try {
        return !PO->getMsgStrByMsgID(Text).isEmpty();
    } catch (const std::exception &) {
        return false;
    }
}

// Every text of the program as the catalogue offers it to a translation
// (without access keys), each with where it is declared.
std::vector<std::pair<QString, QString>> ProgramTexts() {
    std::vector<std::pair<QString, QString>> texts;
    for (const TyResourceStringEntry &e : RegisteredResourceStrings())
        texts.emplace_back(e.Context, e.BuiltIn);
    for (const auto &[form, formTexts] : RegisteredForms())
        for (const TyFormText &t : formTexts)
            if ((t.ObjectName.isEmpty() && t.PropertyName == u"Caption") ||
                (!t.ObjectName.isEmpty() && !ExcludedFormProperty(t.ClassNames, t.PropertyName)))
                texts.emplace_back(form + u'.' + t.ObjectName, t.Value);
    return texts;
}

} // namespace

TEST(GermanEntries, EveryTextOfTheProgramHasOne) {
    const Ref<IyPO> german = ReadPO("Languages/German.po");
    const Ref<IyPO> ide = ReadPO("Languages - Do Not Localize/IDE - Do Not Localize.po");
    const Ref<IyPO> product = ReadPO("Languages - Do Not Localize/Tarnwick - Do Not Localize.po");
    QStringList missing;
    for (const auto &[where, text] : ProgramTexts()) {
        const QString id = WithoutAccessKey(text);
        // Texts in brackets are filled in at run time; "-" is a separator.
        if (id.isEmpty() || id == u"-" || (id.startsWith(u'[') && id.endsWith(u']')))
            continue;
        if (!Translated(german, id) && !Translated(ide, id) && !Translated(product, id))
            missing << where + QStringLiteral(": \"") + id + u'"';
    }
    missing.removeDuplicates();
    EXPECT_TRUE(missing.isEmpty()) << "Texts without a German entry:\n" << missing.join(u'\n').toStdString();
}

// Where the program marks an access key, its German marks one too (or the
// text stays as the program wrote it).
TEST(GermanEntries, EveryAccessKeyHasOne) {
    const Ref<IyPO> german = ReadPO("Languages/German.po");
    QStringList lost;
    for (const auto &[where, text] : ProgramTexts()) {
        if (!HasAccessKey(text))
            continue;
        const QString id = WithoutAccessKey(text);
        QString translation;
        if (Translated(german, id))
            translation = german->getMsgStrByMsgID(id);
        if (!translation.isEmpty() && translation != id && !HasAccessKey(translation))
            lost << where + QStringLiteral(": \"") + text + QStringLiteral("\" as \"") + translation + u'"';
    }
    lost.removeDuplicates();
    EXPECT_TRUE(lost.isEmpty()) << "German entries without the access key:\n" << lost.join(u'\n').toStdString();
}

namespace {

// The key Alt takes a caption by: the character after its first single "&".
QChar AccessKey(const QString &Caption) {
    const QString text = QString(Caption).replace(QStringLiteral("&&"), QString());
    const qsizetype at = text.indexOf(u'&');
    return at >= 0 && at + 1 < text.size() ? text[at + 1].toUpper() : QChar();
}

// The captions of one menu or dialog that are shown at the same time, in
// their order, under the name the language gives the menu or dialog; keyed
// by where the menu stands (or the dialog's class), which no language
// changes.
struct TyScope {
    QString Name;
    QStringList Captions;
};
using TyScopes = std::map<QString, TyScope>;

void AddMenus(const QString &Key, const QString &Name, QMenu *Menu, TyScopes &Scopes) {
    TyScope &scope = Scopes[Key];
    scope.Name = Name;
    int index = 0;
    for (QAction *item : Menu->actions()) {
        if (item->isSeparator() || !item->isVisible())
            continue;
        scope.Captions << item->text();
        if (item->menu())
            AddMenus(Key + u'/' + QString::number(index), Name + QStringLiteral(" › ") + WithoutAccessKey(item->text()),
                     item->menu(), Scopes);
        ++index;
    }
}

// The menu bar, its menus and the editor window's popup menus, as the main
// window makes them in the language loaded.
TyScopes MenuCaptions() {
    TyScopes scopes;
    const Ref<TxTestFiles> files = New<TxTestFiles>();
    SetFiles(files);
    {
        TyMainToolWindow window;
        TyScope &bar = scopes[QStringLiteral("bar")];
        bar.Name = QStringLiteral("menu bar");
        for (QAction *entry : window.menuBar()->actions()) {
            const QString key = QStringLiteral("bar/") + QString::number(bar.Captions.size());
            bar.Captions << entry->property("CaptionW").toString();
            if (entry->menu())
                AddMenus(key, WithoutAccessKey(bar.Captions.last()), entry->menu(), scopes);
        }
        QMenu tabs, editor;
        TyMainToolWindowActions::FillTabsPopupMenu(&tabs);
        TyMainToolWindowActions::FillEditorPopupMenu(&editor);
        // They take their entries when they are about to show.
        Q_EMIT tabs.aboutToShow();
        Q_EMIT editor.aboutToShow();
        AddMenus(QStringLiteral("tabs"), QStringLiteral("tab popup menu"), &tabs, scopes);
        AddMenus(QStringLiteral("editor"), QStringLiteral("editor popup menu"), &editor, scopes);
    }
    SetFiles(nullptr);
    return scopes;
}

// Every dialog, made anew in the language loaded: the captions of its
// buttons, labels and group boxes that are shown, the ones Alt reaches.
TyScopes DialogCaptions() {
    const std::vector<std::function<QWidget *()>> makers = {
        [] { return new TxAboutDialog; },
        [] { return new TxAssignSchemaDialog; },
        [] { return new TyChooseSchemaDialog; },
        [] { return new TxColorsOptionsDialog; },
        [] { return new TxEditorOptionsDialog; },
        [] { return new TxFindDialog; },
        [] { return new TxFontsOptionsDialog; },
        [] { return new TyFrameworkDialog; },
        [] { return new TyFrameworksDialog; },
        [] { return new TxGeneralOptionsDialog; },
        [] { return new TyGenerateSampleXMLDialog; },
        [] { return new TyGenerateXYZDialog; },
        [] { return new TGoToLineDialog; },
        [] { return new TyImportCSVChooseScenarioDialog; },
        [] { return new TyImportExcelChooseScenarioDialog; },
        [] { return new TOpenURLDialog; },
        [] { return new TFTPOrWebDAVServerDialog; },
        [] { return new TSetupXSLTransformationDialog; },
        [] { return new TyImportCSVChooseFileDialog; },
        [] { return new TyImportCSVEditScenarioDialog; },
        [] { return new TyImportExcelChooseFileDialog; },
        [] { return new TyImportExcelEditScenarioDialog; },
        [] { return new TxIndentationOptionsDialog; },
        [] { return new TyLanguageOptionsDialog; },
        [] { return new TyLoginDialog; },
        [] { return new TySaveAllFilesDialog; },
        [] { return new TxSearchReplaceAllDialog; },
        [] { return new TxSearchReplaceDialog; },
        [] { return new TyServersDialog; },
        [] { return new TyShortcutsDialog; },
        [] { return new TySnippetsDialog; },
        [] { return new TxWorkspaceOptionsDialog; },
        [] { return new TyXMLCatalogsDialog; },
        [] { return new TxXMLCompletionOptionsDialog; },
        [] { return new TxXMLFormattingOptionsDialog; },
        [] { return new TxXMLValidationOptionsDialog; },
        [] { return new TxXPathEvaluationOptionsDialog; },
        [] { return new TyXSLTParametersDialog; },
        [] { return new TxXSLTTransformationOptionsDialog; },
    };
    TyScopes scopes;
    for (const auto &make : makers) {
        const std::unique_ptr<QWidget> dialog(make());
        dialog->show();
        const QString key = QString::fromLatin1(dialog->metaObject()->className());
        TyScope &scope = scopes[key];
        scope.Name = dialog->windowTitle();
        for (QWidget *child : dialog->findChildren<QWidget *>())
            if (dynamic_cast<TyDialogCharControl *>(child) && child->isVisibleTo(dialog.get()))
                scope.Captions << child->property("CaptionW").toString();
        // Its menus (a view menu, a button's drop-down) too.
        int menus = 0;
        for (QMenu *menu : dialog->findChildren<QMenu *>())
            if (!qobject_cast<QMenu *>(menu->parent()))
                AddMenus(key + QStringLiteral("/menu") + QString::number(menus++), scope.Name, menu, scopes);
    }
    return scopes;
}

// What is wrong with the German access keys: two captions of one scope on
// the same key, and captions whose English has a key and whose German has
// none. English and German list the same captions in the same order.
QStringList AccessKeyFaults(const TyScopes &English, const TyScopes &German) {
    QStringList faults;
    for (const auto &[key, scope] : German) {
        const auto english = English.find(key);
        const QStringList &captions = scope.Captions;
        std::map<QChar, std::vector<qsizetype>> byKey;
        for (qsizetype i = 0; i < captions.size(); ++i) {
            const QChar access = AccessKey(captions[i]);
            if (!access.isNull())
                byKey[access].push_back(i);
            else if (english != English.end() && i < english->second.Captions.size() &&
                     !AccessKey(english->second.Captions[i]).isNull())
                faults << scope.Name + QStringLiteral(": no access key in \"") + captions[i] + QStringLiteral("\" (") +
                              english->second.Captions[i] + u')';
        }
        // One entry for the same words twice (two Add buttons) cannot give
        // them two keys.
        const auto sameWords = [&](const std::vector<qsizetype> &Same) {
            for (const qsizetype i : Same)
                if (captions[i] != captions[Same.front()])
                    return false;
            return true;
        };
        for (const auto &[access, same] : byKey)
            if (same.size() > 1 && !sameWords(same)) {
                QStringList texts;
                for (const qsizetype i : same)
                    texts << captions[i];
                faults << scope.Name + QStringLiteral(": ") + access + QStringLiteral(" in ") +
                              texts.join(QStringLiteral(", "));
            }
    }
    return faults;
}

} // namespace

TEST(GermanAccessKeys, MenusAndDialogsHaveTheirOwnKeys) {
    const TyScopes englishMenus = MenuCaptions();
    const TyScopes englishDialogs = DialogCaptions();
    TyGermanCatalogue german;
    ASSERT_TRUE(german.getLoaded());
    const QStringList faults = AccessKeyFaults(englishMenus, MenuCaptions()) +
                               AccessKeyFaults(englishDialogs, DialogCaptions());
    EXPECT_TRUE(faults.isEmpty()) << "German access keys:\n" << faults.join(u'\n').toStdString();
}

// The program's own English captions keep their keys apart too (the editor
// popup once had U twice: Uncomment and Uppercase Text in Selection).
TEST(EnglishAccessKeys, MenusAndDialogsHaveTheirOwnKeys) {
    const TyScopes menus = MenuCaptions();
    const TyScopes dialogs = DialogCaptions();
    const QStringList faults = AccessKeyFaults(menus, menus) + AccessKeyFaults(dialogs, dialogs);
    EXPECT_TRUE(faults.isEmpty()) << "English access keys:\n" << faults.join(u'\n').toStdString();
}

// The check itself, over a menu made up for it.
TEST(GermanAccessKeys, TheCheckFindsSharedAndLostKeys) {
    const TyScopes english = {{QStringLiteral("bar/0"), {"File", {"&Open", "&Save", "Save &All", "Copy Path"}}},
                              {QStringLiteral("bar/1"), {"Tools", {"&Options", "More", "&Add", "A&dd"}}}};
    const TyScopes german = {
        {QStringLiteral("bar/0"), {"Datei", {"Ö&ffnen", "&Speichern", "Alle &speichern", "Pfad kopieren"}}},
        {QStringLiteral("bar/1"), {"Extras", {"&Optionen", "Mehr"}}}};
    EXPECT_EQ(AccessKeyFaults(english, german), QStringList{QStringLiteral("Datei: S in &Speichern, Alle &speichern")});
    const TyScopes lost = {
        {QStringLiteral("bar/0"), {"Datei", {"Ö&ffnen", "Speichern", "Alle &speichern", "Pfad kopieren"}}}};
    EXPECT_EQ(AccessKeyFaults(english, lost),
              QStringList{QStringLiteral("Datei: no access key in \"Speichern\" (&Save)")});
}

// The dialogs that edit lists in the settings (frameworks, XML catalogs,
// snippets): OK keeps what was done; Cancel, Escape and the close box leave
// the settings file byte for byte as it was.
#include "DialogTestSupport.h"

#include "Collections/Exception_y.h"
#include "Controls/ButtonsW_y.h"
#include "Controls/EditW_y.h"
#include "Controls/ListViewW_y.h"
#include "ModelView/ModelD_y.h"
#include "System/Folders_y.h"
#include "System/Settings_y.h"
#include "Windows/BoundViews/CheckBoxView_y.h"
#include "Windows/BoundViews/CheckListView_y.h"
#include "Windows/BoundViews/EditorView_y.h"
#include "Windows/BoundViews/ListView_y.h"
#include "Windows/BoundViews/ShortcutView_y.h"
#include "Windows/Dialogs/FrameworksDialog_y.h"
#include "Windows/Dialogs/SnippetsDialog_y.h"
#include "Windows/Dialogs/XMLCatalogsDialog_y.h"
#include "Windows/Editor/Editor_xT.h"
#include "XML/Frameworks_y.h"

#include <QFile>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QUrl>

#include <gtest/gtest.h>

namespace {

using dialogtest::SendKey;
using dialogtest::TyAnswerHookScope;
using dialogtest::TyMessageBoxScope;
using dialogtest::WhenModalShown;

// Saves the settings first, so that edits still held in memory are in the file whose raw bytes
// come back. A file that cannot be opened gives an empty array, and two failed reads would compare
// equal. The catalogs and frameworks tests therefore look for a known row in the first result
// before they compare it with a later one.
QByteArray SavedSettingsFile(const char *Name) {
    Settings()->SaveAll(false);
    QFile file(UserPathSettings(TyTrailingDelimiter::tdInclude) + QString::fromLatin1(Name));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Returns nothing because ASSERT_TRUE can leave a function only if it is void; a failed open ends
// this helper but not the test that called it. The QFile closes as it goes out of scope, so the
// content is on disk when the caller goes on.
void WriteFileOfSettingsTest(const QString &Path, const QByteArray &Content) {
    QFile file(Path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(Content);
}

// How a person leaves a dialog without OK.
enum class TyLeaveBy { Cancel, Escape, CloseBox };

// The tests run through these ways on one and the same dialog, so each way also shows that the
// dialog can be opened again after the one before.
const TyLeaveBy cLeaveWays[] = {TyLeaveBy::Cancel, TyLeaveBy::Escape, TyLeaveBy::CloseBox};

// Has to run while the dialog is up, from inside a WhenModalShown callback, since it is what makes
// the blocked ShowModal return.
void LeaveWithoutOK(QWidget *Dialog, TyLeaveBy How) {
    switch (How) {
    case TyLeaveBy::Cancel:
        Dialog->findChild<TPushButtonW *>(QStringLiteral("CancelButton"))->Click();
        break;
    case TyLeaveBy::Escape:
        // The key goes to the widget with the focus, as a real key press would, so a field that
        // swallowed Escape would be noticed. The dialog itself gets it when nothing has the focus.
        SendKey(Dialog->focusWidget() ? Dialog->focusWidget() : Dialog, Qt::Key_Escape, QStringLiteral("\x1b"), 0xff1b);
        break;
    case TyLeaveBy::CloseBox:
        // Closes the window without going through a button or a key, so the edits must be undone
        // on this path too.
        Dialog->close();
        break;
    }
}

// ---------------------------------------------------------------------------

class XMLCatalogsDialogTest : public ::testing::Test {
protected:
    // Stores three catalogs before the dialog is fetched: one under a macro, one plain path that
    // is switched off, and one URL. The differing flags let a test see whether a flag travels with
    // its row.
    void SetUp() override {
        _Catalogs.setFileName(QStringLiteral("XMLCatalogs.xml"));
        _Catalogs.setXPath(QStringLiteral("TN:xml_catalogs"));
        Rows()->Clear(0);
        Rows()->InsertAtEnd({QStringLiteral("$(App.Path.Home)Frameworks/a.xml"), QStringLiteral("true")});
        Rows()->InsertAtEnd({QStringLiteral("/etc/xml/b.xml"), QStringLiteral("false")});
        Rows()->InsertAtEnd({QStringLiteral("http://h/c.xml"), QStringLiteral("true")});
        _Dialog = GetXMLCatalogsDialog(nullptr, nullptr, &_Catalogs);
    }
    // Fetches the list again at each call, so a test sees the rows as they are at that moment,
    // also in the middle of a modal run.
    Ref<IyStringList> Rows() { return _Catalogs.GetAsMV(QStringLiteral("TN:xml_catalogs"))->getAsList(); }
    QString Locations() {
        QStringList out;
        for (int32_t i = 0; i < Rows()->getCount0(); ++i)
            out << Rows()->getValueByIndex(i, 0) + u'=' + Rows()->getValueByIndex(i, 1);
        return out.join(u' ');
    }
    // Additions, a removal, moves, a flag and the "use" box.
    void EditEverything(TyXMLCatalogsDialog *D) {
        // With the rows named by their files: a, b, c becomes a, b, c, new. Row 0 moves down,
        // giving b, a, c, new, and stays current at index 1, so the removal takes a and leaves b,
        // c, new. The steps depend on this order, because the move and the removal act on the
        // current row.
        D->AppendCatalog(QStringLiteral("file:///tmp/new.xml"));
        D->getUserXMLCatalogsListView()->setCurrentIndex(0);
        D->MoveDownActionExecute();
        D->RemoveActionExecute();
        Rows()->setValueByIndex(0, 1, QStringLiteral("false"));
        // The box is not part of the rows, so Locations cannot show it; its change is seen only in
        // the saved file. A click flips the box, so the false that the OK test expects rests on
        // the box being on at the start.
        D->getUseXMLCatalogsCB()->getCheckBoxW()->Click();
    }

    TyModelD _Catalogs;
    // A plain pointer that the fixture does not delete.
    TyXMLCatalogsDialog *_Dialog = nullptr;
};

// The edits reach the settings list while the dialog is still up, as Locations shows, so leaving
// without OK has to put the old rows back before the next save. The three rounds share one list,
// and a round that left something behind would spoil the comparison after it.
TEST_F(XMLCatalogsDialogTest, LeavingWithoutOKKeepsTheFileByteForByte) {
    const QByteArray before = SavedSettingsFile("XMLCatalogs.xml");
    ASSERT_TRUE(before.contains("/etc/xml/b.xml"));
    for (const TyLeaveBy how : cLeaveWays) {
        bool edited = false;
        // Has to be set up before ShowModal, which does not return until the callback has made the
        // dialog leave.
        WhenModalShown<TyXMLCatalogsDialog>([&](TyXMLCatalogsDialog *D) {
            EditEverything(D);
            // Proves that the edits really got into the list. Without this check an unchanged file
            // could just mean that nothing had been edited.
            edited = Locations() != QStringLiteral("$(App.Path.Home)Frameworks/a.xml=true /etc/xml/b.xml=false "
                                                   "http://h/c.xml=true");
            LeaveWithoutOK(D, how);
        });
        EXPECT_NE(_Dialog->ShowModal(), idOK);
        EXPECT_TRUE(edited);
        EXPECT_EQ(SavedSettingsFile("XMLCatalogs.xml"), before) << int(how);
    }
}

TEST_F(XMLCatalogsDialogTest, OKKeepsTheEditsInTheirOrder) {
    // The hook stands in for the person: it works on the dialog during ShowModal, and what it
    // returns becomes the result of ShowModal.
    TyAnswerHookScope answer([this](QObject &) {
        EditEverything(_Dialog);
        return idOK;
    });
    EXPECT_EQ(_Dialog->ShowModal(), idOK);
    EXPECT_EQ(Locations(), u"/etc/xml/b.xml=false http://h/c.xml=true /tmp/new.xml=true");
    const QByteArray saved = SavedSettingsFile("XMLCatalogs.xml");
    EXPECT_TRUE(saved.contains("<location>/tmp/new.xml</location>")) << saved.toStdString();
    // The opening tag of the list after the flag pins down which flag is meant: the one beside the
    // list, not the one of a row such as b.xml, which is false as well. Both kinds of line end are
    // accepted.
    EXPECT_TRUE(saved.contains("<enabled>false</enabled>\n\t<xml_catalogs>") ||
                saved.contains("<enabled>false</enabled>\r\n\t<xml_catalogs>"))
        << saved.toStdString();
}

// Begins with a, b, c. Row 1 moves up to give b, a, c, the move down at the last row changes
// nothing, and three added files take the indexes 3 to 5.
TEST_F(XMLCatalogsDialogTest, MovesStopAtTheEndsAndKeepTheFlag) {
    TyAnswerHookScope answer([this](QObject &) {
        TyXMLCatalogsDialog *D = _Dialog;
        D->getUserXMLCatalogsListView()->setCurrentIndex(0);
        EXPECT_FALSE(D->getMoveUpEnabled());
        EXPECT_TRUE(D->getMoveDownEnabled());
        D->getUserXMLCatalogsListView()->setCurrentIndex(1);
        D->MoveUpActionExecute();
        EXPECT_EQ(D->getUserXMLCatalogsListView()->getCurrentIndex(), 0);
        D->getUserXMLCatalogsListView()->setCurrentIndex(2);
        EXPECT_FALSE(D->getMoveDownEnabled());
        // Calls the action although it is disabled at the last row, so the action itself must stop
        // at the end and cannot leave that to its button.
        D->MoveDownActionExecute();
        // Three files chosen at once come in their order, the last current.
        TyAnswerHookScope files([](QObject &Dialog) {
            // This inner hook answers the file dialog, which opens while the outer hook is still
            // running. The cast lets a dialog of another kind pass without being given files.
            if (auto *open = qobject_cast<TOpenFileDialog *>(&Dialog))
                open->setSelectedFiles(
                    {QStringLiteral("/x/1.xml"), QStringLiteral("/x/2.xml"), QStringLiteral("/x/3.xml")});
            return 1;
        });
        D->AddPathActionExecute();
        EXPECT_EQ(D->getUserXMLCatalogsListView()->getCurrentIndex(), 5);
        return idOK;
    });
    // The result does not matter here; the order checked below does. The false flag has to arrive
    // at the top together with b.xml.
    _Dialog->ShowModal();
    EXPECT_EQ(Locations(), u"/etc/xml/b.xml=false $(App.Path.Home)Frameworks/a.xml=true http://h/c.xml=true "
                           u"/x/1.xml=true /x/2.xml=true /x/3.xml=true");
}

// A catalog that cannot be opened is said; the list stays as it was.
TEST_F(XMLCatalogsDialogTest, DoubleClickOnAMissingCatalogSaysWhy) {
    QStringList boxes;
    // Takes the place of the real message box, which would wait for a person, and keeps the text
    // for the checks.
    TyMessageBoxScope box([&](TyMessageKind, TyMessageButtons, const QString &, const QString &Text) {
        boxes << Text;
        return idOK;
    });
    // The dialog is not shown in this test; its methods are called directly. No index is set
    // before the double click, so appending must leave the new row current for the click to act on
    // it.
    _Dialog->AppendCatalog(QStringLiteral("/nowhere/missing-catalog.xml"));
    _Dialog->UserXMLCatalogsListViewDoubleClick();
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_TRUE(boxes[0].contains(u"missing-catalog.xml")) << boxes[0].toStdString();
    // Three rows from SetUp and the appended one: the failed opening does not remove the catalog.
    EXPECT_EQ(Rows()->getCount0(), 4);
}

// ---------------------------------------------------------------------------

class FrameworksDialogTest : public ::testing::Test {
protected:
    // Writes a small XSD and a DTD to disk for the tests to add, then stores two rows in the order
    // of their keys before the dialog is fetched.
    void SetUp() override {
        ASSERT_TRUE(_Folder.isValid());
        _Schema = _Folder.filePath(QStringLiteral("order.xsd"));
        WriteFileOfSettingsTest(_Schema, "<xs:schema xmlns:xs=\"http://www.w3.org/2001/XMLSchema\" "
                                         "targetNamespace=\"urn:order\"/>");
        _DTD = _Folder.filePath(QStringLiteral("order.dtd"));
        WriteFileOfSettingsTest(_DTD, "<!ELEMENT order EMPTY>");
        _Frameworks.setFileName(QStringLiteral("Frameworks.xml"));
        _Frameworks.setXPath(QStringLiteral("TN:frameworks"));
        Table()->Clear(0);
        // The first column packs namespace, version and root name into one key. The second is the
        // schema kind, here 4 for the XSD row and -1 for the DTD row, and the third is where the
        // schema is.
        Table()->InsertAtEnd({EncodeFrameworkKey(QStringLiteral("urn:b"), QString(), QString()), QStringLiteral("4"),
                              QStringLiteral("file:///s/b.xsd")});
        Table()->InsertAtEnd({EncodeFrameworkKey(QStringLiteral("urn:d"), QStringLiteral("2"), QStringLiteral("r")),
                              QStringLiteral("-1"), QStringLiteral("http://h/d.dtd")});
        _Dialog = GetFrameworksDialog(nullptr, &_Frameworks, nullptr);
    }
    Ref<IyStringList> Table() { return _Frameworks.GetAsMV()->getAsList(); }
    // Unpacks the keys so that the expected texts can be read: the second row of SetUp becomes
    // "urn:d|2|r=-1". The schema's place is left out, so a test that cares about it looks into the
    // saved file.
    QString Keys() {
        QStringList out;
        for (int32_t i = 0; i < Table()->getCount0(); ++i) {
            QString ns, version, root;
            DecodeFrameworkKey(Table()->getValueByIndex(i, 0), ns, version, root);
            out << ns + u'|' + version + u'|' + root + u'=' + Table()->getValueByIndex(i, 1);
        }
        return out.join(u' ');
    }
    // The framework dialog answers with these values and OK.
    static void Fill(TyFrameworkDialog *D, const QString &NS, const QString &Root, const QString &Schema) {
        // Sets the three parts of the key as well as the schema, so nothing from an earlier use of
        // the dialog slips into the new key. It does not confirm; the calling hook does that by
        // returning idOK.
        D->setNamespace(NS);
        D->setNamespaceVersion(QString());
        D->setRootLocalName(Root);
        D->getSchemaPathOrURLEditW()->setText(Schema);
    }

    // Removes the folder and its schema files when the fixture is destroyed, so the paths below
    // hold for one test.
    QTemporaryDir _Folder;
    QString _Schema, _DTD;
    TyModelD _Frameworks;
    TyFrameworksDialog *_Dialog = nullptr;
    QStringList _Boxes;
    // Declared after _Boxes because its lambda appends to that list: members are destroyed in
    // reverse order, so the hook goes first. It is in place before SetUp runs, and message boxes
    // during a test are recorded instead of waiting for a person.
    TyMessageBoxScope _BoxScope{[this](TyMessageKind, TyMessageButtons, const QString &, const QString &Text) {
        _Boxes << Text;
        return idOK;
    }};
};

TEST_F(FrameworksDialogTest, LeavingWithoutOKKeepsTheFileByteForByte) {
    const QByteArray before = SavedSettingsFile("Frameworks.xml");
    ASSERT_TRUE(before.contains("http://h/d.dtd"));
    for (const TyLeaveBy how : cLeaveWays) {
        // Uses a dialog that is really shown, since the button, the key and the close box need
        // one. The hook inside answers just the smaller framework dialog that Add and Edit open.
        WhenModalShown<TyFrameworksDialog>([&](TyFrameworksDialog *D) {
            TyAnswerHookScope answer([&](QObject &Form) {
                Fill(qobject_cast<TyFrameworkDialog *>(&Form), QStringLiteral("urn:a"), QString(), _Schema);
                return idOK;
            });
            // Adding urn:a to b, d gives a, b, d. Index 2 is then d, and the edit gives it the key
            // of a, so the two become one row and a, b are left. That row is current, and its
            // removal leaves b.
            D->AddActionExecute();
            D->getFrameworksListView()->setItemIndex(2);
            D->EditActionExecute();
            D->RemoveActionExecute();
            // Added, then the DTD row edited into the same key, then removed.
            EXPECT_EQ(Keys(), u"urn:b||=4");
            LeaveWithoutOK(D, how);
        });
        EXPECT_NE(_Dialog->ShowModal(), idOK);
        EXPECT_EQ(SavedSettingsFile("Frameworks.xml"), before) << int(how);
    }
}

// Rows stay sorted by key; an edit replaces its old key; a DTD has no kind;
// a root name alone is enough, neither namespace nor root name is not.
TEST_F(FrameworksDialogTest, OKKeepsSortedRowsWithTheirSchemaKinds) {
    // Counts the framework dialogs answered so far, which tells the hook whether it is at the
    // first addition, the second or the edit.
    QStringList answers;
    TyAnswerHookScope answer([&](QObject &Form) {
        auto *one = qobject_cast<TyFrameworkDialog *>(&Form);
        // The same hook serves both kinds of dialog. When the cast fails, it is the list dialog
        // that asks, and the actions called here open framework dialogs that enter this lambda
        // again before it has returned.
        if (!one) {
            // With no row chosen there is nothing to edit, but adding must still work.
            _Dialog->getFrameworksListView()->setItemIndex(-1);
            EXPECT_FALSE(_Dialog->getEditEnabled());
            _Dialog->AddActionExecute(); // urn:c
            // urn:c belongs between urn:b and urn:d, so it lands at index 1 and becomes current.
            EXPECT_EQ(_Dialog->getFrameworksListView()->getItemIndex(), 1);
            _Dialog->AddActionExecute(); // root only, a DTD
            // The root-only key has an empty namespace and sorts first, giving order, b, c, d.
            // That pushes urn:c from index 1 to 2.
            _Dialog->getFrameworksListView()->setItemIndex(2);
            _Dialog->EditActionExecute(); // urn:c becomes urn:e
            // The row moves behind urn:d under its new key, and the selection has to follow it
            // from 2 to 3.
            EXPECT_EQ(_Dialog->getFrameworksListView()->getItemIndex(), 3);
            return idOK;
        }
        if (answers.size() == 0)
            Fill(one, QStringLiteral("urn:c"), QString(), _Schema);
        else if (answers.size() == 1) {
            // Filled first without namespace and root name to see OK disabled, then again with a
            // root name, which is enough to enable it.
            Fill(one, QString(), QString(), _DTD);
            EXPECT_FALSE(one->getOKEnabled());
            Fill(one, QString(), QStringLiteral("order"), _DTD);
        } else {
            EXPECT_EQ(one->getNamespace(), u"urn:c");
            EXPECT_EQ(one->getSchemaPathOrURLEditW()->getText(), _Schema);
            // Changes one part of the key and leaves the rest as the dialog loaded it. The old key
            // must go, or urn:c would stay in the list beside urn:e.
            one->setNamespace(QStringLiteral("urn:e"));
        }
        // Comes after the branches because the added title raises the count that picks the branch
        // for the next dialog. The titles also tell an addition from an edit.
        answers << one->windowTitle();
        EXPECT_TRUE(one->getOKEnabled());
        return idOK;
    });
    EXPECT_EQ(_Dialog->ShowModal(), idOK);
    EXPECT_EQ(answers, QStringList({QStringLiteral("Add Framework"), QStringLiteral("Add Framework"),
                                    QStringLiteral("Edit Framework")}));
    // An empty namespace and version leave the two bars at the front of "||order=-1".
    EXPECT_EQ(Keys(), u"||order=-1 urn:b||=4 urn:d|2|r=-1 urn:e||=4");
    const QByteArray saved = SavedSettingsFile("Frameworks.xml");
    EXPECT_TRUE(saved.contains("order.xsd")) << saved.toStdString();
    // The DTD added is kept, with one word that it takes no effect.
    ASSERT_EQ(_Boxes.size(), 1) << _Boxes.join(u'|').toStdString();
    // With one box in all, the two steps with an XSD were accepted without a word.
    EXPECT_TRUE(_Boxes[0].contains(u"takes no effect"_qs)) << _Boxes[0].toStdString();
}

// The exception handler below captures nothing, so it reaches the list through this function. The
// list outlives a test, which is why it is cleared before use.
QStringList &ShownExceptionsOfFrameworksTest() {
    static QStringList shown;
    return shown;
}

// A schema that cannot be read adds nothing and is said; the dialog goes on.
TEST_F(FrameworksDialogTest, UnreadableSchemaAddsNothing) {
    ShownExceptionsOfFrameworksTest().clear();
    SetShowExceptionHandler([](const QString &Message) { ShownExceptionsOfFrameworksTest() << Message; });
    // Takes the handler away again also when an ASSERT leaves the test early, so later tests do
    // not report into this list.
    const auto restore = qScopeGuard([] { SetShowExceptionHandler(nullptr); });
    TyAnswerHookScope answer([&](QObject &Form) {
        if (auto *one = qobject_cast<TyFrameworkDialog *>(&Form)) {
            Fill(one, QStringLiteral("urn:x"), QString(), _Folder.filePath(QStringLiteral("missing.xsd")));
            return idOK;
        }
        // Goes through the real button, so the failure has to reach the handler from inside a
        // click. The hook then still returns idOK, which shows that the list dialog survived it.
        _Dialog->findChild<TPushButtonW *>(QStringLiteral("NewButton"))->Click();
        return idOK;
    });
    EXPECT_EQ(_Dialog->ShowModal(), idOK);
    EXPECT_EQ(Keys(), u"urn:b||=4 urn:d|2|r=-1");
    ASSERT_EQ(ShownExceptionsOfFrameworksTest().size(), 1);
    EXPECT_TRUE(ShownExceptionsOfFrameworksTest()[0].contains(u"missing.xsd"));
}

// Browse takes the schema's target namespace and empties the version and the
// root name; the schema edit reads back as the file's URL.
TEST_F(FrameworksDialogTest, BrowseFillsTheNamespaceFromTheSchema) {
    // Works on the framework dialog alone, without showing it. Version and root name get values
    // first, so that it can be seen that Browse empties them.
    TyFrameworkDialog *one = GetFrameworkDialog(nullptr, nullptr);
    one->setNamespaceVersion(QStringLiteral("1"));
    one->setRootLocalName(QStringLiteral("r"));
    TyAnswerHookScope answer([this](QObject &Dialog) {
        qobject_cast<TOpenFileDialog *>(&Dialog)->setSelectedFiles({_Schema});
        return 1;
    });
    one->BrowseActionExecute();
    // This is the targetNamespace of the schema file written in SetUp.
    EXPECT_EQ(one->getNamespace(), u"urn:order");
    EXPECT_EQ(one->getNamespaceVersion(), u"");
    EXPECT_EQ(one->getRootLocalName(), u"");
    EXPECT_EQ(one->getSchemaPathOrURLEditW()->getText(), _Schema);
    EXPECT_EQ(one->getSchemaURL(), QUrl::fromLocalFile(_Schema).toString());
    // A namespace without a root name is enough for OK.
    EXPECT_TRUE(one->getOKEnabled());
}

// Of two rows, the one at index 1 goes, and the selection must step back to 0 instead of pointing
// past the end.
TEST_F(FrameworksDialogTest, RemovingTheLastRowSelectsTheNewLast) {
    TyAnswerHookScope answer([&](QObject &) {
        _Dialog->getFrameworksListView()->setItemIndex(1);
        _Dialog->RemoveActionExecute();
        EXPECT_EQ(_Dialog->getFrameworksListView()->getItemIndex(), 0);
        return idCancel;
    });
    _Dialog->ShowModal();
    // Cancel brings the removed row back in the list in memory, not just in the file.
    EXPECT_EQ(Table()->getCount0(), 2);
}

// ---------------------------------------------------------------------------

class SnippetsDialogTest : public ::testing::Test {
protected:
    // A snippet row is its name, its shortcut and its text, in this order; the checks below read
    // the columns by these numbers.
    void SetUp() override {
        _Snippets.setFileName(QStringLiteral("Snippets.xml"));
        _Snippets.setXPath(QStringLiteral("TN:snippets"));
        List()->Clear(0);
        List()->InsertAtEnd({QStringLiteral("Comment"), QStringLiteral("Ctrl+Alt+K"), QStringLiteral("<!-- | -->")});
        _Dialog = GetSnippetsDialog(&_Snippets);
    }
    Ref<IyStringList> List() { return _Snippets.GetAsMV()->getAsList(); }

    TyModelD _Snippets;
    TySnippetsDialog *_Dialog = nullptr;
};

TEST_F(SnippetsDialogTest, TextAndShortcutEditTheCurrentSnippet) {
    TyAnswerHookScope answer([this](QObject &) {
        TySnippetsDialog *D = _Dialog;
        D->getNameListView()->setCurrentIndex(0);
        EXPECT_EQ(D->getTextEditor()->getCurrentText(), u"<!-- | -->");
        // The copy becomes current, so the edits that follow go to it and the snippet it came from
        // must stay as it was.
        D->CloneActionExecute();
        EXPECT_EQ(D->getNameListView()->getCurrentIndex(), 1);
        TxEditor *editor = D->getTextEditor()->getEditor();
        editor->LoadText(QStringLiteral("<b>|</b>"));
        // The text was loaded by code, so the test raises the event itself to have the bound view
        // pass the text to the current row. The shortcut below is handled in the same way.
        D->getTextEditor()->TextAfterEvent();
        D->getShortcutView()->setCurrentText(QStringLiteral("Ctrl+B"));
        D->getShortcutView()->ChangeEvent(D->getShortcutView()->getShortcutW());
        // The new snippet becomes current and is deleted at once, so the count must be back at two
        // with the edited copy still there.
        D->NewActionExecute();
        D->DeleteActionExecute();
        return idOK;
    });
    EXPECT_EQ(_Dialog->ShowModal(), idOK);
    ASSERT_EQ(List()->getCount0(), 2);
    // The copy does not take over the name "Comment".
    EXPECT_EQ(List()->getValueByIndex(1, 0), u"Untitled");
    EXPECT_EQ(List()->getValueByIndex(1, 1), u"Ctrl+B");
    EXPECT_EQ(List()->getValueByIndex(1, 2), u"<b>|</b>");
    EXPECT_EQ(List()->getValueByIndex(0, 2), u"<!-- | -->");
}

TEST_F(SnippetsDialogTest, NewAndDeleteThenCancelLeaveTheSnippetsAlone) {
    const QByteArray before = SavedSettingsFile("Snippets.xml");
    TyAnswerHookScope answer([this](QObject &) {
        _Dialog->NewActionExecute();
        // Every snippet deleted: nothing is current and nothing to edit.
        for (int i = 0; i < 3 && _Dialog->getDeleteEnabled(); ++i) {
            _Dialog->getNameListView()->setCurrentIndex(0);
            _Dialog->DeleteActionExecute();
        }
        EXPECT_EQ(List()->getCount0(), 0);
        EXPECT_FALSE(_Dialog->getDeleteEnabled());
        EXPECT_FALSE(_Dialog->getTextEditor()->isEnabled());
        return idCancel;
    });
    EXPECT_EQ(_Dialog->ShowModal(), idCancel);
    EXPECT_EQ(SavedSettingsFile("Snippets.xml"), before);
    // The snippet is back in memory too, after the list had been emptied.
    EXPECT_EQ(List()->getCount0(), 1);
}

} // namespace

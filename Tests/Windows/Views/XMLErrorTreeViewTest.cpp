// The error tree: its levels for one and several lists, the texts of a row,
// the jump to the first error, and a double click that goes to the error's
// place in its document's editor (opening it when it is not open).
#include "Support/FilesNil.h"
#include "ViewsPage.h"

#include "Collections/Hooks_y.h"
#include "Windows/Views/XMLErrorTreeView_y.h"
#include "XMLProcessor/XMLErrCluster_y.h"
#include "XMLProcessor/XMLErr_y.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>
#include <QStandardItemModel>

namespace {

const QString cURL = QStringLiteral("file:///tmp/tree/a.xml");

Ref<IyXMLErr> Err(const QString &URL, int32_t Line, int32_t Linepos, const QString &Reason,
                  TyXMLErrSeverity Severity = TyXMLErrSeverity::errError) {
    return New<CyXMLErr>(New<CyXMLLocation>(URL, Line, Linepos), Reason, Severity);
}

Ref<IyXMLErrs> List(const QString &Description, const std::vector<Ref<IyXMLErr>> &Errors) {
    const Ref<IyXMLErrs> Result = New<CyXMLErrs>(Errors);
    Result->setDescription(Description);
    return Result;
}

// "x is valid.": severity errOk, the document's URL alone.
Ref<IyXMLErrs> Success(const QString &URL, const QString &Name) {
    return List(Name, {New<CyXMLErr>(New<CyXMLLocation>(URL), Name + QStringLiteral(" is valid."))});
}

QString Text(const QAbstractItemModel *Model, int Row, int Column, const QModelIndex &Parent = {}) {
    return Model->index(Row, Column, Parent).data().toString();
}

// One open document at cURL, holding Editor; a URL that is not open opens
// that same document when Openable.
class TxTreeFiles : public TxTestFilesNil {
public:
    class TxTreeFile : public TxFileNil {
    public:
        explicit TxTreeFile(TxTreeFiles *Files) : _Files(Files) {}
        TxEditor *getEditor() override { return _Files->Editor; }
        void setIsActive(bool IsActive) override { _Files->Activated = IsActive; }

    private:
        TxTreeFiles *_Files;
    };

    bool Find(const QString &URL, Ref<IyInteger> &Where) override {
        if (URL != cURL || !Open)
            return false;
        Where = CyInteger::Create(1);
        return true;
    }
    bool OpenURL(const Ref<IyURL> &URL, QString &Error, const Ref<IyUTF8ToCharErrorHandler> &) override {
        Opened << URL->getToStr();
        Open = Openable;
        if (!Openable)
            Error = QStringLiteral("Cannot open ") + URL->getToStr();
        return Openable;
    }
    Ref<IxFile> getFiles(int32_t) override { return New<TxTreeFile>(this); }

    TxEditor *Editor = nullptr;
    bool Open = true, Openable = false, Activated = false;
    QStringList Opened;
};

class XMLErrorTreeViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        Tree.resize(600, 300);
        Tree.show();
    }
    QAbstractItemModel *Model() { return Tree.model(); }
    // What the X server sends for a double click on a row.
    void DoubleClick(const QModelIndex &Index) {
        QWidget *Viewport = Tree.viewport();
        const QPoint At = Tree.visualRect(Index).center();
        const struct {
            QEvent::Type Type;
            Qt::MouseButtons Buttons;
        } Steps[] = {{QEvent::MouseButtonPress, Qt::LeftButton},
                     {QEvent::MouseButtonRelease, Qt::NoButton},
                     {QEvent::MouseButtonDblClick, Qt::LeftButton},
                     {QEvent::MouseButtonRelease, Qt::NoButton}};
        for (const auto &Step : Steps) {
            QMouseEvent Event(Step.Type, At, Viewport->mapToGlobal(At), Qt::LeftButton, Step.Buttons, Qt::NoModifier);
            QApplication::sendEvent(Viewport, &Event);
        }
    }

    TyXMLErrorTreeViewW Tree;
};

TEST_F(XMLErrorTreeViewTest, OneListIsOneLevelAndSeveralListsANodeEach) {
    const Ref<IyXMLErrs> First = List(QStringLiteral("a.xml"), {Err(cURL, 3, 7, QStringLiteral("Bad thing")),
                                                                Err(cURL, 9, 1, QStringLiteral("Worse thing"))});
    const Ref<IyXMLErrs> Second = Success(QStringLiteral("file:///tmp/tree/b.xml"), QStringLiteral("b.xml"));
    const struct {
        const char *Name;
        std::function<void()> Open;
        std::vector<int> ChildrenOfTopRows; // -1: the top row is an error
    } Cases[] = {
        {"one list", [&] { Tree.Open(First, false); }, {-1, -1}},
        {"a cluster of one list", [&] { Tree.Open(New<CyXMLErrCluster>(First), false); }, {-1, -1}},
        {"a cluster of two lists",
         [&] {
             const Ref<IyXMLErrCluster> Cluster = New<CyXMLErrCluster>(First);
             Cluster->Add(Second);
             Tree.Open(Cluster, false);
         },
         {2, 1}},
    };
    for (const auto &Case : Cases) {
        SCOPED_TRACE(Case.Name);
        Case.Open();
        ASSERT_EQ(Model()->rowCount(), int(Case.ChildrenOfTopRows.size()));
        for (int Row = 0; Row < Model()->rowCount(); ++Row) {
            const QModelIndex Top = Model()->index(Row, 0);
            const int Expected = Case.ChildrenOfTopRows[size_t(Row)];
            EXPECT_EQ(Model()->rowCount(Top), std::max(0, Expected));
            EXPECT_EQ(bool(Tree.getXMLErr(Top)), Expected < 0);
        }
        EXPECT_EQ(Tree.rootIsDecorated(), Case.ChildrenOfTopRows.size() > 1 && Case.ChildrenOfTopRows[0] >= 0);
    }
    // The nodes carry the lists' descriptions; every error is reachable.
    EXPECT_EQ(Text(Model(), 0, TyXMLErrorTreeViewW::colReason), QStringLiteral("a.xml"));
    EXPECT_EQ(Text(Model(), 1, TyXMLErrorTreeViewW::colReason), QStringLiteral("b.xml"));
    EXPECT_TRUE(Tree.isExpanded(Model()->index(0, 0)));

    Tree.Close();
    EXPECT_EQ(Model()->rowCount(), 0);
    EXPECT_FALSE(Tree.getSelectedXMLErr());
}

TEST_F(XMLErrorTreeViewTest, ARowShowsReasonAndPlaceAndASuccessRecordOnlyItsDocument) {
    const Ref<IyXMLErrCluster> Cluster = New<CyXMLErrCluster>(
        List(QStringLiteral("a.xml"),
             {Err(cURL, 3, 7, QStringLiteral("Bad thing")), Err(QString(), -1, -1, QStringLiteral("Nowhere"))}));
    Cluster->Add(Success(QStringLiteral("file:///tmp/tree/b.xml"), QStringLiteral("b.xml")));
    Tree.Open(Cluster, false);
    const QModelIndex Errors = Model()->index(0, 0), Successes = Model()->index(1, 0);
    const struct {
        QModelIndex Parent;
        int Row;
        const char *Reason, *File, *Line, *Column;
        bool Icon;
    } Rows[] = {
        {Errors, 0, "Bad thing.", "a.xml", "3", "7", true},
        {Errors, 1, "Nowhere.", "", "", "", true},
        {Successes, 0, "b.xml is valid.", "b.xml", "", "", true},
    };
    for (const auto &R : Rows) {
        SCOPED_TRACE(R.Reason);
        EXPECT_EQ(Text(Model(), R.Row, TyXMLErrorTreeViewW::colReason, R.Parent), QLatin1String(R.Reason));
        EXPECT_EQ(Text(Model(), R.Row, TyXMLErrorTreeViewW::colFile, R.Parent), QLatin1String(R.File));
        EXPECT_EQ(Text(Model(), R.Row, TyXMLErrorTreeViewW::colLine, R.Parent), QLatin1String(R.Line));
        EXPECT_EQ(Text(Model(), R.Row, TyXMLErrorTreeViewW::colColumn, R.Parent), QLatin1String(R.Column));
        const QVariant Icon = Model()->index(R.Row, 0, R.Parent).data(Qt::DecorationRole);
        EXPECT_EQ(Icon.isValid() && !Icon.value<QIcon>().isNull(), R.Icon);
    }
}

TEST_F(XMLErrorTreeViewTest, JumpSelectsTheFirstErrorPastSuccessRecordsOnlyWhenGrantedAndAllowed) {
    const auto Cluster = [] {
        const Ref<IyXMLErrCluster> Result = New<CyXMLErrCluster>(
            Success(QStringLiteral("file:///tmp/tree/b.xml"), QStringLiteral("b.xml")));
        Result->Add(List(QStringLiteral("a.xml"),
                         {Err(cURL, 3, 7, QStringLiteral("First")), Err(cURL, 4, 1, QStringLiteral("Second"))}));
        return Result;
    };
    const struct {
        bool Granted, Auto;
        const char *Selected;
    } Cases[] = {{true, true, "First."}, {false, true, ""}, {true, false, ""}};
    for (const auto &Case : Cases) {
        SCOPED_TRACE(std::string(Case.Granted ? "granted" : "not granted") + (Case.Auto ? ", auto" : ", no auto"));
        Tree.setAutoJumpToFirstError(Case.Auto);
        Tree.Open(Cluster(), Case.Granted);
        const Ref<IyXMLErr> Selected = Tree.getSelectedXMLErr();
        EXPECT_EQ(Selected ? Selected->getReason() : QString(), QLatin1String(Case.Selected));
    }
    // A list of success records alone has nothing to jump to.
    Tree.setAutoJumpToFirstError(true);
    Tree.Open(Success(cURL, QStringLiteral("a.xml")), true);
    EXPECT_FALSE(Tree.getSelectedXMLErr());
}

class XMLErrorTreeViewGoToTest : public XMLErrorTreeViewTest {
protected:
    void SetUp() override {
        XMLErrorTreeViewTest::SetUp();
        InstallFiletypeTextHooks();
        Editor.resize(400, 200);
        Editor.show();
        ASSERT_TRUE(Editor.LoadText(QStringLiteral("<a>\n  <b/>\n  <c>text</c>\n</a>\n")));
        Files->Editor = &Editor;
        SetFiles(Files);
        SetMessageBoxHook([this](TyMessageKind, TyMessageButtons, const QString &, const QString &Text) {
            Shown << Text;
            return idOK;
        });
    }
    void TearDown() override {
        SetMessageBoxHook(nullptr);
        SetFiles(nullptr);
    }
    QPoint Caret() {
        const Ref<IxMarkupPoint> Point = Editor.getMarkupSelection()->getMarkupPoint1();
        return QPoint(int(Point->getC()), int(Point->getL()));
    }

    TxEditor Editor;
    Ref<TxTreeFiles> Files = New<TxTreeFiles>();
    QStringList Shown;
};

TEST_F(XMLErrorTreeViewGoToTest, DoubleClickOnAnErrorSelectsItsPlaceInItsEditor) {
    Tree.Open(List(QStringLiteral("a.xml"),
                   {Err(cURL, 2, 4, QStringLiteral("Here")), Err(cURL, 3, 9, QStringLiteral("There"))}),
              false);
    DoubleClick(Model()->index(1, TyXMLErrorTreeViewW::colFile));
    EXPECT_EQ(Caret(), QPoint(9, 3));
    EXPECT_TRUE(Files->Activated);
    EXPECT_TRUE(Files->Opened.isEmpty());
    EXPECT_TRUE(Shown.isEmpty());
}

TEST_F(XMLErrorTreeViewGoToTest, ADocumentNotOpenIsOpenedFirstOrTheUserIsToldWhyNot) {
    Tree.Open(List(QStringLiteral("a.xml"), {Err(cURL, 2, 4, QStringLiteral("Here"))}), false);
    for (const bool Openable : {false, true}) {
        SCOPED_TRACE(Openable ? "openable" : "not openable");
        Editor.ExecMoveSelectionTo(1, 1, 1, 1);
        Files->Open = false;
        Files->Openable = Openable;
        Shown.clear();
        DoubleClick(Model()->index(0, 0));
        EXPECT_EQ(Files->Opened.takeFirst(), cURL);
        EXPECT_EQ(Caret(), Openable ? QPoint(4, 2) : QPoint(1, 1));
        EXPECT_EQ(Shown, Openable ? QStringList() : QStringList{QStringLiteral("Cannot open ") + cURL});
    }
}

TEST_F(XMLErrorTreeViewGoToTest, SuccessRecordsAndErrorsWithoutADocumentGoNowhere) {
    const Ref<IyXMLErrCluster> Cluster = New<CyXMLErrCluster>(Success(cURL, QStringLiteral("a.xml")));
    Cluster->Add(List(QStringLiteral("none"), {Err(QString(), 2, 2, QStringLiteral("Nowhere"))}));
    Tree.Open(Cluster, false);
    Editor.ExecMoveSelectionTo(1, 4, 1, 4);
    for (const QModelIndex &Row :
         {Model()->index(0, 0, Model()->index(0, 0)), Model()->index(0, 0, Model()->index(1, 0))}) {
        EXPECT_FALSE(Tree.GoToXMLErr(Tree.getXMLErr(Row)));
        DoubleClick(Row);
    }
    EXPECT_EQ(Caret(), QPoint(1, 4));
    EXPECT_FALSE(Files->Activated);
    EXPECT_TRUE(Files->Opened.isEmpty());
}

} // namespace

// The error tree: its levels and column widths for one, several and no
// lists, the cap of a list, the texts and icons of a row, the jump to the
// first error, Copy, and the marker requests each error row makes of its
// host.
#include "ViewsPage.h"

#include "Drawing/Clipboard_y.h"
#include "Support/PaintRecorder.h"
#include "Windows/Views/XMLErrorTreeView_y.h"
#include "XMLProcessor/ProcessorInfo_y.h"
#include "XMLProcessor/XMLErrCluster_y.h"
#include "XMLProcessor/XMLErr_y.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>

namespace {

// The tests compare jumps and copied text with this exact string, so a change here changes the
// expected values built from it.
const QString cTreeURL = QStringLiteral("file:///tmp/tree/a.xml");

// Builds an error with a processor and a place. A Line or Linepos of -1 stands for an unknown one,
// and an empty URL makes an error that belongs to no document. The reason is passed without its
// period, and reads back with one: "Bad" comes out as "Bad.".
Ref<IyXMLErr> TreeErr(const QString &URL, int32_t Line, int32_t Linepos, const QString &Reason,
                      TyXMLErrSeverity Severity = TyXMLErrSeverity::errError, const QString &ReasonDoc = {},
                      const QString &ReasonID = {}) {
    return New<CyXMLErr>(New<CyProcessorInfo>(QStringLiteral("MSXML"), QStringLiteral("MSXML 6")),
                         New<CyXMLLocation>(URL, Line, Linepos), Reason, ReasonDoc, ReasonID, nullptr, Severity);
}

// The description matters only where lists have rows of their own: it is the text of such a row.
Ref<IyXMLErrs> TreeList(const QString &Description, const std::vector<Ref<IyXMLErr>> &Errors) {
    const Ref<IyXMLErrs> Result = New<CyXMLErrs>(Errors);
    Result->setDescription(Description);
    return Result;
}

// Linux clipboards end lines with LF alone.
QString Linux(QString CRLF) { return CRLF.replace(QStringLiteral("\r\n"), QStringLiteral("\n")); }

// A cell without data gives an invalid QVariant, which toString() turns into an empty string, so
// the tests can't tell an absent text from an empty one here.
QString TreeText(const QAbstractItemModel *Model, int Row, int Column, const QModelIndex &Parent = {}) {
    return Model->index(Row, Column, Parent).data().toString();
}

// The host's side, recorded.
struct TyTreeHost {
    // The handlers keep this, so a host has to stay at the address where it was built and can't be
    // copied or moved for use elsewhere.
    explicit TyTreeHost(TyXMLErrorTreeView &Tree) {
        Tree.OnCreateMarker = [this](TyXMLErrorTreeView *, const Ref<IyXMLErr> &XMLErr, Ref<IyGUID> &Marker,
                                     Ref<IyXMLErr> &Improved) {
            // The reason is read from the error the tree passes in, so it has its period: a row
            // made from "A" is recorded as "A.". The tests use this list both to count the
            // requests and to check their order.
            Created << XMLErr->getReason();
            Marker = New<CyGUID>();
            if (!ImprovedURL.isEmpty())
                Improved = New<CyXMLErr>(New<CyXMLLocation>(ImprovedURL, 1, 1), XMLErr->getReason());
        };
        // A row without a marker is never current, whatever MarkersCurrent says. Answering false
        // is how a test plays an edit that has moved the markers.
        Tree.OnMarkerIsCurrent = [this](TyXMLErrorTreeView *, const Ref<IyXMLErr> &, const Ref<IyGUID> &Marker,
                                        const Ref<IyXMLErr> &) { return Marker && MarkersCurrent; };
        Tree.OnDestroyMarker = [this](TyXMLErrorTreeView *, const QString &URL, const Ref<IyGUID> &) {
            Destroyed << URL;
        };
        Tree.OnJump = [this](TyXMLErrorTreeView *, const QString &URL, TyXMLErrSeverity, bool HyperAllowed,
                             const Ref<IyGUID> &Marker, bool FocusEditor) {
            Jumps << QStringLiteral("%1 %2 %3 %4")
                         .arg(URL, HyperAllowed ? "hyper" : "-", FocusEditor ? "focus" : "-",
                              Marker ? "marker" : "none");
        };
        Tree.OnOpenDoc = [this](TyXMLErrorTreeView *, const QString &URL) { Docs << URL; };
    }
    // Nothing clears these lists by itself. A test that checks one step alone must clear them just
    // before it.
    QStringList Created, Destroyed, Jumps, Docs;
    // While this is empty the host leaves Improved untouched and the row keeps the error it was
    // given.
    QString ImprovedURL;
    // What the host answers when asked whether a row's marker is still what
    // making it now would give.
    bool MarkersCurrent = true;
};

class XMLErrorTreeViewTest : public ::testing::Test {
protected:
    // The tree is sized and shown because Click needs rows with a real place in the viewport and
    // the paint test needs a widget that does paint.
    void SetUp() override {
        Tree.resize(700, 300);
        Tree.show();
    }
    QAbstractItemModel *Model() { return Tree.model(); }
    // Sends the mouse events straight to the viewport, so their handlers have run when it returns.
    // The index must be laid out within the viewport, as the click goes to the centre of its cell.
    void Click(const QModelIndex &Index, bool Double) {
        QWidget *Viewport = Tree.viewport();
        const QPoint At = Tree.visualRect(Index).center();
        std::vector<std::pair<QEvent::Type, Qt::MouseButtons>> Steps{{QEvent::MouseButtonPress, Qt::LeftButton},
                                                                     {QEvent::MouseButtonRelease, Qt::NoButton}};
        // Qt reports a double click as press, release, double click, release; the second press is
        // replaced by the double click event. The whole row of events is sent so that the view
        // sees what a real mouse gives it.
        if (Double) {
            Steps.emplace_back(QEvent::MouseButtonDblClick, Qt::LeftButton);
            Steps.emplace_back(QEvent::MouseButtonRelease, Qt::NoButton);
        }
        // Buttons is the state after the event, hence NoButton for a release, while the button
        // that caused the event is the left one throughout.
        for (const auto &[Type, Buttons] : Steps) {
            QMouseEvent Event(Type, At, Viewport->mapToGlobal(At), Qt::LeftButton, Buttons, Qt::NoModifier);
            QApplication::sendEvent(Viewport, &Event);
        }
    }

    TyXMLErrorTreeViewW Tree;
};

TEST_F(XMLErrorTreeViewTest, OneListIsFlatAndSeveralOrNoListsHaveARowEachExpanded) {
    const Ref<IyXMLErrs> First = TreeList(QStringLiteral("a.xml"), {TreeErr(cTreeURL, 3, 7, QStringLiteral("Bad")),
                                                                    TreeErr(cTreeURL, 9, 1, QStringLiteral("Worse"))});
    const Ref<IyXMLErrs> Second = TreeList(QStringLiteral("b.xml"), {TreeErr(cTreeURL, 1, 1, QStringLiteral("Odd"))});
    // With 150 errors the list goes past the cap: 100 rows for errors and one for the remaining 50
    // make the 101 rows expected below.
    std::vector<Ref<IyXMLErr>> Many;
    for (int i = 1; i <= 150; ++i)
        Many.push_back(TreeErr(cTreeURL, i, 1, QStringLiteral("Error %1").arg(i)));
    const auto Cluster = [](const std::vector<Ref<IyXMLErrs>> &Lists) {
        const Ref<IyXMLErrCluster> Result = New<CyXMLErrCluster>();
        for (const Ref<IyXMLErrs> &List : Lists)
            Result->Add(List);
        return Result;
    };
    // ChildrenOfTopRows has one entry for each top row, so its size is the expected row count. {2,
    // 1} means two list rows with two errors and one, {-1, -1} two error rows at the top, and {}
    // no row at all. A cluster without lists still gets the wide first column, as it is not the
    // flat form.
    const struct {
        const char *Name;
        std::function<void()> Open;
        std::vector<int> ChildrenOfTopRows; // -1: the top row is an error
        int FirstColumnWidth;
    } Cases[] = {
        {"one list", [&] { Tree.Open(First, false); }, {-1, -1}, 0},
        {"a cluster of one list", [&] { Tree.Open(Cluster({First}), false); }, {-1, -1}, 0},
        {"a cluster of two lists",
         [&] {
             // First is used in three cases and again after the loop, so opening a list must leave
             // it fit to be opened in another cluster.
             Tree.Open(Cluster({First, Second}), false);
         },
         {2, 1},
         25},
        {"a cluster of no lists", [&] { Tree.Open(Cluster({}), false); }, {}, 25},
        {"a list of 150 errors", [&] { Tree.Open(New<CyXMLErrs>(Many), false); }, std::vector<int>(101, -1), 0},
    };
    for (const auto &Case : Cases) {
        SCOPED_TRACE(Case.Name);
        Case.Open();
        ASSERT_EQ(Model()->rowCount(), int(Case.ChildrenOfTopRows.size()));
        for (int Row = 0; Row < Model()->rowCount(); ++Row) {
            const QModelIndex Top = Model()->index(Row, 0);
            const int Expected = Case.ChildrenOfTopRows[size_t(Row)];
            // An error row has no children, so its -1 is raised to 0 for this comparison.
            EXPECT_EQ(Model()->rowCount(Top), std::max(0, Expected));
            // A list row has no error of its own, and getXMLErr gives null for it. Callers can
            // tell the two kinds of row apart by this.
            EXPECT_EQ(bool(Tree.getXMLErr(Top)), Expected < 0);
            if (Expected > 0) {
                EXPECT_TRUE(Tree.isExpanded(Top));
            }
        }
        // The first column is there for the expand buttons: 25 wide when lists have rows, and 0 in
        // the flat form, where nothing can be expanded.
        EXPECT_EQ(Tree.columnWidth(TyXMLErrorTreeViewW::colButtons), Case.FirstColumnWidth);
    }
    // Past the hundredth error, the last row says how many more there are.
    EXPECT_EQ(Tree.getXMLErr(Model()->index(100, 0))->getReason(), QStringLiteral("50 more errors."));
    // The list rows carry the lists' descriptions and nothing else.
    Tree.Open(Cluster({First, Second}), false);
    EXPECT_EQ(TreeText(Model(), 1, TyXMLErrorTreeViewW::colMessages), QStringLiteral("b.xml"));
    EXPECT_EQ(TreeText(Model(), 1, TyXMLErrorTreeViewW::colDetails), QString());
    // Only error rows have a severity to show, so a list row must have no icon, not merely an
    // empty one.
    EXPECT_TRUE(Model()->index(1, TyXMLErrorTreeViewW::colMessages).data(Qt::DecorationRole).isNull());

    Tree.Close();
    EXPECT_EQ(Model()->rowCount(), 0);
    EXPECT_FALSE(Tree.getXMLErrCluster());
}

// A CRLF within a reason becomes one space, "Two\r\nwords" giving "Two words.", while a lone LF is
// kept. Details show the reason's ID, and are underlined as a link only where the documentation is
// an address: the second row has an ID and a documentation text, but no link. The third error has
// no processor info, so its processor cell is empty.
TEST_F(XMLErrorTreeViewTest, ARowShowsItsReasonOnOneLineWithIconDetailsAndProcessor) {
    const QString Doc = QStringLiteral("https://example.org/errors/E12");
    Tree.Open(TreeList(QStringLiteral("a.xml"),
                       {TreeErr(cTreeURL, 3, 7, QStringLiteral("Two\r\nwords"), TyXMLErrSeverity::errError, Doc,
                                QStringLiteral("E12")),
                        TreeErr(cTreeURL, 4, 1, QStringLiteral("Lone\nfeed"), TyXMLErrSeverity::errWarning,
                                QStringLiteral("not an address"), QStringLiteral("W3")),
                        New<CyXMLErr>(New<CyXMLLocation>(cTreeURL), QStringLiteral("a.xml is valid."))}),
              false);
    const struct {
        const char *Messages, *Details, *Processor;
        int Icon;
        bool Link;
    } Rows[] = {
        {"Two words.", "E12", "libxml2", 1, true},
        {"Lone\nfeed.", "W3", "libxml2", 0, false},
        {"a.xml is valid.", "", "", 2, false},
    };
    // The icons are stored by the Icon number of the table and not by row: 0 for the warning, 1
    // for the error, 2 for the valid document. Row 0 therefore fills Icons[1].
    QIcon Icons[3];
    for (int Row = 0; Row < 3; ++Row) {
        const auto &R = Rows[Row];
        SCOPED_TRACE(R.Messages);
        EXPECT_EQ(TreeText(Model(), Row, TyXMLErrorTreeViewW::colMessages), QLatin1String(R.Messages));
        EXPECT_EQ(TreeText(Model(), Row, TyXMLErrorTreeViewW::colDetails), QLatin1String(R.Details));
        EXPECT_EQ(TreeText(Model(), Row, TyXMLErrorTreeViewW::colProcessor), QLatin1String(R.Processor));
        EXPECT_EQ(TreeText(Model(), Row, TyXMLErrorTreeViewW::colButtons), QString());
        Icons[R.Icon] = Model()->index(Row, TyXMLErrorTreeViewW::colMessages).data(Qt::DecorationRole).value<QIcon>();
        EXPECT_FALSE(Icons[R.Icon].isNull());
        // The model may give no font for a cell that is no link. An invalid value counts as not
        // underlined, so both ways of saying "plain" pass.
        const QVariant Font = Model()->index(Row, TyXMLErrorTreeViewW::colDetails).data(Qt::FontRole);
        EXPECT_EQ(Font.isValid() && Font.value<QFont>().underline(), R.Link);
    }
    // Three severities, three different icons.
    EXPECT_NE(Icons[0].cacheKey(), Icons[1].cacheKey());
    // QIcon has no equality operator, so the cache keys stand in for the comparison.
    EXPECT_NE(Icons[1].cacheKey(), Icons[2].cacheKey());
}

TEST_F(XMLErrorTreeViewTest, PlacesReadAsURLOrFileNameWithLineAndColumnWhereKnown) {
    const struct {
        const char *URL;
        int32_t Line, Linepos;
        const char *FileNameLocation, *URLLocation;
    } Cases[] = {
        {"file:///tmp/tree/a%20b.xml", -1, -1, "a b.xml", "file:///tmp/tree/a%20b.xml"},
        {"file:///tmp/tree/a.xml", 12, -1, "a.xml 12", "file:///tmp/tree/a.xml 12"},
        {"file:///tmp/tree/a.xml", 12, 7, "a.xml 12:7", "file:///tmp/tree/a.xml 12:7"},
        {"https://example.org/", 2, 3, "https://example.org 2:3", "https://example.org/ 2:3"},
        {"", 12, 7, "", ""},
    };
    for (const auto &Case : Cases) {
        SCOPED_TRACE(Case.URL);
        TyXMLErrorTreeViewW View;
        // The item is made by hand for a view that has opened nothing, so the two texts must come
        // from the error alone and not from a row of the model.
        const Ref<CyXMLErrorTreeViewItemXMLErr> Item = New<CyXMLErrorTreeViewItemXMLErr>(
            &View, TreeErr(QLatin1String(Case.URL), Case.Line, Case.Linepos, QStringLiteral("R")));
        EXPECT_EQ(Item->getColumn3FileNameExtLocation(), QLatin1String(Case.FileNameLocation));
        EXPECT_EQ(Item->getColumn3URLLocation(), QLatin1String(Case.URLLocation));
    }
}

// The search goes through the cluster in order and does not prefer errors to warnings. It passes
// "b is valid." in the first list, then "Nowhere", which has no URL, and stops at the warning
// "First", although the error "Second" follows it.
TEST_F(XMLErrorTreeViewTest, TheFirstJumpTakesAWarningOrErrorWithADocumentOnlyWhenGrantedAndOn) {
    TyTreeHost Host(Tree);
    const auto Cluster = [] {
        const Ref<IyXMLErrCluster> Result = New<CyXMLErrCluster>(TreeList(
            QStringLiteral("b.xml"), {New<CyXMLErr>(New<CyXMLLocation>(cTreeURL), QStringLiteral("b is valid."))}));
        Result->Add(TreeList(QStringLiteral("a.xml"),
                             {TreeErr(QString(), 1, 1, QStringLiteral("Nowhere")),
                              TreeErr(cTreeURL, 3, 7, QStringLiteral("First"), TyXMLErrSeverity::errWarning),
                              TreeErr(cTreeURL, 4, 1, QStringLiteral("Second"))}));
        return Result;
    };
    // Both conditions have to hold: the caller's grant in Open and the tree's own setting. With
    // either one false no row is selected and the host gets no jump.
    const struct {
        bool Granted, Auto;
        const char *Selected;
    } Cases[] = {{true, true, "First."}, {false, true, ""}, {true, false, ""}};
    for (const auto &Case : Cases) {
        SCOPED_TRACE(std::string(Case.Granted ? "granted" : "not granted") + (Case.Auto ? ", on" : ", off"));
        // The name is built from both flags, as a failure would otherwise not say which of the
        // combinations it came from.
        Host.Jumps.clear();
        Tree.setAutoJumpToFirstError(Case.Auto);
        // A result shown already keeps its focus: each case starts empty.
        Tree.Close();
        Tree.Open(Cluster(), Case.Granted);
        const Ref<IyXMLErr> Selected = Tree.getSelectedXMLErr();
        EXPECT_EQ(Selected ? Selected->getReason() : QString(), QLatin1String(Case.Selected));
        // The jump goes to the marker without hyperlinks or the focus.
        EXPECT_EQ(Host.Jumps, *Case.Selected ? QStringList{cTreeURL + QStringLiteral(" - - marker")} : QStringList());
    }
    // The valid-document result alone has nothing to jump to.
    Tree.setAutoJumpToFirstError(true);
    Tree.Open(TreeList(QStringLiteral("a.xml"),
                       {New<CyXMLErr>(New<CyXMLLocation>(cTreeURL), QStringLiteral("a.xml is valid."))}),
              true);
    // This result was opened with the grant and the setting on, so only the lack of a warning or
    // error can have kept the row from being selected.
    EXPECT_FALSE(Tree.getSelectedXMLErr());
}

// The two rows differ in their documentation: the first has an address, the second a plain text.
// The click on the second row's details shows that an ID alone does not make a link.
TEST_F(XMLErrorTreeViewTest, DoubleClickJumpsWithTheFocusAndALinkOpensTheReasonsDocumentation) {
    TyTreeHost Host(Tree);
    const QString Doc = QStringLiteral("https://example.org/errors/E12");
    Tree.Open(
        TreeList(QStringLiteral("a.xml"), {TreeErr(cTreeURL, 2, 4, QStringLiteral("Here"), TyXMLErrSeverity::errError,
                                                   Doc, QStringLiteral("E12")),
                                           TreeErr(cTreeURL, 3, 9, QStringLiteral("There"), TyXMLErrSeverity::errError,
                                                   QStringLiteral("no address"), QStringLiteral("E13"))}),
        false);
    Click(Model()->index(1, TyXMLErrorTreeViewW::colMessages), true);
    // Only the last jump counts here. The single press that comes first in a double click may have
    // led to a jump of its own without failing the test.
    EXPECT_EQ(Host.Jumps.last(), cTreeURL + QStringLiteral(" hyper focus marker"));
    for (const int Row : {0, 1})
        Click(Model()->index(Row, TyXMLErrorTreeViewW::colDetails), false);
    // Both detail cells were clicked, yet one address is expected: the second row's "no address"
    // must not reach the host.
    EXPECT_EQ(Host.Docs, QStringList{Doc});
}

// The five lines are the reason, the ID with its documentation, the place, the processor and an
// empty one. A missing part leaves its line empty instead of dropping it: "Elsewhere" has neither
// ID nor place, so two empty lines stand between its reason and the processor.
TEST_F(XMLErrorTreeViewTest, CopyGivesFiveLinesPerSelectedErrorAndASelectedListAllItsErrors) {
    const QString Doc = QStringLiteral("https://example.org/errors/E12");
    const Ref<IyXMLErrCluster> Cluster = New<CyXMLErrCluster>(TreeList(
        QStringLiteral("a.xml"),
        {TreeErr(cTreeURL, 3, 7, QStringLiteral("Bad"), TyXMLErrSeverity::errError, Doc, QStringLiteral("E12")),
         TreeErr(cTreeURL, 12, -1, QStringLiteral("Worse"))}));
    Cluster->Add(TreeList(QStringLiteral("b.xml"), {TreeErr(QString(), -1, -1, QStringLiteral("Elsewhere"))}));
    Tree.Open(Cluster, false);
    // Opening without the jump grant selects nothing, so there is nothing to copy yet.
    EXPECT_FALSE(Tree.CanCopyToClipboard());

    // These are plain indexes, not persistent ones. They stay good through the cases because only
    // the selection changes; opening a result or setting a font in between would rebuild the rows
    // and make them stale.
    const QModelIndex ListA = Model()->index(0, 0), ListB = Model()->index(1, 0);
    const QString First = QStringLiteral("Bad.\r\nE12 ") + Doc + QStringLiteral("\r\n") + cTreeURL +
                          QStringLiteral(" 3:7\r\nlibxml2\r\n\r\n");
    const QString Second = QStringLiteral("Worse.\r\n\r\n") + cTreeURL + QStringLiteral(" 12\r\nlibxml2\r\n\r\n");
    const QString Third = QStringLiteral("Elsewhere.\r\n\r\n\r\nlibxml2\r\n\r\n");
    const struct {
        const char *Name;
        std::vector<QModelIndex> Selected;
        QString Copied;
    } Cases[] = {
        {"one error", {Model()->index(0, 0, ListA)}, First},
        {"a list row alone", {ListA}, First + Second},
        {"an error of each list", {Model()->index(1, 0, ListA), Model()->index(0, 0, ListB)}, Second + Third},
    };
    for (const auto &Case : Cases) {
        SCOPED_TRACE(Case.Name);
        // The selections are added with Select, which keeps what is there, so without this the
        // rows of the case before would be copied too.
        Tree.selectionModel()->clearSelection();
        for (const QModelIndex &Index : Case.Selected)
            Tree.selectionModel()->select(Index, QItemSelectionModel::Select | QItemSelectionModel::Rows);
        ASSERT_TRUE(Tree.CanCopyToClipboard());
        Tree.CopyToClipboard();
        EXPECT_EQ(ClipboardPasteText(), Linux(Case.Copied));
    }
    // This selects list rows as well as their errors. An error must still be copied once, and not
    // again on account of its selected list row.
    Tree.SelectAll();
    Tree.CopyToClipboard();
    EXPECT_EQ(ClipboardPasteText(), Linux(First + Second + Third));
}

// The host hands back an error at another URL for each row. With TreeErr's URL and the improved
// one being different, the recorded URLs show which of the two errors the tree uses when it has a
// marker removed.
TEST_F(XMLErrorTreeViewTest, EachErrorRowAsksForItsMarkerAndItsDocumentsMarkersGoWithIt) {
    TyTreeHost Host(Tree);
    Host.ImprovedURL = QStringLiteral("file:///tmp/tree/improved.xml");
    const Ref<IyXMLErrCluster> Cluster = New<CyXMLErrCluster>(
        TreeList(QStringLiteral("a.xml"),
                 {TreeErr(cTreeURL, 3, 7, QStringLiteral("A")), TreeErr(cTreeURL, 4, 1, QStringLiteral("B"))}));
    Cluster->Add(TreeList(QStringLiteral("b.xml"), {TreeErr(cTreeURL, 5, 1, QStringLiteral("C"))}));
    Tree.Open(Cluster, false);
    // The requests come list by list and top down within a list, with none asked twice.
    EXPECT_EQ(Host.Created, (QStringList{QStringLiteral("A."), QStringLiteral("B."), QStringLiteral("C.")}));
    EXPECT_TRUE(Host.Destroyed.isEmpty());
    // The improved error is what the row shows, jumps to and removes.
    EXPECT_EQ(Tree.getXMLErr(Model()->index(0, 0, Model()->index(0, 0)))->getLocation()->getURL(), Host.ImprovedURL);

    // A new font remakes every row: one removal per old error, one marker
    // per new one.
    Host.Created.clear();
    // The new size must differ from the old one, as it is the font change that makes the tree
    // rebuild its rows.
    QFont Bigger = Tree.font();
    Bigger.setPointSize(Bigger.pointSize() + 3);
    Tree.setFont(Bigger);
    EXPECT_EQ(Host.Destroyed, QStringList(3, Host.ImprovedURL));
    EXPECT_EQ(Host.Created.size(), 3);

    // A row whose marker another run replaced asks for it again, from the
    // error as it came; a marker no row has gets nothing.
    Host.Created.clear();
    // The index is fetched after the font change, since that change replaced the rows and any
    // index taken before it.
    const QModelIndex Second = Model()->index(1, 0, Model()->index(0, 0));
    // The Ref keeps the old marker alive after the row has taken a new one, so that the two can be
    // compared below.
    const Ref<IyGUID> Old = Tree.getItem(Second).as<CyXMLErrorTreeViewItemXMLErr>()->getXMLMarker();
    const Ref<IyGUID> Renewed = Tree.RenewMarker(Old);
    ASSERT_TRUE(Renewed);
    // Any result but 0 means a different GUID: the row must hold a fresh marker and not the old
    // one handed back.
    EXPECT_NE(Renewed->CompareToObject(Old), 0);
    EXPECT_EQ(Host.Created, QStringList{QStringLiteral("B.")});
    EXPECT_FALSE(Tree.RenewMarker(New<CyGUID>()));

    Host.Destroyed.clear();
    Tree.Close();
    // Renewing the marker of "B" leaves the count as it was: closing removes one marker for each
    // of the three rows.
    EXPECT_EQ(Host.Destroyed, QStringList(3, Host.ImprovedURL));
}

// Checking as one types mostly finds what is shown: the rows, their markers
// and the focus stay, and nothing is laid out or painted again. Any change,
// or a marker an edit has moved, makes the rows anew.
TEST_F(XMLErrorTreeViewTest, AResultShownAlreadyLeavesRowsMarkersAndFocusAsTheyAre) {
    TyTreeHost Host(Tree);
    // Builds new error, list and cluster objects on each call. "The same" result is thus never the
    // same object, and the tree can only recognise it by comparing contents.
    const auto Result = [](std::vector<std::pair<int32_t, const char *>> Errors) {
        std::vector<Ref<IyXMLErr>> List;
        for (const auto &[Line, Reason] : Errors)
            List.push_back(TreeErr(cTreeURL, Line, 2, QLatin1String(Reason)));
        return Ref<IyXMLErrCluster>(New<CyXMLErrCluster>(TreeList(QStringLiteral("a.xml"), List)));
    };
    // Gives a row as its line and message, "3 A.", so that a moved error shows up even when its
    // text is unchanged.
    const auto Shown = [&] {
        QStringList Rows;
        for (int Row = 0; Row < Model()->rowCount(); ++Row)
            Rows << QString::number(Tree.getXMLErr(Model()->index(Row, 0))->getLocation()->getLine()) + u' ' +
                        TreeText(Model(), Row, TyXMLErrorTreeViewW::colMessages);
        return Rows;
    };
    // The base result is 3 A and 5 B. Each later case differs from it in one respect, and the
    // second differs only in the host's answer about the markers.
    const struct {
        const char *What;
        Ref<IyXMLErrCluster> Next;
        bool MarkersCurrent;
        QStringList Rows; // empty: the rows stay as they are
    } Cases[] = {
        {"the same", Result({{3, "A"}, {5, "B"}}), true, {}},
        {"the same, a marker moved by an edit", Result({{3, "A"}, {5, "B"}}), false, {"3 A.", "5 B."}},
        {"one error added", Result({{3, "A"}, {5, "B"}, {6, "C"}}), true, {"3 A.", "5 B.", "6 C."}},
        {"one error moved", Result({{3, "A"}, {4, "B"}}), true, {"3 A.", "4 B."}},
        {"one error gone", Result({{5, "B"}}), true, {"5 B."}},
        {"one reason changed", Result({{3, "A"}, {5, "D"}}), true, {"3 A.", "5 D."}},
    };
    for (const auto &Case : Cases) {
        SCOPED_TRACE(Case.What);
        // Each case starts from the base result again, because the case before may have left other
        // rows in the tree.
        Tree.Open(Result({{3, "A"}, {5, "B"}}), false);
        // Row 1 is made current because a rebuilt tree could well end up on row 0, and a kept
        // focus would then look the same as a lost one.
        Tree.setCurrentIndex(Model()->index(1, TyXMLErrorTreeViewW::colMessages));
        // Paints still waiting from the base result are delivered here. If they came after the
        // recorder is in place, they would count as paints of the second Open. The host's lists
        // are cleared for the same reason.
        QApplication::processEvents();
        Host.Created.clear();
        Host.Destroyed.clear();
        Host.Jumps.clear();
        Host.MarkersCurrent = Case.MarkersCurrent;
        int Resets = 0;
        const QMetaObject::Connection Counting = QObject::connect(Model(), &QAbstractItemModel::modelReset,
                                                                  [&Resets] { ++Resets; });
        TyPaintRecorder Paints(Tree.viewport());
        Tree.Open(Case.Next, false);
        QApplication::processEvents();
        // The handler writes to Resets, which ends with this pass of the loop. Left connected, it
        // would write to a dead variable at the next reset.
        QObject::disconnect(Counting);
        // Even when the rows stay, the tree must hold the new cluster and not the equal one it
        // had.
        EXPECT_TRUE(Tree.getXMLErrCluster() == Case.Next);
        if (Case.Rows.isEmpty()) {
            EXPECT_EQ(Resets, 0);
            EXPECT_TRUE(Paints.Painted.isEmpty());
            EXPECT_TRUE(Host.Created.isEmpty());
            EXPECT_TRUE(Host.Destroyed.isEmpty());
            EXPECT_EQ(Tree.currentIndex().row(), 1);
            EXPECT_EQ(Shown(), (QStringList{"3 A.", "5 B."}));
        } else {
            // The number of resets is left open; what matters is that the model was rebuilt at
            // all.
            EXPECT_GT(Resets, 0);
            // Both base rows lose their markers, including that of an error which is in the new
            // result too. With one error added, 2 markers are removed and 3 are made.
            EXPECT_EQ(Host.Destroyed.size(), 2);
            EXPECT_EQ(Host.Created.size(), Case.Rows.size());
            EXPECT_EQ(Shown(), Case.Rows);
        }
        // Neither Open grants a jump, and a rebuild must not cause one by restoring the current
        // row.
        EXPECT_TRUE(Host.Jumps.isEmpty());
    }
}

} // namespace

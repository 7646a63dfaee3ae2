// The list and tree controls of the themed set on one form, in the light and
// the dark scheme, written to build/pictures for a person to look at: a long
// virtual list with a selected row, a checked report list sorted on a
// column, an explorer list with the desktop's icons, a folder tree with an
// open node, a grid with its cell editor open and a list of links. Their
// fields take the scheme's background.
#include "Coloring/ColoringManager_y.h"
#include "Controls/EditLink_y.h"
#include "Controls/FakeImageList_y.h"
#include "Controls/Hyperlinks_y.h"
#include "Controls/ListExplorer_y.h"
#include "Controls/ListViewW_y.h"
#include "Controls/SystemImages_y.h"
#include "Controls/ThemedControlsSupport.h"
#include "Controls/TreeViewW_y.h"
#include "Controls/VirtualListBoxW_y.h"
#include "Controls/VirtualStringTreeEx_y.h"
#include "Support/TestPaths.h"
#include "Support/ThemeMode.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QGridLayout>
#include <QStandardItemModel>

namespace themedlistsgallery {

namespace {

using themedcontrols::Key;
using themedcontrols::Settle;
using themedcontrols::TyForm;
using themedcontrols::Type;

// Integer brightness from 0 to 255 with weights that add up to 1000: white gives 255, pure blue
// 255 * 114 / 1000 = 29.
int LuminanceOfLists(QRgb Pixel) { return (qRed(Pixel) * 299 + qGreen(Pixel) * 587 + qBlue(Pixel) * 114) / 1000; }

// Orders rows by the caption of the sorted column, the key's sign giving the
// direction.
int32_t CompareListsByCaption(const TListItem &A, const TListItem &B, int32_t Key) {
    // A key is the column plus one, negated for a downward sort, so that column 0 can carry a sign
    // too. Key 2 means column 1 upwards; key -2 means column 1 downwards, as ~(-2) is 1. Zero is
    // no valid key: it would give column -1.
    const int32_t Column = Key > 0 ? Key - 1 : ~Key;
    const int32_t Order = A.Caption(Column).compare(B.Caption(Column));
    // Turning the sign round reverses the order and leaves equal captions equal.
    return Key > 0 ? Order : -Order;
}

// The picture and the brightness of three empty fields in it; -1 stands for a sample not taken
// yet.
struct ListsPicture {
    QImage Image;
    int ReportLuminance = -1;
    int TreeLuminance = -1;
    int GridLuminance = -1;
};

ListsPicture ListsGallery(bool Dark) {
    ColoringManager()->Activate(Dark ? QStringLiteral("Tarnwick Dark") : QStringLiteral("Tarnwick Light"));
    ColoringManager()->Invalidate(true);
    ThemeMode Mode(Dark);
    // The grid's rows outlive the form that shows them.
    QStandardItemModel Cells(3, 2);
    Cells.setHorizontalHeaderLabels({QStringLiteral("Name"), QStringLiteral("Value")});
    for (int Row = 0; Row < 3; ++Row) {
        // The model takes ownership of the items. Only the first column is made read-only; the
        // second keeps the default, so its cells can be edited.
        Cells.setItem(Row, 0, new QStandardItem(QStringLiteral("name%1").arg(Row)));
        Cells.item(Row, 0)->setEditable(false);
        Cells.setItem(Row, 1, new QStandardItem(QStringLiteral("value%1").arg(Row)));
        // Rows as tall as the editor that opens on them.
        for (int Column = 0; Column < 2; ++Column)
            Cells.item(Row, Column)->setSizeHint(QSize(0, 24));
    }
    TyForm Form(860, 620);
    auto *Top = new QGridLayout(&Form.Form);

    auto *Long = new TVirtualListBoxW(&Form.Form);
    // The list stores no rows: it asks these two handlers for the count and for the text of a row,
    // which makes 10000 rows cheap.
    Long->OnGetItemCount = [](TVirtualListBoxW *, int32_t &N) { N = 10000; };
    Long->OnGetItemText = [](TVirtualListBoxW *, int32_t I, QString &Text) { Text = QStringLiteral("item %1").arg(I); };
    Top->addWidget(Long, 0, 0);

    auto *Report = new TListViewW(&Form.Form);
    Report->setViewStyle(TViewStyle::vsReport);
    for (int Column = 0; Column < 3; ++Column)
        Report->InsertColumnAtEnd()->setCaptionW(Column == 1 ? QStringLiteral("Name")
                                                             : QStringLiteral("Column %1").arg(Column));
    for (int Row = 0; Row < 4; ++Row) {
        auto Item = Report->InsertBefore(nullptr);
        Item->setCaptionW(0, QStringLiteral("r%1").arg(Row));
        // Rows 0 to 3 get n0, n3, n2 and n1, so the captions are not in order beforehand. Sorted
        // upwards on this column the rows read r0, r3, r2, r1.
        Item->setCaptionW(1, QStringLiteral("n%1").arg((Row * 7) % 4));
    }
    Report->setCheckboxes(true);
    Report->setAutoSizeColumns(true);
    // This index counts the rows as they stand before the sort, the one selected below counts them
    // after it.
    Report->getItem(1)->setChecked(true);
    Report->CustomSort(CompareListsByCaption, 1, TListViewSortDirection::dirSortUp);
    Report->setItemIndex(2);
    Top->addWidget(Report, 0, 1);

    auto *Explorer = new TListExplorer(&Form.Form);
    Explorer->setSmallImages(new TyFakeImageList(Explorer));
    Explorer->setViewStyle(TViewStyle::vsReport);
    Explorer->InsertColumnAtEnd()->setCaptionW(QStringLiteral("Name"));
    Explorer->InsertColumnAtEnd()->setCaptionW(QStringLiteral("Size"));
    Explorer->getColumns(0)->setWidth(200);
    Explorer->getColumns(1)->setAlignment(TAlignment::taRightJustify);
    const QString Data = TestDataPath();
    for (const QString &Name : {QStringLiteral("Coloring"), QStringLiteral("MSXML/settings.xsd")}) {
        auto Item = Explorer->InsertBefore(nullptr);
        Item->setCaptionW(0, Name);
        Item->setCaptionW(1, QStringLiteral("12 KB"));
        // Asks for the icon of a real folder and a real file in the test data. The index is
        // negative where the desktop offers no icons; the brightness checks do not depend on it.
        Item->setImageIndex(SystemImageIndex(Data + u'/' + Name));
    }
    Explorer->setItemIndex(1);
    Top->addWidget(Explorer, 1, 0);

    auto *Folders = new TTreeViewW(&Form.Form);
    Folders->setImages(new TyFakeImageList(Folders));
    // Adds a node below Parent, or at the top level when Parent is null. Whether it has children
    // is stated by the caller, not derived from the nodes added later.
    const auto AddNode = [Folders](const Ref<IyTreeNode> &Parent, const QString &Caption, bool HasChildren) {
        Ref<IyTreeNode> Node = Folders->InsertBefore(Parent, nullptr);
        Node->setCaptionW(Caption);
        Node->setHasChildren(HasChildren);
        return Node;
    };
    const Ref<IyTreeNode> Home = AddNode(nullptr, QStringLiteral("home"), true);
    const Ref<IyTreeNode> Projects = AddNode(Home, QStringLiteral("projects"), true);
    const Ref<IyTreeNode> Notes = AddNode(Projects, QStringLiteral("notes.xml"), false);
    AddNode(Projects, QStringLiteral("schema.xsd"), false);
    // Said to have children although none are added, and never expanded, so a closed node stands
    // beside the open ones.
    const Ref<IyTreeNode> Music = AddNode(Home, QStringLiteral("music"), true);
    const int32_t FolderIcon = SystemImageIndex(QDir::homePath());
    const int32_t FileIcon = SystemImageIndex(QCoreApplication::applicationFilePath());
    // Both image slots get the same index, so the icon stays the same whichever of the two the
    // tree draws.
    for (const Ref<IyTreeNode> &Node : {Home, Projects, Music}) {
        Node->setImageIndex(false, FolderIcon);
        Node->setImageIndex(true, FolderIcon);
    }
    Notes->setImageIndex(false, FileIcon);
    Notes->setImageIndex(true, FileIcon);
    QString Error;
    // From the outside in: the row of the note is in view only once both of its ancestors are
    // open, and it is selected after that.
    Folders->Expand(Home, Error);
    Folders->Expand(Projects, Error);
    Folders->Select(Notes);
    Top->addWidget(Folders, 1, 1);

    auto *Grid = new TVirtualStringTreeEx(&Form.Form);
    Grid->setModel(&Cells);
    // Called when a cell goes into editing, here by EditNode below; it makes a new edit link for
    // each call, whatever the cell.
    Grid->OnCreateEditor = [](TVirtualStringTreeEx *, const QModelIndex &, int32_t) -> Ref<IyCellEditLink> {
        return New<CyEditWEditLink>(TyColorGroup::colGroupA, false, true);
    };
    Top->addWidget(Grid, 2, 0);

    auto *Links = new THyperlinks(&Form.Form);
    for (const char *Name : {"Home page", "Release notes", "Report a fault"})
        Links->Append(QString::fromLatin1(Name), -1, QStringLiteral("https://example.org/") + QLatin1String(Name));
    Top->addWidget(Links, 2, 1);

    // The type is spelled out because the pointers are of different classes, from which a plain
    // braced list could not deduce one.
    for (QWidget *Control : std::initializer_list<QWidget *>{Long, Report, Explorer, Folders, Grid, Links})
        Control->show();
    Settle();
    // Comes after the events have settled, when the layout has given the list its size.
    Long->Refresh();
    Long->Select(9000, TSelectionType::stSelect, true);
    // Set after the selection, so that the view starts at 8998 and the selected row 9000 is the
    // third one shown.
    Long->setVisibleFirstIndex(8998);
    Grid->setColumnWidth(0, 140);
    Settle();
    // The index names the row by its first cell, and the column to edit is passed separately.
    // EXPECT is used because the ASSERT macros return without a value, which a function that
    // returns a picture cannot do.
    EXPECT_TRUE(Grid->EditNode(Cells.index(1, 0), 1));
    Settle();
    // Goes to whichever widget has the focus, so the editor must be open and focused by now;
    // without a focus widget the keys are dropped.
    Type(QStringLiteral("edited"));
    Settle();

    ListsPicture Picture;
    Picture.Image = Form.Form.grab().toImage();
    // Reads a pixel of the picture at a point given in the coordinates of a control. The image is
    // captured by reference and must be filled before the first call.
    const auto Luminance = [&Picture, &Form](QWidget *Control, QPoint At) {
        return LuminanceOfLists(Picture.Image.pixel(Control->mapTo(&Form.Form, At)));
    };
    // All three samples lie near the lower right corner, beyond the few rows, where the bare
    // background shows.
    Picture.ReportLuminance = Luminance(Report, QPoint(Report->width() - 10, Report->height() - 10));
    Picture.TreeLuminance = Luminance(Folders, QPoint(Folders->width() - 8, Folders->height() - 8));
    Picture.GridLuminance = Luminance(Grid, QPoint(Grid->width() - 10, Grid->height() - 10));
    // Closes the cell editor, but only after the picture has been taken with it open.
    Key(Qt::Key_Escape, Qt::NoModifier, QStringLiteral("\x1b"));
    // Plain event processing does not carry out deletions asked for with deleteLater here, so they
    // are forced now, while the form and the model still exist.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return Picture;
}

} // namespace

TEST(ThemedListsGallery, EveryListInTheLightAndTheDarkScheme) {
    const QString Folder = TestBinPath("/../pictures");
    QDir().mkpath(Folder);
    for (const bool Dark : {false, true}) {
        const ListsPicture Picture = ListsGallery(Dark);
        ASSERT_TRUE(Picture.Image.save(
            Folder + (Dark ? QStringLiteral("/themed-lists-dark.png") : QStringLiteral("/themed-lists-light.png"))));
        // All three are list backgrounds, so one pair of limits serves them: below 100 in the dark
        // scheme, above 200 in the light one.
        for (const int Luminance : {Picture.ReportLuminance, Picture.TreeLuminance, Picture.GridLuminance}) {
            if (Dark)
                EXPECT_LT(Luminance, 100);
            else
                EXPECT_GT(Luminance, 200);
        }
    }
    // Puts back the light scheme in the shared manager, since the last pass of the loop left the
    // dark one active.
    ColoringManager()->Activate(QStringLiteral("Tarnwick Light"));
    ColoringManager()->Invalidate(true);
}

} // namespace themedlistsgallery

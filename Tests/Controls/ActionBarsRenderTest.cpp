// Pictures of the bars in both themes: a menu bar with a dropped menu
// (check mark, disabled entry, separator, submenu), a toolbar with a
// drop-down button, a hint and a status bar, written to build/pictures.
#include "Coloring/ColoringManager_y.h"
#include "Controls/ActionBars_y.h"
#include "Controls/HintWindow_y.h"
#include "Controls/StatusBar_y.h"
#include "Controls/VCLFIX_y.h"
#include "Drawing/ThemeColors_y.h"
#include "Support/TestPaths.h"
#include "Support/ThemeMode.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QPainter>
#include <QVBoxLayout>

#include <set>

namespace {

// Actions name these by position, through the second argument of AddAction: 0 for New, 1 for Open,
// 2 for Print. A changed order changes the pictures.
const char *const Icons[] = {
    "<svg xmlns='http://www.w3.org/2000/svg' width='16' height='16'><path d='M3 1h7l3 3v11H3z' fill='none' "
    "stroke='#242424'/></svg>",
    "<svg xmlns='http://www.w3.org/2000/svg' width='16' height='16'><path d='M1 4h5l1 2h8v8H1z' fill='#242424'/></svg>",
    "<svg xmlns='http://www.w3.org/2000/svg' width='16' height='16'><rect x='2' y='2' width='12' height='12' "
    "fill='none' stroke='#242424' stroke-width='2'/></svg>",
};

// Builds a whole window in one theme, opens its menus and hint, and paints them into one image.
// Mode is declared before Window and so outlives it, and the widgets parented to Window go when
// the function returns; only the image is left.
QImage Picture(bool Dark) {
    // The hint takes the editor's colours from the scheme.
    ColoringManager()->Activate(Dark ? QStringLiteral("Tarnwick Dark") : QStringLiteral("Tarnwick Light"));
    ColoringManager()->Invalidate(true);
    ThemeMode Mode(Dark);
    QWidget Window;
    Window.resize(560, 320);
    auto *Layout = new QVBoxLayout(&Window);
    Layout->setContentsMargins(0, 0, 0, 0);
    Layout->setSpacing(0);
    auto *Manager = new TActionManagerW(&Window);
    auto *Images = new TySVGImageListComponent(Manager);
    for (const char *Icon : Icons)
        Images->AddSVG(QString::fromUtf8(Icon));
    Images->setImageSize(TySVGImageListImageSize::isSmall);
    // Theme() is read here, after Mode has been set up, and its colours for enabled and disabled
    // small images are handed to the list before the manager gets it.
    Images->Adjust(Theme().SmallImageEnabled, Theme().SmallImageDisabled, 16);
    Images->UpdateAll();
    Manager->setImages(Images);

    auto *Bar = new TActionMainMenuBarW(&Window);
    Bar->setActionManagerW(Manager);
    TyPopupMenu *File = Bar->AddMenu(QStringLiteral("&File"));
    Bar->AddMenu(QStringLiteral("&Edit"));
    Bar->AddMenu(QStringLiteral("&View"));
    TActionW *New = Manager->AddAction(QStringLiteral("&New"), 0);
    New->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_N));
    TActionW *Open = Manager->AddAction(QStringLiteral("&Open..."), 1);
    Open->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_O));
    TActionW *Wrap = Manager->AddAction(QStringLiteral("&Word Wrap"));
    Wrap->setCheckable(true);
    Wrap->setChecked(true);
    // Qt menus put the text after a tab into the shortcut column, so this entry shows Ctrl+P
    // without a key sequence, while New and Open get theirs from setShortcut.
    TActionW *Print = Manager->AddAction(QStringLiteral("&Print\tCtrl+P"), 2);
    Print->setEnabled(false);
    File->addAction(New);
    File->addAction(Open);
    File->addAction(Wrap);
    File->addAction(Print);
    File->addSeparator();
    TyPopupMenu *Recent = File->AddSubMenu(QStringLiteral("&Recent Files"));
    Recent->addAction(QStringLiteral("books.xml"));
    File->addAction(Manager->AddAction(QStringLiteral("E&xit")));
    Layout->setMenuBar(Bar);
    // As the main window does: the cues must not take the bar's colours.
    InitializeMenuBarCues(Bar);

    auto *Toolbar = new TActionToolBarW(&Window);
    TyPopupMenu *Templates = new TyPopupMenu(&Window);
    Templates->addAction(QStringLiteral("XSLT"));
    Templates->addAction(QStringLiteral("Schema"));
    TActionW *FromTemplate = Manager->AddAction(QStringLiteral("New from Template"), 0);
    FromTemplate->setMenu(Templates);
    FromTemplate->setProperty("ShowCaption", true);
    Toolbar->setActionManagerW(Manager);
    // The null entry makes a separator. New, Open and Print are the same action objects as in the
    // File menu, so the disabled state of Print shows in both places.
    Toolbar->setActionClients({New, Open, nullptr, FromTemplate, Print});
    Layout->addWidget(Toolbar);
    Layout->addStretch();
    auto *Status = new TxStatusBar(&Window);
    Status->setFixedHeight(24);
    Status->Open(TyArrayOfString{QStringLiteral("Ln 12, Col 5"), QStringLiteral("Insert"), QStringLiteral("UTF-8"),
                                 QStringLiteral("XML"), QStringLiteral("Valid")});
    Layout->addWidget(Status);
    Window.show();
    QApplication::processEvents();

    // The order matters: the window has to be shown and laid out before the bar can drop File, and
    // File has to be open before its Recent entry can open the submenu. The events are worked off
    // after each step for that reason.
    Bar->setActiveAction(File->menuAction());
    QApplication::processEvents();
    File->setActiveAction(Recent->menuAction());
    QApplication::processEvents();

    InstallHintManager();
    THintInfo Hint;
    SetHintInfo(Toolbar, QStringLiteral("Creates a document from a template.\r\nhttps://example.org/help"), 200, 10,
                QRect(), Hint);
    HintManager()->ShowHint(Hint);
    QApplication::processEvents();

    // Open menus and the hint are windows of their own and are missing from Window.grab(), so each
    // is grabbed separately and painted over the picture of the window.
    QImage Image(Window.size(), QImage::Format_RGB32);
    Image.fill(Qt::gray);
    {
        QPainter Painter(&Image);
        Painter.drawPixmap(0, 0, Window.grab());
        // File is painted one pixel right of its entry's left edge, directly below the bar. The
        // submenu goes to the right of File at the height of its item, and the hint to a fixed
        // spot, not to its place on the screen.
        const QPoint MenuAt(Bar->actionGeometry(File->menuAction()).left() + 1, Bar->height());
        Painter.drawPixmap(MenuAt, File->grab());
        const QRect Sub = File->actionGeometry(Recent->menuAction());
        Painter.drawPixmap(MenuAt + QPoint(File->width(), Sub.top()), Recent->grab());
        Painter.drawPixmap(QPoint(300, 200), HintManager()->getHintWindow()->grab());
    }
    // Closes what the picture opened while Window still exists. The hint manager is installed and
    // removed within each call, so the second picture starts as the first did.
    HintManager()->HideHint();
    UninstallHintManager();
    File->hide();
    return Image;
}

// Counts the distinct colours on every second pixel of every second row. For 560 by 320 that is
// 280 * 160 = 44800 samples, so the result is a lower bound: a colour found just on skipped pixels
// is missed.
int Colours(const QImage &Image) {
    std::set<QRgb> Seen;
    for (int Y = 0; Y < Image.height(); Y += 2)
        for (int X = 0; X < Image.width(); X += 2)
            Seen.insert(Image.pixel(X, Y));
    return int(Seen.size());
}

} // namespace

TEST(ActionBarsPictures, LightAndDark) {
    const QString Folder = TestBinPath("/../pictures");
    QDir().mkpath(Folder);
    for (const bool Dark : {false, true}) {
        const QImage Image = Picture(Dark);
        ASSERT_TRUE(Image.save(
            Folder + (Dark ? QStringLiteral("/actionbars-dark.png") : QStringLiteral("/actionbars-light.png"))));
        // An image of one flat colour would give 1, so 8 shows that something was drawn. The pixel
        // compared next lies near the top right corner, beyond the three menu entries; the mask
        // drops the alpha byte.
        EXPECT_GE(Colours(Image), 8);
        // The bar's background is the theme's.
        EXPECT_EQ(Image.pixel(Image.width() - 3, 3) & 0xFFFFFF, Dark ? 0x2C2C2Cu : 0xFFFFFFu);
    }
    // The colouring manager is shared by the whole program, so the light scheme is put back for
    // the tests that run after the dark picture.
    ColoringManager()->Activate(QStringLiteral("Tarnwick Light"));
    ColoringManager()->Invalidate(true);
}

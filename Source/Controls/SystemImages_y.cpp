#include "Controls/SystemImages_y.h"

#include "Controls/WinControl_y.h"
#include "Drawing/TextLayout_y.h"
#include "IO/FileSystemImages_y.h"

#include <QApplication>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPainter>
#include <QPainterPath>
#include <QScreen>
#include <QWidget>

#include <vector>

namespace {

// The pictures of the file systems' image list by index, made on first
// use; painting asks for them row by row.
std::vector<QIcon> &FileSystemIconCache() {
    static std::vector<QIcon> Icons;
    return Icons;
}

// The link emblem: a white box with a bent arrow at the bottom left,
// a third of the icon's size.
void DrawLinkEmblem(QPainter *DC, const QRect &Icon) {
    const int32_t Size = std::max(6, Icon.width() / 3);
    const QRectF Box(Icon.left(), Icon.bottom() + 1 - Size, Size, Size);
    DC->save();
    DC->setRenderHint(QPainter::Antialiasing);
    DC->setPen(QPen(QColor(0x60, 0x60, 0x60), 1));
    DC->setBrush(Qt::white);
    DC->drawRect(Box.adjusted(0.5, 0.5, -0.5, -0.5));
    QPainterPath Arrow;
    Arrow.moveTo(Box.left() + Size * 0.25, Box.bottom() - Size * 0.2);
    Arrow.quadTo(Box.left() + Size * 0.3, Box.top() + Size * 0.35, Box.right() - Size * 0.25, Box.top() + Size * 0.3);
    DC->setPen(QPen(QColor(0x1E, 0x5A, 0xA8), std::max(1.0, Size / 8.0)));
    DC->setBrush(Qt::NoBrush);
    DC->drawPath(Arrow);
    const QPointF Tip(Box.right() - Size * 0.2, Box.top() + Size * 0.3);
    DC->drawLine(Tip, Tip + QPointF(-Size * 0.25, -Size * 0.2));
    DC->drawLine(Tip, Tip + QPointF(-Size * 0.2, Size * 0.22));
    DC->restore();
}

} // namespace

int32_t SystemImageIndex(const QString &Path) {
    // One list for every view: the file systems' own, which the entries of
    // every back end, local or remote, give their indexes in.
    if (QFileInfo(Path).isDir())
        return FileSystemImages()->GetFolderImageIndex(false);
    return FileSystemImages()->GetFileNameImageIndex(Path);
}

QIcon SystemImageIcon(int32_t Index) {
    std::vector<QIcon> &Icons = FileSystemIconCache();
    if (Index >= 0 && size_t(Index) < Icons.size() && !Icons[size_t(Index)].isNull())
        return Icons[size_t(Index)];
    const QIcon Icon = FileSystemImageIcon(Index);
    if (!Icon.isNull()) {
        if (size_t(Index) >= Icons.size())
            Icons.resize(size_t(Index) + 1);
        Icons[size_t(Index)] = Icon;
    }
    return Icon;
}

QIcon FileSystemImageIcon(int32_t ImageIndex) {
    TyFileSystemImage image;
    if (!FileSystemImages()->GetImage(ImageIndex, image))
        return QIcon();
    QIcon icon = QIcon::fromTheme(image.IconName);
    if (icon.isNull() && !image.FallbackIconName.isEmpty())
        icon = QIcon::fromTheme(image.FallbackIconName);
    if (icon.isNull())
        icon = QFileIconProvider().icon(image.IsFolder ? QAbstractFileIconProvider::Folder
                                                       : QAbstractFileIconProvider::File);
    return icon;
}

void CySystemImagesItem::Draw(QPainter *DC, int32_t Index, int32_t X, int32_t Y, int32_t Width, int32_t Height) {
    const QIcon Icon = SystemImageIcon(Index);
    if (Icon.isNull() || !DC)
        return;
    // Taken from this list's size, scaled to the requested one.
    const QPixmap Pixmap = Icon.pixmap(_ImageSize);
    DC->drawPixmap(QRect(X, Y, Width, Height), Pixmap);
}

void CySystemImagesItem::DrawWithShortcutOverlay(QPainter *DC, int32_t Index, int32_t X, int32_t Y, int32_t Width,
                                                 int32_t Height) {
    Draw(DC, Index, X, Y, Width, Height);
    if (DC && !SystemImageIcon(Index).isNull())
        DrawLinkEmblem(DC, QRect(X, Y, Width, Height));
}

CySystemImages::CySystemImages(int32_t SystemDPI) : _Items(New<CyFastObjectList<IySystemImagesItem>>()) {
    for (const int32_t Size : {16, 32, 48})
        _Items->InsertAtEnd(New<CySystemImagesItem>(CyDPIExpert::AdjustValue(SystemDPI, Size)));
    _Items->InsertAtEnd(New<CySystemImagesItem>(256));
}

void CySystemImages::Draw(QPainter *DC, int32_t Index, int32_t X, int32_t Y, int32_t Width, int32_t Height) {
    GetBestItem(Width, Height)->Draw(DC, Index, X, Y, Width, Height);
}

void CySystemImages::DrawWithShortcutOverlay(QPainter *DC, int32_t Index, int32_t X, int32_t Y, int32_t Width,
                                             int32_t Height) {
    GetBestItem(Width, Height)->DrawWithShortcutOverlay(DC, Index, X, Y, Width, Height);
}

Ref<IySystemImagesItem> CySystemImages::GetBestItem(int32_t Width, int32_t) {
    const int32_t Count = _Items->getCount();
    for (int32_t I = 0; I < Count; ++I)
        if (_Items->getItems(I)->getImageSize().width() >= Width)
            return _Items->getItems(I);
    return _Items->getItems(Count - 1);
}

Ref<IySystemImages> SystemImages() {
    static const Ref<IySystemImages> Images = [] {
        const QScreen *Screen = QGuiApplication::primaryScreen();
        const int32_t DPI = Screen ? int32_t(std::lround(96 * Screen->devicePixelRatio())) : 96;
        return Ref<IySystemImages>(New<CySystemImages>(DPI));
    }();
    return Images;
}

// ---------------------------------------------------------------------------

QSize CyCanvasW::TextExtent(const QString &Text) {
    const QFontMetrics Metrics(_Canvas->font(), _Canvas->device());
    return QSize(Metrics.horizontalAdvance(Text), Metrics.height());
}

void CyCanvasW::TextOut(const QRect &Rect, const QString &Text) {
    // The painter's state comes back on every path.
    _Canvas->save();
    _Canvas->setClipRect(Rect, Qt::IntersectClip);
    const QFontMetrics Metrics(_Canvas->font(), _Canvas->device());
    const QRect TextRect(Rect.topLeft(), QSize(Metrics.horizontalAdvance(Text), Metrics.height()));
    if (_Canvas->brush().style() == Qt::SolidPattern)
        _Canvas->fillRect(TextRect, _Canvas->brush());
    _Canvas->drawText(TextRect, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, Text);
    _Canvas->restore();
}

void CyCanvasW::TextOutWithEllipses(const QRect &Rect, const QString &Text, TxCanvasVertAlign VertAlign) {
    _Canvas->save();
    if (_Canvas->brush().style() == Qt::SolidPattern)
        _Canvas->fillRect(Rect, _Canvas->brush());
    // Cut at the end: the factors 1 and 0.
    DrawTextWithEllipsis(_Canvas, TyFontOfQFont(_Canvas->font()),
                         TyRect{Rect.left(), Rect.top(), Rect.right() + 1, Rect.bottom() + 1}, Text.constData(),
                         int32_t(Text.size()), TxCanvasHorzAlign::haLeft, VertAlign, 1, 0);
    _Canvas->restore();
}

// ---------------------------------------------------------------------------

void SaveWindowText(QWidget *Control, QString &Text) {
    Text = Control->windowTitle();
    if (!Text.isEmpty())
        Control->setWindowTitle(QString());
}

void RestoreWindowText(QWidget *Control, const QString &Text) {
    if (!Text.isEmpty())
        Control->setWindowTitle(Text);
}

void ClearWindowText(QWidget *Control) { Control->setWindowTitle(QString()); }

// The program's title as a whole (the active document's, for a task bar). It
// is no display name of Qt's: Qt adds that to every other window's title,
// which made a dialog's "Tarnwick" read "Tarnwick — books.xml - Tarnwick".
static QString &ApplicationTitle() {
    static QString Title = QGuiApplication::applicationDisplayName();
    return Title;
}

QString GetApplicationTitleW() { return ApplicationTitle(); }

void SetApplicationTitleW(const QString &Title) { ApplicationTitle() = Title; }

QString GetWindowCaptionW(const QWidget *Form) { return Form->windowTitle(); }

void SetWindowCaptionW(QWidget *Control, const QString &Caption) { Control->setWindowTitle(Caption); }

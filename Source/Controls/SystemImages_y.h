#pragma once
// The desktop's file icons in four sizes (16, 32, 48 and 256 pixels), one
// chosen by the size to draw, with a link emblem on request; a canvas text
// object that draws clipped or with an ellipsis; window texts kept across a
// re-creation of a control, and the captions of forms and the application.
// A widget's window text is its window title, which Qt keeps for child
// widgets too.

#include "Collections/Fast/FastList_y.h"
#include "Drawing/Canvas_xT.h"

#include <QIcon>
#include <QSize>
#include <QString>

class QPainter;
class QWidget;

class IySystemImagesItem : public virtual IyObject {
public:
    virtual void Draw(QPainter *DC, int32_t Index, int32_t X, int32_t Y, int32_t Width, int32_t Height) = 0;
    virtual void DrawWithShortcutOverlay(QPainter *DC, int32_t Index, int32_t X, int32_t Y, int32_t Width,
                                         int32_t Height) = 0;
    virtual QSize getImageSize() = 0;
};

class IySystemImages : public virtual IyObject {
public:
    virtual void Draw(QPainter *DC, int32_t Index, int32_t X, int32_t Y, int32_t Width, int32_t Height) = 0;
    virtual void DrawWithShortcutOverlay(QPainter *DC, int32_t Index, int32_t X, int32_t Y, int32_t Width,
                                         int32_t Height) = 0;
    // The first list, smallest first, at least Width wide; else the largest.
    virtual Ref<IySystemImagesItem> GetBestItem(int32_t Width, int32_t Height) = 0;
};

// One icon size. Index is a system image index (SystemImageIndex).
class CySystemImagesItem : public CyObject, public virtual IySystemImagesItem {
public:
    explicit CySystemImagesItem(int32_t Size) : _ImageSize(Size, Size) {}
    void Draw(QPainter *DC, int32_t Index, int32_t X, int32_t Y, int32_t Width, int32_t Height) override;
    void DrawWithShortcutOverlay(QPainter *DC, int32_t Index, int32_t X, int32_t Y, int32_t Width,
                                 int32_t Height) override;
    QSize getImageSize() override { return _ImageSize; }

private:
    QSize _ImageSize;
};

class CySystemImages : public CyObject, public virtual IySystemImages {
public:
    // Small, large and extra-large at the system DPI, jumbo at 256.
    explicit CySystemImages(int32_t SystemDPI);
    void Draw(QPainter *DC, int32_t Index, int32_t X, int32_t Y, int32_t Width, int32_t Height) override;
    void DrawWithShortcutOverlay(QPainter *DC, int32_t Index, int32_t X, int32_t Y, int32_t Width,
                                 int32_t Height) override;
    Ref<IySystemImagesItem> GetBestItem(int32_t Width, int32_t Height) override;

private:
    Ref<IyFastObjectList<IySystemImagesItem>> _Items;
};

Ref<IySystemImages> SystemImages();
// The index of the file systems' image list under which a file's or
// folder's icon is drawn. The lists and trees draw every index of that list
// (what the entries of each back end give) through SystemImageIcon.
int32_t SystemImageIndex(const QString &Path);
// FileSystemImageIcon, kept once made; drawing runs on the GUI thread only.
QIcon SystemImageIcon(int32_t Index);
// The picture of an index of the file systems' image list
// (IO/FileSystemImages_y.h): the theme's icon, else its fallback, else the
// desktop's plain file or folder icon; a null icon for any other number.
QIcon FileSystemImageIcon(int32_t ImageIndex);

class IyCanvasW : public virtual IyObject {
public:
    virtual QSize TextExtent(const QString &Text) = 0;
    virtual void TextOut(const QRect &Rect, const QString &Text) = 0;
    virtual void TextOutWithEllipses(const QRect &Rect, const QString &Text, TxCanvasVertAlign VertAlign) = 0;
};

// Unicode text on a painter: clipped to a rectangle, behind it the brush
// when the brush is solid; or cut with "..." to fit.
class CyCanvasW : public CyObject, public virtual IyCanvasW {
public:
    explicit CyCanvasW(QPainter *Canvas) : _Canvas(Canvas) {}
    QSize TextExtent(const QString &Text) override;
    void TextOut(const QRect &Rect, const QString &Text) override;
    void TextOutWithEllipses(const QRect &Rect, const QString &Text, TxCanvasVertAlign VertAlign) override;

private:
    QPainter *_Canvas;
};

// Reads the window's text into Text and, when it is not empty, clears it.
void SaveWindowText(QWidget *Control, QString &Text);
// Sets the window's text when Text is not empty.
void RestoreWindowText(QWidget *Control, const QString &Text);
void ClearWindowText(QWidget *Control);

QString GetApplicationTitleW();
void SetApplicationTitleW(const QString &Title);
QString GetWindowCaptionW(const QWidget *Form);
void SetWindowCaptionW(QWidget *Control, const QString &Caption);

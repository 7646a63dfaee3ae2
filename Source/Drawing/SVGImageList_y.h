#pragma once
// The program's image list of SVG icons. A plain list holds one image per
// icon. In two-colour form it keeps every icon twice, coloured for the
// enabled state (image i) and for the disabled state (image N + i), made from
// one source drawn in the stand-in colour "#242424"; each copy is
// re-coloured and re-rendered only when it is drawn or updated after a
// colour or size change.

#include "Drawing/Colors_y.h"

#include <QImage>
#include <QStringList>

#include <memory>
#include <vector>

class QPainter;

enum class TySVGImageListImageSize { isFixed, isLarge, isSmall };

class TySVGImageList {
public:
    TySVGImageList() = default;
    TySVGImageList(const TySVGImageList &) = delete;
    TySVGImageList &operator=(const TySVGImageList &) = delete;

    // What the image list itself offers: images of SVG text, their size and
    // an update bracket.
    int32_t AddSVG(const QString &Source);
    void SetSVG(int32_t Index, const QString &Source);
    QString getSVG(int32_t Index) const { return _Images.at(size_t(Index)).Source; }
    int32_t getCount() const { return int32_t(_Images.size()); }
    void RemoveAll();
    void BeginUpdate() { ++_UpdateCount; }
    void EndUpdate() { --_UpdateCount; }
    int32_t getWidth() const { return _Width; }
    int32_t getHeight() const { return _Height; }
    void setSize(int32_t Width, int32_t Height);

    // After the list's images have been loaded: recreates them when there
    // are none.
    void Loaded();
    // Fills an empty list in two-colour form from a plain list.
    void Add(const TySVGImageList &Source);
    // Fills an empty list in two-colour form from one already in that form.
    void Clone(const TySVGImageList &Source);
    void Clear();
    void Adjust(TColor EnabledColor, TColor DisabledColor, int32_t Size);
    void UpdateAll();
    // Turns a plain list into two-colour form in place.
    void TREE();
    void Draw(QPainter *Canvas, int32_t X, int32_t Y, int32_t ImageIndex, bool IsEnabled, bool IsHot = false);
    // Draws image ImageIndex as it stands.
    void DoDraw(int32_t ImageIndex, QPainter *Canvas, int32_t X, int32_t Y, bool IsEnabled);
    // Renders image SVGIndex unless it belongs to a stale copy; true when
    // rendered.
    bool SVGUpdateInternal(int32_t SVGIndex, qreal PixelRatio = 1.0);

    const QStringList *getItems() const { return _Items.get(); }
    TySVGImageListImageSize getImageSize() const { return _ImageSize; }
    void setImageSize(TySVGImageListImageSize ImageSize) { _ImageSize = ImageSize; }
    bool getEnabledUpToDate(int32_t Index) const { return _ItemsEnabledUpToDate.at(size_t(Index)); }
    bool getDisabledUpToDate(int32_t Index) const { return _ItemsDisabledUpToDate.at(size_t(Index)); }
    QString getEnabledColorSVG() const { return _ItemsEnabledColorSVG; }
    QString getDisabledColorSVG() const { return _ItemsDisabledColorSVG; }
    // How many copies have been re-coloured so far.
    int32_t getRegenerateCount() const { return _RegenerateCount; }

private:
    struct TyImage {
        QString Source;
        QImage Rendered;
    };
    void Regenerate(int32_t Index, bool Enabled);
    void TwoColourForm(const QStringList &Items);

    std::vector<TyImage> _Images;
    int32_t _Width = 16;
    int32_t _Height = 16;
    int32_t _UpdateCount = 0;
    TySVGImageListImageSize _ImageSize = TySVGImageListImageSize::isSmall;
    std::unique_ptr<QStringList> _Items;
    QString _ItemsDisabledColorSVG;
    std::vector<bool> _ItemsDisabledUpToDate;
    QString _ItemsEnabledColorSVG;
    std::vector<bool> _ItemsEnabledUpToDate;
    int32_t _RegenerateCount = 0;
};

// "#" and the red, green and blue digits of a colour, for SVG text.
QString SVGColorText(TColor Color);

// Qt already buffers the painting of widgets, so the double-buffered canvas
// paints straight through to its target.
class TxDoubleBufferedCanvas {
public:
    explicit TxDoubleBufferedCanvas(QPainter *Canvas) : _Canvas(Canvas) {}
    QPainter *getCanvas() const { return _Canvas; }

private:
    QPainter *const _Canvas;
};

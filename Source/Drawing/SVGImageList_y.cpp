/*
 * Keeps SVG texts with cached renderings and, in two-colour form, re-colours and renders them as
 * late as possible. _Items then holds the N originals and _Images 2N slots, enabled copies first.
 * Adjust only records colours and size and marks copies stale; Draw or UpdateAll lets Regenerate
 * write the coloured text into its slot, and DoDraw has SVGUpdateInternal render a slot that lacks
 * a picture for the current pixel ratio. A null Rendered means not yet rendered, a false flag
 * means a stale text.
 */
#include "Drawing/SVGImageList_y.h"

#include "Collections/Assert_y.h"

#include <QPainter>
#include <QSvgRenderer>

namespace {

// The empty picture a two-colour slot holds until its copy is first drawn
// (Regenerate fills it then).
const QString EmptySlotSVG = QStringLiteral("<svg/>");
// Replaced as plain text, so only this exact spelling in a source follows the two colours.
const QString DrawingColor = QStringLiteral("#242424");

// Keeps the update bracket closed on every path.
class TyUpdateScope {
public:
    explicit TyUpdateScope(TySVGImageList &List) : _List(List) { _List.BeginUpdate(); }
    ~TyUpdateScope() { _List.EndUpdate(); }
    TyUpdateScope(const TyUpdateScope &) = delete;
    TyUpdateScope &operator=(const TyUpdateScope &) = delete;

private:
    TySVGImageList &_List;
};

} // namespace

QString SVGColorText(TColor Color) {
    // For 0x00112233 the digits are "00112233" and the result is "#332211"; the top byte is
    // dropped.
    const QString digits = QStringLiteral("%1").arg(uint(Color), 8, 16, QLatin1Char('0')).toUpper().right(8);
    // 00BBGGRR rearranged into RRGGBB.
    return QLatin1Char('#') + digits.mid(6, 2) + digits.mid(4, 2) + digits.mid(2, 2);
}

int32_t TySVGImageList::AddSVG(const QString &Source) {
    _Images.push_back(TyImage{Source, QImage()});
    return int32_t(_Images.size()) - 1;
}

void TySVGImageList::SetSVG(int32_t Index, const QString &Source) {
    TyImage &image = _Images.at(size_t(Index));
    image.Source = Source;
    // Drops the picture of the old text, so that the next DoDraw renders the new one.
    image.Rendered = QImage();
}

void TySVGImageList::RemoveAll() { _Images.clear(); }

void TySVGImageList::setSize(int32_t Width, int32_t Height) {
    _Width = Width;
    _Height = Height;
    for (TyImage &image : _Images)
        image.Rendered = QImage();
}

void TySVGImageList::Loaded() {
    // RemoveAll leaves _Items in place, so a list can have originals but no slots; both copies of
    // each then get a placeholder again.
    if (_Images.empty() && _Items) {
        TyUpdateScope scope(*this);
        for (int32_t i = 0; i < 2 * _Items->size(); ++i)
            AddSVG(EmptySlotSVG);
    }
}

// Expects _Images to be empty, since AddSVG appends: with N originals the slots must be exactly 0
// to 2N - 1 for the index arithmetic in Regenerate and Draw to hold.
void TySVGImageList::TwoColourForm(const QStringList &Items) {
    _Items = std::make_unique<QStringList>(Items);
    _ItemsEnabledColorSVG.clear();
    _ItemsDisabledColorSVG.clear();
    _ItemsEnabledUpToDate.assign(size_t(Items.size()), false);
    _ItemsDisabledUpToDate.assign(size_t(Items.size()), false);
    for (int32_t i = 0; i < 2 * Items.size(); ++i)
        AddSVG(EmptySlotSVG);
}

void TySVGImageList::Add(const TySVGImageList &Source) {
    yAssert(_Images.empty() && !_Items, __FILE__, __LINE__);
    TyUpdateScope scope(*this);
    QStringList items;
    for (const TyImage &image : Source._Images)
        items.append(image.Source);
    TwoColourForm(items);
}

void TySVGImageList::Clone(const TySVGImageList &Source) {
    yAssert(_Images.empty() && !_Items, __FILE__, __LINE__);
    TyUpdateScope scope(*this);
    // Only the originals are taken over, not the size, colours or pictures; a plain source gives a
    // two-colour list without icons.
    TwoColourForm(Source._Items ? *Source._Items : QStringList());
}

void TySVGImageList::Clear() {
    TyUpdateScope scope(*this);
    RemoveAll();
    _Items.reset();
    _ItemsEnabledUpToDate.clear();
    _ItemsDisabledUpToDate.clear();
}

void TySVGImageList::TREE() {
    // A second run would take the 2N coloured copies for originals.
    if (_Items)
        return;
    TyUpdateScope scope(*this);
    QStringList items;
    for (const TyImage &image : _Images)
        items.append(image.Source);
    RemoveAll();
    TwoColourForm(items);
}

void TySVGImageList::Adjust(TColor EnabledColor, TColor DisabledColor, int32_t Size) {
    if (!_Items) {
        if (_Width != Size || _Height != Size) {
            TyUpdateScope scope(*this);
            setSize(Size, Size);
        }
        return;
    }
    const QString enabled = SVGColorText(EnabledColor), disabled = SVGColorText(DisabledColor);
    TyUpdateScope scope(*this);
    if (_Width == Size && _Height == Size) {
        // At an unchanged size only the copies whose own colour changed go stale, so a new
        // disabled colour leaves the enabled pictures in use.
        if (enabled != _ItemsEnabledColorSVG) {
            _ItemsEnabledUpToDate.assign(_ItemsEnabledUpToDate.size(), false);
            _ItemsEnabledColorSVG = enabled;
        }
        if (disabled != _ItemsDisabledColorSVG) {
            _ItemsDisabledUpToDate.assign(_ItemsDisabledUpToDate.size(), false);
            _ItemsDisabledColorSVG = disabled;
        }
        return;
    }
    setSize(Size, Size);
    _ItemsEnabledUpToDate.assign(_ItemsEnabledUpToDate.size(), false);
    _ItemsDisabledUpToDate.assign(_ItemsDisabledUpToDate.size(), false);
    _ItemsEnabledColorSVG = enabled;
    _ItemsDisabledColorSVG = disabled;
}

void TySVGImageList::Regenerate(int32_t Index, bool Enabled) {
    const int32_t n = int32_t(_Items->size());
    // Starts from the original each time: a coloured copy no longer contains the drawing colour to
    // replace.
    QString text = _Items->at(Index);
    text.replace(DrawingColor, Enabled ? _ItemsEnabledColorSVG : _ItemsDisabledColorSVG, Qt::CaseSensitive);
    // With 5 icons, icon 2 has its enabled copy in slot 2 and its disabled copy in slot 7.
    SetSVG(Enabled ? Index : n + Index, text);
    (Enabled ? _ItemsEnabledUpToDate : _ItemsDisabledUpToDate)[size_t(Index)] = true;
    ++_RegenerateCount;
}

void TySVGImageList::UpdateAll() {
    if (!_Items)
        return;
    TyUpdateScope scope(*this);
    // Brings only the texts up to date; the pictures are rendered when DoDraw next needs them.
    for (int32_t i = 0; i < _Items->size(); ++i) {
        if (!_ItemsEnabledUpToDate[size_t(i)])
            Regenerate(i, true);
        if (!_ItemsDisabledUpToDate[size_t(i)])
            Regenerate(i, false);
    }
}

void TySVGImageList::Draw(QPainter *Canvas, int32_t X, int32_t Y, int32_t ImageIndex, bool IsEnabled, bool) {
    if (_Items && ImageIndex != -1) {
        // Checked against N and not 2N, so that an index cannot reach into the disabled half.
        if (ImageIndex < 0 || ImageIndex >= _Items->size())
            return;
        if (IsEnabled && !_ItemsEnabledUpToDate[size_t(ImageIndex)])
            Regenerate(ImageIndex, true);
        else if (!IsEnabled && !_ItemsDisabledUpToDate[size_t(ImageIndex)])
            Regenerate(ImageIndex, false);
        // The disabled look comes from the disabled colour.
        DoDraw(IsEnabled ? ImageIndex : int32_t(_Items->size()) + ImageIndex, Canvas, X, Y, true);
        return;
    }
    DoDraw(ImageIndex, Canvas, X, Y, IsEnabled);
}

void TySVGImageList::DoDraw(int32_t ImageIndex, QPainter *Canvas, int32_t X, int32_t Y, bool IsEnabled) {
    if (ImageIndex < 0 || ImageIndex >= getCount())
        return;
    const qreal ratio = Canvas->device() ? Canvas->device()->devicePixelRatioF() : 1.0;
    TyImage &image = _Images[size_t(ImageIndex)];
    // A picture made for another pixel ratio is replaced too, as when a window moves between
    // screens. If the slot is stale, nothing is drawn.
    if ((image.Rendered.isNull() || image.Rendered.devicePixelRatio() != ratio) &&
        !SVGUpdateInternal(ImageIndex, ratio))
        return;
    if (!IsEnabled) {
        Canvas->save();
        Canvas->setOpacity(0.5);
        Canvas->drawImage(QPoint(X, Y), image.Rendered);
        Canvas->restore();
        return;
    }
    Canvas->drawImage(QPoint(X, Y), image.Rendered);
}

bool TySVGImageList::SVGUpdateInternal(int32_t SVGIndex, qreal PixelRatio) {
    if (_Items) {
        const int32_t half = getCount() / 2;
        const bool upToDate = SVGIndex < half ? _ItemsEnabledUpToDate[size_t(SVGIndex)]
                                              : _ItemsDisabledUpToDate[size_t(SVGIndex - half)];
        if (!upToDate)
            return false;
    }
    TyImage &image = _Images.at(size_t(SVGIndex));
    // At least one pixel each way, because a QImage of zero width or height is null and cannot be
    // painted on. A width of 16 at ratio 1.5 gives 24 pixels.
    QImage rendered(qMax(1, qRound(_Width * PixelRatio)), qMax(1, qRound(_Height * PixelRatio)),
                    QImage::Format_ARGB32_Premultiplied);
    rendered.fill(Qt::transparent);
    QSvgRenderer renderer(image.Source.toUtf8());
    // Invalid SVG leaves the image transparent, and it is cached all the same, so the text is not
    // parsed again at every draw.
    if (renderer.isValid()) {
        QPainter painter(&rendered);
        renderer.setAspectRatioMode(Qt::KeepAspectRatio);
        renderer.render(&painter);
    }
    rendered.setDevicePixelRatio(PixelRatio);
    image.Rendered = rendered;
    return true;
}

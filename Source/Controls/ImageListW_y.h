#pragma once
// A list of equally sized images that a control draws by index: the icon
// of an edit, a combo box item or a colour swatch. Owners that draw their
// images themselves (the colour box) derive from it; Changed tells the
// controls that show its images to repaint.

#include <QObject>
#include <QPointer>
#include <QWidget>

class QPainter;

class TCustomImageListW : public QObject {
    Q_OBJECT
public:
    explicit TCustomImageListW(QObject *Owner = nullptr) : QObject(Owner) {}

    int32_t getWidth() const { return _Width; }
    int32_t getHeight() const { return _Height; }
    void SetSize(int32_t Width, int32_t Height) {
        if (Width == _Width && Height == _Height)
            return;
        _Width = Width;
        _Height = Height;
        Q_EMIT Changed();
    }
    // Draws image Index with its top-left corner at (X, Y).
    virtual void Draw(QPainter *DC, int32_t X, int32_t Y, int32_t Index, bool Enabled) = 0;

Q_SIGNALS:
    void Changed();

private:
    int32_t _Width = 16;
    int32_t _Height = 16;
};

// Points Control at the image list Value and repaints it whenever that list
// changes; the list it showed before no longer reaches it.
void FollowImageList(QWidget *Control, QPointer<TCustomImageListW> &Images, TCustomImageListW *Value);

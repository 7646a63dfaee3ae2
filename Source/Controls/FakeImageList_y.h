#pragma once
// An image list that holds no images and only carries an item size: list
// and tree controls that draw their icons themselves take their row height
// and icon space from it. It is a component of its owner, so the
// image-list manager finds it when it walks a form.

#include <QObject>

#include <cstdint>

class TyFakeImageList : public QObject {
    Q_OBJECT
public:
    // Starts at 16 × 16.
    explicit TyFakeImageList(QObject *Owner = nullptr);

    // Sets the size that controls read; the list stays empty.
    virtual void AdjustSize(int32_t Width, int32_t Height);
    int32_t getWidth() const { return _Width; }
    int32_t getHeight() const { return _Height; }
    int32_t getCount() const { return 0; }

private:
    int32_t _Width = 0;
    int32_t _Height = 0;
};

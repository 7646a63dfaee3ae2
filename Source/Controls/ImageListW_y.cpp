/*
 * Switches a control from one image list to another by moving its repaint connection and updating
 * the caller's pointer.
 */
#include "Controls/ImageListW_y.h"

void FollowImageList(QWidget *Control, QPointer<TCustomImageListW> &Images, TCustomImageListW *Value) {
    if (Images)
        QObject::disconnect(Images, nullptr, Control, nullptr);
    Images = Value;
    if (Images)
        QObject::connect(Images, &TCustomImageListW::Changed, Control, qOverload<>(&QWidget::update));
    Control->update();
}

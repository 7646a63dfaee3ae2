#pragma once
// A one-line label under an expression field: one error's severity icon and
// reason, the whole text as its tooltip. It keeps no reference to the error.

#include "Controls/WinControlW_y.h"

#include <QString>

class IyXMLErr;
class TySVGImageList;

class TyXMLErrorLabel : public TWinControlW {
    Q_OBJECT
public:
    explicit TyXMLErrorLabel(QWidget *Owner = nullptr);

    // An OK message shows no icon and its reason without the closing
    // punctuation ("3x." reads "3x"); a message shows no icon.
    virtual void Open(const Ref<IyXMLErr> &XMLErr);
    void Close();
    // The font's character height and a margin, once the window exists.
    virtual void AdjustHeight();
    virtual TySVGImageList *getSeverityImages() { return _SeverityImages; }
    // Not owned.
    virtual void setSeverityImages(TySVGImageList *Value);
    bool getHeightFixedByFont() override { return true; }

    int32_t getSeverityImageIndex() const { return _SeverityImageIndex; }
    QString getText() const { return _Text; }

protected:
    void CreateWnd() override;
    void showEvent(QShowEvent *Event) override;
    void HintShowEvent(int32_t &X, int32_t &Y, QString &Tooltip, QRect &CursorRect) override;
    void FontChangedEvent() override { AdjustHeight(); }
    void PaintBGEvent() override;
    void PaintFGEvent() override;

private:
    int32_t _SeverityImageIndex = -1;
    TySVGImageList *_SeverityImages = nullptr;
    QString _Text;
};

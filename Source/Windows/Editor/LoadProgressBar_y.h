#pragma once
// The bar a page shows while its document is still loading: how much of the
// file is in, and "Cancel".

#include "Controls/WinControlW_y.h"

#include <functional>

class QPushButton;

class TyLoadProgressBar : public TWinControlW {
    Q_OBJECT
public:
    explicit TyLoadProgressBar(QWidget *Owner = nullptr);

    // The part loaded, 0 to 1.
    double getProgress() const { return _Progress; }
    void setProgress(double Value);
    QPushButton *getCancelButton() const { return _Cancel; }
    // The bar's text: "Loading… 42 %".
    QString getText() const;

    std::function<void()> OnCancel;

protected:
    void paintEvent(QPaintEvent *Event) override;
    void resizeEvent(QResizeEvent *Event) override;
    void changeEvent(QEvent *Event) override;

private:
    void UpdateLayout();

    double _Progress = 0;
    QPushButton *_Cancel = nullptr;
};

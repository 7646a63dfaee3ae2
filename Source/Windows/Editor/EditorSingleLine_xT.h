#pragma once
// The code editor as a one-line field (an XPath expression): Tab never
// inserts a tab but selects the next "#", the mark completion leaves where
// an argument goes, and the editor's height follows its font.

#include "Windows/Editor/Editor_xT.h"

class TxEditorSingleLine : public TxEditor {
    Q_OBJECT
public:
    explicit TxEditorSingleLine(QWidget *Owner = nullptr);

    // Room below the text: none in colour group A, 2 (DPI-adjusted) in B.
    virtual int32_t getCanvasCharHeightExtra();
    // The height a field of this font needs.
    int32_t SingleLineHeight();
    // Selects the next "#" after the selection (the previous one with
    // Forward false), wrapping at the ends; false when the text has none.
    bool SelectPlaceholder(bool Forward);

    void UpdateVisualScrollBars(const Ref<IyXY> &XY) override;
    void KeyDownEvent(uint16_t CharCode, TShiftState Keys) override;
    void KeyPressEvent(QChar Ch, TShiftState Keys) override;
};

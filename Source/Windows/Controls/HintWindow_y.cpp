/*
 * Fills hint records in place; neither helper touches HideTimeout, and the text-only one also
 * keeps the cursor position and rectangle the record already holds.
 */
#include "Windows/Controls/HintWindow_y.h"

#include <QWidget>

void SetHintInfo(QWidget *Control, const QString &Text, int32_t X, int32_t Y, const QRect &CursorRect,
                 THintInfo &HintInfo) {
    HintInfo.HintControl = Control;
    HintInfo.CursorPos = QPoint(X, Y);
    HintInfo.CursorRect = CursorRect;
    HintInfo.HintData = nullptr;
    HintInfo.HintStr = Text;
}

void SetHintInfoText(QWidget *Control, const QString &Text, THintInfo &HintInfo) {
    HintInfo.HintControl = Control;
    HintInfo.HintData = nullptr;
    HintInfo.HintStr = Text;
}

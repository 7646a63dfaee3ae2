#pragma once
// The hint record a control fills when the application asks it for a hint,
// and the two helpers that write it.

#include <QPoint>
#include <QRect>
#include <QString>

class QWidget;

struct THintInfo {
    QWidget *HintControl = nullptr;
    QPoint CursorPos;
    QRect CursorRect;
    QString HintStr;
    // Milliseconds until the hint hides; -1 keeps it up while the cursor
    // stays in CursorRect.
    int32_t HideTimeout = 0;
    void *HintData = nullptr;
};

// Cursor position, cursor rectangle and text, with no hint data.
void SetHintInfo(QWidget *Control, const QString &Text, int32_t X, int32_t Y, const QRect &CursorRect,
                 THintInfo &HintInfo);
// Only the text, with no hint data.
void SetHintInfoText(QWidget *Control, const QString &Text, THintInfo &HintInfo);

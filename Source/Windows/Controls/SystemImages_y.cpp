#include "Windows/Controls/SystemImages_y.h"

#include <QWidget>

void SaveWindowText(QWidget *Control, QString &Text) {
    Text = Control->windowTitle();
    if (!Text.isEmpty())
        Control->setWindowTitle(QString());
}

void RestoreWindowText(QWidget *Control, const QString &Text) {
    if (!Text.isEmpty())
        Control->setWindowTitle(Text);
}

QString GetWindowCaptionW(const QWidget *Form) { return Form->windowTitle(); }

void SetWindowCaptionW(QWidget *Control, const QString &Caption) { Control->setWindowTitle(Caption); }

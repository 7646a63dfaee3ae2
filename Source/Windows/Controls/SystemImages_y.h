#pragma once
// Window texts kept across a re-creation of a control, and the captions of
// forms. A widget's window text is its window title, which Qt keeps for
// child widgets too.

#include <QString>

class QWidget;

// Reads the window's text into Text and, when it is not empty, clears it.
void SaveWindowText(QWidget *Control, QString &Text);
// Sets the window's text when Text is not empty.
void RestoreWindowText(QWidget *Control, const QString &Text);

QString GetWindowCaptionW(const QWidget *Form);
void SetWindowCaptionW(QWidget *Control, const QString &Caption);

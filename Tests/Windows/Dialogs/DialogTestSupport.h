#pragma once
// Answering the dialogs in tests: the factory's answer hook for the quick
// path, and a polling timer that finds a real modal window and works it.

#include "Collections/Hooks_y.h"
#include "Windows/Dialogs/Dialogs_xT.h"

#include <QApplication>
#include <QKeyEvent>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace dialogtest {

// Sets the answer hook for one scope.
class TyAnswerHookScope {
public:
    explicit TyAnswerHookScope(TyDialogAnswerHook Hook) { SetDialogAnswerHook(std::move(Hook)); }
    ~TyAnswerHookScope() { SetDialogAnswerHook(nullptr); }
    TyAnswerHookScope(const TyAnswerHookScope &) = delete;
    TyAnswerHookScope &operator=(const TyAnswerHookScope &) = delete;
};

// Answers the program's message boxes for one scope.
class TyMessageBoxScope {
public:
    explicit TyMessageBoxScope(TyMessageBoxHook Hook) { SetMessageBoxHook(std::move(Hook)); }
    ~TyMessageBoxScope() { SetMessageBoxHook(nullptr); }
    TyMessageBoxScope(const TyMessageBoxScope &) = delete;
    TyMessageBoxScope &operator=(const TyMessageBoxScope &) = delete;
};

// Runs Work once on the first visible modal window of type T; gives up (and
// closes every modal window) after about five seconds so a test never hangs.
template <class T> void WhenModalShown(std::function<void(T *)> Work) {
    auto *Timer = new QTimer;
    auto Tries = std::make_shared<int>(0);
    QObject::connect(Timer, &QTimer::timeout, Timer, [Timer, Tries, Work] {
        T *Found = nullptr;
        for (QWidget *Widget : QApplication::topLevelWidgets())
            if (auto *Candidate = qobject_cast<T *>(Widget); Candidate && Candidate->isVisible())
                Found = Candidate;
        if (Found) {
            Timer->stop();
            Timer->deleteLater();
            Work(Found);
        } else if (++*Tries > 500) {
            Timer->stop();
            Timer->deleteLater();
            ADD_FAILURE() << "no modal window showed";
            for (QWidget *Widget : QApplication::topLevelWidgets())
                if (Widget->isVisible() && Widget->windowModality() != Qt::NonModal)
                    Widget->close();
        }
    });
    Timer->start(10);
}

// One key as the X server delivers it: key code, keysym and the text.
inline void SendKey(QWidget *Widget, Qt::Key Key, const QString &Text, quint32 Keysym) {
    for (QEvent::Type Type : {QEvent::KeyPress, QEvent::KeyRelease}) {
        QKeyEvent Event(Type, Key, Qt::NoModifier, 0, Keysym, 0, Text);
        QApplication::sendEvent(Widget, &Event);
    }
}

// Printable ASCII typed key by key.
inline void TypeText(QWidget *Widget, const QString &Text) {
    for (const QChar C : Text) {
        const char16_t U = C.toUpper().unicode();
        SendKey(Widget, Qt::Key(U), QString(C), C.unicode());
    }
}

inline void PressReturn(QWidget *Widget) { SendKey(Widget, Qt::Key_Return, QStringLiteral("\r"), 0xff0d); }

} // namespace dialogtest

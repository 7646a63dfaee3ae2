#pragma once
// How the dialog factory's getters make a dialog: once, at the first request,
// kept to the end of the program.

#include "Windows/Dialogs/Dialogs_xT.h"

#include <QCoreApplication>
#include <QPointer>

// A QObject belongs to the application object.
template <class T> T *MadeOnce(QPointer<T> &Dialog) {
    if (!Dialog)
        Dialog = new T(QCoreApplication::instance());
    return Dialog.data();
}

// A form cannot belong to the application object, so it is freed when the
// application is about to quit; it is made over Owner (none: a window of its
// own), with Flags when any are given, and prepared (fonts, border by Kind,
// caption). Created says whether this call made it.
template <class T>
T *FormMadeOnce(QPointer<T> &Dialog, TyDialogKind Kind, bool &Created, QWidget *Owner = nullptr,
                Qt::WindowFlags Flags = {}) {
    Created = !Dialog;
    if (Created) {
        Dialog = new T(Owner);
        if (Flags)
            Dialog->setWindowFlags(Flags);
        if (QCoreApplication *App = QCoreApplication::instance())
            QObject::connect(App, &QCoreApplication::aboutToQuit, Dialog.data(), &QObject::deleteLater);
        PrepareDialogForm(Dialog.data(), Kind);
    }
    return Dialog.data();
}

// As above; Wire(Dialog) runs once, right after the dialog is made, for what
// the first call's values decide (action manager, models).
template <class T, class TWire>
T *FormMadeOnce(QPointer<T> &Dialog, TyDialogKind Kind, TWire &&Wire, QWidget *Owner = nullptr,
                Qt::WindowFlags Flags = {}) {
    bool Created = false;
    T *Result = FormMadeOnce(Dialog, Kind, Created, Owner, Flags);
    if (Created)
        Wire(*Result);
    return Result;
}

template <class T>
T *FormMadeOnce(QPointer<T> &Dialog, TyDialogKind Kind, QWidget *Owner = nullptr, Qt::WindowFlags Flags = {}) {
    bool Created = false;
    return FormMadeOnce(Dialog, Kind, Created, Owner, Flags);
}

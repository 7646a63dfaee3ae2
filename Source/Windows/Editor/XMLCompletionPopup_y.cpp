#include "Windows/Editor/XMLCompletionPopup_y.h"

#include <QCoreApplication>
#include <QPointer>

TyXMLCompletionPopup::TyXMLCompletionPopup(QWidget *Owner) : QWidget(Owner, Qt::Popup) {}

void TyXMLCompletionPopup::setVisible(bool Visible) {
    if (!Visible)
        QWidget::setVisible(false);
}

TyXMLCompletionPopup *GetPopup() {
    static QPointer<TyXMLCompletionPopup> Popup;
    if (!Popup) {
        Popup = new TyXMLCompletionPopup();
        QObject::connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, Popup.data(),
                         &QObject::deleteLater);
    }
    return Popup;
}

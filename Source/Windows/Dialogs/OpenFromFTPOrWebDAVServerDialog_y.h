#pragma once
// Open one or many files through the server file dialog: the wrapper sets
// the form's open mode once and forwards the caller's settings.

#include "Windows/Dialogs/FTPOrWebDAVServerDialog_y.h"

#include <QObject>

class TyOpenFromFTPOrWebDAVServerDialog : public QObject {
    Q_OBJECT
public:
    explicit TyOpenFromFTPOrWebDAVServerDialog(QObject *Owner = nullptr);

    // 1 when the user chose files, else 0.
    virtual int ShowModal();
    TFTPOrWebDAVServerDialog *getFTPOrWebDAVServerDialog();

    QString getCaptionW() { return getFTPOrWebDAVServerDialog()->windowTitle(); }
    void setCaptionW(const QString &Value) { getFTPOrWebDAVServerDialog()->setWindowTitle(Value); }
    QString getFilterW() { return getFTPOrWebDAVServerDialog()->getFilterW(); }
    void setFilterW(const QString &Value) { getFTPOrWebDAVServerDialog()->setFilterW(Value); }
    int32_t getFilterIndex() { return getFTPOrWebDAVServerDialog()->getFilterIndex(); }
    void setFilterIndex(int32_t Value) { getFTPOrWebDAVServerDialog()->setFilterIndex(Value); }
    QString getInitialFolder() { return getFTPOrWebDAVServerDialog()->getInitialFolder(); }
    void setInitialFolder(const QString &Value) { getFTPOrWebDAVServerDialog()->setInitialFolder(Value); }
    QByteArray *getInitialFolderStorage() { return getFTPOrWebDAVServerDialog()->getInitialFolderStorage(); }
    void setInitialFolderStorage(QByteArray *Value) { getFTPOrWebDAVServerDialog()->setInitialFolderStorage(Value); }
    QStringList getURLs() { return getFTPOrWebDAVServerDialog()->getURLs(); }

private:
    TFTPOrWebDAVServerDialog *_FTPOrWebDAVServerDialog = nullptr;
};

#pragma once
// Choose one or more folders through the server file dialog: files are not
// listed and there is no file type.

#include "Windows/Dialogs/FTPOrWebDAVServerDialog_y.h"

#include <QObject>

class TyChooseFolderOnFTPOrWebDAVServerDialog : public QObject {
    Q_OBJECT
public:
    explicit TyChooseFolderOnFTPOrWebDAVServerDialog(QObject *Owner = nullptr);

    // 1 when the user chose folders, else 0.
    virtual int ShowModal();
    TFTPOrWebDAVServerDialog *getFTPOrWebDAVServerDialog();

    QString getCaptionW() { return getFTPOrWebDAVServerDialog()->windowTitle(); }
    void setCaptionW(const QString &Value) { getFTPOrWebDAVServerDialog()->setWindowTitle(Value); }
    QString getFilterW() { return getFTPOrWebDAVServerDialog()->getFilterW(); }
    void setFilterW(const QString &Value) { getFTPOrWebDAVServerDialog()->setFilterW(Value); }
    int32_t getFilterIndex() { return getFTPOrWebDAVServerDialog()->getFilterIndex(); }
    void setFilterIndex(int32_t Value) { getFTPOrWebDAVServerDialog()->setFilterIndex(Value); }
    QByteArray *getInitialFolderStorage() { return getFTPOrWebDAVServerDialog()->getInitialFolderStorage(); }
    void setInitialFolderStorage(QByteArray *Value) { getFTPOrWebDAVServerDialog()->setInitialFolderStorage(Value); }
    QStringList getURLs() { return getFTPOrWebDAVServerDialog()->getURLs(); }

private:
    TFTPOrWebDAVServerDialog *_FTPOrWebDAVServerDialog = nullptr;
};

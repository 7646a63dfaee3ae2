/*
 * Holds one server dialog form and the encoding and newline settings that go with it. Caption,
 * file name, filter, folder and URL accessors pass straight through to the form, while the
 * encoding and newline values live in this object and reach the form's lists only in ShowModal.
 * Set them before ShowModal and read them after it.
 */
#pragma once
// Save one file through the server file dialog, with the choice of encoding
// (and byte-order mark) and newline. The encoding and newline the caller
// gives change only when the user picks a row, whatever the result.

#include "Windows/Dialogs/FTPOrWebDAVServerDialog_y.h"
#include "Windows/Dialogs/SaveFileDialogForXMLFiles_y.h"

#include <QObject>

class TySaveToFTPOrWebDAVServerDialog : public QObject {
    Q_OBJECT
public:
    explicit TySaveToFTPOrWebDAVServerDialog(QObject *Owner = nullptr);

    // 1 when the user chose a place, else 0.
    virtual int ShowModal();
    // ShowModal installs calls to these two as the select handlers of the form's lists; they read
    // the current row from the form.
    virtual void EncodingComboBoxSelect();
    virtual void NewlinesComboBoxSelect();
    // Creates the form when there is none, which is why the forwarding accessors below are not
    // const.
    TFTPOrWebDAVServerDialog *getFTPOrWebDAVServerDialog();

    QString getCaptionW() { return getFTPOrWebDAVServerDialog()->windowTitle(); }
    void setCaptionW(const QString &Value) { getFTPOrWebDAVServerDialog()->setWindowTitle(Value); }
    QString getDefaultFileNameW() { return getFTPOrWebDAVServerDialog()->getDefaultFileNameW(); }
    void setDefaultFileNameW(const QString &Value) { getFTPOrWebDAVServerDialog()->setDefaultFileNameW(Value); }
    QString getFilterW() { return getFTPOrWebDAVServerDialog()->getFilterW(); }
    void setFilterW(const QString &Value) { getFTPOrWebDAVServerDialog()->setFilterW(Value); }
    int32_t getFilterIndex() { return getFTPOrWebDAVServerDialog()->getFilterIndex(); }
    void setFilterIndex(int32_t Value) { getFTPOrWebDAVServerDialog()->setFilterIndex(Value); }
    QString getInitialFolder() { return getFTPOrWebDAVServerDialog()->getInitialFolder(); }
    void setInitialFolder(const QString &Value) { getFTPOrWebDAVServerDialog()->setInitialFolder(Value); }
    QByteArray *getInitialFolderStorage() { return getFTPOrWebDAVServerDialog()->getInitialFolderStorage(); }
    void setInitialFolderStorage(QByteArray *Value) { getFTPOrWebDAVServerDialog()->setInitialFolderStorage(Value); }
    QString getFirstURL() { return getFTPOrWebDAVServerDialog()->getFirstURL(); }
    QStringList getURLs() { return getFTPOrWebDAVServerDialog()->getURLs(); }
    bool getBOM() const { return _BOM; }
    void setBOM(bool Value) { _BOM = Value; }
    uint32_t getCodePage() const { return _CodePage; }
    void setCodePage(uint32_t Value) { _CodePage = Value; }
    // When true, the list stays within the family of the code page: 65001 then offers two rows
    // instead of four. A change counts from the next ShowModal.
    bool getEncodingFixed() const { return _EncodingFixed; }
    void setEncodingFixed(bool Value) { _EncodingFixed = Value; }
    bool getEncodingSupported() const { return _EncodingSupported; }
    void setEncodingSupported(bool Value) { _EncodingSupported = Value; }
    // "\r", "\n" or "\r\n".
    QString getNL() const { return _NL; }
    void setNL(const QString &Value) { _NL = Value; }

private:
    TFTPOrWebDAVServerDialog *_FTPOrWebDAVServerDialog = nullptr;
    // Null until the first ShowModal; its entries match the rows of the encoding list.
    Ref<IyCodePageList> _CodePageList;
    // With the code page below this is UTF-8 without a mark, the first row of the default list.
    bool _BOM = false;
    uint32_t _CodePage = 65001;
    bool _EncodingFixed = false;
    bool _EncodingSupported = true;
    QString _NL = QStringLiteral("\n");
};

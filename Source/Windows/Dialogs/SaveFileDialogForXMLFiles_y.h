#pragma once
// "Save As" for text documents: the save dialog with two extra drop-down
// lists, the encoding (with or without byte-order mark) and the newline.

#include "Windows/Dialogs/FileDialogs_y.h"

class IyCodePageList : public virtual IyObject {
public:
    virtual int32_t Append(bool BOM, uint32_t CodePage) = 0;
    virtual int32_t IndexOf(bool BOM, uint32_t CodePage) = 0;
    virtual int32_t getCount() = 0;
    virtual bool getBOM(int32_t Index) = 0;
    virtual uint32_t getCodePage(int32_t Index) = 0;
    // "Unicode", "Unicode big endian", "UTF-8 (with BOM)", "UTF-8", else the
    // encoding table's name of the code page.
    virtual QString getName(int32_t Index) = 0;
};

class CyCodePageList : public CyObject, public virtual IyCodePageList {
public:
    int32_t Append(bool BOM, uint32_t CodePage) override;
    int32_t IndexOf(bool BOM, uint32_t CodePage) override;
    int32_t getCount() override { return int32_t(_CodePageList.size()); }
    bool getBOM(int32_t Index) override;
    uint32_t getCodePage(int32_t Index) override;
    QString getName(int32_t Index) override;

private:
    std::vector<bool> _BOMList;
    std::vector<uint32_t> _CodePageList;
};

// The encodings offered for a document in CodePage.
Ref<IyCodePageList> CreateCodePageList(uint32_t CodePage, bool EncodingFixed);

class TSaveFileDialogForXMLFiles : public QObject {
    Q_OBJECT
public:
    explicit TSaveFileDialogForXMLFiles(QObject *Owner = nullptr);

    // True when the user accepted a file name; the encoding and newline the
    // user picked are in BOM, CodePage and NL.
    virtual bool Execute();

    PUnicodeString getInitialDirStorage() const { return _InitialDirStorage; }
    void setInitialDirStorage(PUnicodeString Value);

    bool getBOM() const { return _BOM; }
    void setBOM(bool Value) { _BOM = Value; }
    uint32_t getCodePage() const { return _CodePage; }
    void setCodePage(uint32_t Value) { _CodePage = Value; }
    QString getDefaultExt() const { return _DefaultExt; }
    void setDefaultExt(const QString &Value) { _DefaultExt = Value; }
    bool getEncodingFixed() const { return _EncodingFixed; }
    void setEncodingFixed(bool Value) { _EncodingFixed = Value; }
    bool getEncodingSupported() const { return _EncodingSupported; }
    void setEncodingSupported(bool Value) { _EncodingSupported = Value; }
    QString getFileName() const { return _FileName; }
    void setFileName(const QString &Value) { _FileName = Value; }
    QString getFilter() const { return FilterOfFileTypes(_FileTypes); }
    void setFilter(const QString &Value) { _FileTypes = FileTypesOfFilter(Value); }
    int32_t getFilterIndex() const { return _FilterIndex; }
    void setFilterIndex(int32_t Value) { _FilterIndex = Value; }
    QString getInitialDir() const { return _InitialDir; }
    void setInitialDir(const QString &Value) { _InitialDir = Value; }
    // "\r", "\n" or "\r\n".
    QString getNL() const { return _NL; }
    void setNL(const QString &Value) { _NL = Value; }
    bool getOverwritePrompt() const { return _OverwritePrompt; }
    void setOverwritePrompt(bool Value) { _OverwritePrompt = Value; }
    QString getTitle() const { return _Title; }
    void setTitle(const QString &Value) { _Title = Value; }

    // The list of the current showing (rebuilt by every Execute).
    Ref<IyCodePageList> getCodePageList() const { return _CodePageList; }
    // What choosing item Item of list Control (101 encodings, 201 newlines)
    // does: the real dialog's combo boxes and a test's dialog hook call it.
    void ItemSelected(uint32_t Control, uint32_t Item);

private:
    bool _BOM = false;
    uint32_t _CodePage = 65001;
    QString _DefaultExt, _FileName, _InitialDir, _Title;
    bool _EncodingFixed = false;
    bool _EncodingSupported = true;
    TyFileTypes _FileTypes;
    int32_t _FilterIndex = 1;
    QString _NL = QStringLiteral("\n");
    bool _OverwritePrompt = true;
    Ref<IyCodePageList> _CodePageList;
    PUnicodeString _InitialDirStorage = nullptr;
};

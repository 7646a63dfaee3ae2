#pragma once
// The system open and save dialogs with the program's conventions around them:
// the remembered folder (a string owned by the caller), long paths, path and
// URL lists of the choice. Each is made once by the dialog factory
// (Dialogs_xT) and reused; the factory sets every property before each use.
// Both run QFileDialog without the native portal (portals host no widgets).

#include "IO/URLs_y.h"

#include <QFileDialog>
#include <QObject>

// "Remembered folder" storage: a caller-owned string, or nullptr.
using PUnicodeString = QString *;

class TOpenFileDialog : public QObject {
    Q_OBJECT
public:
    explicit TOpenFileDialog(QObject *Owner = nullptr);

    // True when at least one file was chosen; cancelling changes nothing.
    virtual bool Execute();

    PUnicodeString getInitialDirWStorage() const { return _InitialDirWStorage; }
    void setInitialDirWStorage(PUnicodeString Value);
    TyArrayOfString getPaths() const { return _Paths; }
    Ref<IyPaths> getPaths2() const;
    Ref<IyURLs> getURLs() const;

    QString getDefaultExtW() const { return _DefaultExtW; }
    void setDefaultExtW(const QString &Value) { _DefaultExtW = Value; }
    QString getFileNameW() const { return _FileNameW; }
    void setFileNameW(const QString &Value) { _FileNameW = Value; }
    QString getFilterW() const { return _FilterW; }
    void setFilterW(const QString &Value) { _FilterW = Value; }
    QString getInitialDirW() const { return _InitialDirW; }
    void setInitialDirW(const QString &Value) { _InitialDirW = Value; }
    QString getTitleW() const { return _TitleW; }
    void setTitleW(const QString &Value) { _TitleW = Value; }
    int32_t getFilterIndex() const { return _FilterIndex; }
    void setFilterIndex(int32_t Value) { _FilterIndex = Value; }
    bool getMultiSelect() const { return _MultiSelect; }
    void setMultiSelect(bool Value) { _MultiSelect = Value; }

    // What the user picked, as the dialog lists it (absolute paths): set by
    // the real dialog before Execute finishes, or by a test's dialog hook.
    void setSelectedFiles(const TyArrayOfString &Files) { _SelectedFiles = Files; }
    const TyArrayOfString &getSelectedFiles() const { return _SelectedFiles; }

private:
    QString _DefaultExtW, _FileNameW, _FilterW, _InitialDirW, _TitleW;
    int32_t _FilterIndex = 1;
    bool _MultiSelect = false;
    PUnicodeString _InitialDirWStorage = nullptr;
    TyArrayOfString _Paths;
    TyArrayOfString _SelectedFiles;
};

// A save dialog's file types: one (description, pattern) pair per entry.
struct TyFileType {
    QString Description;
    QString Pattern;
};
using TyFileTypes = std::vector<TyFileType>;

// Filter text <-> file types: pairs of "|"-separated parts; an odd last part
// is dropped.
TyFileTypes FileTypesOfFilter(const QString &Filter);
QString FilterOfFileTypes(const TyFileTypes &Types);

class TSaveFileDialog : public QObject {
    Q_OBJECT
public:
    explicit TSaveFileDialog(QObject *Owner = nullptr);

    // True when the user accepted a file name.
    virtual bool Execute();

    PUnicodeString getInitialDirStorage() const { return _InitialDirStorage; }
    void setInitialDirStorage(PUnicodeString Value);

    QString getDefaultExt() const { return _DefaultExt; }
    void setDefaultExt(const QString &Value) { _DefaultExt = Value; }
    QString getFileName() const { return _FileName; }
    void setFileName(const QString &Value) { _FileName = Value; }
    QString getFilter() const { return FilterOfFileTypes(_FileTypes); }
    void setFilter(const QString &Value) { _FileTypes = FileTypesOfFilter(Value); }
    int32_t getFilterIndex() const { return _FilterIndex; }
    void setFilterIndex(int32_t Value) { _FilterIndex = Value; }
    QString getInitialDir() const { return _InitialDir; }
    void setInitialDir(const QString &Value) { _InitialDir = Value; }
    bool getOverwritePrompt() const { return _OverwritePrompt; }
    void setOverwritePrompt(bool Value) { _OverwritePrompt = Value; }
    QString getTitle() const { return _Title; }
    void setTitle(const QString &Value) { _Title = Value; }

private:
    QString _DefaultExt, _FileName, _InitialDir, _Title;
    TyFileTypes _FileTypes;
    int32_t _FilterIndex = 1;
    bool _OverwritePrompt = true;
    PUnicodeString _InitialDirStorage = nullptr;
};

// The Qt dialog behind the wrappers: never the portal, the program's own
// overwrite question (Yes accepts, No keeps the dialog open for another
// name), the file types of a filter text as name filters.
class TyFileDialogForm : public QFileDialog {
    Q_OBJECT
public:
    // The active window is the parent, so the dialog is modal over it.
    TyFileDialogForm(const QString &Title, const TyFileTypes &Types, int32_t FilterIndex, const QString &InitialDir,
                     const QString &FileName, const QString &DefaultExt);

    bool getOverwritePrompt() const { return _OverwritePrompt; }
    void setOverwritePrompt(bool Value) { _OverwritePrompt = Value; }
    // The chosen file type, from 1; 0 when the form has none.
    int32_t getChosenFilterIndex() const;
    // The file names as the user accepted them, absolute.
    TyArrayOfString getChosenFiles() const;

    // Qt name filters of file types: "Description (*.a *.b)", "*.*" as "*".
    static QStringList NameFiltersOf(const TyFileTypes &Types);

    void accept() override;

    // The file list's columns as wide as the texts of the listed folder need
    // (Size, Type and Date whole), the form growing for them as far as the
    // work area allows; done whenever a folder's list has loaded.
    void FitColumnsToTexts();

private:
    bool _OverwritePrompt = false;
};

// Yes when the user agrees to replace the existing file Path.
bool AskReplaceExistingFile(const QString &Path);
// The drive and folder part of a chosen file, for a remembered folder.
QString FolderOfChosenFile(const QString &Path);
// A chosen path as a full path: relative ones are taken from the current folder.
QString LongAbsolutePath(const QString &Path);
// Shows a save form modally: on acceptance of a name, FileName and (when one
// was picked) FilterIndex take the choice; true then.
bool ExecSaveForm(TyFileDialogForm &Form, QString &FileName, int32_t &FilterIndex);

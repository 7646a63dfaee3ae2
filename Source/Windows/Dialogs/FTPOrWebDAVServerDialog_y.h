#pragma once
// The program's own open, save and choose-folder dialog for servers (and any
// path or URL the file-system registry reaches): a servers box, a crumb bar
// and a folder list to walk with, a file-name box to type names in. The
// result is a list of URL texts. The wrapper that owns the form sets its
// mode once; each caller may keep the last place in a byte string of its own.

#include "IO/URL_y.h"
#include "Windows/Dialogs/DialogWindow_y.h"

#include <QByteArray>
#include <QStringList>

class QTimer;
class TActionManagerW;
class TActionPopupMenuW;
class TActionW;
class TComboBoxW;
class TGroupBoxW;
class TLabelW;
class TPanelW;
class TPushButtonW;
class TyBreadCrumbs;
class TyFileSystemListExplorer;
class TyModelT;
class TyServersComboBox;
class IyFileSystemListItem;

class TFTPOrWebDAVServerDialog : public TyDialogWindow {
    Q_OBJECT
public:
    explicit TFTPOrWebDAVServerDialog(QWidget *Owner = nullptr);

    // Shows the form modally; true when it produced at least one URL.
    virtual bool Execute();
    // A stored server: one crumb with its name, then its folder. A folder
    // that cannot be listed closes bar and list and raises.
    virtual void OpenServer(const QString &Name, const Ref<IyURL> &URL);
    // A place known by URL only: the servers box shows it, the bar one
    // crumb per level.
    virtual void OpenServer(const Ref<IyURL> &URL);
    // Enters a folder below the bar's last crumb; the crumb goes again when
    // the folder cannot be listed.
    virtual void OpenFolder(const QString &Name, const Ref<IyURL> &URL, bool UseDefaultFileName);
    virtual void CloseServer();
    // True when they acted (a result, a folder entered, a message raised).
    virtual bool ChooseOrOpenOrSaveByFileNameComboBox(bool MustBeInList);
    virtual bool ChooseOrOpenOrSaveByFolderListExplorer();
    // The last place from and to the caller's byte string.
    virtual void ReadData();
    virtual void WriteData();
    virtual void ShowBottomButtonsForChoose();
    virtual void ShowBottomButtonsForOpen();
    virtual void ShowBottomButtonsForSave();
    // The list takes what the form grows by; the rest keeps its size.
    virtual void ThrowAnchors();
    // The drop-down of the file-name box: the captions the list shows.
    virtual void FillFileNameComboBox();
    virtual void UpdateViewButtonImage();

    QString getDefaultFileNameW() const { return _DefaultFileNameW; }
    void setDefaultFileNameW(const QString &Value) { _DefaultFileNameW = Value; }
    QString getFileNameW() const;
    void setFileNameW(const QString &Value);
    QString getFilterW() const { return _FilterW; }
    void setFilterW(const QString &Value);
    int32_t getFilterCount() const;
    QString getFilterDescription(int32_t Index) const;
    // Counted from 1; 0 when no file type is chosen.
    int32_t getFilterIndex() const;
    void setFilterIndex(int32_t Value);
    QString getFilterMask(int32_t Index) const;
    QByteArray *getInitialFolderStorage() const { return _InitialFolderStorage; }
    void setInitialFolderStorage(QByteArray *Value) { _InitialFolderStorage = Value; }
    QString getInitialFolder() const { return _InitialFolder; }
    void setInitialFolder(const QString &Value) { _InitialFolder = Value; }
    bool getShowFiles() const;
    void setShowFiles(bool Value);
    bool getShowFolders() const;
    void setShowFolders(bool Value);
    QString getFirstURL() const { return _URLs.isEmpty() ? QString() : _URLs.front(); }
    QStringList getURLs() const { return _URLs; }
    QWidget *getDefaultFocus() override;

    // The actions' handlers, reachable for the wrappers and tests.
    void UpdateActions();
    void ChooseOrOpenActionExecute(bool MustBeInList);
    void ArrangeIconsBy(int32_t ColumnIndex);

    TGroupBoxW *ServerGroupBoxW = nullptr;
    TyServersComboBox *FolderServersComboBox = nullptr;
    TPushButtonW *BrowseButton = nullptr;
    TGroupBoxW *FilesAndFoldersGroupBoxW = nullptr;
    TyBreadCrumbs *FoldersBreadCrumbs = nullptr;
    TPushButtonW *ViewStyleButton = nullptr;
    TyFileSystemListExplorer *FolderListExplorer = nullptr;
    TLabelW *FileNameLabel = nullptr;
    TComboBoxW *FileNameComboBox = nullptr;
    TPushButtonW *OpenOrSaveButton = nullptr;
    TLabelW *FiletypeLabel = nullptr;
    TComboBoxW *FiletypeComboBox = nullptr;
    TPushButtonW *CancelButton = nullptr;
    TPanelW *BottomButtons = nullptr;
    TLabelW *EncodingLabel = nullptr;
    TComboBoxW *EncodingComboBox = nullptr;
    TLabelW *NewlinesLabel = nullptr;
    TComboBoxW *NewlinesComboBox = nullptr;
    TyModelT *ServersModel = nullptr;
    QTimer *FileNamesTimer = nullptr;
    TActionManagerW *ActionManagerW = nullptr;
    TActionManagerW *ViewStyleActionManagerW = nullptr;
    TActionManagerW *ArrangeIconsByActionManagerW = nullptr;
    TActionW *ChooseAction = nullptr, *OpenAction = nullptr, *SaveAction = nullptr, *CancelAction = nullptr,
             *ConnectAction = nullptr, *CreateFileAction = nullptr, *DeleteFileAction = nullptr,
             *CreateFolderAction = nullptr, *DeleteFolderAction = nullptr, *RenameFolderAction = nullptr,
             *RenameFileAction = nullptr, *RefreshFolderAction = nullptr, *SelectAllAction = nullptr,
             *CopyPathAction = nullptr, *CopyURLAction = nullptr;
    TActionW *ViewAction = nullptr, *ViewLargeIconsAction = nullptr, *ViewSmallIconsAction = nullptr,
             *ViewListAction = nullptr, *ViewDetailsAction = nullptr;
    TActionW *ArrangeIconsByAction = nullptr, *ArrangeByNameAction = nullptr, *ArrangeBySizeAction = nullptr,
             *ArrangeByTypeAction = nullptr, *ArrangeByDateModifiedAction = nullptr;
    TActionPopupMenuW *PopupMenu = nullptr;
    TActionPopupMenuW *ViewStylePopupMenu = nullptr;

protected:
    void showEvent(QShowEvent *Event) override;
    void hideEvent(QHideEvent *Event) override;

private:
    void FormShow();
    void FormHide();
    void FolderServersComboBoxBrowse();
    void FileNamesTimerTimer();
    // Ends the showing with the URLs as its result.
    void CloseWith(const QStringList &URLs);
    // The servers box changes without asking its owner to browse.
    void SetServerQuietly(const std::function<void()> &Change);
    void CloseList();
    // The list's item whose unique display name, else whose only display
    // name, is Name; none when no item has it.
    Ref<IyFileSystemListItem> FindItem(const QString &Name, QString &Caption);
    QString ItemURL(const Ref<IyFileSystemListItem> &Item);
    TActionW *NewAction(TActionManagerW *Manager, const QString &Caption, std::function<void()> Execute,
                        std::function<bool()> Enabled);

    QString _DefaultFileNameW;
    QString _FilterW;
    QByteArray *_InitialFolderStorage = nullptr;
    QString _InitialFolder;
    QStringList _URLs;
};

// The form of a wrapper: it lives as long as the wrapper (made once, kept
// until program end), never longer.
TFTPOrWebDAVServerDialog *NewServerDialogForm(QObject *Wrapper);

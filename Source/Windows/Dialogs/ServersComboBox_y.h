#pragma once
// The servers box: an editable drop-down of the stored servers (their names,
// from the servers model) in which a server's name, a path or a URL may also
// be typed. Every change of its current choice raises OnBrowse, so that its
// owner (the server file dialog, the Files window) shows that place.

#include "Controls/WinControl_y.h"
#include "IO/URL_y.h"

#include <functional>

class IyStringList;
class TyComboBoxView;
class TyModel;

// A resolved choice: a stored server, or a place typed or restored.
class IyServersComboBoxItem : public virtual IyObject {
public:
    virtual QString getName() = 0;
    virtual QString getPathOrURL() = 0;
    // The folder URL; none when no folder URL could be made.
    virtual Ref<IyURL> getURL() = 0;
    // Raises "The URL is not valid." when there is none.
    virtual Ref<IyURL> getValidFolderURL() = 0;
    // A stored server's password, plain; a URL never carries one.
    virtual QString getPassword() = 0;
    virtual bool getIsTemp() = 0;
    virtual bool getIsValidFolderURL() = 0;
};

class CyServersComboBoxItem : public CyObject, public virtual IyServersComboBoxItem {
public:
    // The empty item.
    CyServersComboBoxItem();
    // A restored place.
    CyServersComboBoxItem(const QString &Name, const Ref<IyURL> &URL, bool IsTemp, bool IsValidFolderURL);
    // Row Index of the servers list: name, path or URL (folder macros
    // expanded), user name, password.
    CyServersComboBoxItem(const Ref<IyStringList> &List, int32_t Index);
    // Typed text; with FullPath the name is the whole path or URL, else the
    // place's protocol and host (or "/" for a local folder).
    CyServersComboBoxItem(const QString &PathOrURL, bool FullPath);

    QString getName() override { return _Name; }
    QString getPathOrURL() override { return _PathOrURL; }
    Ref<IyURL> getURL() override { return _URL; }
    Ref<IyURL> getValidFolderURL() override;
    QString getPassword() override { return _Password; }
    bool getIsTemp() override { return _IsTemp; }
    bool getIsValidFolderURL() override { return _IsValidFolderURL; }

private:
    QString _Name;
    QString _PathOrURL;
    Ref<IyURL> _URL;
    QString _Password;
    bool _IsTemp = true;
    bool _IsValidFolderURL = false;
};

// The folder URL of a path or URL: the text itself, else with "/" added,
// else with "\" added, whichever first names a folder (or the root of an
// http or https server). Raises when none does.
Ref<IyURL> CreateFolderURL(const QString &PathOrURL);

class TyServersComboBox : public TWinControlWrapper {
    Q_OBJECT
public:
    explicit TyServersComboBox(QWidget *Owner = nullptr);

    // Resolves what the box shows: the selected server, else the typed path
    // or URL ("%s\r\n\r\nUnknown server." for anything else). Failures are
    // shown, never raised.
    virtual void Open();
    virtual bool CanOpen();
    virtual void OpenByItem(const Ref<IyServersComboBoxItem> &Item);
    virtual void OpenByPathOrURL(const QString &PathOrURL);
    virtual void OpenByServerName(const QString &ServerName);
    virtual void OpenByServerNameOrPathOrURL(const QString &Text);
    // After the servers were edited: a stored server whose folder, user or
    // password changed is opened again.
    virtual void ReopenByServerNameIfNeeded();
    virtual void Close();
    // The upper row of that exact name.
    virtual bool FindServer(const QString &ServerName, int32_t &Where);
    bool FindServer(const QString &ServerName);

    TyComboBoxView *getComboBoxView() const { return _ComboBoxView; }
    int32_t getItemsCount() const;
    Ref<IyServersComboBoxItem> getItems(int32_t Index);
    Ref<IyServersComboBoxItem> getCurrentItem() const { return _CurrentItem; }
    bool getFullPath() const { return _FullPath; }
    void setFullPath(bool Value) { _FullPath = Value; }
    TyModel *getModel() const;
    void setModel(TyModel *Model);

    std::function<void(TyServersComboBox *Sender)> OnBrowse;

protected:
    QWidget *CreateWinControl() override;
    bool eventFilter(QObject *Watched, QEvent *Event) override;

private:
    void Browse();
    // A row of the list is current and the box shows its name.
    bool RowSelected();
    void SetText(const QString &Text);
    Ref<IyStringList> Rows();

    TyComboBoxView *_ComboBoxView = nullptr;
    Ref<IyServersComboBoxItem> _CurrentItem;
    bool _FullPath = false;
};

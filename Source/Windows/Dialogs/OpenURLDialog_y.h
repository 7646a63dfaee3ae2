#pragma once
// Asks for the URL (or path) of a document to open and remembers the last
// ten opened through it in the workspace ("TN:file_url_history"), newest
// first. A password typed into the URL is never kept: not in the box after
// Open, not in the history (the server asks for it at log-on).

#include "Windows/Dialogs/DialogWindow_y.h"

class TPushButtonW;
class TyComboBoxView;
class TyModelD;

class TOpenURLDialog : public TyDialogWindow {
    Q_OBJECT
public:
    explicit TOpenURLDialog(QWidget *Owner = nullptr);

    // Puts the box's text at the top of the history (unless empty).
    virtual void RememberSettings();
    // The box's text.
    virtual QString getURL();
    // The box's text := the URL as users read it, every part.
    virtual void setURL(const QString &URL);
    QWidget *getDefaultFocus() override;

    // The typed text as the URL to open: trimmed, one pair of surrounding
    // single and then double quotes removed, a path made its URL, escaped,
    // simplified and made long, without a password. False when any step
    // fails; DroppedPassword tells whether a password was left out.
    static bool TryNormalizeURL(const QString &Text, QString &URL, bool &DroppedPassword);
    // Open is enabled while the box's text normalises to a hierarchical URL
    // that names a file.
    bool getOpenEnabled();
    // Open: the box gets the normalised text, the history remembers it and
    // the dialog ends with idOK.
    void OpenActionExecute();
    // Whether the text of the last Open carried a password that was left out.
    bool getDroppedPassword() const { return _DroppedPassword; }

    TyComboBoxView *getURLComboBoxView() const { return _URLComboBoxView; }
    TyModelD *getURLHistoryModel() const { return _URLHistoryModel; }

    // idOK or idCancel.
    int ShowModal() override;

protected:
    void showEvent(QShowEvent *Event) override;

private:
    void UpdateOpen();

    TyModelD *_URLHistoryModel = nullptr;
    TyComboBoxView *_URLComboBoxView = nullptr;
    TPushButtonW *_OpenButton = nullptr;
    bool _DroppedPassword = false;
};

#pragma once
// The program's task dialog: a modal box with a title, an optional main
// instruction, a content text with hyperlinks, an optional icon and custom
// buttons, each with its own result number. Message boxes and crash reports
// are built on it. It may be asked for from any thread; the dialog itself
// always runs on the UI thread.

#include <QDialog>
#include <QString>

#include <functional>
#include <vector>

class QLabel;
class QPushButton;

enum class TyTaskDialogIcon { None, Error, Warning };

struct TyTaskDialogButton {
    int Id = 0;
    QString Caption;
};

struct TyTaskDialogConfig {
    QString WindowTitle;
    QString MainInstruction;
    // Plain text; line breaks are kept and <a href="...">...</a> becomes a link.
    QString Content;
    TyTaskDialogIcon Icon = TyTaskDialogIcon::None;
    // Shown in this order; the first one is the default button.
    std::vector<TyTaskDialogButton> Buttons;
    // Escape and the window's close button give CancelId when allowed;
    // otherwise the box can only be left through its buttons.
    bool AllowCancel = true;
    int CancelId = 2;
    // Owner window; only honoured when the caller is the UI thread.
    QWidget *Owner = nullptr;
    // A caller on another thread gives up when the UI thread has not started
    // the dialog within this time (0: wait as long as it takes).
    int StartTimeoutMs = 0;
};

// The dialog window; tests reach the shown box through the test hook.
class TyTaskDialogWindow : public QDialog {
public:
    explicit TyTaskDialogWindow(const TyTaskDialogConfig &Config, QWidget *Parent = nullptr);

    int getPressedId() const { return _PressedId; }
    TyTaskDialogIcon getIcon() const { return _Icon; }
    QString getMainInstruction() const { return _MainInstruction; }
    QString getContent() const { return _Content; }
    // The captions in the order shown.
    QStringList getButtonCaptions() const;
    QPushButton *findButton(int Id) const;
    // Presses the button with that id, as a click would.
    void Press(int Id);

    // Escape and the close button: CancelId when cancelling is allowed.
    void reject() override;

protected:
    void keyPressEvent(QKeyEvent *Event) override;

private:
    TyTaskDialogIcon _Icon;
    QString _MainInstruction;
    QString _Content;
    bool _AllowCancel;
    int _CancelId;
    int _PressedId;
    std::vector<std::pair<int, QPushButton *>> _Buttons;
};

// Shows the dialog modally and returns the id of the pressed button (or
// CancelId). Without a usable display (no QApplication, or a platform that
// shows nothing, such as "offscreen", while no test hook is set) the text goes
// to stderr and the result is -1.
int ShowTaskDialog(const TyTaskDialogConfig &Config);

// Converts the content text into the rich text of the dialog's label.
QString TaskDialogContentToHtml(const QString &Content);

// Opens a hyperlink target of a dialog: http and https in the user's web
// browser (the hook below), mailto in the desktop's mail program; anything
// else is refused.
bool OpenTaskDialogLink(const QString &Target);
bool IsOpenableTaskDialogLink(const QString &Target);

// Shows a web page in the user's browser and answers whether it was handed
// on. The program installs its browsers from the module list; until then a
// web link opens nothing and answers false.
using TyTaskDialogWebLinkHook = std::function<bool(const QString &URL)>;
void SetTaskDialogWebLinkHook(TyTaskDialogWebLinkHook Hook);

// Test hook: called on the UI thread once each dialog is shown; it answers the
// dialog (Press, reject) as a user would. Pass nullptr to remove it.
using TyTaskDialogTestHook = std::function<void(TyTaskDialogWindow *Dialog)>;
void SetTaskDialogTestHook(TyTaskDialogTestHook Hook);

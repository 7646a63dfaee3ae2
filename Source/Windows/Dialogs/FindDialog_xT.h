#pragma once
// The modeless find dialog, and the parts it shares with the two replace
// dialogs: the find and replace boxes with their histories and token menus,
// the option boxes bound to the workspace settings, the status strip and the
// dialog's own actions, updated while the program idles. None of them
// searches itself: each asks the active document's command object.

#include "Controls/ActionBars_y.h"
#include "Windows/Dialogs/DialogWindow_y.h"

#include <QPointer>

class QBoxLayout;
class QGroupBox;
class TPushButtonW;
class TRadioButtonW;
class TRegExprEntryMenu;
class TSpeedButtonW;
class TxQualityBar;
class TyCheckBoxView;
class TyComboBoxView;
class TyModelD;
class IxFile;
template <class T> class Ref;
struct TxEditorSearchReport;
struct TxEditorReplaceReport;

class TxSearchDialogBase : public TyDialogWindow {
    Q_OBJECT
public:
    // The histories keep this many entries, newest first.
    static constexpr int32_t cHistoryCount = 10;

    TActionManagerW *getActionManagerW() const { return _ActionManagerW; }
    // The main window's manager: the token menus take its images and style.
    void setActionManagerW(TActionManagerW *Value);
    // The dialog's own actions.
    TActionManagerW *getDialogActionManager() const { return _DialogActionManager; }

    // Puts the find text (and the replacement text) at the top of its
    // history; an empty text leaves its history as it is.
    virtual void RememberSettings();
    // The enabled states and captions of the actions, as the idle pass sets
    // them.
    virtual void UpdateActions();
    void Show() override;
    // The option boxes as wide as their captions, the status strip a line.
    void FitToTexts() override;

    TyComboBoxView *getFindWhat() const { return _FindWhat; }
    TyComboBoxView *getReplaceWith() const { return _ReplaceWith; }
    TSpeedButtonW *getFindMenuButton() const { return _FindMenuButton; }
    TSpeedButtonW *getReplaceMenuButton() const { return _ReplaceMenuButton; }
    TRegExprEntryMenu *getFindMenu() const { return _FindMenu; }
    TRegExprEntryMenu *getReplaceMenu() const { return _ReplaceMenu; }
    TRadioButtonW *getForwardRB() const { return _ForwardRB; }
    TRadioButtonW *getBackwardRB() const { return _BackwardRB; }
    TyCheckBoxView *getMatchCaseCB() const { return _MatchCaseCB; }
    TyCheckBoxView *getWholeWordOnlyCB() const { return _WholeWordOnlyCB; }
    TyCheckBoxView *getRegExprCB() const { return _RegExprCB; }
    TyCheckBoxView *getWrapAroundCB() const { return _WrapAroundCB; }
    TxQualityBar *getQualityBar() const { return _QualityBar; }
    TActionW *getCloseAction() const { return _CloseAction; }
    TActionW *getHelpAction() const { return _HelpAction; }
    TyModelD *getModel() const { return _Model; }

    // The texts as typed, escapes included.
    QString getFindText() const;
    // The active document's command object; the null document when the
    // program has none (before start-up ends, after shut-down begins).
    static Ref<IxFile> ActiveDocument();
    QString getReplaceText() const;
    bool getBackward() const;

protected:
    // Settings names the node of Workspace.xml that holds the options and
    // histories; WithReplace adds the replace box, WithDirection the
    // direction group and wrap around.
    TxSearchDialogBase(QWidget *Owner, const QString &Settings, bool WithReplace, bool WithDirection);

    bool event(QEvent *Event) override;
    void showEvent(QShowEvent *Event) override;
    // Closed, the dialog gives the keys back to the editor it searched (the
    // active document's), not to the window that had them before it opened.
    void hideEvent(QHideEvent *Event) override;
    QWidget *getDefaultFocus() override;
    // The button row at the right (or bottom) that the subclasses fill.
    QBoxLayout *getButtonLayout() const { return _ButtonLayout; }
    TActionW *NewAction(const QString &Caption, std::function<void()> Execute);
    TPushButtonW *NewButton(TActionW *Action, const QString &Name);
    // "Text was found." with the wrap mark, or the failure with the find
    // box's underline.
    void ReportSearch(bool Found, const TxEditorSearchReport &Report);
    // The count of replacements (none is a failure), then the faults of the
    // typed texts with their underlines.
    void ReportReplace(int64_t Count, const TxEditorReplaceReport &Report);
    void ShowWaiting(const QString &Text);
    // "Find next..." or "Find prev..." by the direction.
    QString getFindWaitingText() const;
    // "&Find Next" or "&Find Prev" by the direction.
    QString getFindAgainCaption() const;
    void ShowErrors(const QString &SearchMessage, int32_t SearchOffset, const QString &ReplaceMessage,
                    int32_t ReplaceOffset);
    void ClearUnderlines();

    TActionManagerW *_DialogActionManager = nullptr;
    QPointer<TActionManagerW> _ActionManagerW;

private:
    QString _Settings;
    TyModelD *_Model = nullptr;
    TyComboBoxView *_FindWhat = nullptr;
    TyComboBoxView *_ReplaceWith = nullptr;
    TSpeedButtonW *_FindMenuButton = nullptr;
    TSpeedButtonW *_ReplaceMenuButton = nullptr;
    TRegExprEntryMenu *_FindMenu = nullptr;
    TRegExprEntryMenu *_ReplaceMenu = nullptr;
    TRadioButtonW *_ForwardRB = nullptr;
    TRadioButtonW *_BackwardRB = nullptr;
    TyCheckBoxView *_MatchCaseCB = nullptr;
    TyCheckBoxView *_WholeWordOnlyCB = nullptr;
    TyCheckBoxView *_RegExprCB = nullptr;
    TyCheckBoxView *_WrapAroundCB = nullptr;
    TxQualityBar *_QualityBar = nullptr;
    QBoxLayout *_ButtonLayout = nullptr;
    TActionW *_CloseAction = nullptr;
    TActionW *_HelpAction = nullptr;
};

class TxFindDialog : public TxSearchDialogBase {
    Q_OBJECT
public:
    explicit TxFindDialog(QWidget *Owner = nullptr);

    void Show() override;
    void UpdateActions() override;
    // Search backward or forward with the dialog's text and options, without
    // showing it and without status or history.
    void FindPreviousText();
    void FindNextText();

    TActionW *getFindAgainAction() const { return _FindAgainAction; }
    void FindAgainExecute();

private:
    void Find(int32_t Direction);

    TActionW *_FindAgainAction = nullptr;
};

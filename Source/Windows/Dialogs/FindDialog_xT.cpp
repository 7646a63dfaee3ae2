/*
 * Builds a search window whose boxes and ticks are bound to one shared settings model, and hands
 * the typed text and options to the active document, which does the searching. The base class lays
 * out the common controls and the find dialog adds its action and buttons afterwards, so
 * UpdateActions can be called on a half-built dialog and checks for that. Typing, idle passes and
 * the actions themselves all lead to UpdateActions, which derives captions and enabled states from
 * the controls. A search started from the button goes from the waiting text through the history
 * and the document's Search to ReportSearch, which writes the status strip and the underlines.
 */
#include "Windows/Dialogs/FindDialog_xT.h"

#include "Collections/Exception_y.h"
#include "Collections/ResourceStrings_y.h"
#include "Collections/StringUsage_y.h"
#include "Controls/ButtonsW_y.h"
#include "Controls/ComboBoxW_y.h"
#include "Controls/LabelW_y.h"
#include "ModelView/ModelD_y.h"
#include "Services/IdleDispatcher_y.h"
#include "Services/Wait_y.h"
#include "System/Command_xI.h"
#include "System/FileNil_xT.h"
#include "System/Help_y.h"
#include "Windows/BoundViews/CheckBoxView_y.h"
#include "Windows/BoundViews/ComboBoxView_y.h"
#include "Windows/Dialogs/RegExprEntryMenu_y.h"
#include "Windows/Editor/Editor_xT.h"
#include "Windows/Editor/Editor_xT_Search.h"
#include "Windows/Views/QualityBar_xT.h"

#include <QCoreApplication>
#include <QFontMetrics>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHideEvent>
#include <QKeyEvent>
#include <QVBoxLayout>

#include <algorithm>

namespace {
const ResourceString SFdFindCaption("FindDialog_xT", "Find Text");
const ResourceString SFdFindWhat("FindDialog_xT", "Fi&nd what:");
const ResourceString SFdReplaceWith("FindDialog_xT", "R&eplace with:");
const ResourceString SFdDirection("FindDialog_xT", "Direction");
const ResourceString SFdForward("FindDialog_xT", "F&orward");
const ResourceString SFdBackward("FindDialog_xT", "&Backward");
const ResourceString SFdOptions("FindDialog_xT", "Options");
const ResourceString SFdMatchCase("FindDialog_xT", "Match &case");
const ResourceString SFdWholeWord("FindDialog_xT", "Match w&hole word");
const ResourceString SFdRegExpr("FindDialog_xT", "Reg&ular expressions");
const ResourceString SFdWrapAround("FindDialog_xT", "&Wrap around");
const ResourceString SFdClose("FindDialog_xT", "Close");
const ResourceString SFdHelp("FindDialog_xT", "&Help");
// These two captions belong to the same action and are swapped by direction, so they never show
// together and can share the mnemonic F.
const ResourceString SFdFindNext("FindDialog_xT", "&Find Next");
const ResourceString SFdFindPrev("FindDialog_xT", "&Find Prev");
const ResourceString SFdFindNextWaiting("FindDialog_xT", "Find next...");
const ResourceString SFdFindPrevWaiting("FindDialog_xT", "Find prev...");
const ResourceString SFdTextFound("FindDialog_xT", "Text was found.");
const ResourceString SFdTextNotFound("FindDialog_xT", "Text was not found.");
const ResourceString SFdOneReplaced("FindDialog_xT", "One item was replaced.");
// ReportReplace passes exactly one integer for this text, so a translation has to keep a single
// %d.
const ResourceString SFdManyReplaced("FindDialog_xT", "%d items were replaced.");
const ResourceString SFdNoneReplaced("FindDialog_xT", "No items were replaced.");
// A wrapped search says which end it went round: up for forward, down for
// backward.
const ResourceString SFdWrappedForward("FindDialog_xT", "\u21B0");
const ResourceString SFdWrappedBackward("FindDialog_xT", "\u21B2");

// The help action is made in the base class, so every dialog derived from it opens this topic.
constexpr int32_t cSearchDialogsHelpTopic = 101;

// The box's underline from the typed text's offset; -1 takes it away.
void UnderlineSearchBoxAt(TyComboBoxView *Box, int32_t Offset) {
    // The replace box is missing in a dialog built without it, and callers pass its pointer
    // unchecked.
    if (!Box)
        return;
    TComboBoxW *Combo = Box->getComboBoxW();
    if (Offset < 0) {
        Combo->setOffsetErrorUnderline(-1);
        return;
    }
    // From the fault to the end of the text; a fault at the very end (an
    // unclosed group) marks the last character, since an underline of no
    // characters would not show.
    const int32_t Last = int32_t(Combo->getText().size()) + 1;
    // Offset counts from 0 and the box from 1, with Last one past the final character. For "a(b"
    // Last is 4: offset 1 underlines from 2 to 4, while offset 3 gives 4 and is moved back to 3 so
    // that "b" is marked. The clamp also catches an offset beyond a text that is now shorter, and
    // for an empty text From and Last are both 1.
    int32_t From = std::clamp(Offset + 1, 1, Last);
    if (From == Last && Last > 1)
        --From;
    Combo->setOffsetErrorUnderline(From);
    Combo->setOffsetErrorUnderlineSidekick(Last);
}

// One model of the workspace settings for every search dialog, so that a
// text the find dialog remembers shows at once in the replace dialog's
// history and a ticked option in the other dialog's box.
TyModelD *SearchSettingsModel() {
    // The application object owns the model and deletes it with its other children. The QPointer
    // turns null at that moment, so a later call builds a new model and does not return a dangling
    // pointer.
    static QPointer<TyModelD> Model;
    if (!Model) {
        Model = new TyModelD(QCoreApplication::instance());
        Model->setFileName(QStringLiteral("Workspace.xml"));
        Model->setXPath(QStringLiteral("TN:workspace"));
    }
    return Model;
}

// Makes one tick box bound to a node of the settings model. The binding carries the option between
// the box and the model, which is why RememberSettings deals only with the texts.
TyCheckBoxView *NewSearchOption(QWidget *Owner, TyModelD *Model, const QString &XPath, const QString &Caption,
                                const QString &Name) {
    auto *View = new TyCheckBoxView(Owner);
    View->setObjectName(Name);
    View->setCaptionW(Caption);
    View->setModel(Model);
    View->setXPath(XPath);
    return View;
}
} // namespace

// ---------------------------------------------------------------------------
// The shared parts.

TxSearchDialogBase::TxSearchDialogBase(QWidget *Owner, const QString &Settings, bool WithReplace, bool WithDirection)
    : TyDialogWindow(Owner), _Settings(Settings) {
    _DialogActionManager = new TActionManagerW(this);
    _Model = SearchSettingsModel();
    // All paths of this dialog start at its own node: with "TN:find" the find history is at
    // "TN:find/TN:find_history" and the case option at "TN:find/TN:match_case". Dialogs that pass
    // the same Settings therefore share their options and histories.
    const QString Node = Settings + u'/';

    auto *Top = new QVBoxLayout(this);
    auto *Body = new QHBoxLayout;
    auto *Left = new QVBoxLayout;
    auto *Boxes = new QGridLayout;
    // Builds one row of label, box and menu button, and stores the three widgets in the members
    // passed by reference. Members of a row that is not added stay null, which the loops and
    // getters below rely on.
    const auto AddBox = [&](int Row, const QString &Label, const QString &History, const QString &Name,
                            TRegExprEntryMenuType Type, TyComboBoxView *&View, TSpeedButtonW *&Button,
                            TRegExprEntryMenu *&Menu) {
        auto *Caption = new TLabelW(this);
        Caption->setCaptionW(Label);
        View = new TyComboBoxView(this);
        View->setObjectName(Name);
        View->setModel(_Model);
        View->setXPath(Node + History);
        View->setEscapeType(TyE2UEscapeType::etWhitespace);
        KeepWrapperHeight(View);
        // The label's mnemonic takes the keys to the box's edit.
        Caption->setFocusControl(View->getComboBoxW()->getEditW());
        Button = new TSpeedButtonW(this);
        Button->setObjectName(Name + QStringLiteral("MenuButton"));
        Button->setCaptionW(QStringLiteral("\u25BE"));
        Button->setFixedWidth(QFontMetrics(font()).height() + 8);
        Menu = new TRegExprEntryMenu(this);
        Menu->setMenuType(Type);
        Menu->setComboBoxView(View);
        Menu->setActionManagerW(_DialogActionManager);
        // The click handler runs long after AddBox has returned, so it holds its own copies of the
        // two pointers and nothing that refers to the lambda's parameters.
        TSpeedButtonW *Pressed = Button;
        TRegExprEntryMenu *Popped = Menu;
        Button->OnClick = [Pressed, Popped](TWinControlW *) {
            // The menu opens at the lower left corner of the button, given in screen coordinates
            // because it is a window of its own.
            const QPoint At = Pressed->mapToGlobal(QPoint(0, Pressed->height()));
            Popped->Popup(At.x(), At.y());
            Pressed->setDown(false);
        };
        // Return right after typing runs the default button on what was
        // typed, before any idle pass could enable it.
        View->getComboBoxW()->OnChange = [this](TComboBoxW *) { UpdateActions(); };
        View->OnSelect = [this](TComboBoxW *) { UpdateActions(); };
        Boxes->addWidget(Caption, Row, 0);
        Boxes->addWidget(View, Row, 1);
        Boxes->addWidget(Button, Row, 2);
    };
    AddBox(0, SFdFindWhat, QStringLiteral("TN:find_history"), QStringLiteral("FindWhat"),
           TRegExprEntryMenuType::mtSearch, _FindWhat, _FindMenuButton, _FindMenu);
    if (WithReplace)
        AddBox(1, SFdReplaceWith, QStringLiteral("TN:replace_history"), QStringLiteral("ReplaceWith"),
               TRegExprEntryMenuType::mtReplace, _ReplaceWith, _ReplaceMenuButton, _ReplaceMenu);
    Boxes->setColumnStretch(1, 1);
    Left->addLayout(Boxes);

    auto *Groups = new QHBoxLayout;
    // The direction is not bound to the model, so a new dialog starts forward whatever was chosen
    // in an earlier one. Without the group both radio buttons stay null and getBackward answers
    // false.
    if (WithDirection) {
        auto *Direction = new QGroupBox(SFdDirection, this);
        auto *Radios = new QVBoxLayout(Direction);
        _ForwardRB = new TRadioButtonW(Direction);
        _ForwardRB->setObjectName(QStringLiteral("ForwardRB"));
        _ForwardRB->setCaptionW(SFdForward);
        _BackwardRB = new TRadioButtonW(Direction);
        _BackwardRB->setObjectName(QStringLiteral("BackwardRB"));
        _BackwardRB->setCaptionW(SFdBackward);
        _ForwardRB->setChecked(true);
        Radios->addWidget(_ForwardRB);
        Radios->addWidget(_BackwardRB);
        Radios->addStretch(1);
        Groups->addWidget(Direction);
    }
    auto *Options = new QGroupBox(SFdOptions, this);
    auto *Checks = new QVBoxLayout(Options);
    _MatchCaseCB = NewSearchOption(Options, _Model, Node + QStringLiteral("TN:match_case"), SFdMatchCase,
                                   QStringLiteral("MatchCaseCB"));
    _WholeWordOnlyCB = NewSearchOption(Options, _Model, Node + QStringLiteral("TN:match_whole_word"), SFdWholeWord,
                                       QStringLiteral("WholeWordOnlyCB"));
    _RegExprCB = NewSearchOption(Options, _Model, Node + QStringLiteral("TN:use_regex"), SFdRegExpr,
                                 QStringLiteral("RegExprCB"));
    for (TyCheckBoxView *Check : {_MatchCaseCB, _WholeWordOnlyCB, _RegExprCB})
        Checks->addWidget(Check);
    // Wrap around comes together with the direction group; in a dialog without it _WrapAroundCB
    // stays null and has to be tested before use.
    if (WithDirection) {
        _WrapAroundCB = NewSearchOption(Options, _Model, Node + QStringLiteral("TN:wrap_around"), SFdWrapAround,
                                        QStringLiteral("WrapAroundCB"));
        Checks->addWidget(_WrapAroundCB);
    }
    for (TyCheckBoxView *Check : {_MatchCaseCB, _WholeWordOnlyCB, _RegExprCB, _WrapAroundCB})
        if (Check)
            KeepWrapperHeight(Check);
    Groups->addWidget(Options, 1);
    Left->addLayout(Groups);
    Left->addStretch(1);
    Body->addLayout(Left, 1);

    // The column is left empty here. Subclasses fill it through NewButton after this constructor
    // is done, and the buttons stand in the order of those calls.
    _ButtonLayout = new QVBoxLayout;
    Body->addLayout(_ButtonLayout);
    Top->addLayout(Body, 1);

    _QualityBar = new TxQualityBar(this);
    _QualityBar->setObjectName(QStringLiteral("QualityBar"));
    // A line of the dialog's font, which the strip itself does not ask for.
    _QualityBar->setMinimumHeight(QFontMetrics(font()).height() + 8);
    Top->addWidget(_QualityBar);

    // Closing only hides the window, so the texts, the direction and the ticks are still there
    // when it is shown again. The two actions are made last because UpdateActions takes them as
    // the sign that every control it touches exists.
    _CloseAction = NewAction(SFdClose, [this] { hide(); });
    _HelpAction = NewAction(SFdHelp, [] { CyHelp::ShowTopic(cSearchDialogsHelpTopic); });
    // F1 is taken in event(): as a shortcut of this tool window it would
    // meet the main window's F1, which Qt also offers here and prefers.
    _HelpAction->setShortcut(QKeySequence(Qt::Key_F1));

    // A hidden dialog is skipped, so its states may be stale until Show or one of its actions
    // calls UpdateActions.
    AddIdleHook(this, [this] {
        if (isVisible())
            UpdateActions();
    });
}

bool TxSearchDialogBase::event(QEvent *Event) {
    // The key reaches the dialog only as the question whether it is a
    // shortcut: the boxes keep every key press they get.
    if (Event->type() == QEvent::ShortcutOverride) {
        // The keypad flag is masked out, so F1 alone counts however the platform flags it, while
        // Shift+F1 goes on to the base class. Accepting the event keeps Qt from matching the key
        // against shortcuts, which would run help a second time. A held key is accepted too but
        // opens help once, since its repeats do nothing.
        const auto *Key = static_cast<QKeyEvent *>(Event);
        if (Key->key() == Qt::Key_F1 && (Key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
            Event->accept();
            if (!Key->isAutoRepeat())
                _HelpAction->Execute();
            return true;
        }
    }
    return TyDialogWindow::event(Event);
}

void TxSearchDialogBase::setActionManagerW(TActionManagerW *Value) {
    _ActionManagerW = Value;
    // The token menus need some manager at any time, so a null Value gives them the dialog's own.
    // getActionManagerW still returns null in that case.
    TActionManagerW *Style = Value ? Value : _DialogActionManager;
    for (TRegExprEntryMenu *Menu : {_FindMenu, _ReplaceMenu})
        if (Menu)
            Menu->setActionManagerW(Style);
}

TActionW *TxSearchDialogBase::NewAction(const QString &Caption, std::function<void()> Execute) {
    TActionW *Action = _DialogActionManager->AddAction(Caption);
    // Exceptions from the action body are shown here, because they must not travel up through Qt's
    // event handling. Code that calls a method such as FindAgainExecute directly gets no such help
    // and has to catch them itself.
    Action->OnExecute = [Execute = std::move(Execute)](TActionW *) {
        try {
            Execute();
        } catch (const std::exception &E) {
            ShowException(E);
        }
    };
    // A button or key runs the action on the state of this moment, not on
    // that of the last idle pass.
    Action->OnUpdate = [this](TActionW *) { UpdateActions(); };
    return Action;
}

TPushButtonW *TxSearchDialogBase::NewButton(TActionW *Action, const QString &Name) {
    auto *Button = new TPushButtonW(this);
    Button->setObjectName(Name);
    Button->setAction(Action);
    _ButtonLayout->addWidget(Button);
    return Button;
}

// Never returns null: when there is no file list or no active file, the caller gets a TxFileNil
// and can call it without a test. Callers that run outside an action still catch exceptions from
// it, as UpdateActions of the find dialog and hideEvent do.
Ref<IxFile> TxSearchDialogBase::ActiveDocument() {
    const Ref<IxFiles> All = Files();
    const Ref<IxFile> Active = All ? All->getActive() : nullptr;
    return Active ? Active : Ref<IxFile>(New<TxFileNil>());
}

QString TxSearchDialogBase::getFindText() const { return _FindWhat->getCurrentText(); }

// A dialog without the replace box gives an empty text, which is the same answer as an empty box.
QString TxSearchDialogBase::getReplaceText() const { return _ReplaceWith ? _ReplaceWith->getCurrentText() : QString(); }

bool TxSearchDialogBase::getBackward() const { return _BackwardRB && _BackwardRB->getChecked(); }

void TxSearchDialogBase::RememberSettings() {
    // The histories keep the texts as typed, so that picking one gives back
    // the same pattern.
    const auto Remember = [this](const QString &Text, const QString &History) {
        if (Text.isEmpty())
            return;
        // The list is looked up in the model at each call and limited to cHistoryCount entries, so
        // an eleventh different text pushes one out. The option boxes need no such step, being
        // bound to their nodes.
        New<CyStringUsage>(cHistoryCount, _Model->GetAsMV(_Settings + u'/' + History)->getAsList(), 0)->Insert({Text});
    };
    Remember(getFindText(), QStringLiteral("TN:find_history"));
    if (_ReplaceWith)
        Remember(getReplaceText(), QStringLiteral("TN:replace_history"));
}

void TxSearchDialogBase::UpdateActions() {
    // The boxes report their first texts while the dialog is being built.
    if (!_CloseAction || !_HelpAction)
        return;
    const bool RegExpr = _RegExprCB->getChecked();
    for (TRegExprEntryMenu *Menu : {_FindMenu, _ReplaceMenu})
        if (Menu)
            Menu->setRegExpr(RegExpr);
    for (TyComboBoxView *Box : {_FindWhat, _ReplaceWith})
        if (Box)
            Box->setEscapeType(TyE2UEscapeType::etWhitespace);
    // Whole word can be changed only while regular expressions are off; the two options are tied
    // together here and nowhere else in the base class.
    _WholeWordOnlyCB->setEnabledExtra(!RegExpr);
    _CloseAction->setEnabled(true);
    _HelpAction->setEnabled(true);
}

void TxSearchDialogBase::Show() {
    // The idle hook passes over hidden dialogs, so the states are brought up to date before the
    // window appears.
    UpdateActions();
    TyDialogWindow::Show();
}

void TxSearchDialogBase::showEvent(QShowEvent *Event) {
    TyDialogWindow::showEvent(Event);
    KeepWrapperHeight(_FindWhat);
    if (_ReplaceWith)
        KeepWrapperHeight(_ReplaceWith);
    // Without a window manager nothing else gives the new window the keys.
    activateWindow();
    _FindWhat->getComboBoxW()->SetFocus();
}

void TxSearchDialogBase::hideEvent(QHideEvent *Event) {
    TyDialogWindow::hideEvent(Event);
    // A window manager's hide (the program minimised) moves no focus.
    if (Event->spontaneous())
        return;
    QWidget *Editor = nullptr;
    try {
        Editor = ActiveDocument()->getEditor();
    } catch (const std::exception &) {
        // Without a document the keys stay where Qt puts them.
    }
    if (!Editor || !Editor->isVisible())
        return;
    // The window is activated before the focus is set, because Qt gives the keyboard to a widget
    // only when its window is the active one.
    Editor->window()->activateWindow();
    Editor->setFocus(Qt::OtherFocusReason);
}

void TxSearchDialogBase::FitToTexts() {
    // A wrapper tells the layout nothing of its caption, which the group
    // would cut off; the captions are measured in the font the form has now.
    for (TyCheckBoxView *Check : {_MatchCaseCB, _WholeWordOnlyCB, _RegExprCB, _WrapAroundCB})
        if (Check)
            Check->setMinimumWidth(Check->getCheckBoxW()->sizeHint().width());
    _QualityBar->setMinimumHeight(QFontMetrics(font()).height() + 8);
    TyDialogWindow::FitToTexts();
}

QWidget *TxSearchDialogBase::getDefaultFocus() { return _FindWhat; }

void TxSearchDialogBase::ClearUnderlines() {
    UnderlineSearchBoxAt(_FindWhat, -1);
    UnderlineSearchBoxAt(_ReplaceWith, -1);
}

// An empty message leaves the strip as it stands and a negative offset leaves the underline as it
// stands, so a caller can write a general text first and let a fault replace it. When both texts
// have a fault, both are underlined, and the message about the replacement is written last.
void TxSearchDialogBase::ShowErrors(const QString &SearchMessage, int32_t SearchOffset, const QString &ReplaceMessage,
                                    int32_t ReplaceOffset) {
    if (!SearchMessage.isEmpty())
        _QualityBar->Change(TxQualityBarSeverity::sevError, SearchMessage);
    if (SearchOffset >= 0)
        UnderlineSearchBoxAt(_FindWhat, SearchOffset);
    if (!ReplaceMessage.isEmpty())
        _QualityBar->Change(TxQualityBarSeverity::sevError, ReplaceMessage);
    if (ReplaceOffset >= 0)
        UnderlineSearchBoxAt(_ReplaceWith, ReplaceOffset);
}

void TxSearchDialogBase::ReportSearch(bool Found, const TxEditorSearchReport &Report) {
    if (Found) {
        QString Text = SFdTextFound;
        if (Report.WrappedAround)
            Text += u' ' + (getBackward() ? SFdWrappedBackward.get() : SFdWrappedForward.get());
        _QualityBar->Change(TxQualityBarSeverity::sevSuccess, Text);
        ClearUnderlines();
        return;
    }
    // The general text is written first. If the pattern itself was faulty, ShowErrors then puts
    // the more exact message in its place and marks the position.
    _QualityBar->Change(TxQualityBarSeverity::sevError, SFdTextNotFound);
    ShowErrors(Report.SearchWhatErrorMessage, Report.SearchWhatErrorOffset, QString(), -1);
}

void TxSearchDialogBase::ReportReplace(int64_t Count, const TxEditorReplaceReport &Report) {
    if (Count > 0) {
        ClearUnderlines();
        // One replacement has a sentence of its own; 3 gives "3 items were replaced.". The format
        // takes an int, so a 64-bit count beyond INT32_MAX is shown as 2147483647 and does not
        // turn negative.
        if (Count == 1)
            _QualityBar->Change(TxQualityBarSeverity::sevSuccess, SFdOneReplaced);
        else
            _QualityBar->Change(TxQualityBarSeverity::sevSuccess, SFdManyReplaced.get(),
                                {int(std::min<int64_t>(Count, INT32_MAX))});
    } else {
        _QualityBar->Change(TxQualityBarSeverity::sevError, SFdNoneReplaced);
    }
    // A fault met after some replacements still shows.
    ShowErrors(Report.SearchWhatErrorMessage, Report.SearchWhatErrorOffset, Report.ReplaceWithErrorMessage,
               Report.ReplaceWithErrorOffset);
}

void TxSearchDialogBase::ShowWaiting(const QString &Text) {
    _QualityBar->Change(TxQualityBarSeverity::sevWaiting, Text);
}

QString TxSearchDialogBase::getFindWaitingText() const {
    return getBackward() ? SFdFindPrevWaiting.get() : SFdFindNextWaiting.get();
}

QString TxSearchDialogBase::getFindAgainCaption() const {
    return getBackward() ? SFdFindPrev.get() : SFdFindNext.get();
}

// ---------------------------------------------------------------------------
// The find dialog.

TxFindDialog::TxFindDialog(QWidget *Owner) : TxSearchDialogBase(Owner, QStringLiteral("TN:find"), false, true) {
    setObjectName(QStringLiteral("FindDialog"));
    setWindowTitle(SFdFindCaption);
    // The caption given here is only a start value; UpdateActions at the end of this constructor
    // sets the one that fits the direction.
    _FindAgainAction = NewAction(SFdFindNext, [this] { FindAgainExecute(); });
    TPushButtonW *FindAgain = NewButton(_FindAgainAction, QStringLiteral("FindAgain"));
    FindAgain->setDefault(true);
    TPushButtonW *Close = NewButton(getCloseAction(), QStringLiteral("CloseButton"));
    Close->setCancel(true);
    getButtonLayout()->addStretch(1);
    // In this constructor the call already reaches the find dialog's own version, so the button
    // has its right state before the first idle pass.
    UpdateActions();
}

void TxFindDialog::UpdateActions() {
    TxSearchDialogBase::UpdateActions();
    // The base constructor and the creation of the action both come before this pointer is set, so
    // a call in between stops here.
    if (!_FindAgainAction)
        return;
    _FindAgainAction->setCaptionW(getFindAgainCaption());
    bool Can = false;
    try {
        // The document decides whether the text can be searched for. Can stays false if it throws,
        // which disables the button and keeps a failure out of the idle pass.
        Can = ActiveDocument()->CanSearch(getFindText());
    } catch (const std::exception &) {
        // Without a document to ask there is nothing to find.
    }
    _FindAgainAction->setEnabled(Can);
}

void TxFindDialog::Show() {
    // The dialog was only hidden, so the strip may still hold the result of the last search; it is
    // emptied before the window shows and once more afterwards.
    getQualityBar()->Change();
    TxSearchDialogBase::Show();
    getQualityBar()->Change();
    // showEvent sets the focus too, but Qt sends it only when a hidden window appears. This call
    // puts the caret in the find box when the dialog was already open.
    getFindWhat()->getComboBoxW()->SetFocus();
}

// Direction is -1 for backward and 1 for forward, and the radio buttons are not consulted. The
// report is dropped, and an exception from the document goes to the caller, since no action wraps
// this path.
void TxFindDialog::Find(int32_t Direction) {
    TyWaitScope Wait;
    TxEditorSearchReport Report;
    ActiveDocument()->Search(getFindText(), getMatchCaseCB()->getChecked(), Direction, getRegExprCB()->getChecked(),
                             getWholeWordOnlyCB()->getChecked(), getWrapAroundCB()->getChecked(), Report);
}

void TxFindDialog::FindPreviousText() { Find(-1); }

void TxFindDialog::FindNextText() { Find(1); }

void TxFindDialog::FindAgainExecute() {
    TyWaitScope Wait;
    const bool Backward = getBackward();
    ShowWaiting(getFindWaitingText());
    // The text enters the history before the search, so it is kept even when nothing is found or
    // the search throws.
    RememberSettings();
    TxEditorSearchReport Report;
    const bool Found = ActiveDocument()->Search(getFindText(), getMatchCaseCB()->getChecked(), Backward ? -1 : 1,
                                                getRegExprCB()->getChecked(), getWholeWordOnlyCB()->getChecked(),
                                                getWrapAroundCB()->getChecked(), Report);
    ReportSearch(Found, Report);
}

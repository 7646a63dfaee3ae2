/*
 * Builds the window's toolbar, actions and popup menu and connects them to the evaluator stack.
 * The toggles and choices keep no state of their own: their OnUpdate handlers read it from the
 * stack, the evaluation options or the processor selector, and their OnExecute handlers write it
 * back there. Picking a version or processor stores the choice first and then goes through
 * EvaluateXPathAgain, so the restarted synchronisation already meets the new value. The copy and
 * selection actions look up their target list anew through FocusedResultList whenever they run.
 */
#include "ToolWindows/XPathToolWindow_y.h"

#include "Collections/ResourceStrings_y.h"
#include "Controls/ActionBars_y.h"
#include "Drawing/Clipboard_y.h"
#include "IO/MemoryStreams_y.h"
#include "Sync/SyncManager_y.h"
#include "System/Dialogs_y.h"
#include "System/Tarnwick_y.h"
#include "ToolWindows/MainToolWindowExtra_y.h"
#include "ToolWindows/ResultPages_y.h"
#include "Windows/Views/XMLErrorTreeView_y.h"
#include "XMLProcessor/ProcessorSelector_y.h"

#include <QVBoxLayout>

// The most recently constructed window; null before the first one and again once that one is
// destroyed.
TyXPathToolWindow *yXPathToolWindow = nullptr;

namespace {

const ResourceString SXPathCaption("XPathToolWindow_y", "XPath");
const ResourceString SXPathShowElementName("XPathToolWindow_y", "Show Element Name");
const ResourceString SXPathShowAttributes("XPathToolWindow_y", "Show Attributes");
const ResourceString SXPathShowText("XPathToolWindow_y", "Show Text");
const ResourceString SXPathShowXPath("XPathToolWindow_y", "Show XPath");
const ResourceString SXPathSettings("XPathToolWindow_y", "Settings");
const ResourceString SXPathCopyXPath("XPathToolWindow_y", "Copy XPath");
const ResourceString SXPathSelectAll("XPathToolWindow_y", "Select All");
const ResourceString SXPathEvaluate("XPathToolWindow_y", "Evaluate");

// Positions of the two choices on the toolbar.
constexpr int32_t cXPathVersionItem = 4;
// Both positions count from 0 in the list given to setActionClients at the end of the constructor:
// the four toggles take 0 to 3, the version 4, the processor 5 and Settings 6. After inserting an
// item before them these constants must move too, or ItemHolds refuses the update and the choice
// gets neither caption nor entries.
constexpr int32_t cXPathProcessorItem = 5;

// Our own drawings on a 16 by 16 grid, strokes in a middle grey that reads on light
// and dark bars, accents in one blue: 0 a path, 1 a tag, 2 and 3 unused, 4 a
// name with its value, 5 text lines, 6 a slider, 7 two sheets.
const char *const cXPathToolBarSVGs[] = {
    "<path d='M2 14L7 2M9 14L14 2' stroke='#2a7ad5' stroke-width='1.6' fill='none'/>",
    "<path d='M6 3L1.5 8L6 13M10 3L14.5 8L10 13' stroke='#808080' stroke-width='1.6' fill='none'/>",
    "",
    "",
    "<path d='M1.5 6.5h5M1.5 9.5h5' stroke='#808080' stroke-width='1.4'/>"
    "<rect x='8.5' y='4.5' width='6' height='7' fill='none' stroke='#2a7ad5'/>",
    "<path d='M2 3.5h12M2 6.5h12M2 9.5h12M2 12.5h7' stroke='#808080' stroke-width='1.2'/>",
    "<path d='M2 4.5h12M2 11.5h12' stroke='#808080' stroke-width='1.4'/>"
    "<circle cx='5' cy='4.5' r='2' fill='#2a7ad5'/><circle cx='11' cy='11.5' r='2' fill='#2a7ad5'/>",
    "<rect x='5.5' y='1.5' width='9' height='10' fill='#fff' stroke='#808080'/>"
    "<rect x='1.5' y='4.5' width='9' height='10' fill='#fff' stroke='#808080'/>",
};

// The action is made with the window's action manager, so that must exist before the first call.
// The caption doubles as the hint; ImageIndex counts in the toolbar's image list, and -1 is passed
// for actions without a picture.
TActionW *NewXPathToolAction(TyXPathToolWindow *Window, const QString &Caption, int32_t ImageIndex) {
    auto *action = new TActionW(Window->ToolWindowActionManagerW);
    action->setCaptionW(Caption);
    action->setHintW(Caption);
    action->setImageIndex(ImageIndex);
    return action;
}

// Answers false for anything that raises: an update never fails.
bool AskedXPath(const std::function<bool()> &Query) {
    try {
        return Query();
    } catch (const std::exception &) {
        return false;
    }
}

// Every page's result came from the old choice: all are out of date, so
// that the new synchronisation evaluates the active page again.
void EvaluateXPathAgain(TyXPathEvaluatorStack *Stack) {
    // The same flag goes through both calls, so the restart receives whatever the stop left in it.
    // CloseAll has to stand between them: the pages are closed while nothing synchronises, and the
    // restart then finds no result of the old choice.
    bool actualSync = false;
    SyncManager()->StopSynchronizing(actualSync);
    Stack->CloseAll();
    SyncManager()->StartSynchronizing(actualSync);
}

// A drop-down item of the toolbar: clicking its main part opens its list.
TActionW *NewXPathChoiceItem(TyXPathToolWindow *Window) {
    // The caption starts empty because the item's OnUpdate handler, set by the constructor, fills
    // it with the current choice.
    TActionW *item = NewXPathToolAction(Window, QString(), -1);
    item->setProperty("ShowCaption", true);
    item->setMenu(new TyPopupMenu(Window));
    item->OnExecute = [Window, item](TActionW *) {
        try {
            // The button belongs to the toolbar, not to the action, so it is searched for at each
            // click by its default action.
            for (TyToolbarDropDownButton *button : Window->ActionToolBar->findChildren<TyToolbarDropDownButton *>())
                if (button->defaultAction() == item)
                    button->DropDownClick();
        } catch (const std::exception &) {
            // Opening the list is a convenience; the arrow part opens it too.
        }
    };
    ClearProcessorItems(item);
    return item;
}

} // namespace

// The order matters: the stack must exist before the toggles capture it, the action manager before
// any action is made, and the actions before the menu and the toolbar that list them.
TyXPathToolWindow::TyXPathToolWindow(QWidget *Owner) : TyInspectorToolWindow(Owner) {
    yXPathToolWindow = this;
    setCaptionW(SXPathCaption.get());
    SeverityImages.setSize(16, 16);
    AddXMLErrorSeverityImages(SeverityImages);

    auto *client = new QWidget(this);
    auto *layout = new QVBoxLayout(client);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    ActionToolBar = new TActionToolBarW(client);
    layout->addWidget(ActionToolBar);
    XPathEvaluatorStack = new TyXPathEvaluatorStack(client);
    layout->addWidget(XPathEvaluatorStack, 1);
    setClientControl(client);

    ToolWindowActionManagerW = new TActionManagerW(this);
    ToolBarSVGImageList = new TySVGImageListComponent(ToolWindowActionManagerW);
    ToolBarSVGImageList->setSize(16, 16);
    // The position in the array serves as the image index, so a drawing added in the middle would
    // shift the numbers used by the actions below. Each entry holds only the inner shapes; the svg
    // element around them is added here.
    for (const char *shape : cXPathToolBarSVGs)
        ToolBarSVGImageList->AddSVG(
            QStringLiteral("<svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 16 16'>%1</svg>")
                .arg(QLatin1String(shape)));
    ToolWindowActionManagerW->setImages(ToolBarSVGImageList);
    ActionToolBar->setActionManagerW(ToolWindowActionManagerW);

    // A display toggle: checked as the stack's flag, inverting it.
    TyXPathEvaluatorStack *stack = XPathEvaluatorStack;
    // Get and Set are copied into the handlers because this helper's parameters are gone long
    // before the first click. The check mark is read back from the stack at each update, so it
    // also follows a flag changed elsewhere.
    const auto toggle = [this](const QString &Caption, int32_t Image, std::function<bool()> Get,
                               std::function<void(bool)> Set) {
        TActionW *action = NewXPathToolAction(this, Caption, Image);
        action->setCheckable(true);
        action->OnUpdate = [Get](TActionW *Sender) {
            Sender->setEnabled(true);
            Sender->setChecked(Get());
        };
        // Inverts the stack's flag rather than the action's check mark, so a mark that is not yet
        // updated cannot make the click write the wrong value.
        action->OnExecute = [Get, Set](TActionW *) { Set(!Get()); };
        return action;
    };
    ShowElementName = toggle(
        SXPathShowElementName, 1, [stack] { return stack->getShowElementName(); },
        [stack](bool Value) { stack->setShowElementName(Value); });
    ShowAttributesAction = toggle(
        SXPathShowAttributes, 4, [stack] { return stack->getShowAttributes(); },
        [stack](bool Value) { stack->setShowAttributes(Value); });
    ShowTextAction = toggle(
        SXPathShowText, 5, [stack] { return stack->getShowText(); },
        [stack](bool Value) { stack->setShowText(Value); });
    ShowXPath = toggle(
        SXPathShowXPath, 0, [stack] { return stack->getShowXPaths(); },
        [stack](bool Value) { stack->setShowXPaths(Value); });

    ChooseXPathVersion = NewXPathChoiceItem(this);
    ChooseXPathVersion->OnUpdate = [this](TActionW *Sender) { ChooseXPathVersionUpdate(Sender); };
    ChooseXPathProcessor = NewXPathChoiceItem(this);
    ChooseXPathProcessor->OnUpdate = [this](TActionW *Sender) { ChooseXPathProcessorUpdate(Sender); };

    SettingsAction = NewXPathToolAction(this, SXPathSettings, 6);
    // The tests run from left to right, so the dialogs are asked only when both the facade and its
    // dialogs exist. If the question itself throws, AskedXPath turns that into a disabled item.
    SettingsAction->OnUpdate = [](TActionW *Sender) {
        const Ref<IyTarnwick> facade = ApplicationFacade();
        Sender->setEnabled(facade && facade->getDialogs() &&
                           AskedXPath([&] { return facade->getDialogs()->CanOpenXPathSettingsDialog(); }));
    };
    // Asks for the facade again, since it may have gone since the last update.
    SettingsAction->OnExecute = [](TActionW *) {
        const Ref<IyTarnwick> facade = ApplicationFacade();
        if (facade && facade->getDialogs())
            facade->getDialogs()->OpenXPathSettingsDialog();
    };

    // The first function does the copying, the second tells whether there is anything to copy.
    // Both look up the focused list themselves, and the first returns without touching the
    // clipboard when there is none.
    CopyAction = NewResultCopyAction(
        ToolWindowActionManagerW,
        [this] {
            TXMLDOMNodeListBoxW *list = FocusedResultList();
            if (!list)
                return;
            QString text;
            {
                // The stream writes into text, so it is finished and released in this inner block
                // before text goes to the clipboard.
                const Ref<CyStringOutputStream> stream = New<CyStringOutputStream>(text);
                list->WriteSelectedNodes(stream);
                stream->Finish();
            }
            ClipboardCopyText(text);
        },
        [this] {
            TXMLDOMNodeListBoxW *list = FocusedResultList();
            return list && list->getSelectedXMLDOMNodesCount() > 0;
        });
    // The copy action's own list is the bar's: its image joins ours.
    ToolWindowActionManagerW->setImages(ToolBarSVGImageList);
    // Index 7 is the last drawing of the toolbar's list, the two sheets; it counts in that list
    // only because the line above has just put it back.
    CopyAction->setImageIndex(7);
    CopyXPathAction = NewXPathToolAction(this, SXPathCopyXPath, -1);
    CopyXPathAction->OnUpdate = [this](TActionW *Sender) {
        TXMLDOMNodeListBoxW *list = FocusedResultList();
        Sender->setEnabled(list && list->getSelectedXMLDOMNodesCount() > 0);
    };
    CopyXPathAction->OnExecute = [this](TActionW *) {
        TXMLDOMNodeListBoxW *list = FocusedResultList();
        if (!list)
            return;
        QStringList lines;
        // The index runs over the selected nodes, not over the rows of the list: with rows 2 and 5
        // selected, i is 0 and then 1. The paths are joined with a line break between them and
        // none after the last.
        for (int32_t i = 0, n = list->getSelectedXMLDOMNodesCount(); i < n; ++i)
            lines << list->getXPathOfSelectedXMLDOMNodes(i);
        ClipboardCopyText(lines.join(QStringLiteral("\r\n")));
    };
    SelectAllAction = NewXPathToolAction(this, SXPathSelectAll, -1);
    // Unlike the two copy actions this one needs only a node in the list, not a selection.
    SelectAllAction->OnUpdate = [this](TActionW *Sender) {
        TXMLDOMNodeListBoxW *list = FocusedResultList();
        Sender->setEnabled(list && list->getXMLDOMNodesCount() > 0);
    };
    SelectAllAction->OnExecute = [this](TActionW *) {
        if (TXMLDOMNodeListBoxW *list = FocusedResultList())
            list->SelectAll();
    };
    // Stored and handed to the pages only.
    EvaluateAction = NewXPathToolAction(this, SXPathEvaluate, -1);

    // EvaluateAction is in neither this menu nor the toolbar; it reaches the stack through
    // setAction below.
    PopupMenu = NewResultPopupMenu(this, {CopyAction, CopyXPathAction, SelectAllAction});
    XPathEvaluatorStack->setPopupMenu(PopupMenu);
    XPathEvaluatorStack->setAction(EvaluateAction);
    XPathEvaluatorStack->setSeverityImages(&SeverityImages);

    // The order here fixes the positions that cXPathVersionItem and cXPathProcessorItem name.
    ActionToolBar->setActionClients({ShowElementName, ShowAttributesAction, ShowTextAction, ShowXPath,
                                     ChooseXPathVersion, ChooseXPathProcessor, SettingsAction});
}

TyXPathToolWindow::~TyXPathToolWindow() {
    // A newer window may have taken the pointer over: if A is made, then B, destroying A must
    // leave the pointer on B.
    if (yXPathToolWindow == this)
        yXPathToolWindow = nullptr;
}

// Built at the first call and kept until the program ends, so the reference stays valid. The texts
// are both the menu entries and, through ProcessorNameOfEntry, what setVersion receives, so they
// must be spelled as the evaluation options expect them.
const QStringList &TyXPathToolWindow::XPathVersions() {
    static const QStringList versions{QStringLiteral("XPath 1.0"), QStringLiteral("XPath 2.0"),
                                      QStringLiteral("XPath 3.1")};
    return versions;
}

TyXMLPageStack *TyXPathToolWindow::getStack() { return XPathEvaluatorStack; }

void TyXPathToolWindow::ShowWindowEvent() {
    TyInspectorToolWindow::ShowWindowEvent();
    // The choices show their captions at once, not at the next idle time.
    ToolWindowActionManagerW->UpdateActions();
}

void TyXPathToolWindow::UpdateLayout() {
    TyInspectorToolWindow::UpdateLayout();
    XPathEvaluatorStack->UpdateLayoutAll();
}

// Without a page, or with a page that has no field, the focus stays on the window itself.
void TyXPathToolWindow::focusInEvent(QFocusEvent *Event) {
    TyInspectorToolWindow::focusInEvent(Event);
    if (const Ref<IyXPathEvaluator> page = XPathEvaluatorStack->getCurrentXPathEvaluator())
        if (TyXPathEditor *field = page->geTyXPathEditor())
            field->SetFocus();
}

// Null when there is no page, when the page has no list, or when the focus is elsewhere, for
// example in the expression field. The actions built on it are then disabled, and their handlers
// do nothing.
TXMLDOMNodeListBoxW *TyXPathToolWindow::FocusedResultList() const {
    const Ref<IyXPathEvaluator> page = XPathEvaluatorStack->getCurrentXPathEvaluator();
    TXMLDOMNodeListBoxW *list = page ? page->getXMLDOMNodeListBox() : nullptr;
    return list && list->Focused() ? list : nullptr;
}

bool TyXPathToolWindow::ItemHolds(int32_t Position, TActionW *Action) const {
    const auto &clients = ActionToolBar->getActionClients();
    // The cast makes a negative position a huge number, so this one comparison refuses both ends
    // of the range before the element is read.
    if (size_t(Position) < clients.size() && clients[size_t(Position)] == Action)
        return true;
    // A bar laid out otherwise loses the choice, not the window.
    qWarning("XPath window: toolbar item %d does not hold its choice", Position);
    return false;
}

// Runs at each update of the item, so the caption follows the evaluation options even when the
// version was changed outside this menu.
void TyXPathToolWindow::ChooseXPathVersionUpdate(TActionW *Sender) {
    if (!ItemHolds(cXPathVersionItem, Sender))
        return;
    Sender->setEnabled(true);
    Sender->setCaptionW(XPathEvaluationOptions()->getVersionRepaired());
    FillProcessorItems(
        XPathVersions(), ToolWindowActionManagerW, Sender,
        [this](TActionW *Entry) { ChooseXPathVersionExtraExecute(Entry); },
        [](TActionW *Entry) { Entry->setEnabled(true); });
}

// Lists the processors of the version now set, so it gives other entries after a version change. A
// null manager gives an empty list, and a null processor leaves current empty for ProcessorCaption
// to deal with.
void TyXPathToolWindow::ChooseXPathProcessorUpdate(TActionW *Sender) {
    if (!ItemHolds(cXPathProcessorItem, Sender))
        return;
    Sender->setEnabled(true);
    QStringList names;
    QString current;
    // One block covers both questions: if the third processor throws, the first two names stay in
    // the menu, but the current one is no longer asked for and current stays empty.
    try {
        if (const Ref<IyXPathProcessorManager> manager = CyProcessorSelector::GetXPathProcessorManager(
                XPathEvaluationOptions()->getVersionRepaired()))
            for (int32_t i = 0; i < manager->getCount(); ++i)
                names << manager->getXPathProcessors(i)->getProcessorInfo()->getName();
        if (const Ref<IyXPathProcessor> processor = CyProcessorSelector::GetXPathProcessor_SPECIFIED_BY_USER_())
            current = processor->getProcessorInfo()->getName();
    } catch (const std::exception &E) {
        // A processor that cannot be made (no Java) leaves the list short.
        qWarning("XPath window: the processors cannot be listed: %s", E.what());
    }
    Sender->setCaptionW(ProcessorCaption(current));
    FillProcessorItems(
        names, ToolWindowActionManagerW, Sender, [this](TActionW *Entry) { ChooseXPathProcessorExtraExecute(Entry); },
        [](TActionW *Entry) { Entry->setEnabled(true); });
}

// The option must be stored before the restart, or the active page would be evaluated under the
// old version. The caption is not set here; the next update reads it from the options.
void TyXPathToolWindow::ChooseXPathVersionExtraExecute(TActionW *Sender) {
    XPathEvaluationOptions()->setVersion(ProcessorNameOfEntry(Sender));
    EvaluateXPathAgain(XPathEvaluatorStack);
}

// Works as the version handler does, but stores the name in the processor selector.
void TyXPathToolWindow::ChooseXPathProcessorExtraExecute(TActionW *Sender) {
    CyProcessorSelector::SetXPathProcessor_SPECIFIED_BY_USER_(ProcessorNameOfEntry(Sender));
    EvaluateXPathAgain(XPathEvaluatorStack);
}

QString TyXPathToolWindow::WindowGUID() { return QStringLiteral("{84C1C074-A847-462F-9A89-084AC639A2E2}"); }

TyWindowClass TyXPathToolWindow::WindowClass() {
    // The factory makes the window without an owner; the cast gives the lambda the base class
    // pointer as its return type.
    return {QStringLiteral("TyXPathToolWindow"), [] { return static_cast<TyWindow *>(new TyXPathToolWindow); }};
}

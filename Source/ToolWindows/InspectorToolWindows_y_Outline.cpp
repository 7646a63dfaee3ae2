// The Outline window's toolbar, commands and popup: opening and closing the
// rows of the current page's outline, what its rows show, and copying the
// selected node or its XPath.
#include "ToolWindows/InspectorToolWindows_y.h"

#include "Collections/ResourceStrings_y.h"
#include "Controls/ActionBars_y.h"
#include "Controls/VCLFIX_y.h"
#include "Drawing/Clipboard_y.h"
#include "IO/MemoryStreams_y.h"
#include "Sync/SyncViews_y.h"
#include "Windows/Editor/Editor_xT.h"

#include <QVBoxLayout>

namespace {

// Creates the outline pane's actions and ties them to whichever page is current at the moment they
// run. CreateCommands builds the image list, the actions and the toolbar;
// OpenWindowCreatePopupsEvent later gathers the same actions into a popup, so the commands have to
// exist by then. Handlers keep a pointer to the outline stack, not to an outline, and look the
// current outline up again at each update and execution. The show switches live in the stack,
// which the toolbar buttons read and flip.
const ResourceString SCollapseTree("InspectorToolWindows_y", "Collapse Tree");
const ResourceString SCollapseNode("InspectorToolWindows_y", "Collapse Node");
const ResourceString SCollapseOneMoreLevel("InspectorToolWindows_y", "Collapse One More Level");
const ResourceString SExpandTree("InspectorToolWindows_y", "Expand Tree");
const ResourceString SExpandNode("InspectorToolWindows_y", "Expand Node");
const ResourceString SExpandOneMoreLevel("InspectorToolWindows_y", "Expand One More Level");
const ResourceString SShowElementName("InspectorToolWindows_y", "Show Element Name");
const ResourceString SShowAttributes("InspectorToolWindows_y", "Show Attributes");
const ResourceString SShowComments("InspectorToolWindows_y", "Show Comments");
const ResourceString SShowText("InspectorToolWindows_y", "Show Text");
const ResourceString SCopy("InspectorToolWindows_y", "Copy");
const ResourceString SCopyXPath("InspectorToolWindows_y", "Copy XPath");

// Seven glyphs by index: a tree, an element name, a comment, a tree opened,
// attributes, text, copy.
const char *const cOutlineIcons[] = {
    R"(<svg xmlns="http://www.w3.org/2000/svg" width="16" height="16" viewBox="0 0 16 16">)"
    R"(<path d="M3 3h4M5 3v10h6M5 8h6" fill="none" stroke="#4A78B0" stroke-width="1.5"/></svg>)",
    R"(<svg xmlns="http://www.w3.org/2000/svg" width="16" height="16" viewBox="0 0 16 16">)"
    R"(<path d="M5 4L1.5 8L5 12M11 4l3.5 4L11 12" fill="none" stroke="#4A78B0" stroke-width="1.5"/>)"
    R"(<path d="M7 8h2" stroke="#8B2252" stroke-width="2"/></svg>)",
    R"(<svg xmlns="http://www.w3.org/2000/svg" width="16" height="16" viewBox="0 0 16 16">)"
    R"(<path d="M2 3h12v8H7l-3 3v-3H2z" fill="#FFFFFF" stroke="#3F8F3F" stroke-width="1.2"/></svg>)",
    R"(<svg xmlns="http://www.w3.org/2000/svg" width="16" height="16" viewBox="0 0 16 16">)"
    R"(<path d="M3 3h4M5 3v10h6M5 8h6" fill="none" stroke="#C0504D" stroke-width="1.5"/></svg>)",
    R"(<svg xmlns="http://www.w3.org/2000/svg" width="16" height="16" viewBox="0 0 16 16">)"
    R"(<path d="M2 5h4M2 11h4" stroke="#4A78B0" stroke-width="1.5"/>)"
    R"(<path d="M8 5h6M8 11h6" stroke="#C0504D" stroke-width="1.5"/></svg>)",
    R"(<svg xmlns="http://www.w3.org/2000/svg" width="16" height="16" viewBox="0 0 16 16">)"
    R"(<path d="M3 4h10M8 4v9" fill="none" stroke="#555555" stroke-width="2"/></svg>)",
    R"(<svg xmlns="http://www.w3.org/2000/svg" width="16" height="16" viewBox="0 0 16 16">)"
    R"(<rect x="2.5" y="2.5" width="8" height="9" fill="#FFFFFF" stroke="#4A78B0"/>)"
    R"(<rect x="5.5" y="4.5" width="8" height="9" fill="#FFFFFF" stroke="#4A78B0"/></svg>)",
};

// Gives null when the stack has no current page. The result is a borrowed pointer: the reference
// to the page ends with this call, so callers use it at once and do not store it.
TyXMLOutline *CurrentOutline(TyXMLOutlineStack *Stack) {
    const Ref<IyXMLOutlineWrapper> page = Stack->getCurrentXMLOutlineWrapper();
    return page ? page->getXMLOutline() : nullptr;
}

// Known tells a real binary file from the fallback: with no editor or no file type record the
// answer is idBinary and Known is false.
TyFiletypeID ActiveFiletypeID(bool &Known) {
    TxEditor *editor = ActiveEditor();
    const Ref<IyFiletype> filetype = editor ? editor->getFiletypeRecord() : nullptr;
    Known = bool(filetype);
    return filetype ? filetype->getID() : TyFiletypeID::idBinary;
}

// Closes the node and every open row below it.
void FullCollapse(TyXMLOutline *Outline, const QModelIndex &Node) {
    QAbstractItemModel *model = Outline->model();
    // Goes down only through open rows, children before their parent. With A open over B (open)
    // and C (closed), B's children are visited, then B, C and A are collapsed; nothing beneath C
    // is looked at, so what the view remembers there stays as it was.
    if (Outline->isExpanded(Node))
        for (int i = 0, n = model->rowCount(Node); i < n; ++i)
            FullCollapse(Outline, model->index(i, 0, Node));
    Outline->collapse(Node);
}

} // namespace

void TyOutlineToolWindow::CreateCommands() {
    ToolBarSVGImageList = new TySVGImageListComponent(this);
    ToolBarSVGImageList->setSize(16, 16);
    // Array order gives the image numbers passed to the actions below: 1 is the element name
    // glyph, 2 the comment, 4 the attributes, 5 the text and 6 the copy glyph. Inserting a glyph
    // in the middle shifts the later numbers.
    for (const char *icon : cOutlineIcons)
        ToolBarSVGImageList->AddSVG(QString::fromUtf8(icon));
    ToolBarSVGImageListSmall = new TySVGImageListComponent(this);
    ToolWindowActionManagerW = new TActionManagerW(this);
    ToolWindowActionManagerW->setImages(ToolBarSVGImageList);
    // A local copy, so that the lambdas below can capture the stack by value instead of going
    // through the window.
    TyXMLOutlineStack *stack = XMLOutlineStack;
    // Makes one action whose caption doubles as its hint; an Image of -1 means no picture. Both
    // callbacks are stored by value, because the action keeps them long after this function has
    // returned.
    const auto action = [this](const ResourceString &Caption, int32_t Image, std::function<bool()> Enabled,
                               std::function<void()> Execute) {
        TActionW *a = ToolWindowActionManagerW->AddAction(Caption.get(), Image);
        a->setHintW(Caption.get());
        a->OnUpdate = [Enabled](TActionW *Sender) { Sender->setEnabled(Enabled()); };
        // Enabled is asked again here, since the state shown may date from an earlier update. The
        // Execute callbacks rely on it: some use the current outline without a null check.
        a->OnExecute = [Enabled, Execute](TActionW *) {
            if (Enabled())
                Execute();
        };
        return a;
    };
    // The two whole-tree commands depend on the active file being XML or JSON, not on a focused
    // row. This does not prove that a page exists, which is why their handlers test the outline
    // for null.
    const auto treeKnown = [] {
        bool known = false;
        const TyFiletypeID id = ActiveFiletypeID(known);
        return known && (id == TyFiletypeID::idXML || id == TyFiletypeID::idJSON);
    };
    const auto focusedNode = [stack] {
        TyXMLOutline *outline = CurrentOutline(stack);
        return outline && outline->currentIndex().isValid();
    };
    // Turns a function on a row into a handler for the focused row. The parameter is a plain
    // function pointer, so only lambdas without captures fit; the row is read when the command
    // runs.
    const auto onFocused = [stack](void (*Do)(TyXMLOutline *, const QModelIndex &)) {
        return [stack, Do] {
            if (TyXMLOutline *outline = CurrentOutline(stack))
                Do(outline, outline->currentIndex());
        };
    };
    ExpandTreeAction = action(SExpandTree, -1, treeKnown, [stack] {
        if (TyXMLOutline *outline = CurrentOutline(stack))
            outline->FullExpandTree();
    });
    CollapseTreeAction = action(SCollapseTree, -1, treeKnown, [stack] {
        if (TyXMLOutline *outline = CurrentOutline(stack))
            outline->FullCollapseTree();
    });
    ExpandNodeAction = action(SExpandNode, -1, focusedNode,
                              onFocused([](TyXMLOutline *O, const QModelIndex &N) { O->expandRecursively(N); }));
    CollapseNodeAction = action(SCollapseNode, -1, focusedNode,
                                onFocused([](TyXMLOutline *O, const QModelIndex &N) { FullCollapse(O, N); }));
    ExpandOneMoreLevelAction = action(
        SExpandOneMoreLevel, -1, focusedNode,
        onFocused([](TyXMLOutline *O, const QModelIndex &N) { O->ExpandOneMoreLevel(N); }));
    CollapseOneMoreLevelAction = action(
        SCollapseOneMoreLevel, -1, focusedNode,
        onFocused([](TyXMLOutline *O, const QModelIndex &N) { O->CollapseOneMoreLevel(N); }));

    // The show switches: every page follows the stack; a JSON outline has
    // no element names, attributes, comments or text to switch.
    const auto showEnabled = [stack] {
        // With no outline the switches stay enabled, because they set the stack's state and not a
        // page's; only an outline that is not XML disables them.
        TyXMLOutline *outline = CurrentOutline(stack);
        return !outline || outline->getIsXML();
    };
    // Captures by reference, which holds because it is called only within this function. The
    // handlers it creates capture by value, as they outlive it.
    const auto toggle = [&](const ResourceString &Caption, int32_t Image, bool (TyXMLOutlineStack::*Get)() const,
                            void (TyXMLOutlineStack::*Set)(bool)) {
        TActionW *a = action(Caption, Image, showEnabled, [stack, Get, Set] { (stack->*Set)(!(stack->*Get)()); });
        a->setCheckable(true);
        // The handler set by action() is saved before it is replaced, so the new one can run it
        // and then set the check mark. The mark is read from the stack, whatever Qt did to the
        // checkable action on the click.
        const auto enable = a->OnUpdate;
        a->OnUpdate = [enable, stack, Get](TActionW *Sender) {
            enable(Sender);
            Sender->setChecked((stack->*Get)());
        };
        return a;
    };
    ShowElementName = toggle(SShowElementName, 1, &TyXMLOutlineStack::getShowElementName,
                             &TyXMLOutlineStack::setShowElementName);
    ShowAttributesAction = toggle(SShowAttributes, 4, &TyXMLOutlineStack::getShowAttributes,
                                  &TyXMLOutlineStack::setShowAttributes);
    ShowCommentsAction = toggle(SShowComments, 2, &TyXMLOutlineStack::getShowComment,
                                &TyXMLOutlineStack::setShowComment);
    ShowTextAction = toggle(SShowText, 5, &TyXMLOutlineStack::getShowText, &TyXMLOutlineStack::setShowText);

    // Copying also needs the keyboard focus in the outline, so a selection left behind there does
    // not enable the command while the user works elsewhere.
    const auto selectedInFocus = [stack] {
        TyXMLOutline *outline = CurrentOutline(stack);
        return outline && HasInputFocus(outline) && outline->getSelectedXMLDOMNode();
    };
    CopyAction = action(SCopy, 6, selectedInFocus, [stack] {
        QString text;
        // The stream writes into text, so it is released before text goes to the clipboard.
        Ref<IyOutputStream> out = New<CyStringOutputStream>(text);
        CurrentOutline(stack)->WriteSelectedNodes(out);
        ReleaseStream(out);
        ClipboardCopyText(text);
    });
    CopyXPathAction = action(
        SCopyXPath, -1,
        [selectedInFocus] {
            TxEditor *editor = ActiveEditor();
            bool known = false;
            // The order of the operands matters: ActiveFiletypeID fills known, which is tested
            // after it. A JSON outline can be copied but offers no XPath.
            return editor && !editor->getPanic() && ActiveFiletypeID(known) == TyFiletypeID::idXML && known &&
                   selectedInFocus();
        },
        [stack] { ClipboardCopyText(CurrentOutline(stack)->getXPathOfSelectedXMLDOMNode()); });

    // The toolbar above the stack.
    auto *client = new QWidget(this);
    auto *layout = new QVBoxLayout(client);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    ActionToolBar = new TActionToolBarW(client);
    ActionToolBar->setFixedHeight(28);
    ActionToolBar->setActionManagerW(ToolWindowActionManagerW);
    ActionToolBar->setActionClients({ShowElementName, ShowAttributesAction, ShowTextAction, ShowCommentsAction});
    layout->addWidget(ActionToolBar);
    XMLOutlineStack->setParent(client);
    // The stretch factor of 1 gives the stack the height left over by the toolbar, which is fixed
    // at 28 pixels.
    layout->addWidget(XMLOutlineStack, 1);
    setClientControl(client);
}

void TyOutlineToolWindow::OpenWindowCreatePopupsEvent() {
    TyInspectorToolWindow::OpenWindowCreatePopupsEvent();
    // The event may come more than once; the popup is built the first time and kept.
    if (PopupMenu)
        return;
    PopupMenu = new TActionPopupMenuW(this);
    PopupMenu->setActionManagerW(ToolWindowActionManagerW);
    // A null entry stands for a separator. An action that had not been created yet would be null
    // too and would turn into a separator, hence the need for CreateCommands to run first.
    for (TActionW *entry :
         {ExpandTreeAction, CollapseTreeAction, ExpandNodeAction, CollapseNodeAction, ExpandOneMoreLevelAction,
          CollapseOneMoreLevelAction, static_cast<TActionW *>(nullptr), CopyAction, CopyXPathAction})
        if (entry)
            PopupMenu->addAction(entry);
        else
            PopupMenu->addSeparator();
    XMLOutlineStack->setPopupMenu(PopupMenu);
}

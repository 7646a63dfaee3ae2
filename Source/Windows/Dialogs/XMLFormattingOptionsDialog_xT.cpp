/*
 * Edits how XML is formatted: radio groups and check boxes stand for two option sets, and two
 * lists hold the elements whose whitespace is preserved or formatted. The caller passes the
 * options in with SetOptions, runs ShowModal, and reads them back with GetXMLFormattingOptions and
 * GetXMLLayoutOptions. The element names take another path: ShowModal loads them from Files() into
 * two string clubs, Add and Remove change a club, and the list view is refilled from it. OK joins
 * the clubs into text and writes them back, while Cancel leaves the stored text alone.
 */
#include "Windows/Dialogs/XMLFormattingOptionsDialog_xT.h"

#include "Collections/GUID_y.h"
#include "Collections/Hooks_y.h"
#include "Collections/ResourceStrings_y.h"
#include "Controls/ButtonsW_y.h"
#include "Controls/ListViewW_y.h"
#include "System/Command_xI.h"
#include "Windows/Dialogs/Dialog_y.h"
#include "XML/XMLUniversalName_y.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

static const ResourceString SFormattingCaption("XMLFormattingOptionsDialog_xT", "XML Formatting Preferences");
static const ResourceString SFormattingAttributes("XMLFormattingOptionsDialog_xT", "Attributes");
static const ResourceString SFormattingAttributesSameLine("XMLFormattingOptionsDialog_xT",
                                                          "Place attributes on same line as the element tag");
static const ResourceString SFormattingAttributesBelow("XMLFormattingOptionsDialog_xT",
                                                       "Place attributes on individual lines below the element tag");
static const ResourceString SFormattingLeave("XMLFormattingOptionsDialog_xT", "Leave as it is");
static const ResourceString SFormattingElements("XMLFormattingOptionsDialog_xT", "Elements");
static const ResourceString SFormattingCollapse("XMLFormattingOptionsDialog_xT",
                                                "Collapse empty elements (<element/>)");
static const ResourceString SFormattingCollapseSpace("XMLFormattingOptionsDialog_xT",
                                                     "Collapse empty elements and place space before /> (<element />)");
static const ResourceString SFormattingExpand("XMLFormattingOptionsDialog_xT",
                                              "Expand empty elements (<element></element>)");
static const ResourceString SFormattingText("XMLFormattingOptionsDialog_xT", "Text");
static const ResourceString SFormattingTextSingle("XMLFormattingOptionsDialog_xT", "Place text on a single line");
static const ResourceString SFormattingTextBelow("XMLFormattingOptionsDialog_xT",
                                                 "Place text on individual lines below each other");
static const ResourceString SFormattingWhitespace("XMLFormattingOptionsDialog_xT", "Whitespace");
static const ResourceString SFormattingRemoveLines("XMLFormattingOptionsDialog_xT", "Remove whitespace-only lines");
static const ResourceString SFormattingClearElements("XMLFormattingOptionsDialog_xT", "Clear whitespace-only elements");
static const ResourceString SFormattingPreserve("XMLFormattingOptionsDialog_xT",
                                                "Preserve whitespace in these elements (verbatim):");
static const ResourceString SFormattingDefault("XMLFormattingOptionsDialog_xT", "Format whitespace in these elements:");
// The two button pairs share one window, so their Alt keys have to differ: A and R serve the upper
// list, D and E the lower one.
static const ResourceString SFormattingAddPreserve("XMLFormattingOptionsDialog_xT", "&Add");
static const ResourceString SFormattingRemovePreserve("XMLFormattingOptionsDialog_xT", "&Remove");
static const ResourceString SFormattingAddDefault("XMLFormattingOptionsDialog_xT", "A&dd");
static const ResourceString SFormattingRemoveDefault("XMLFormattingOptionsDialog_xT", "R&emove");
static const ResourceString SFormattingNamespace("XMLFormattingOptionsDialog_xT", "Namespace");
static const ResourceString SFormattingElementName("XMLFormattingOptionsDialog_xT", "Element name");
static const ResourceString SFormattingAddElement("XMLFormattingOptionsDialog_xT", "Add Element");
static const ResourceString SFormattingNamespaceOptional("XMLFormattingOptionsDialog_xT", "Namespace (optional)");
static const ResourceString SFormattingOK("XMLFormattingOptionsDialog_xT", "OK");
static const ResourceString SFormattingCancel("XMLFormattingOptionsDialog_xT", "Cancel");

namespace {

// Each Add command passes its own id to CyDialog, although both show the same form.
const char *const cAddPreserveElementDialog = "{6C0E3A41-2B7D-4E55-9E1A-5F0B8C7D2A11}";
const char *const cAddDefaultElementDialog = "{9A4F1C62-7E3B-4D08-A2C5-3B6E9D1F4C22}";

// T needs a constructor taking the parent, setCaptionW and setObjectName. The parent owns the
// control, and for radio buttons it also decides the group: buttons with the same parent exclude
// one another.
template <class T> T *NewFormattingControl(QWidget *Owner, const QString &Caption, const char *Name) {
    auto *Control = new T(Owner);
    Control->setCaptionW(Caption);
    Control->setObjectName(QString::fromLatin1(Name));
    return Control;
}

// The new layout is not lost: constructed with the panel as its parent, it installs itself there,
// and the constructor gets it back through Panel->layout().
QGroupBox *NewPanel(QWidget *Owner, const QString &Caption, const char *Name) {
    auto *Panel = new QGroupBox(Caption, Owner);
    Panel->setObjectName(QString::fromLatin1(Name));
    new QVBoxLayout(Panel);
    return Panel;
}

// The rows only mirror a string club, so they can't be edited in place; such an edit would not
// reach the club. Single selection matches RemoveSelected, which handles one index, and the
// selection stays visible when the focus moves to a button.
TListViewW *NewElementList(QWidget *Owner, const char *Name) {
    auto *List = new TListViewW(Owner);
    List->setObjectName(QString::fromLatin1(Name));
    List->setViewStyle(TViewStyle::vsReport);
    List->setReadOnly(true);
    List->setMultiSelect(false);
    List->setRowSelect(true);
    List->setShowColumnHeaders(true);
    List->setAutoSizeColumns(true);
    List->setHideSelection(false);
    List->setMinimumHeight(90);
    return List;
}

} // namespace

// Both clubs start empty rather than null, so the other methods can use them without a check.
// ShowModal replaces them with the stored names.
TxXMLFormattingOptionsDialog::TxXMLFormattingOptionsDialog(QWidget *Owner)
    : TyDialogWindow(Owner), _WordsPreserve(New<CyStringClub>()), _WordsDefault(New<CyStringClub>()) {
    setObjectName(QStringLiteral("XMLFormattingOptionsDialog"));
    setWindowTitle(SFormattingCaption);
    auto *Layout = new QVBoxLayout(this);
    auto *Panels = new QGridLayout;

    // Each group's buttons are children of their own panel. Made as children of the dialog, the
    // buttons of all three groups would form one group, and only one could be ticked.
    QGroupBox *Attributes = NewPanel(this, SFormattingAttributes, "AttributesPanel");
    PlaceAttributesOnSameLineAsTheElementRB = NewFormattingControl<TRadioButtonW>(
        Attributes, SFormattingAttributesSameLine, "PlaceAttributesOnSameLineAsTheElementRB");
    PlaceAttributesOnIndividualLinesBelowTheElementRB = NewFormattingControl<TRadioButtonW>(
        Attributes, SFormattingAttributesBelow, "PlaceAttributesOnIndividualLinesBelowTheElementRB");
    LeaveAttributesRB = NewFormattingControl<TRadioButtonW>(Attributes, SFormattingLeave, "LeaveAttributesRB");

    QGroupBox *Elements = NewPanel(this, SFormattingElements, "ElementsPanel");
    CollapseEmptyElementsRB = NewFormattingControl<TRadioButtonW>(Elements, SFormattingCollapse,
                                                                  "CollapseEmptyElementsRB");
    CollapseEmptyElementsAndPlaceSpaceBeforeSlashRB = NewFormattingControl<TRadioButtonW>(
        Elements, SFormattingCollapseSpace, "CollapseEmptyElementsAndPlaceSpaceBeforeSlashRB");
    ExpandEmptyElementsRB = NewFormattingControl<TRadioButtonW>(Elements, SFormattingExpand, "ExpandEmptyElementsRB");
    LeaveElementsRB = NewFormattingControl<TRadioButtonW>(Elements, SFormattingLeave, "LeaveElementsRB");

    QGroupBox *Text = NewPanel(this, SFormattingText, "TextPanel");
    PlaceTextOnASingleLineRB = NewFormattingControl<TRadioButtonW>(Text, SFormattingTextSingle,
                                                                   "PlaceTextOnASingleLineRB");
    PlaceTextOnIndividualLinesBelowEachOtherRB = NewFormattingControl<TRadioButtonW>(
        Text, SFormattingTextBelow, "PlaceTextOnIndividualLinesBelowEachOtherRB");
    LeaveTextRB = NewFormattingControl<TRadioButtonW>(Text, SFormattingLeave, "LeaveTextRB");

    QGroupBox *Whitespace = NewPanel(this, SFormattingWhitespace, "WhitespacePanel");
    RemoveWhitespaceOnlyLinesCB = NewFormattingControl<TCheckBoxW>(Whitespace, SFormattingRemoveLines,
                                                                   "RemoveWhitespaceOnlyLinesCB");
    ClearWhitespaceOnlyElementsCB = NewFormattingControl<TCheckBoxW>(Whitespace, SFormattingClearElements,
                                                                     "ClearWhitespaceOnlyElementsCB");
    // The buttons enter the layout in the order they were created, so the order of the statements
    // above is the order on screen. The children also include the layout itself, which the cast
    // filters out. A control that is not a TCheckButtonW would be left out of the layout.
    for (QGroupBox *Panel : {Attributes, Elements, Text, Whitespace}) {
        for (QObject *Child : Panel->children())
            if (auto *Button = qobject_cast<TCheckButtonW *>(Child))
                Panel->layout()->addWidget(Button);
        // QLayout has no addStretch, hence the cast; it holds because NewPanel gives every panel a
        // QVBoxLayout. The stretch keeps the buttons at the top when a neighbouring panel is
        // taller.
        static_cast<QVBoxLayout *>(Panel->layout())->addStretch(1);
    }
    Panels->addWidget(Attributes, 0, 0);
    Panels->addWidget(Elements, 0, 1);
    Panels->addWidget(Text, 1, 0);
    Panels->addWidget(Whitespace, 1, 1);
    Layout->addLayout(Panels);

    // Builds one labelled list with its Add and Remove buttons. The list and the Remove button go
    // into members through the reference parameters, because later methods need them; Add is
    // returned, since only the wiring below uses it.
    const auto AddList = [this, Layout](const QString &Caption, const char *Name, TListViewW *&List,
                                        const QString &AddCaption, const char *AddName, const QString &RemoveCaption,
                                        const char *RemoveName, TPushButtonW *&Remove) {
        auto *Label = new QLabel(Caption, this);
        List = NewElementList(this, Name);
        Label->setBuddy(List);
        auto *Row = new QHBoxLayout;
        Row->addWidget(List, 1);
        auto *Buttons = new QVBoxLayout;
        auto *Add = NewFormattingControl<TPushButtonW>(this, AddCaption, AddName);
        Remove = NewFormattingControl<TPushButtonW>(this, RemoveCaption, RemoveName);
        Buttons->addWidget(Add);
        Buttons->addWidget(Remove);
        Buttons->addStretch(1);
        Row->addLayout(Buttons);
        Layout->addWidget(Label);
        // The stretch factor gives the extra height of a larger window to the two list rows, in
        // equal shares, and not to the panels or the button row.
        Layout->addLayout(Row, 1);
        // UpdateActions reads both lists and both Remove buttons, so a selection may change only
        // after the second AddList call has filled the last of these members.
        List->OnSelectItem = [this](TListViewW *) { UpdateActions(); };
        return Add;
    };
    TPushButtonW *AddPreserve = AddList(SFormattingPreserve, "PreserveListView", PreserveListView,
                                        SFormattingAddPreserve, "AddPreserveElement", SFormattingRemovePreserve,
                                        "RemovePreserveElement", _RemovePreserveElement);
    TPushButtonW *AddDefault = AddList(SFormattingDefault, "DefaultListView", DefaultListView, SFormattingAddDefault,
                                       "PushButtonW1", SFormattingRemoveDefault, "PushButtonW2", _RemoveDefaultElement);

    auto *Buttons = new QHBoxLayout;
    auto *OK = NewFormattingControl<TPushButtonW>(this, SFormattingOK, "OKButton");
    OK->setDefault(true);
    auto *Cancel = NewFormattingControl<TPushButtonW>(this, SFormattingCancel, "CancelButton");
    Cancel->setCancel(true);
    Buttons->addStretch(1);
    Buttons->addWidget(OK);
    Buttons->addWidget(Cancel);
    Layout->addLayout(Buttons);

    // The handlers capture the dialog itself. That holds because the buttons are its children and
    // are destroyed with it.
    AddPreserve->OnClick = [this](TWinControlW *) { AddPreserveActionExecute(); };
    _RemovePreserveElement->OnClick = [this](TWinControlW *) { RemovePreserveActionExecute(); };
    AddDefault->OnClick = [this](TWinControlW *) { AddDefaultActionExecute(); };
    _RemoveDefaultElement->OnClick = [this](TWinControlW *) { RemoveDefaultActionExecute(); };
    OK->OnClick = [this](TWinControlW *) { OKActionExecute(); };
    Cancel->OnClick = [this](TWinControlW *) { CancelActionExecute(); };
    resize(640, 560);
}

// Ticks the controls from the two sets. Formatting decides whether a group is left alone, Layout
// which style it has otherwise. With xloAttributesInline present but xfoFormatAttributes missing,
// the same-line button is ticked first and LeaveAttributesRB then takes the tick from it.
void TxXMLFormattingOptionsDialog::SetOptions(TyXMLFormattingOptions Formatting, TyXMLLayoutOptions Layout) {
    using enum TyXMLFormattingOption;
    using enum TyXMLLayoutOption;
    const bool Expand = Layout.contains(xloEmptyElementExpand);
    const bool Space = Layout.contains(xloEmptyElementAddSpaceBeforeSlash);
    // A radio button only ever turns its siblings off: each is set when its
    // condition holds, the "leave" one last.
    const auto Set = [](TRadioButtonW *Button, bool Checked) {
        if (Checked)
            Button->setChecked(true);
    };
    // The style conditions of a group cover every case without overlap, so one button is always
    // set and a choice from an earlier showing does not survive.
    Set(PlaceAttributesOnSameLineAsTheElementRB, Layout.contains(xloAttributesInline));
    Set(PlaceAttributesOnIndividualLinesBelowTheElementRB, !Layout.contains(xloAttributesInline));
    Set(LeaveAttributesRB, !Formatting.contains(xfoFormatAttributes));
    // Expanding wins over the space before the slash: if Layout holds both options, only
    // ExpandEmptyElementsRB is ticked. Plain collapsing has no option of its own and stands for
    // the absence of both.
    Set(CollapseEmptyElementsRB, !Expand && !Space);
    Set(CollapseEmptyElementsAndPlaceSpaceBeforeSlashRB, Space && !Expand);
    Set(ExpandEmptyElementsRB, Expand);
    Set(LeaveElementsRB, !Formatting.contains(xfoFormatEmptyElements));
    Set(PlaceTextOnASingleLineRB, Layout.contains(xloTextInline));
    Set(PlaceTextOnIndividualLinesBelowEachOtherRB, !Layout.contains(xloTextInline));
    Set(LeaveTextRB, !Formatting.contains(xfoFormatText));
    // Unlike the radio buttons, a check box has no sibling to clear it, so it is set to false as
    // well as to true.
    ClearWhitespaceOnlyElementsCB->setChecked(Formatting.contains(xfoClearWhitespaceOnlyElements));
    RemoveWhitespaceOnlyLinesCB->setChecked(Formatting.contains(xfoRemoveWhitespaceOnlyLines));
}

// The group tests are negative: a group counts as formatted unless its "leave" button is ticked.
// That is also the result when no button is ticked, so SetOptions should have run before this is
// called.
TyXMLFormattingOptions TxXMLFormattingOptionsDialog::GetXMLFormattingOptions() const {
    using enum TyXMLFormattingOption;
    TyXMLFormattingOptions Result;
    if (!LeaveElementsRB->getChecked())
        Result += xfoFormatEmptyElements;
    if (!LeaveAttributesRB->getChecked())
        Result += xfoFormatAttributes;
    if (!LeaveTextRB->getChecked())
        Result += xfoFormatText;
    if (ClearWhitespaceOnlyElementsCB->getChecked())
        Result += xfoClearWhitespaceOnlyElements;
    if (RemoveWhitespaceOnlyLinesCB->getChecked())
        Result += xfoRemoveWhitespaceOnlyLines;
    return Result;
}

// Turns the ticked styles into layout options. xloPreserveVerbatim is always included, as no
// control stands for it. A group left as it is adds nothing, and neither do plain collapsing and
// the "individual lines" choices, which are the absence of an option. A Layout given as expand
// plus space comes back with expand and without the space.
TyXMLLayoutOptions TxXMLFormattingOptionsDialog::GetXMLLayoutOptions() const {
    using enum TyXMLLayoutOption;
    TyXMLLayoutOptions Result{xloPreserveVerbatim};
    if (PlaceAttributesOnSameLineAsTheElementRB->getChecked())
        Result += xloAttributesInline;
    if (CollapseEmptyElementsAndPlaceSpaceBeforeSlashRB->getChecked())
        Result += xloEmptyElementAddSpaceBeforeSlash;
    if (ExpandEmptyElementsRB->getChecked())
        Result += xloEmptyElementExpand;
    if (PlaceTextOnASingleLineRB->getChecked())
        Result += xloTextInline;
    return Result;
}

// A namespace without an element name is ignored, so the club never gets an entry with an empty
// name from here. The club holds one string for each element, with namespace and local name
// combined by MakeUniversalName.
void TxXMLFormattingOptionsDialog::AddElement(const Ref<IyStringClub> &Words, const QString &NamespaceURI,
                                              const QString &LocalName) {
    if (LocalName.isEmpty())
        return;
    QString Name = LocalName;
    MakeUniversalName(NamespaceURI, LocalName, Name);
    Words->setIsMember(Name, true);
}

// Makes the stored form of a club: members a and b become "a|b", and an empty club becomes an
// empty string. A member containing the separator would come back from SplitWords as two.
QString TxXMLFormattingOptionsDialog::JoinWords(const Ref<IyStringClub> &Words) {
    QStringList Parts;
    for (int32_t i = 0; i < Words->getCount(); ++i)
        Parts << Words->getValues(i);
    return Parts.join(u'|');
}

// Reverses JoinWords into a new club. Skipping empty parts matters for empty text, which would
// otherwise yield one empty member; "a||b" likewise gives just a and b.
Ref<IyStringClub> TxXMLFormattingOptionsDialog::SplitWords(const QString &Text) {
    const Ref<IyStringClub> Words = New<CyStringClub>();
    for (const QString &Word : Text.split(u'|', Qt::SkipEmptyParts))
        Words->setIsMember(Word, true);
    return Words;
}

// Loads the names afresh at every showing, which drops edits left over from a cancelled one.
// Without Files() both lists start empty. The radio buttons and check boxes are not touched here;
// they show what SetOptions or the user last set.
int TxXMLFormattingOptionsDialog::ShowModal() {
    const Ref<IxFiles> Documents = Files();
    _WordsDefault = SplitWords(Documents ? Documents->getXMLFormattingTextDefault() : QString());
    _WordsPreserve = SplitWords(Documents ? Documents->getXMLFormattingTextPreserve() : QString());
    // The dialog can be shown repeatedly, so the columns are inserted only into a list that has
    // none. They must exist before the Sync calls below, which fill captions 0 and 1.
    for (TListViewW *List : {PreserveListView, DefaultListView}) {
        if (List->getColumnCount() > 0)
            continue;
        List->InsertColumnAtEnd()->setCaptionW(SFormattingNamespace);
        List->InsertColumnAtEnd()->setCaptionW(SFormattingElementName);
        _ColumnsSized = false;
    }
    SyncPreserveListView();
    SyncDefaultListView();
    return TyDialogWindow::ShowModal();
}

void TxXMLFormattingOptionsDialog::showEvent(QShowEvent *Event) {
    TyDialogWindow::showEvent(Event);
    // The namespace column takes two thirds of the list once the list has
    // its size, at its first showing.
    if (!_ColumnsSized) {
        // The flag is set once, so column widths changed by the user last through later showings.
        _ColumnsSized = true;
        // Multiplying before dividing matters with integers: a viewport 500 wide gives 1000 / 3 =
        // 333, while 2 / 3 worked out first would be 0.
        for (TListViewW *List : {PreserveListView, DefaultListView})
            List->getColumns(0)->setWidth(List->getListView()->viewport()->width() * 2 / 3);
    }
    // Without a window manager nothing else gives the new window the keys.
    activateWindow();
}

// Rebuilds every row from the club instead of patching single ones, so the view cannot drift from
// it. Caption 0 is the namespace and caption 1 the local name; RemoveSelected puts the name
// together again from these two, so the order must agree in both places.
void TxXMLFormattingOptionsDialog::SyncListView(TListViewW *ListView, const Ref<IyStringClub> &Words) {
    ListView->Clear();
    for (int32_t i = 0; i < Words->getCount(); ++i) {
        QString NamespaceURI, LocalName;
        SplitUniversalName(Words->getValues(i), NamespaceURI, LocalName);
        const Ref<IyListItem> Item = ListView->InsertBefore(nullptr);
        Item->setCaptionW(0, NamespaceURI);
        Item->setCaptionW(1, LocalName);
    }
}

// Refilling replaces the rows, and the old selection with them, so the Remove buttons are brought
// up to date right afterwards.
void TxXMLFormattingOptionsDialog::SyncPreserveListView() {
    SyncListView(PreserveListView, _WordsPreserve);
    UpdateActions();
}

void TxXMLFormattingOptionsDialog::SyncDefaultListView() {
    SyncListView(DefaultListView, _WordsDefault);
    UpdateActions();
}

// Asks for a namespace and an element name and adds the element to Words. Cancelling returns
// before anything changes, so the list keeps its rows and selection.
void TxXMLFormattingOptionsDialog::AddElementAsked(const char *GUID, const Ref<IyStringClub> &Words) {
    // The four %s take the strings of the array below in order: namespace label, element name
    // label, OK, Cancel. Moving a control in the text means moving its string too. The Name values
    // must match those passed to getValue, and both Filter values contain '|', the separator
    // JoinWords uses.
    const QString Format = QStringLiteral(
        "<Dialog Width=\"400\" Height=\"160\" BorderStyle=\"bsDialog\" Position=\"poScreenCenter\">"
        "<LabelW Left=\"8\" Top=\"8\" Width=\"376\" Color=\"clBtnFace\" CaptionW=\"%s:\"/>"
        "<EditW Left=\"8\" Top=\"24\" Width=\"376\" Name=\"Namespace\" Filter=\"{}|\" Text=\"\"/>"
        "<LabelW Left=\"8\" Top=\"48\" Width=\"376\" Color=\"clBtnFace\" CaptionW=\"%s:\"/>"
        "<EditW Left=\"8\" Top=\"64\" Width=\"376\" Name=\"ElementName\" Filter=\"{}|:\" Text=\"\"/>"
        "<PushButtonW Left=\"198\" Top=\"100\" Width=\"89\" Height=\"23\" Default=\"True\" OnClick=\"OK\" "
        "CaptionW=\"%s\"/>"
        "<PushButtonW Left=\"295\" Top=\"100\" Width=\"89\" Height=\"23\" Cancel=\"True\" OnClick=\"Cancel\" "
        "CaptionW=\"%s\"/></Dialog>");
    // Making the dialog, running it and adding the element all lie inside the try, so a standard
    // exception from any of them ends in a message and does not pass through Qt's event handling,
    // which does not support that.
    try {
        const Ref<IyDialog> Dialog = New<CyDialog>(
            CyGUID(QString::fromLatin1(GUID)).getGUID(), SFormattingAddElement, Format,
            TyArrayOfString{SFormattingNamespaceOptional, SFormattingElementName, SFormattingOK, SFormattingCancel});
        if (!Dialog->Execute())
            return;
        AddElement(Words, Dialog->getValue(QStringLiteral("Namespace")),
                   Dialog->getValue(QStringLiteral("ElementName")));
    } catch (const std::exception &E) {
        ShowException(E);
        return;
    }
    // The callers pass one of the two members, so comparing with _WordsPreserve tells which list
    // has to be refilled.
    Words == _WordsPreserve ? SyncPreserveListView() : SyncDefaultListView();
}

// Takes the selected element out of the club only; the caller refills the list. With nothing
// selected the club stays as it is.
void TxXMLFormattingOptionsDialog::RemoveSelected(TListViewW *ListView, const Ref<IyStringClub> &Words) {
    const int32_t Index = ListView->getItemIndex();
    if (Index < 0)
        return;
    const Ref<IyListItem> Item = ListView->getItem(Index);
    // The name is built just as in AddElement, starting from the local name, because the club
    // finds a member by its whole string. If the two ways differed, the row would reappear at the
    // next refill.
    QString Name = Item->getCaptionW(1);
    MakeUniversalName(Item->getCaptionW(0), Item->getCaptionW(1), Name);
    Words->setIsMember(Name, false);
}

void TxXMLFormattingOptionsDialog::AddPreserveActionExecute() {
    AddElementAsked(cAddPreserveElementDialog, _WordsPreserve);
}

void TxXMLFormattingOptionsDialog::AddDefaultActionExecute() {
    AddElementAsked(cAddDefaultElementDialog, _WordsDefault);
}

void TxXMLFormattingOptionsDialog::RemovePreserveActionExecute() {
    RemoveSelected(PreserveListView, _WordsPreserve);
    SyncPreserveListView();
}

void TxXMLFormattingOptionsDialog::RemoveDefaultActionExecute() {
    RemoveSelected(DefaultListView, _WordsDefault);
    SyncDefaultListView();
}

// Index 0 is the first row, so the test has to include it; a negative index means no selection.
bool TxXMLFormattingOptionsDialog::getRemovePreserveEnabled() const { return PreserveListView->getItemIndex() >= 0; }

bool TxXMLFormattingOptionsDialog::getRemoveDefaultEnabled() const { return DefaultListView->getItemIndex() >= 0; }

// Both buttons are set whichever list changed, so one method serves the selection handlers of both
// lists and both refills.
void TxXMLFormattingOptionsDialog::UpdateActions() {
    _RemovePreserveElement->setEnabled(getRemovePreserveEnabled());
    _RemoveDefaultElement->setEnabled(getRemoveDefaultEnabled());
}

// The only place where the element names are written back. Without Files() the writing is skipped
// and the dialog still ends with idOK. The radio and check box choices are not stored here; the
// caller fetches them with the two getters.
void TxXMLFormattingOptionsDialog::OKActionExecute() {
    if (const Ref<IxFiles> Documents = Files()) {
        Documents->setXMLFormattingTextDefault(JoinWords(_WordsDefault));
        Documents->setXMLFormattingTextPreserve(JoinWords(_WordsPreserve));
    }
    EndModal(idOK);
}

// Nothing is undone here: the edited clubs stay until the next ShowModal replaces them, and the
// radio buttons and check boxes keep the user's choices until SetOptions is called again. A caller
// should therefore read the getters only after idOK.
void TxXMLFormattingOptionsDialog::CancelActionExecute() { EndModal(idCancel); }

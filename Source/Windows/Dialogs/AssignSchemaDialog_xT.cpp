/*
 * Turns the address of a DTD or schema into the template and parameters of a new XML document, in
 * two steps. Next reads the grammar and keeps its address, kind, namespace and whether it lists
 * roots in the dialog's fields; the second step and the result getters work from these, so the
 * getters mean something only after Next. Edits in the second step restart a timer, and its
 * timeout loads the template from those same getters into the preview. UpdateGUI derives the state
 * of the buttons from the page shown and the texts, so it has to run after either changes.
 */
#include "Windows/Dialogs/AssignSchemaDialog_xT.h"
#include "Windows/Dialogs/DialogMadeOnce_y.h"

#include "Collections/GUID_y.h"
#include "Collections/Hooks_y.h"
#include "Collections/ResourceStrings_y.h"
#include "Controls/ActionBars_y.h"
#include "Controls/ButtonsW_y.h"
#include "Controls/ComboBoxW_y.h"
#include "Controls/EditW_y.h"
#include "Controls/LabelW_y.h"
#include "Dialogs/SchemaType_y.h"
#include "IO/PathOrURL_y.h"
#include "IO/PathSyntax_y.h"
#include "IO/URLSyntax_y.h"
#include "Services/Wait_y.h"
#include "System/Command_xI.h"
#include "System/Folders_y.h"
#include "Windows/Dialogs/Dialogs_xT.h"
#include "Windows/Dialogs/SchemaChooser_y.h"
#include "Windows/Editor/Editor_xT.h"
#include "XML/Resolver_y.h"
#include "XML/XMLNames_y.h"
#include "XML/XMLPrefixMappings_y.h"
#include "XMLSyntax/XMLFileGenerator_y.h"
#include "XMLSyntax/XMLSyntaxExpert_y.h"
#include "XMLSyntax/XMLSyntax_xI.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QHideEvent>
#include <QMenu>
#include <QPointer>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace {
// The letter after & is the access key. Next and Finish can share n because they are two captions
// of one button, and Back takes a, leaving b to Browse.
const ResourceString SWizardCaption("AssignSchemaDialog_xT", "New XML File with DTD or Schema");
const ResourceString SWizardChoose("AssignSchemaDialog_xT", "Choose a DTD or Schema (path or url):");
const ResourceString SWizardBrowse("AssignSchemaDialog_xT", "&Browse...");
const ResourceString SWizardServers("AssignSchemaDialog_xT", "&Servers...");
const ResourceString SWizardChooseButton("AssignSchemaDialog_xT", "&Choose >");
const ResourceString SWizardRelative("AssignSchemaDialog_xT", "Use relative path");
const ResourceString SWizardRoot("AssignSchemaDialog_xT", "&Root element:");
const ResourceString SWizardPrefix("AssignSchemaDialog_xT", "&Prefix (optional):");
const ResourceString SWizardOptional("AssignSchemaDialog_xT", "Add &optional elements");
const ResourceString SWizardFirstInChoice("AssignSchemaDialog_xT", "Add f&irst element in a choice");
const ResourceString SWizardPreview("AssignSchemaDialog_xT", "Preview:");
const ResourceString SWizardBack("AssignSchemaDialog_xT", "< B&ack");
const ResourceString SWizardNext("AssignSchemaDialog_xT", "&Next >");
const ResourceString SWizardFinish("AssignSchemaDialog_xT", "Fi&nish");
const ResourceString SWizardCancel("AssignSchemaDialog_xT", "Cancel");
// Put in the root box when the grammar lists no roots. It is itself a valid name, so Finish is
// enabled without any typing.
const ResourceString SWizardRootElement("AssignSchemaDialog_xT", "ROOT-ELEMENT");
const ResourceString SWizardUntitled("AssignSchemaDialog_xT", "Untitled");

// AssignSchemaAssociations leaves these two out: the prefix xml is bound by XML itself, and the
// instance namespace is left to the template.
const QString cWizardXMLNamespace = QStringLiteral("http://www.w3.org/XML/1998/namespace");
const QString cWizardXSINamespace = QStringLiteral("http://www.w3.org/2001/XMLSchema-instance");

// Hands the control back in its own type, so that creating, naming and storing it fit in one
// expression.
template <class T> T *Named(T *Control, const char *Name) {
    Control->setObjectName(QLatin1String(Name));
    return Control;
}

TPushButtonW *WizardButton(QWidget *Owner, const QString &Caption, const char *Name) {
    auto *button = Named(new TPushButtonW(Owner), Name);
    button->setCaptionW(Caption);
    return button;
}

TCheckBoxW *WizardCheckBox(QWidget *Owner, const QString &Caption, const char *Name) {
    auto *box = Named(new TCheckBoxW(Owner), Name);
    box->setCaptionW(Caption);
    return box;
}

// Focus is the control the label leads to; null makes a plain caption, as above the preview.
TLabelW *WizardLabel(QWidget *Owner, const QString &Caption, QWidget *Focus) {
    auto *label = new TLabelW(Owner);
    label->setCaptionW(Caption);
    if (Focus)
        label->setFocusControl(Focus);
    return label;
}

// Where the grammar of URL is read: the copy the catalogs name for it (as a
// DTD's system identifier or a schema's location), else URL itself, so a
// standard identifier such as DocBook's is read from the local copy as
// everywhere else in the program.
QString WizardGrammarSource(const QString &URL) {
    try {
        // A DTD entry wins over a schema entry for the same URL, since the schema lookup runs only
        // when the first one comes back empty.
        QString resolved = XMLCatalogResolver()->ResolveDoctype(QString(), URL);
        if (resolved.isEmpty())
            resolved = XMLCatalogResolver()->ResolveSchema(QString(), URL);
        return resolved.isEmpty() ? URL : resolved;
    } catch (const std::exception &) {
        // A catalog that cannot be read resolves nothing.
        return URL;
    }
}

// The grammar of the schema at URL; null when the manager has none.
Ref<IxXMLSyntax> WizardGrammar(const QString &URL, TyXMLSyntaxManagerSchemaType &Kind) {
    // Set before the first return, so Kind is defined on every path: an empty URL gives null and
    // smInvalid. The handler below sets it again, because a call that throws may already have
    // written another kind.
    Kind = TyXMLSyntaxManagerSchemaType::smInvalid;
    if (URL.isEmpty())
        return nullptr;
    try {
        return XMLSyntaxManager()->OpenSchema(WizardGrammarSource(URL), TyXMLSyntaxManagerBuild::smBuildIfNeeded, false,
                                              Kind);
    } catch (const std::exception &) {
        // No grammar: the wizard offers an editable root and no schema.
        Kind = TyXMLSyntaxManagerSchemaType::smInvalid;
        return nullptr;
    }
}

// Turns null by itself when the dialog is destroyed, for example with its owner, so it never
// points at a deleted window.
QPointer<TxAssignSchemaDialog> AssignSchemaDialog;
} // namespace

// Works character by character, so an ampersand it has written is not escaped again: a"b&c becomes
// a&quot;b&amp;c. Text that comes in escaped is escaped once more, so pass the plain value. An
// apostrophe stays as it is, which means the result belongs between double quotes.
QString AssignSchemaAttributeValue(const QString &Value) {
    QString out;
    out.reserve(Value.size());
    for (const QChar ch : Value) {
        if (ch == u'&')
            out += QStringLiteral("&amp;");
        else if (ch == u'<')
            out += QStringLiteral("&lt;");
        else if (ch == u'"')
            out += QStringLiteral("&quot;");
        else
            out += ch;
    }
    return out;
}

QString AssignSchemaAssociations(const Ref<IxXMLSyntax> &Grammar, const QString &Prefix, const QString &Namespace,
                                 const QString &Separator) {
    if (!Grammar)
        return QString();
    QString declarations;
    try {
        // Stays null when the grammar yields no mappings; the loop condition tests for that before
        // asking for the count.
        Ref<IyXMLPrefixMappings> mappings;
        CyXMLSyntaxExpert::GetXMLPrefixMappings(Grammar, Prefix, mappings);
        for (int32_t i = 0; mappings && i < mappings->getCount(); ++i) {
            const QString p = mappings->getPrefixes(i), uri = mappings->getNamespaceURIs(i);
            // The root's own prefix must not be declared twice, since a repeated attribute makes
            // the document ill-formed. An empty prefix would yield a malformed xmlns: attribute,
            // and a prefix that is no NCName cannot be written as one.
            if (p == Prefix || p.isEmpty() || uri == Namespace || uri == cWizardXMLNamespace ||
                uri == cWizardXSINamespace || !CyXMLNames::IsNCName(p))
                continue;
            // The separator goes in front, so the result can directly follow other text. With a
            // space as separator, prefix x for urn:a adds a space and then xmlns:x="urn:a".
            declarations += Separator + QStringLiteral("xmlns:") + p + QStringLiteral("=\"") +
                            AssignSchemaAttributeValue(uri) + u'"';
        }
    } catch (const std::exception &) {
        // Without the other namespaces the document is still made.
        return QString();
    }
    return declarations;
}

// Uses percent escapes and not entities, because a parser does not expand references inside a
// DOCTYPE system literal, while %26 reads the same there and in an attribute. So a&b'.dtd becomes
// a%26b%27.dtd. The percent sign passes unchanged, which keeps escapes already in the URL from
// being encoded twice.
QString AssignSchemaLocation(const QString &URL) {
    QString out;
    out.reserve(URL.size());
    for (const QChar ch : URL) {
        if (ch == u'"')
            out += QStringLiteral("%22");
        else if (ch == u'\'')
            out += QStringLiteral("%27");
        else if (ch == u'&')
            out += QStringLiteral("%26");
        else if (ch == u'<')
            out += QStringLiteral("%3C");
        else if (ch == u'>')
            out += QStringLiteral("%3E");
        else
            out += ch;
    }
    return out;
}

// Builds both pages first, then attaches the handlers, and calls UpdateGUI last because it touches
// the buttons and the path edit. The widgets have Qt parents, which delete them. The handlers read
// the action manager and the servers model at the click, so both may be set after construction.
TxAssignSchemaDialog::TxAssignSchemaDialog(QWidget *Owner) : TyDialogWindow(Owner) {
    setObjectName(QStringLiteral("AssignSchemaDialog"));
    setWindowTitle(SWizardCaption);
    auto *layout = new QVBoxLayout(this);
    _PageControlW = Named(new QStackedWidget(this), "PageControlW");
    layout->addWidget(_PageControlW, 1);

    auto *step1 = Named(new QWidget(_PageControlW), "PageWStep1");
    auto *layout1 = new QVBoxLayout(step1);
    _PathOrURLEditW = Named(new TEditW(step1), "PathOrURLEditW");
    layout1->addWidget(WizardLabel(step1, SWizardChoose, _PathOrURLEditW));
    auto *row = new QHBoxLayout;
    row->addWidget(_PathOrURLEditW, 1);
    _BrowseButton = WizardButton(step1, SWizardBrowse, "BrowseButton");
    _ServersButton = WizardButton(step1, SWizardServers, "ServersButton");
    _ChooseButton = WizardButton(step1, SWizardChooseButton, "ChooseButton");
    row->addWidget(_BrowseButton);
    row->addWidget(_ServersButton);
    row->addWidget(_ChooseButton);
    layout1->addLayout(row);
    _UseRelativePathCB = WizardCheckBox(step1, SWizardRelative, "UseRelativePathCB");
    _UseRelativePathCB->setChecked(true);
    layout1->addWidget(_UseRelativePathCB);
    layout1->addStretch(1);
    // Becomes index 0 of the stack. getStep returns that index as the step, so the pages have to
    // be added in this order.
    _PageControlW->addWidget(step1);

    auto *step2 = Named(new QWidget(_PageControlW), "PageWStep2");
    auto *layout2 = new QVBoxLayout(step2);
    auto *grid = new QHBoxLayout;
    _RootElementCB = Named(new TComboBoxW(step2), "RootElementCB");
    _PrefixEditW = Named(new TEditW(step2), "PrefixEditW");
    grid->addWidget(WizardLabel(step2, SWizardRoot, _RootElementCB));
    grid->addWidget(_RootElementCB, 2);
    _PrefixLabel = WizardLabel(step2, SWizardPrefix, _PrefixEditW);
    grid->addWidget(_PrefixLabel);
    grid->addWidget(_PrefixEditW, 1);
    layout2->addLayout(grid);
    _AddOptionalElementsCB = WizardCheckBox(step2, SWizardOptional, "AddOptionalElementsCB");
    _AddFirstElementInAChoiceCB = WizardCheckBox(step2, SWizardFirstInChoice, "AddFirstElementInAChoiceCB");
    layout2->addWidget(_AddOptionalElementsCB);
    layout2->addWidget(_AddFirstElementInAChoiceCB);
    _PreviewEditor = Named(new TxEditor(step2), "PreviewEditor");
    layout2->addWidget(WizardLabel(step2, SWizardPreview, nullptr));
    layout2->addWidget(_PreviewEditor, 1);
    _PreviewEditor->setIsReadOnly(true);
    _PageControlW->addWidget(step2);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    _BackButton = WizardButton(this, SWizardBack, "BackButton");
    // One button serves as Next and as Finish, so the default button stays the same in both steps;
    // its handler asks for the step at the moment of the click.
    _NextOrFinishButton = WizardButton(this, SWizardNext, "NextOrFinishButton");
    _NextOrFinishButton->setDefault(true);
    auto *cancel = WizardButton(this, SWizardCancel, "CancelButton");
    cancel->setCancel(true);
    buttons->addWidget(_BackButton);
    buttons->addWidget(_NextOrFinishButton);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);
    _ChooseDTDOrSchemaPopupMenu = Named(new QMenu(this), "ChooseDTDOrSchemaPopupMenu");
    _UpdatePreviewTimer = Named(new QTimer(this), "UpdatePreviewTimer");
    _UpdatePreviewTimer->setInterval(500);
    // Fires once per start, so the preview is not loaded again until something changes.
    _UpdatePreviewTimer->setSingleShot(true);

    connect(_UpdatePreviewTimer, &QTimer::timeout, this, [this] { UpdatePreviewTimerTimer(); });
    _BackButton->OnClick = [this](TWinControlW *) { BackActionExecute(); };
    _NextOrFinishButton->OnClick = [this](TWinControlW *) {
        if (getStep() == 0)
            NextActionExecute();
        else
            FinishActionExecute();
    };
    cancel->OnClick = [this](TWinControlW *) { EndModal(idCancel); };
    _BrowseButton->OnClick = [this](TWinControlW *) {
        // The chooser lives only for this call. The start folder is kept in the dialog and passed
        // by address, so it outlasts the chooser and serves the next Browse.
        New<CySchemaChooser>(true, false, _PathOrURLEditW)->Browse(&_InitialLocalDirStorage);
        UpdateGUI();
    };
    _ServersButton->OnClick = [this](TWinControlW *) {
        // Its own place, apart from the other uses of the server dialog.
        static const TyGUID cWizardPurpose = CyGUID(QStringLiteral("{9C529D56-5067-4884-B38A-401860766089}")).getGUID();
        New<CySchemaChooser>(true, false, _PathOrURLEditW)
            ->FTPOrWebDAV(_ActionManagerW, _ServersModel, cWizardPurpose, &_InitialFTPOrWebDAVDirStorage);
        UpdateGUI();
    };
    // Unlike Browse and Servers, this does not call UpdateGUI itself: a pick comes through the
    // menu, whose triggered signal is connected to it below. Without an action manager the menu
    // gets no image list.
    _ChooseButton->OnClick = [this](TWinControlW *) {
        New<CySchemaChooser>(true, false, _PathOrURLEditW)
            ->Choose(_ChooseButton, _ChooseDTDOrSchemaPopupMenu,
                     _ActionManagerW ? _ActionManagerW->getSmallSVGImageList() : nullptr);
    };
    CySchemaChooser::AcceptDroppedURLs(_PathOrURLEditW);
    connect(_ChooseDTDOrSchemaPopupMenu, &QMenu::triggered, this, [this] { UpdateGUI(); });
    _PathOrURLEditW->OnChange = [this](TEditW *) { UpdateGUI(); };
    // Typing and picking from the list arrive as separate events. Both can change whether the root
    // is acceptable and what the sample holds, so both refresh the buttons and the preview.
    _RootElementCB->OnChange = [this](TComboBoxW *) {
        UpdateGUI();
        UpdatePreviewEditor();
    };
    _RootElementCB->OnSelect = [this](TComboBoxW *) {
        UpdateGUI();
        UpdatePreviewEditor();
    };
    // No UpdateGUI here, because getFinishEnabled does not look at the prefix.
    _PrefixEditW->OnChange = [this](TEditW *) { UpdatePreviewEditor(); };
    // A prefix is a name without a colon.
    _PrefixEditW->OnFilter = [](TEditW *, int32_t Position, QChar Ch, bool &Accept) {
        Accept = CyXMLNames::IsPrefix_Char_(Position, Ch);
    };
    for (TCheckBoxW *box : {_AddOptionalElementsCB, _AddFirstElementInAChoiceCB})
        box->OnClick = [this](TWinControlW *) { UpdatePreviewEditor(); };
    resize(640, 480);
    UpdateGUI();
}

int TxAssignSchemaDialog::getStep() const { return _PageControlW->currentIndex(); }

// Tests only that something was entered. Whether it can be read shows in NextActionExecute, which
// moves on to the second step even when no grammar is found.
bool TxAssignSchemaDialog::getNextEnabled() const { return getStep() == 0 && !_PathOrURLEditW->getText().isEmpty(); }

bool TxAssignSchemaDialog::getFinishEnabled() const {
    // A root that is no qualified name would make a document that is not
    // well-formed.
    const QString root = _RootElementCB->getText();
    // Splits at the first colon: x:book is checked as x and book. In a:b:c the second part is b:c,
    // which an NCName cannot be, so a second colon is refused.
    const qsizetype colon = root.indexOf(u':');
    const bool qname = colon < 0 ? CyXMLNames::IsNCName(root)
                                 : CyXMLNames::IsNCName(root.left(colon)) && CyXMLNames::IsNCName(root.mid(colon + 1));
    // With the grammar's roots listed, the root is one of them as written.
    bool listed = !_HasRootElements;
    // Looks for an exact match, case included, so a half-typed name keeps Finish disabled. Without
    // listed roots the flag starts out true and the loop does not run.
    for (int32_t i = 0; !listed && i < _RootElementCB->getItemsCount(); ++i)
        listed = _RootElementCB->getItems(i) == root;
    return getStep() == 1 && qname && listed;
}

// Asks a new chooser each time, so the answer is worked out again at every UpdateGUI.
bool TxAssignSchemaDialog::getChooseEnabled() const {
    return !New<CySchemaChooser>(true, false, _PathOrURLEditW)->getSchemas().empty();
}

void TxAssignSchemaDialog::UpdateGUI() {
    _BackButton->setEnabled(getStep() == 1);
    _NextOrFinishButton->setCaptionW(getStep() == 0 ? SWizardNext.get() : SWizardFinish.get());
    _NextOrFinishButton->setEnabled(getStep() == 0 ? getNextEnabled() : getFinishEnabled());
    _ChooseButton->setEnabled(getChooseEnabled());
}

// Opens the grammar, stores what the second step needs and fills its controls. It goes on without
// a grammar too: the user then types the root by hand and the document names no schema.
void TxAssignSchemaDialog::NextActionExecute() {
    if (!getNextEnabled())
        return;
    // The dialog is used again and again, so the root, prefix and preview of an earlier schema are
    // cleared before the new one is read.
    _RootElementCB->ItemsClear();
    _PrefixEditW->setText(QString());
    _PreviewEditor->setIsReadOnly(false);
    _PreviewEditor->LoadText(QString());
    _PreviewEditor->setIsReadOnly(true);
    const QString text = _PathOrURLEditW->getText();
    // A local path is put into URL syntax, since this value serves both for opening the grammar
    // and as the reference written into the document. Anything else is taken as typed.
    _SchemaURL = CyPathSyntax::IsLocalPath(text) ? CyPathSyntax::ToURLSyntax(text) : text;
    QStringList roots;
    {
        // The block confines the wait scope to reading the grammar; it has ended by the time the
        // list is filled.
        TyWaitScope wait;
        // Also sets _SchemaType, so it must run before the switch below.
        const Ref<IxXMLSyntax> grammar = WizardGrammar(_SchemaURL, _SchemaType);
        // A grammar can be of a known kind and still be invalid. It then supplies no roots,
        // namespace or prefix, though _SchemaType keeps its kind.
        const bool valid = grammar && grammar->getIsValid();
        const Ref<IyFastStringDictionary> names = valid ? grammar->getGlobalElementsInTargetNamespace() : nullptr;
        _HasRootElements = names && names->getCount() > 0;
        switch (_SchemaType) {
        case TyXMLSyntaxManagerSchemaType::smRelaxNGSchema:
        case TyXMLSyntaxManagerSchemaType::smXMLSchema:
            _Namespace = valid ? grammar->getNamespace() : QString();
            // Without a target namespace there is nothing to bind a prefix to, so the prefix
            // controls are hidden.
            _PrefixLabel->setVisible(!_Namespace.isEmpty());
            _PrefixEditW->setVisible(!_Namespace.isEmpty());
            _PrefixEditW->setEnabled(true);
            _PrefixEditW->setText(valid ? CyXMLSyntaxExpert::GetGlobalElementPrefix(grammar) : QString());
            break;
        default:
            // Every other kind, smInvalid included, works without a namespace. Clearing it matters
            // because the value from an earlier schema would otherwise reach getTemplateURL.
            _Namespace.clear();
            _PrefixLabel->setVisible(false);
            _PrefixEditW->setVisible(false);
            _PrefixEditW->setEnabled(false);
            break;
        }
        if (_HasRootElements) {
            // Cuts the namespace part off the names: with urn:a, {urn:a}book is listed as book.
            // With no namespace the text removed is {}.
            const QString universal = u'{' + _Namespace + u'}';
            for (int32_t i = 0; i < names->getCount(); ++i)
                roots << QString(names->getValues(i)).remove(universal);
        }
    }
    if (_HasRootElements) {
        // Typed into: the edit completes the typed text from the first root
        // that starts with it, so "article" is found however many roots
        // start with its letters.
        _RootElementCB->setStyle(TComboBoxWStyle::boxDropDown);
        _RootElementCB->ItemsAssign(roots);
        // The first root is preselected, which satisfies the list check of getFinishEnabled at
        // once. Selecting all of its text lets typing replace it.
        _RootElementCB->setItemIndex(0);
        _RootElementCB->SelectAll();
    } else {
        _RootElementCB->setStyle(TComboBoxWStyle::boxDropDown);
        _RootElementCB->setText(SWizardRootElement);
    }
    // The page has to change before UpdateGUI, which reads the step from it; otherwise the button
    // would still say Next.
    _PageControlW->setCurrentIndex(1);
    UpdatePreviewEditor();
    UpdateGUI();
    // The part that takes the keys: the edit, or the list of a pick-only box.
    _RootElementCB->SetFocus();
}

// Stops a pending preview, which would otherwise load behind the first step. The findings about
// the schema stay in their fields until the next NextActionExecute replaces them.
void TxAssignSchemaDialog::BackActionExecute() {
    _UpdatePreviewTimer->stop();
    _PageControlW->setCurrentIndex(0);
    UpdateGUI();
    _PathOrURLEditW->setFocus();
}

void TxAssignSchemaDialog::FinishActionExecute() {
    // Checked again because this method is public and can be reached without the button and its
    // enabled state.
    if (getFinishEnabled())
        EndModal(idOK);
}

// Stopping first starts the full interval anew: changes at 0, 200 and 400 ms lead to one rebuild
// at about 900 ms. When the dialog is hidden, the timer is left stopped.
void TxAssignSchemaDialog::UpdatePreviewEditor() {
    _UpdatePreviewTimer->stop();
    if (isVisible())
        _UpdatePreviewTimer->start();
}

void TxAssignSchemaDialog::hideEvent(QHideEvent *Event) {
    // A timeout after closing would open the grammar and load the template for a preview that is
    // not on screen.
    _UpdatePreviewTimer->stop();
    TyDialogWindow::hideEvent(Event);
}

void LoadTemplatePreview(TxEditor *PreviewEditor, const Ref<IyURL> &TemplateURL, const Ref<IyParameters> &Parameters,
                         bool Check, TyXMLFormattingOptions XMLFormattingOptions, TyXMLLayoutOptions XMLLayoutOptions,
                         const QString &UntitledName, bool UseStartPoint) {
    TyWaitScope wait;
    PreviewEditor->setIsReadOnly(false);
    // Makes the editor read-only again in its destructor, so this also happens when LoadTemplate
    // or the calls before it throw.
    struct TyReadOnlyAgain {
        TxEditor *Editor;
        ~TyReadOnlyAgain() { Editor->setIsReadOnly(true); }
    } again{PreviewEditor};
    // Gives the preview document an address of its own: the name Untitled becomes Untitled.xml in
    // the program's folder.
    const QString untitled = CyPathSyntax::ToURLSyntax(
        CyPathSyntax::Combine(AppPathHome(TyTrailingDelimiter::tdInclude), UntitledName + QStringLiteral(".xml")));
    QString error;
    // The preview shows what it can; a load that fails says nothing here.
    PreviewEditor->LoadTemplate(TemplateURL, Parameters, Check, true, XMLFormattingOptions, XMLLayoutOptions,
                                New<CyURL>(untitled), UseStartPoint, error);
    // The preview shows the document from its start.
    PreviewEditor->ExecMoveSelectionTo(1, 1, 1, 1);
}

void TxAssignSchemaDialog::UpdatePreviewTimerTimer() {
    // Keeps a direct call from being followed by a second rebuild from a timer still running.
    _UpdatePreviewTimer->stop();
    LoadTemplatePreview(_PreviewEditor, getTemplateURL(), getParameters(), true, getXMLFormattingOptions(),
                        getXMLLayoutOptions(), SWizardUntitled.get(), true);
}

// Worked out at each call from the kind, the namespace and the prefix as typed now, so a changed
// prefix is taken into account.
Ref<IyURL> TxAssignSchemaDialog::getTemplateURL() const {
    return New<SchemaType_y::CySchemaType>(_SchemaType, _Namespace, _PrefixEditW->getText())->getTemplateURL();
}

QString TxAssignSchemaDialog::getSchemaReference() const {
    return _SchemaType == TyXMLSyntaxManagerSchemaType::smInvalid ? QString() : AssignSchemaLocation(_SchemaURL);
}

bool TxAssignSchemaDialog::getUseRelativePath() const { return _UseRelativePathCB->getChecked(); }

TyXMLFormattingOptions TxAssignSchemaDialog::getXMLFormattingOptions() const {
    TyXMLFormattingOptions options;
    // When Files() gives null, the default options are the base; the option added below applies in
    // both cases.
    if (const Ref<IxFiles> files = Files())
        options = files->getXMLFormattingOptions();
    return options + TyXMLFormattingOption::xfoFormatEmptyElements;
}

TyXMLLayoutOptions TxAssignSchemaDialog::getXMLLayoutOptions() const {
    TyXMLLayoutOptions options;
    if (const Ref<IxFiles> files = Files())
        options = files->getXMLLayoutOptions();
    return options + TyXMLLayoutOption::xloEmptyElementExpand;
}

// Builds the template's values afresh and changes nothing in the dialog, so the preview and the
// final document can both call it. The sample comes from the grammar, which is opened here through
// WizardGrammar each time.
Ref<IyParameters> TxAssignSchemaDialog::getParameters() const {
    TyXMLFileGeneratorOptions options = DefaultXMLFileGeneratorOptions();
    // The one check box controls both optional elements and optional repetitions.
    const bool optional = _AddOptionalElementsCB->getChecked();
    options.AddOptionalElements = optional ? TyOptionalElementOption::opYes : TyOptionalElementOption::opNo;
    options.AddOptionalRepetitions = optional ? TyOptionalRepetitionOption::orYes : TyOptionalRepetitionOption::orNo;
    options.AddElementInChoice = _AddFirstElementInAChoiceCB->getChecked() ? TyAddElementInChoiceOption::ecFirst
                                                                           : TyAddElementInChoiceOption::ecNone;
    const QString root = _RootElementCB->getText();
    QString prefix, ns, schemaURL, relaxNG, xmlSchema;
    const bool withNamespaces = _SchemaType == TyXMLSyntaxManagerSchemaType::smRelaxNGSchema ||
                                _SchemaType == TyXMLSyntaxManagerSchemaType::smXMLSchema;
    // A schema that could not be opened is not named in the document: the URL stays empty.
    if (_SchemaType != TyXMLSyntaxManagerSchemaType::smInvalid)
        schemaURL = _SchemaURL;
    if (withNamespaces) {
        // Prefix and namespace go together. Without a namespace the prefix is dropped, since an
        // element with an unbound prefix breaks the namespace rules.
        if (!_Namespace.isEmpty()) {
            ns = _Namespace;
            // The colon is added when ROOT is put together, so one in the text must go: x: with
            // root book would otherwise give x::book.
            prefix = QString(_PrefixEditW->getText()).remove(u':');
        }
        // The grammar's other namespaces; the template declares the root's
        // own, and xml and the instance namespace are bound already or by
        // the template.
        TyXMLSyntaxManagerSchemaType kind;
        // The assignment below picks its target by the same test, so one of the two strings is
        // filled and the other stays empty. The kind returned here is ignored, as _SchemaType
        // already holds it.
        const QString separator = _SchemaType == TyXMLSyntaxManagerSchemaType::smRelaxNGSchema ? QStringLiteral(" ")
                                                                                               : QStringLiteral("\r\n");
        (_SchemaType == TyXMLSyntaxManagerSchemaType::smRelaxNGSchema ? relaxNG : xmlSchema) = AssignSchemaAssociations(
            WizardGrammar(_SchemaURL, kind), prefix, ns, separator);
    }
    // Filled by the generator. Without a valid grammar all three stay empty, and the document gets
    // the bare root with the fallback content below.
    QString attributes, content, value;
    {
        TyWaitScope wait;
        TyXMLSyntaxManagerSchemaType kind;
        const Ref<IxXMLSyntax> grammar = WizardGrammar(_SchemaURL, kind);
        if (grammar && grammar->getIsValid())
            GenerateSampleXMLForGlobalElement(grammar, options, prefix, ns, root, true, QString(), QString(), true,
                                              attributes, content, value);
    }
    // Generated elements start on a new line, while a plain value stays right after the start tag,
    // so that no line break becomes part of it: 5 remains 5.
    QString childNodes;
    if (!content.isEmpty())
        childNodes = QStringLiteral("\r\n") + content;
    else if (!value.isEmpty())
        childNodes = value;
    else
        childNodes = QStringLiteral("\r\n|\r\n");
    // The new document is untitled: a relative name would be read from a
    // folder it is not in. The URL is written whole; "Use relative path"
    // makes it relative to the file at its first Save As.
    const QString url = schemaURL;
    const Ref<IyParameters> parameters = New<CyParameters>();
    // Prefix x and root book give x:book; without a prefix the root goes in as it is.
    parameters->Add(QStringLiteral("ROOT"), prefix.isEmpty() ? root : prefix + u':' + root);
    // Attributes and child nodes are markup already and go in as they are; the namespace and URL
    // below are plain values and are escaped for their place.
    parameters->Add(QStringLiteral("ROOT-ATTRIBUTES"), attributes);
    parameters->Add(QStringLiteral("ROOT-CHILDNODES"), childNodes);
    parameters->Add(QStringLiteral("PREFIX"), prefix);
    parameters->Add(QStringLiteral("NAMESPACE"), AssignSchemaAttributeValue(ns));
    parameters->Add(QStringLiteral("URL"), AssignSchemaLocation(url));
    // At most one of these two has text, and for other kinds neither has. They are added even when
    // empty, so the set of parameter names is the same for every kind.
    parameters->Add(QStringLiteral("RELAXNGSCHEMA-ASSOCIATIONS"), relaxNG);
    parameters->Add(QStringLiteral("XMLSCHEMA-ASSOCIATIONS"), xmlSchema);
    return parameters;
}

// Clears what the last run left in the one instance. The page is reset before UpdateGUI, which
// depends on it. "Use relative path" keeps the user's last choice, and the root and prefix are
// cleared later, by Next.
int TxAssignSchemaDialog::ShowModal() {
    _PageControlW->setCurrentIndex(0);
    _PathOrURLEditW->setText(QString());
    _AddFirstElementInAChoiceCB->setChecked(false);
    _AddOptionalElementsCB->setChecked(false);
    UpdateGUI();
    _PathOrURLEditW->setFocus();
    return TyDialogWindow::ShowModal();
}

// The servers model is set at every call, so a dialog made earlier works with the model of the
// present caller. The dialog keeps plain pointers to it and to the action manager, so both must
// live as long as the dialog may use them.
TxAssignSchemaDialog *GetAssignSchemaDialog(TActionManagerW *ActionManager, TyModel *ServersModel) {
    TxAssignSchemaDialog *Dialog = FormMadeOnce(AssignSchemaDialog, TyDialogKind::dkSizeable,
                                                [&](auto &D) { D.setActionManagerW(ActionManager); });
    Dialog->setServersModel(ServersModel);
    return Dialog;
}

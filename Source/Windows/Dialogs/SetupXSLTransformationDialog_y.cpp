#include "Windows/Dialogs/SetupXSLTransformationDialog_y.h"

#include "Collections/GUID_y.h"
#include "Collections/Hooks_y.h"
#include "Collections/Quintle_y.h"
#include "Collections/ResourceStrings_y.h"
#include "Controls/ActionBars_y.h"
#include "Controls/ButtonsW_y.h"
#include "Controls/LabelW_y.h"
#include "Controls/PathOrURLEditW_y.h"
#include "IO/PathOrURL_y.h"
#include "IO/URLSyntax_y.h"
#include "IO/UTFDisplay_y.h"
#include "System/Command_xI.h"
#include "Windows/Dialogs/Dialogs_xT.h"
#include "Windows/Dialogs/FileDialogs_y.h"
#include "Windows/Dialogs/FileFilter_y.h"
#include "Windows/Dialogs/OpenFromFTPOrWebDAVServerDialog_y.h"
#include "Windows/Dialogs/SchemaChooser_y.h"
#include "Windows/Dialogs/XSLTParametersDialog_y.h"
#include "Windows/Editor/Editor_xT.h"
#include "XML/Filetype_y.h"

#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMenu>
#include <QVBoxLayout>

#include <algorithm>
#include <functional>

static const ResourceString SCaption("SetupXSLTransformationDialog_y", "Setup XSLT Transformation");
static const ResourceString SXSLTGroup("SetupXSLTransformationDialog_y", "XSLT Stylesheet (path or url)");
static const ResourceString SParametersGroup("SetupXSLTransformationDialog_y", "XSLT Parameters");
static const ResourceString SXMLGroup("SetupXSLTransformationDialog_y", "XML File (path or url)");
static const ResourceString SOutputGroup("SetupXSLTransformationDialog_y", "Output");
static const ResourceString SSaveOutput("SetupXSLTransformationDialog_y", "Save output to file (path or url):");
static const ResourceString SOpenInBrowser("SetupXSLTransformationDialog_y", "Open output in default browser");
static const ResourceString SOpenInEditor("SetupXSLTransformationDialog_y", "Open output in editor");
static const ResourceString SOpenInOutputView("SetupXSLTransformationDialog_y", "Open output in output view");
static const ResourceString SOK("SetupXSLTransformationDialog_y", "OK");
static const ResourceString SSetupCancel("SetupXSLTransformationDialog_y", "Cancel");
static const ResourceString SNameAStylesheet("SetupXSLTransformationDialog_y", "Name the XSLT stylesheet.");
static const ResourceString SNotAStylesheet("SetupXSLTransformationDialog_y",
                                            "The stylesheet \"%s\" is neither the path nor the URL of a file.");
static const ResourceString SNotAnXMLFile("SetupXSLTransformationDialog_y",
                                          "The XML file \"%s\" is neither the path nor the URL of a file.");
static const ResourceString SNoOutput("SetupXSLTransformationDialog_y", "Choose where the output goes.");
static const ResourceString SNameAnOutputFile("SetupXSLTransformationDialog_y", "Name the file to save the output to.");
static const ResourceString SBrowse("SetupXSLTransformationDialog_y", "&Browse...");
static const ResourceString SServers("SetupXSLTransformationDialog_y", "&Servers...");
static const ResourceString SChoose("SetupXSLTransformationDialog_y", "&Choose >");
static const ResourceString SEditParameters("SetupXSLTransformationDialog_y", "&Edit");
static const ResourceString SSelectXSLT("SetupXSLTransformationDialog_y", "Select XSLT Stylesheet");
static const ResourceString SSelectXML("SetupXSLTransformationDialog_y", "Select XML File");
static const ResourceString SNotAnOutputFile("SetupXSLTransformationDialog_y",
                                             "The output file \"%s\" is neither the path nor the URL of a file.");

namespace {
TGroupBoxW *NewGroup(QWidget *Owner, const QString &Caption, const char *Name) {
    auto *Group = new TGroupBoxW(Owner);
    Group->setObjectName(QLatin1String(Name));
    Group->setCaptionW(Caption);
    return Group;
}

// A field whose relative names are the document's neighbours: it marks
// what the dialog refuses, no more.
class TyDocumentPathOrURLEditW : public TPathOrURLEditW {
public:
    TyDocumentPathOrURLEditW(QWidget *Owner, std::function<QString(const QString &)> Resolve)
        : TPathOrURLEditW(Owner), _Resolve(std::move(Resolve)) {
        setAcceptFolders(false);
    }
    bool IsAccepted(const QString &PathOrURL) override { return TPathOrURLEditW::IsAccepted(_Resolve(PathOrURL)); }

private:
    std::function<QString(const QString &)> _Resolve;
};

TPushButtonW *NewButton(QWidget *Owner, const QString &Caption, const char *Name) {
    auto *Button = new TPushButtonW(Owner);
    Button->setObjectName(QLatin1String(Name));
    Button->setCaptionW(Caption);
    return Button;
}

// The edit of a group and, beside it, its Browse, Servers and Choose buttons
// (named with Prefix); Choose is answered in *ChooseButton.
TPathOrURLEditW *AddEdit(TGroupBoxW *Group, const char *Name, const std::function<QString(const QString &)> &Resolve,
                         const char *Prefix, const std::function<void(int)> &OnButton, TPushButtonW **ChooseButton) {
    auto *Layout = new QHBoxLayout(Group);
    auto *Edit = new TyDocumentPathOrURLEditW(Group, Resolve);
    Edit->setObjectName(QLatin1String(Name));
    Edit->getEditW()->setAccessibleName(Group->getCaptionW());
    Layout->addWidget(Edit, 1);
    const QString prefix = QLatin1String(Prefix);
    const std::pair<QString, QString> buttons[] = {{SBrowse, QStringLiteral("Browse%1Button")},
                                                   {SServers, QStringLiteral("FTPorWebDAV%1Button")},
                                                   {SChoose, QStringLiteral("Choose%1Button")}};
    for (int i = 0; i < 3; ++i) {
        auto *Button = NewButton(Group, buttons[i].first, buttons[i].second.arg(prefix).toLatin1().constData());
        Button->OnClick = [OnButton, i](TWinControlW *) { OnButton(i); };
        Layout->addWidget(Button);
        if (i == 2)
            *ChooseButton = Button;
    }
    Group->setFocusControl(Edit->getEditW());
    return Edit;
}

TCheckBoxW *NewCheckBox(QWidget *Owner, const QString &Caption, const char *Name) {
    auto *Box = new TCheckBoxW(Owner);
    Box->setObjectName(QLatin1String(Name));
    Box->setCaptionW(Caption);
    return Box;
}

QString ShownPathOrURL(const QString &Value) {
    return CyURLSyntax::IsLocalOrNetworkURL(Value) ? CyURLSyntax::ToPathSyntax(Value) : Value;
}

} // namespace

TSetupXSLTransformationDialog::TSetupXSLTransformationDialog(QWidget *Owner) : TyDialogWindow(Owner) {
    setObjectName(QStringLiteral("SetupXSLTransformationDialog"));
    setWindowTitle(SCaption);
    auto *Layout = new QVBoxLayout(this);

    // Browse, Servers and Choose of the stylesheet's group and the input's.
    const auto Act = [this](bool XSLT) {
        return [this, XSLT](int Button) {
            if (Button == 0)
                Browse(XSLT);
            else if (Button == 1)
                Servers(XSLT);
            else
                Choose(XSLT);
        };
    };
    _SourceXSLTGroup = NewGroup(this, SXSLTGroup, "SourceXSLTGroup");
    const auto Resolve = [this](const QString &Text) { return Resolved(Text); };
    _SourceXSLTPathOrURL = AddEdit(_SourceXSLTGroup, "SourceXSLTPathOrURL", Resolve, "XSLT", Act(true),
                                   &_ChooseXSLTStylesheetButton);
    _ChooseXSLTStylesheetButton->setObjectName(QStringLiteral("ChooseXSLTStylesheetButton"));
    Layout->addWidget(_SourceXSLTGroup);

    _ParametersGroup = NewGroup(this, SParametersGroup, "SourceXSLTParametersGroup");
    auto *ParametersLayout = new QHBoxLayout(_ParametersGroup);
    _XSLTParameters = new TyXSLTParametersInspector(_ParametersGroup);
    _XSLTParameters->setReadOnly(true);
    _XSLTParameters->OnLeftButtonDoubleClick = [this] {
        if (_EditParametersButton->isEnabled())
            EditParameters();
    };
    ParametersLayout->addWidget(_XSLTParameters, 1);
    _EditParametersButton = NewButton(_ParametersGroup, SEditParameters, "EditParametersButton");
    _EditParametersButton->OnClick = [this](TWinControlW *) { EditParameters(); };
    ParametersLayout->addWidget(_EditParametersButton, 0, Qt::AlignTop);
    Layout->addWidget(_ParametersGroup, 1);

    _SourceXMLGroup = NewGroup(this, SXMLGroup, "SourceXMLGroup");
    _SourceXMLPathOrURL = AddEdit(_SourceXMLGroup, "SourceXMLPathOrURL", Resolve, "XML", Act(false),
                                  &_ChooseXMLFileButton);
    _ChooseXMLFileButton->setObjectName(QStringLiteral("ChooseXMLFileButton"));
    Layout->addWidget(_SourceXMLGroup);
    _ChooseDTDOrSchemaPopupMenu = new QMenu(this);
    _ChooseDTDOrSchemaPopupMenu->setObjectName(QStringLiteral("ChooseDTDOrSchemaPopupMenu"));

    auto *OutputGroup = NewGroup(this, SOutputGroup, "OutputGroup");
    auto *OutputLayout = new QVBoxLayout(OutputGroup);
    _SaveOutputCB = NewCheckBox(OutputGroup, SSaveOutput, "SaveOutputCB");
    _SaveOutputPathOrURLEditW = new TyDocumentPathOrURLEditW(OutputGroup, Resolve);
    _SaveOutputPathOrURLEditW->setObjectName(QStringLiteral("SaveOutputPathOrURLEditW"));
    _SaveOutputPathOrURLEditW->getEditW()->setAccessibleName(CaptionWithoutAccelerator(SSaveOutput));
    _OpenOutputInBrowserCB = NewCheckBox(OutputGroup, SOpenInBrowser, "OpenOutputInBrowserCB");
    _OpenOutputInEditorCB = NewCheckBox(OutputGroup, SOpenInEditor, "OpenOutputInEditorCB");
    _OpenOutputInOutputViewCB = NewCheckBox(OutputGroup, SOpenInOutputView, "OpenOutputInOutputViewCB");
    for (QWidget *Control :
         {static_cast<QWidget *>(_SaveOutputCB), static_cast<QWidget *>(_SaveOutputPathOrURLEditW),
          static_cast<QWidget *>(_OpenOutputInBrowserCB), static_cast<QWidget *>(_OpenOutputInEditorCB),
          static_cast<QWidget *>(_OpenOutputInOutputViewCB)})
        OutputLayout->addWidget(Control);
    Layout->addWidget(OutputGroup);

    auto *Buttons = new QHBoxLayout;
    _Refusal = new TLabelW(this);
    _Refusal->setObjectName(QStringLiteral("Refusal"));
    // A refusal quotes names as typed: an ampersand there is no accelerator.
    _Refusal->setShowAccelChar(false);
    _OKButton = new TPushButtonW(this);
    _OKButton->setObjectName(QStringLiteral("OKButton"));
    _OKButton->setCaptionW(SOK);
    _OKButton->setDefault(true);
    auto *Cancel = new TPushButtonW(this);
    Cancel->setObjectName(QStringLiteral("CancelButton"));
    Cancel->setCaptionW(SSetupCancel);
    Cancel->setCancel(true);
    Buttons->addWidget(_Refusal);
    Buttons->addStretch(1);
    Buttons->addWidget(_OKButton);
    Buttons->addWidget(Cancel);
    Layout->addLayout(Buttons);

    _OKButton->OnClick = [this](TWinControlW *) {
        if (getOKEnabled())
            EndModal(idOK);
    };
    Cancel->OnClick = [this](TWinControlW *) { EndModal(idCancel); };
    for (TPathOrURLEditW *Edit : {_SourceXMLPathOrURL, _SaveOutputPathOrURLEditW})
        Edit->getEditW()->OnChange = [this](TEditW *) { UpdateGUI(); };
    // Another stylesheet declares other parameters.
    _SourceXSLTPathOrURL->getEditW()->OnChange = [this](TEditW *) { ReopenParameters(); };
    for (TCheckBoxW *Box : {_SaveOutputCB, _OpenOutputInBrowserCB, _OpenOutputInEditorCB, _OpenOutputInOutputViewCB})
        Box->OnClick = [this](TWinControlW *) { UpdateGUI(); };
    resize(641, 583);
}

void TSetupXSLTransformationDialog::setDocumentURL(const QString &Value) {
    _DocumentURL = Value;
    UpdateGUI();
}

QString TSetupXSLTransformationDialog::Resolved(const QString &Text) const {
    if (yString::IsWhitespace(Text) || _DocumentURL.isEmpty() || IsValidFilePathOrFileURL(Text) ||
        CyURLSyntax::IsValidURL(Text) || QDir::isAbsolutePath(Text))
        return Text;
    if (CyURLSyntax::IsLocalURL(_DocumentURL)) {
        const QString Folder = QFileInfo(CyURLSyntax::ToPathSyntax(_DocumentURL)).absolutePath();
        // A name that ends in a slash names a folder, and stays one.
        const QString Path = QDir::cleanPath(QDir(Folder).absoluteFilePath(Text));
        return Text.endsWith(u'/') && !Path.endsWith(u'/') ? Path + u'/' : Path;
    }
    if (CyURLSyntax::IsValidURL(_DocumentURL)) {
        try {
            return CyURLSyntax::Combine(_DocumentURL, Text);
        } catch (const std::exception &) {
            // No URL against the document's: the name stays as typed and is
            // refused with its reason.
        }
    }
    return Text;
}

QString TSetupXSLTransformationDialog::getXMLURL() const {
    return PathOrURLToURL(Resolved(_SourceXMLPathOrURL->getPathOrURL()));
}

void TSetupXSLTransformationDialog::setXMLURL(const QString &Value) {
    _SourceXMLPathOrURL->setPathOrURL(ShownPathOrURL(Value));
}

QString TSetupXSLTransformationDialog::getXSLTURL() const {
    return PathOrURLToURL(Resolved(_SourceXSLTPathOrURL->getPathOrURL()));
}

void TSetupXSLTransformationDialog::setXSLTURL(const QString &Value) {
    _SourceXSLTPathOrURL->setPathOrURL(ShownPathOrURL(Value));
}

QString TSetupXSLTransformationDialog::getParameters() const { return _ParametersData; }

void TSetupXSLTransformationDialog::ReopenParameters() {
    _XSLTParameters->Open(CyURL::TryNew(getXSLTURL()), _ParametersData);
    // Whether there are parameters to edit, and the stylesheet's name.
    UpdateGUI();
}

void TSetupXSLTransformationDialog::EditParameters() {
    TyXSLTParametersDialog *Dialog = GetXSLTParametersDialog(_ActionManagerW);
    Dialog->getXSLTParametersInspector()->Open(CyURL::TryNew(getXSLTURL()), _ParametersData);
    if (Dialog->ShowModal() != idOK)
        return;
    _ParametersData = Dialog->getXSLTParametersInspector()->getXSLTParameters()->getDataFiltered();
    ReopenParameters();
}

void TSetupXSLTransformationDialog::setParameters(const QString &Value) {
    _ParametersData = Value;
    ReopenParameters();
}

bool TSetupXSLTransformationDialog::getSaveOutput() const { return _SaveOutputCB->getChecked(); }

void TSetupXSLTransformationDialog::setSaveOutput(bool Value) {
    _SaveOutputCB->setChecked(Value);
    UpdateGUI();
}

QString TSetupXSLTransformationDialog::getSaveOutputPathOrURL() const {
    return Resolved(_SaveOutputPathOrURLEditW->getPathOrURL());
}

void TSetupXSLTransformationDialog::setSaveOutputPathOrURL(const QString &Value) {
    _SaveOutputPathOrURLEditW->setPathOrURL(ShownPathOrURL(Value));
}

bool TSetupXSLTransformationDialog::getOpenOutputInBrowser() const { return _OpenOutputInBrowserCB->getChecked(); }

void TSetupXSLTransformationDialog::setOpenOutputInBrowser(bool Value) {
    _OpenOutputInBrowserCB->setChecked(Value);
    UpdateGUI();
}

bool TSetupXSLTransformationDialog::getOpenOutputInEditor() const { return _OpenOutputInEditorCB->getChecked(); }

void TSetupXSLTransformationDialog::setOpenOutputInEditor(bool Value) {
    _OpenOutputInEditorCB->setChecked(Value);
    UpdateGUI();
}

bool TSetupXSLTransformationDialog::getOpenOutputInOutputView() const {
    return _OpenOutputInOutputViewCB->getChecked();
}

void TSetupXSLTransformationDialog::setOpenOutputInOutputView(bool Value) {
    _OpenOutputInOutputViewCB->setChecked(Value);
    UpdateGUI();
}

// A form is no QDialog: Enter and Escape, which the edits pass on, end it here.
void TSetupXSLTransformationDialog::keyPressEvent(QKeyEvent *Event) {
    if (Event->modifiers() == Qt::NoModifier || Event->modifiers() == Qt::KeypadModifier) {
        if (Event->key() == Qt::Key_Escape) {
            EndModal(idCancel);
            return;
        }
        if (Event->key() == Qt::Key_Return || Event->key() == Qt::Key_Enter) {
            if (getOKEnabled())
                EndModal(idOK);
            return;
        }
    }
    TyDialogWindow::keyPressEvent(Event);
}

bool TSetupXSLTransformationDialog::getOKEnabled() const { return getRefusal().isEmpty(); }

QString TSetupXSLTransformationDialog::getRefusal() const {
    const QString XSLT = _SourceXSLTPathOrURL->getPathOrURL();
    if (yString::IsWhitespace(XSLT))
        return SNameAStylesheet;
    if (!IsValidFilePathOrFileURL(Resolved(XSLT)))
        return yString::Format(SNotAStylesheet, {XSLT});
    const QString XML = _SourceXMLPathOrURL->getPathOrURL();
    if (!IsValidFilePathOrFileURLOrEmpty(Resolved(XML)))
        return yString::Format(SNotAnXMLFile, {XML});
    if (!getSaveOutput() && !getOpenOutputInBrowser() && !getOpenOutputInEditor() && !getOpenOutputInOutputView())
        return SNoOutput;
    if (!getSaveOutput())
        return QString();
    const QString Output = _SaveOutputPathOrURLEditW->getPathOrURL();
    if (yString::IsWhitespace(Output))
        return SNameAnOutputFile;
    return IsValidFilePathOrFileURL(Resolved(Output)) ? QString() : yString::Format(SNotAnOutputFile, {Output});
}

void TSetupXSLTransformationDialog::UpdateGUI() {
    const bool HasParameters = _XSLTParameters->getXSLTParameters() &&
                               _XSLTParameters->getXSLTParameters()->getCount() > 0;
    _ParametersGroup->setEnabled(HasParameters);
    _EditParametersButton->setEnabled(HasParameters);
    _ChooseXSLTStylesheetButton->setEnabled(!_PossibleRealXSLTSources.empty());
    _ChooseXMLFileButton->setEnabled(!_PossibleRealXMLSources.empty());
    _SaveOutputPathOrURLEditW->setEnabled(_SaveOutputCB->getChecked());
    const QString Refusal = getRefusal();
    _OKButton->setEnabled(Refusal.isEmpty());
    _Refusal->setCaption(Refusal);
}

int TSetupXSLTransformationDialog::ShowModal() {
    // The form and what it holds in the scheme's colours, light or dark.
    FollowThemePalette(this);
    // A stylesheet's set-up keeps its stylesheet; a document's set-up names
    // the stylesheet and may name another input document, whose scenario
    // is then the one kept and run.
    _SourceXSLTGroup->setEnabled(_ByXML);
    _SourceXMLGroup->setEnabled(_ByXSLT || _ByXML);
    RebuildCandidates();
    ReopenParameters();
    return TyDialogWindow::ShowModal();
}

QWidget *TSetupXSLTransformationDialog::getDefaultFocus() {
    if (_ByXSLT)
        return _SourceXMLPathOrURL->getEditW();
    if (_ByXML)
        return _SourceXSLTPathOrURL->getEditW();
    return nullptr;
}

QString CyEditorItem::getCaption() {
    return _Editor->getCaptionShortUSER() + QStringLiteral(" - ") +
           CyUTFDisplay::DisplayURL(_Editor->getURL(), cAllURLParts, TyURLParts());
}

int32_t CyEditorItem::getImageIndex() {
    const Ref<IyFiletype> Filetype = _Editor->getFiletypeRecord();
    return Filetype ? Filetype->getImageIndex() : -1;
}

Ref<IyURL> CyEditorItem::getURL() {
    const Ref<IyFiletype> Filetype = _Editor->getFiletypeRecord();
    return Filetype ? Filetype->getURL() : _Editor->getURL();
}

Int64 CyEditorItem::CompareToObject(const Ref<IyObject> &O) {
    if (const Ref<IyEditorItem> Other = O.as<IyEditorItem>())
        return getCaption().compare(Other->getCaption(), Qt::CaseSensitive);
    return CyObject::CompareToObject(O);
}

// The open documents with a real URL: XML and JSON ones as inputs, XSLT
// stylesheets as stylesheets; each set ordered by caption, without doubles.
void TSetupXSLTransformationDialog::RebuildCandidates() {
    _PossibleRealXMLSources.clear();
    _PossibleRealXSLTSources.clear();
    const Ref<IxFiles> Open = Files();
    for (int32_t i = 1; Open && i <= Open->getCount(); ++i) {
        TxEditor *Editor = Open->getFiles(i)->getEditor();
        const Ref<IyFiletype> Filetype = Editor ? Editor->getFiletypeRecord() : nullptr;
        if (!Filetype || !Filetype->getURLIsReal())
            continue;
        const TyFiletypeID ID = Filetype->getID();
        if (ID == TyFiletypeID::idXML || ID == TyFiletypeID::idJSON)
            _PossibleRealXMLSources.push_back(New<CyEditorItem>(Editor));
        if (ID == TyFiletypeID::idXML && Filetype->getIDNamespace() == TyFiletypeIDNamespace::idnXSLTStylesheet)
            _PossibleRealXSLTSources.push_back(New<CyEditorItem>(Editor));
    }
    for (auto *Set : {&_PossibleRealXMLSources, &_PossibleRealXSLTSources}) {
        const auto Less = [](const Ref<IyEditorItem> &A, const Ref<IyEditorItem> &B) {
            return A->CompareToObject(B) < 0;
        };
        std::stable_sort(Set->begin(), Set->end(), Less);
        Set->erase(std::unique(Set->begin(), Set->end(),
                               [](const Ref<IyEditorItem> &A, const Ref<IyEditorItem> &B) {
                                   return A->CompareToObject(B) == 0;
                               }),
                   Set->end());
    }
}

void TSetupXSLTransformationDialog::Browse(bool XSLT) {
    // The active document's folder, when it has one on disk.
    QString InitialDir;
    const Ref<IxFiles> Open = Files();
    const Ref<IxFile> Active = Open ? Open->getActive() : nullptr;
    if (TxEditor *Editor = Active ? Active->getEditor() : nullptr; Editor && Editor->getIsLocalOrNetworkURL())
        InitialDir = QFileInfo(Editor->getPath()).absolutePath();
    TOpenFileDialog *Dialog = GetOpenFileDialog(XSLT ? SSelectXSLT.get() : SSelectXML.get(),
                                                XSLT ? CyFileFilter::GetFilter_XSLTransformation_XSLTStylesheet()
                                                     : CyFileFilter::GetFilter_XSLTransformation_XMLFile(),
                                                -1, InitialDir, false,
                                                XSLT ? &_InitialLocalDirXSLTStorage : &_InitialLocalDirXMLStorage);
    if (!Dialog->Execute() || Dialog->getPaths().empty())
        return;
    (XSLT ? _SourceXSLTPathOrURL : _SourceXMLPathOrURL)->setPathOrURL(Dialog->getPaths().front());
    UpdateGUI();
}

void TSetupXSLTransformationDialog::Servers(bool XSLT) {
    // Each button keeps its own place on the servers.
    static const TyGUID cXMLPurpose = CyGUID(QStringLiteral("{8801356D-2704-4A85-B9C7-025BC44615DA}")).getGUID();
    static const TyGUID cXSLTPurpose = CyGUID(QStringLiteral("{25CEA1B8-2F1B-4680-B9CF-96F6099C3A2E}")).getGUID();
    TyOpenFromFTPOrWebDAVServerDialog *Dialog = GetOpenFromFTPOrWebDAVServerDialog(
        XSLT ? cXSLTPurpose : cXMLPurpose, _ActionManagerW, _ServersModel, XSLT ? SSelectXSLT.get() : SSelectXML.get(),
        XSLT ? CyFileFilter::GetFilter_XSLTransformation_XSLTStylesheet()
             : CyFileFilter::GetFilter_XSLTransformation_XMLFile(),
        -1, QString(), false, XSLT ? &_InitialFTPOrWebDAVDirXSLTStorage : &_InitialFTPOrWebDAVDirXMLStorage);
    if (Dialog->ShowModal() != idOK)
        return;
    const QStringList URLs = Dialog->getURLs();
    if (URLs.isEmpty())
        return;
    QString Shown = URLs.front();
    if (XSLT) {
        const QString PathOrURL = URLToPathOrURL(Shown);
        if (!PathOrURL.isEmpty())
            Shown = PathOrURL;
    }
    (XSLT ? _SourceXSLTPathOrURL : _SourceXMLPathOrURL)->setPathOrURL(Shown);
    UpdateGUI();
}

void TSetupXSLTransformationDialog::Choose(bool XSLT) {
    const std::vector<Ref<IyEditorItem>> &Items = XSLT ? _PossibleRealXSLTSources : _PossibleRealXMLSources;
    TPathOrURLEditW *Edit = XSLT ? _SourceXSLTPathOrURL : _SourceXMLPathOrURL;
    TPushButtonW *Button = XSLT ? _ChooseXSLTStylesheetButton : _ChooseXMLFileButton;
    _ChooseDTDOrSchemaPopupMenu->clear();
    TySVGImageList *Images = _ActionManagerW ? _ActionManagerW->getSmallSVGImageList() : nullptr;
    for (const Ref<IyEditorItem> &Item : Items) {
        // A caption's "&" is shown, not taken as an access key.
        QAction *Entry = _ChooseDTDOrSchemaPopupMenu->addAction(Item->getCaption().replace(u'&', QStringLiteral("&&")));
        Entry->setIcon(FiletypeMenuIcon(_ChooseDTDOrSchemaPopupMenu, Images, Item->getImageIndex()));
        const Ref<IyURL> URL = Item->getURL();
        connect(Entry, &QAction::triggered, this, [this, Edit, URL] {
            Edit->setPathOrURL(IyURLToPathOrURL(URL));
            UpdateGUI();
        });
    }
    _ChooseDTDOrSchemaPopupMenu->popup(Button->mapToGlobal(QPoint(0, Button->height())));
}

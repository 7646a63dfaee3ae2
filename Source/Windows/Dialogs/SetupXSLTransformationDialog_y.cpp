#include "Windows/Dialogs/SetupXSLTransformationDialog_y.h"

#include "Collections/Hooks_y.h"
#include "Collections/Quintle_y.h"
#include "Collections/ResourceStrings_y.h"
#include "IO/PathOrURL_y.h"
#include "IO/URLSyntax_y.h"
#include "Windows/Controls/ButtonsW_y.h"
#include "Windows/Controls/LabelW_y.h"
#include "Windows/Controls/PathOrURLEditW_y.h"
#include "Windows/Dialogs/Dialogs_xT.h"
#include "Windows/Dialogs/XSLTParametersDialog_y.h"

#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QVBoxLayout>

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

TPathOrURLEditW *AddEdit(TGroupBoxW *Group, const char *Name, const std::function<QString(const QString &)> &Resolve) {
    auto *Layout = new QVBoxLayout(Group);
    auto *Edit = new TyDocumentPathOrURLEditW(Group, Resolve);
    Edit->setObjectName(QLatin1String(Name));
    Edit->getEditW()->setAccessibleName(Group->getCaptionW());
    Layout->addWidget(Edit);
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

    _SourceXSLTGroup = NewGroup(this, SXSLTGroup, "SourceXSLTGroup");
    const auto Resolve = [this](const QString &Text) { return Resolved(Text); };
    _SourceXSLTPathOrURL = AddEdit(_SourceXSLTGroup, "SourceXSLTPathOrURL", Resolve);
    Layout->addWidget(_SourceXSLTGroup);

    auto *ParametersGroup = NewGroup(this, SParametersGroup, "SourceXSLTParametersGroup");
    auto *ParametersLayout = new QVBoxLayout(ParametersGroup);
    _XSLTParameters = new TyXSLTParametersInspector(ParametersGroup);
    _XSLTParameters->setReadOnly(true);
    _XSLTParameters->OnLeftButtonDoubleClick = [this] { EditParameters(); };
    ParametersLayout->addWidget(_XSLTParameters);
    Layout->addWidget(ParametersGroup, 1);

    _SourceXMLGroup = NewGroup(this, SXMLGroup, "SourceXMLGroup");
    _SourceXMLPathOrURL = AddEdit(_SourceXMLGroup, "SourceXMLPathOrURL", Resolve);
    Layout->addWidget(_SourceXMLGroup);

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
    _SourceXSLTPathOrURL->getEditW()->OnChange = [this](TEditW *) {
        UpdateGUI();
        ReopenParameters();
    };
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
    _SaveOutputPathOrURLEditW->setEnabled(_SaveOutputCB->getChecked());
    const QString Refusal = getRefusal();
    _OKButton->setEnabled(Refusal.isEmpty());
    _Refusal->setCaption(Refusal);
}

int TSetupXSLTransformationDialog::ShowModal() {
    // The form and what it holds in the scheme's colours, light or dark.
    FollowThemePalette(this);
    // The given side is fixed; the user names the other one.
    _SourceXSLTGroup->setEnabled(_ByXML);
    _SourceXMLGroup->setEnabled(_ByXSLT);
    UpdateGUI();
    if (_ByXSLT)
        _SourceXMLPathOrURL->SetFocus();
    else if (_ByXML)
        _SourceXSLTPathOrURL->SetFocus();
    return TyDialogWindow::ShowModal();
}

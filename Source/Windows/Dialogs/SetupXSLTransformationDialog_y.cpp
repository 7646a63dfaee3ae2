#include "Windows/Dialogs/SetupXSLTransformationDialog_y.h"

#include "Collections/Hooks_y.h"
#include "Collections/Quintle_y.h"
#include "Collections/ResourceStrings_y.h"
#include "IO/PathOrURL_y.h"
#include "IO/URLSyntax_y.h"
#include "Windows/Dialogs/Dialogs_xT.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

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
QLineEdit *AddEdit(QGroupBox *Group, const char *Name) {
    auto *Layout = new QVBoxLayout(Group);
    auto *Edit = new QLineEdit(Group);
    Edit->setObjectName(QLatin1String(Name));
    Layout->addWidget(Edit);
    return Edit;
}

QString ShownPathOrURL(const QString &Value) {
    return CyURLSyntax::IsLocalOrNetworkURL(Value) ? CyURLSyntax::ToPathSyntax(Value) : Value;
}

QPointer<TSetupXSLTransformationDialog> TheDialog;
} // namespace

TSetupXSLTransformationDialog::TSetupXSLTransformationDialog(QWidget *Owner) : TyDialogWindow(Owner) {
    setObjectName(QStringLiteral("SetupXSLTransformationDialog"));
    setWindowTitle(SCaption);
    auto *Layout = new QVBoxLayout(this);

    _SourceXSLTGroup = new QGroupBox(SXSLTGroup, this);
    _SourceXSLTGroup->setObjectName(QStringLiteral("SourceXSLTGroup"));
    _SourceXSLTPathOrURL = AddEdit(_SourceXSLTGroup, "SourceXSLTPathOrURL");
    Layout->addWidget(_SourceXSLTGroup);

    auto *ParametersGroup = new QGroupBox(SParametersGroup, this);
    ParametersGroup->setObjectName(QStringLiteral("SourceXSLTParametersGroup"));
    auto *ParametersLayout = new QVBoxLayout(ParametersGroup);
    _XSLTParameters = new QPlainTextEdit(ParametersGroup);
    _XSLTParameters->setObjectName(QStringLiteral("XSLTParametersInspector"));
    _XSLTParameters->setReadOnly(true);
    ParametersLayout->addWidget(_XSLTParameters);
    Layout->addWidget(ParametersGroup, 1);

    _SourceXMLGroup = new QGroupBox(SXMLGroup, this);
    _SourceXMLGroup->setObjectName(QStringLiteral("SourceXMLGroup"));
    _SourceXMLPathOrURL = AddEdit(_SourceXMLGroup, "SourceXMLPathOrURL");
    Layout->addWidget(_SourceXMLGroup);

    auto *OutputGroup = new QGroupBox(SOutputGroup, this);
    OutputGroup->setObjectName(QStringLiteral("OutputGroup"));
    auto *OutputLayout = new QVBoxLayout(OutputGroup);
    _SaveOutputCB = new QCheckBox(SSaveOutput, OutputGroup);
    _SaveOutputCB->setObjectName(QStringLiteral("SaveOutputCB"));
    _SaveOutputPathOrURLEditW = new QLineEdit(OutputGroup);
    _SaveOutputPathOrURLEditW->setObjectName(QStringLiteral("SaveOutputPathOrURLEditW"));
    _OpenOutputInBrowserCB = new QCheckBox(SOpenInBrowser, OutputGroup);
    _OpenOutputInBrowserCB->setObjectName(QStringLiteral("OpenOutputInBrowserCB"));
    _OpenOutputInEditorCB = new QCheckBox(SOpenInEditor, OutputGroup);
    _OpenOutputInEditorCB->setObjectName(QStringLiteral("OpenOutputInEditorCB"));
    _OpenOutputInOutputViewCB = new QCheckBox(SOpenInOutputView, OutputGroup);
    _OpenOutputInOutputViewCB->setObjectName(QStringLiteral("OpenOutputInOutputViewCB"));
    for (QWidget *Control :
         {static_cast<QWidget *>(_SaveOutputCB), static_cast<QWidget *>(_SaveOutputPathOrURLEditW),
          static_cast<QWidget *>(_OpenOutputInBrowserCB), static_cast<QWidget *>(_OpenOutputInEditorCB),
          static_cast<QWidget *>(_OpenOutputInOutputViewCB)})
        OutputLayout->addWidget(Control);
    Layout->addWidget(OutputGroup);

    auto *Buttons = new QHBoxLayout;
    _Refusal = new QLabel(this);
    _Refusal->setObjectName(QStringLiteral("Refusal"));
    _OKButton = new QPushButton(SOK, this);
    _OKButton->setObjectName(QStringLiteral("OKButton"));
    _OKButton->setDefault(true);
    auto *Cancel = new QPushButton(SSetupCancel, this);
    Cancel->setObjectName(QStringLiteral("CancelButton"));
    Buttons->addWidget(_Refusal);
    Buttons->addStretch(1);
    Buttons->addWidget(_OKButton);
    Buttons->addWidget(Cancel);
    Layout->addLayout(Buttons);

    connect(_OKButton, &QPushButton::clicked, this, [this] {
        if (getOKEnabled())
            EndModal(idOK);
    });
    connect(Cancel, &QPushButton::clicked, this, [this] { EndModal(idCancel); });
    for (QLineEdit *Edit : {_SourceXSLTPathOrURL, _SourceXMLPathOrURL, _SaveOutputPathOrURLEditW})
        connect(Edit, &QLineEdit::textChanged, this, [this] { UpdateGUI(); });
    for (QCheckBox *Box : {_SaveOutputCB, _OpenOutputInBrowserCB, _OpenOutputInEditorCB, _OpenOutputInOutputViewCB})
        connect(Box, &QCheckBox::toggled, this, [this] { UpdateGUI(); });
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
    return PathOrURLToURL(Resolved(_SourceXMLPathOrURL->text()));
}

void TSetupXSLTransformationDialog::setXMLURL(const QString &Value) {
    _SourceXMLPathOrURL->setText(ShownPathOrURL(Value));
}

QString TSetupXSLTransformationDialog::getXSLTURL() const {
    return PathOrURLToURL(Resolved(_SourceXSLTPathOrURL->text()));
}

void TSetupXSLTransformationDialog::setXSLTURL(const QString &Value) {
    _SourceXSLTPathOrURL->setText(ShownPathOrURL(Value));
}

QString TSetupXSLTransformationDialog::getParameters() const { return _XSLTParameters->toPlainText(); }

void TSetupXSLTransformationDialog::setParameters(const QString &Value) { _XSLTParameters->setPlainText(Value); }

bool TSetupXSLTransformationDialog::getSaveOutput() const { return _SaveOutputCB->isChecked(); }

void TSetupXSLTransformationDialog::setSaveOutput(bool Value) { _SaveOutputCB->setChecked(Value); }

QString TSetupXSLTransformationDialog::getSaveOutputPathOrURL() const {
    return Resolved(_SaveOutputPathOrURLEditW->text());
}

void TSetupXSLTransformationDialog::setSaveOutputPathOrURL(const QString &Value) {
    _SaveOutputPathOrURLEditW->setText(ShownPathOrURL(Value));
}

bool TSetupXSLTransformationDialog::getOpenOutputInBrowser() const { return _OpenOutputInBrowserCB->isChecked(); }

void TSetupXSLTransformationDialog::setOpenOutputInBrowser(bool Value) { _OpenOutputInBrowserCB->setChecked(Value); }

bool TSetupXSLTransformationDialog::getOpenOutputInEditor() const { return _OpenOutputInEditorCB->isChecked(); }

void TSetupXSLTransformationDialog::setOpenOutputInEditor(bool Value) { _OpenOutputInEditorCB->setChecked(Value); }

bool TSetupXSLTransformationDialog::getOpenOutputInOutputView() const { return _OpenOutputInOutputViewCB->isChecked(); }

void TSetupXSLTransformationDialog::setOpenOutputInOutputView(bool Value) {
    _OpenOutputInOutputViewCB->setChecked(Value);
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
    const QString XSLT = _SourceXSLTPathOrURL->text();
    if (yString::IsWhitespace(XSLT))
        return SNameAStylesheet;
    if (!IsValidFilePathOrFileURL(Resolved(XSLT)))
        return yString::Format(SNotAStylesheet, {XSLT});
    const QString XML = _SourceXMLPathOrURL->text();
    if (!IsValidFilePathOrFileURLOrEmpty(Resolved(XML)))
        return yString::Format(SNotAnXMLFile, {XML});
    if (!getSaveOutput() && !getOpenOutputInBrowser() && !getOpenOutputInEditor() && !getOpenOutputInOutputView())
        return SNoOutput;
    if (!getSaveOutput())
        return QString();
    const QString Output = _SaveOutputPathOrURLEditW->text();
    if (yString::IsWhitespace(Output))
        return SNameAnOutputFile;
    return IsValidFilePathOrFileURL(Resolved(Output)) ? QString() : yString::Format(SNotAnOutputFile, {Output});
}

void TSetupXSLTransformationDialog::UpdateGUI() {
    _SaveOutputPathOrURLEditW->setEnabled(_SaveOutputCB->isChecked());
    const QString Refusal = getRefusal();
    _OKButton->setEnabled(Refusal.isEmpty());
    _Refusal->setText(Refusal);
}

int TSetupXSLTransformationDialog::ShowModal() {
    // The given side is fixed; the user names the other one.
    _SourceXSLTGroup->setEnabled(_ByXML);
    _SourceXMLGroup->setEnabled(_ByXSLT);
    UpdateGUI();
    if (_ByXSLT)
        _SourceXMLPathOrURL->setFocus();
    else if (_ByXML)
        _SourceXSLTPathOrURL->setFocus();
    return TyDialogWindow::ShowModal();
}

TSetupXSLTransformationDialog *GetSetupXSLTransformationDialog(TActionManagerW *ActionManagerW, bool ByXML,
                                                               bool ByXSLT) {
    if (!TheDialog) {
        TheDialog = new TSetupXSLTransformationDialog();
        if (QCoreApplication *App = QCoreApplication::instance())
            QObject::connect(App, &QCoreApplication::aboutToQuit, TheDialog.data(), &QObject::deleteLater);
        PrepareDialogForm(TheDialog.data(), TyDialogKind::dkSizeable);
    }
    TheDialog->setActionManagerW(ActionManagerW);
    TheDialog->setByXML(ByXML);
    TheDialog->setByXSLT(ByXSLT);
    return TheDialog.data();
}

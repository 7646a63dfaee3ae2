#include "Windows/Dialogs/GenerateXYZDialog_y.h"
#include "Windows/Dialogs/DialogMadeOnce_y.h"

#include "Collections/Hooks_y.h"
#include "Collections/ResourceStrings_y.h"
#include "Controls/ButtonsW_y.h"
#include "Controls/EditW_y.h"
#include "Controls/LabelW_y.h"
#include "IO/PathOrURL_y.h"
#include "IO/PathSyntax_y.h"
#include "IO/URLSyntax_y.h"
#include "System/Folders_y.h"
#include "Windows/Dialogs/Dialogs_xT.h"
#include "Windows/Dialogs/FileFilter_y.h"

#include <QCoreApplication>
#include <QDropEvent>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QListWidget>
#include <QMimeData>
#include <QPointer>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>

namespace {
const ResourceString SGenerateSamples("GenerateXYZDialog_y", "Sample XML:");
const ResourceString SGenerateAdd("GenerateXYZDialog_y", "&Add...");
const ResourceString SGenerateRemove("GenerateXYZDialog_y", "&Remove");
const ResourceString SGenerateOutput("GenerateXYZDialog_y", "Output:");
const ResourceString SGenerateOK("GenerateXYZDialog_y", "OK");
const ResourceString SGenerateCancel("GenerateXYZDialog_y", "Cancel");
const ResourceString SGenerateSelect("GenerateXYZDialog_y", "Select XML File");
const ResourceString SGenerateReplace("GenerateXYZDialog_y", "%s already exists.\r\nDo you want to replace it?");

TPushButtonW *GenerateButton(QWidget *Owner, const QString &Caption, const char *Name) {
    auto *button = new TPushButtonW(Owner);
    button->setObjectName(QLatin1String(Name));
    button->setCaptionW(Caption);
    return button;
}

// The samples' list: files dragged onto it, copied, never moved, are added
// at its end as paths.
class TyXMLFilesListView : public QListWidget {
public:
    explicit TyXMLFilesListView(QWidget *Owner) : QListWidget(Owner) {
        setAcceptDrops(true);
        setDragDropMode(QAbstractItemView::DropOnly);
    }

protected:
    void dragEnterEvent(QDragEnterEvent *Event) override { Take(Event); }
    void dragMoveEvent(QDragMoveEvent *Event) override { Take(Event); }
    void dropEvent(QDropEvent *Event) override {
        if (!Take(Event))
            return;
        for (const QUrl &URL : Event->mimeData()->urls())
            addItem(URLToPathOrURL(URL.toString(QUrl::FullyEncoded)));
    }

private:
    static bool Take(QDropEvent *Event) {
        if (!Event->mimeData()->hasUrls() || !Event->possibleActions().testFlag(Qt::CopyAction)) {
            Event->ignore();
            return false;
        }
        Event->setDropAction(Qt::CopyAction);
        Event->accept();
        return true;
    }
};

QPointer<TyGenerateXYZDialog> GenerateXYZDialog;
} // namespace

TyGenerateXYZDialog::TyGenerateXYZDialog(QWidget *Owner) : TyDialogWindow(Owner) {
    setObjectName(QStringLiteral("GenerateXYZDialog"));
    auto *layout = new QVBoxLayout(this);
    auto *samplesLabel = new TLabelW(this);
    samplesLabel->setObjectName(QStringLiteral("ElementsLabel"));
    samplesLabel->setCaptionW(SGenerateSamples);
    layout->addWidget(samplesLabel);
    auto *row = new QHBoxLayout;
    _XMLFilesListView = new TyXMLFilesListView(this);
    _XMLFilesListView->setObjectName(QStringLiteral("XMLFilesListView"));
    _XMLFilesListView->setSelectionMode(QAbstractItemView::ExtendedSelection);
    _XMLFilesListView->setAccessibleName(CaptionWithoutAccelerator(SGenerateSamples));
    row->addWidget(_XMLFilesListView, 1);
    auto *side = new QVBoxLayout;
    _AddXMLFileButton = GenerateButton(this, SGenerateAdd, "AddXMLFileButton");
    _RemoveXMLFileButton = GenerateButton(this, SGenerateRemove, "RemoveXMLFileButton");
    side->addWidget(_AddXMLFileButton);
    side->addWidget(_RemoveXMLFileButton);
    side->addStretch(1);
    row->addLayout(side);
    layout->addLayout(row, 1);
    _OutputPathEdit = new TEditW(this);
    _OutputPathEdit->setObjectName(QStringLiteral("OutputPathEdit"));
    auto *outputLabel = new TLabelW(this);
    outputLabel->setObjectName(QStringLiteral("LabelW1"));
    outputLabel->setCaptionW(SGenerateOutput);
    outputLabel->setFocusControl(_OutputPathEdit);
    _OutputPathEdit->setAccessibleName(CaptionWithoutAccelerator(SGenerateOutput));
    layout->addWidget(outputLabel);
    layout->addWidget(_OutputPathEdit);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    _OKButton = GenerateButton(this, SGenerateOK, "PushButtonW1");
    _OKButton->setDefault(true);
    auto *cancel = GenerateButton(this, SGenerateCancel, "PushButtonW2");
    cancel->setCancel(true);
    buttons->addWidget(_OKButton);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);
    _UpdateTimer = new QTimer(this);
    _UpdateTimer->setObjectName(QStringLiteral("UpdateTimer"));
    _UpdateTimer->setInterval(100);

    connect(_UpdateTimer, &QTimer::timeout, this, [this] { UpdateTimerTimer(); });
    connect(_XMLFilesListView, &QListWidget::itemSelectionChanged, this, [this] { UpdateGUI(); });
    _AddXMLFileButton->OnClick = [this](TWinControlW *) { AddActionExecute(); };
    _RemoveXMLFileButton->OnClick = [this](TWinControlW *) { RemoveActionExecute(); };
    _OKButton->OnClick = [this](TWinControlW *) { OKActionExecute(); };
    cancel->OnClick = [this](TWinControlW *) { EndModal(idCancel); };
    _OutputPathEdit->OnChange = [this](TEditW *) { UpdateGUI(); };
    resize(520, 360);
    UpdateGUI();
}

void TyGenerateXYZDialog::ClearSamples() {
    _XMLFilesListView->clear();
    UpdateGUI();
}

void TyGenerateXYZDialog::AddSample(const QString &PathOrURL) {
    _XMLFilesListView->addItem(PathOrURL);
    UpdateGUI();
}

QStringList TyGenerateXYZDialog::getSamples() const {
    QStringList samples;
    for (int i = 0; i < _XMLFilesListView->count(); ++i)
        samples << _XMLFilesListView->item(i)->text();
    return samples;
}

Ref<IyURLs> TyGenerateXYZDialog::getInputURLs() const {
    const Ref<IyURLs> urls = New<CyURLs>();
    for (const QString &sample : getSamples())
        if (const Ref<IyURL> url = PathOrURLToIyURL(sample))
            urls->Insert(url);
    return urls;
}

Ref<IyPath> TyGenerateXYZDialog::getOutputPath() const {
    const QString text = _OutputPathEdit->getText();
    if (!CyPathSyntax::IsValidPath(text))
        return nullptr;
    return New<CyPath>(text);
}

Ref<IyURL> TyGenerateXYZDialog::getOutputURL() const {
    const Ref<IyPath> path = getOutputPath();
    return path ? CyURL::TryNew(CyPathSyntax::ToURLSyntax(path->getToStr())) : nullptr;
}

Ref<IyURL> TyGenerateXYZDialog::GenerateURL() const {
    try {
        const QStringList samples = getSamples();
        if (samples.isEmpty())
            return nullptr;
        const Ref<IyURL> sample = PathOrURLToIyURL(samples.first());
        if (!sample)
            return nullptr;
        const QString ext = u'.' + _OutputFormat;
        Ref<IyURL> proposal;
        if (sample->getIsLocalOrNetwork()) {
            proposal = sample->Replace(TyURLPart::urlFileExt, ext);
        } else if (!sample->getFileNameExt().isEmpty()) {
            proposal = New<CyURL>(DesktopURL(TyTrailingDelimiter::tdInclude) + sample->getFileNameExt())
                           ->Replace(TyURLPart::urlFileExt, ext);
        } else {
            proposal = New<CyURL>(DesktopURL(TyTrailingDelimiter::tdInclude) +
                                  sample->getParts(TyURLParts{TyURLPart::urlHostName}) + ext);
        }
        if (!proposal || proposal->getFileNameExt().isEmpty() || proposal->getFileExt().isEmpty())
            return nullptr;
        return proposal;
    } catch (const std::exception &) {
        // No proposal: the output edit stays empty.
        return nullptr;
    }
}

Ref<IyPath> TyGenerateXYZDialog::GeneratePath() const {
    try {
        const Ref<IyURL> url = GenerateURL();
        return url ? New<CyPath>(CyURLSyntax::ToPathSyntax(url)) : nullptr;
    } catch (const std::exception &) {
        // A proposal without a path form is no proposal.
        return nullptr;
    }
}

void TyGenerateXYZDialog::UpdateTimerTimer() {
    QString first;
    try {
        const QStringList samples = getSamples();
        if (!samples.isEmpty())
            first = PathOrURLToURL(samples.first());
    } catch (const std::exception &) {
        // No first sample: nothing to follow.
    }
    if (first == _InputURL)
        return;
    _InputURL = first;
    const Ref<IyPath> path = GeneratePath();
    _OutputPathEdit->setText(path ? path->getToStr() : QString());
    UpdateGUI();
}

void TyGenerateXYZDialog::AddActionExecute() {
    TOpenFileDialog *dialog = GetOpenFileDialog(SGenerateSelect, CyFileFilter::GetFilter_XMLCatalogsDialog(), -1,
                                                QString(), true, &_InitialLocalDirStorage);
    if (!dialog->Execute())
        return;
    for (const QString &file : dialog->getSelectedFiles())
        AddSample(file);
}

void TyGenerateXYZDialog::RemoveActionExecute() {
    for (QListWidgetItem *item : _XMLFilesListView->selectedItems())
        delete item;
    _XMLFilesListView->setFocus();
    UpdateGUI();
}

bool TyGenerateXYZDialog::getRemoveEnabled() const { return !_XMLFilesListView->selectedItems().isEmpty(); }

bool TyGenerateXYZDialog::getOKEnabled() const {
    if (_XMLFilesListView->count() == 0)
        return false;
    const Ref<IyPath> path = getOutputPath();
    if (!path || !path->getIsFile())
        return false;
    const Ref<IyURL> url = getOutputURL();
    return url && url->getIsFile();
}

void TyGenerateXYZDialog::OKActionExecute() {
    if (!getOKEnabled())
        return;
    const QString path = getOutputPath()->getToStr();
    if (QFileInfo::exists(path) && MessageBoxFormat(SGenerateReplace, {path}, TyMessageKind::mkConfirmation,
                                                    {TyMessageButton::mbtYes, TyMessageButton::mbtNo}) != idYes)
        return;
    EndModal(idOK);
}

void TyGenerateXYZDialog::UpdateGUI() {
    _RemoveXMLFileButton->setEnabled(getRemoveEnabled());
    _OKButton->setEnabled(getOKEnabled());
}

void TyGenerateXYZDialog::keyPressEvent(QKeyEvent *Event) {
    if (Event->key() == Qt::Key_Delete && _XMLFilesListView->hasFocus()) {
        RemoveActionExecute();
        return;
    }
    TyDialogWindow::keyPressEvent(Event);
}

void TyGenerateXYZDialog::showEvent(QShowEvent *Event) {
    // The proposal follows the samples only while the dialog is shown.
    _UpdateTimer->start();
    TyDialogWindow::showEvent(Event);
}

void TyGenerateXYZDialog::hideEvent(QHideEvent *Event) {
    _UpdateTimer->stop();
    TyDialogWindow::hideEvent(Event);
}

int TyGenerateXYZDialog::ShowModal() {
    _InputURL.clear();
    UpdateTimerTimer();
    UpdateGUI();
    return TyDialogWindow::ShowModal();
}

TyGenerateXYZDialog *GetGenerateXYZDialog() { return FormMadeOnce(GenerateXYZDialog, TyDialogKind::dkSizeable); }

#include "Windows/Dialogs/OpenURLDialog_y.h"

#include "Collections/Hooks_y.h"
#include "Collections/ResourceStrings_y.h"
#include "Collections/StringUsage_y.h"
#include "Controls/ButtonsW_y.h"
#include "Controls/ComboBoxW_y.h"
#include "IO/PathSyntax_y.h"
#include "IO/URLSyntax_y.h"
#include "IO/UTFURL_y.h"
#include "IO/UTFUser_y.h"
#include "ModelView/ModelD_y.h"
#include "Windows/BoundViews/ComboBoxView_y.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

static const ResourceString SOpenURLCaption("OpenURLDialog_y", "Open URL");
static const ResourceString SOpenURLLabel("OpenURLDialog_y", "&URL:");
static const ResourceString SOpenURLOpen("OpenURLDialog_y", "&Open");
static const ResourceString SOpenURLCancel("OpenURLDialog_y", "Cancel");

namespace {
constexpr int32_t cURLHistoryCount = 10;

// One pair of Quote around the whole text goes.
QString Unquoted(const QString &Text, QChar Quote) {
    if (Text.size() >= 2 && Text.front() == Quote && Text.back() == Quote)
        return Text.mid(1, Text.size() - 2);
    return Text;
}
} // namespace

TOpenURLDialog::TOpenURLDialog(QWidget *Owner) : TyDialogWindow(Owner) {
    setObjectName(QStringLiteral("OpenURLDialog"));
    setWindowTitle(SOpenURLCaption);
    _URLHistoryModel = new TyModelD(this);
    _URLHistoryModel->setFileName(QStringLiteral("Workspace.xml"));
    _URLHistoryModel->setXPath(QStringLiteral("TN:workspace/TN:file_url_history"));

    auto *Layout = new QVBoxLayout(this);
    auto *Label = new QLabel(SOpenURLLabel, this);
    Label->setObjectName(QStringLiteral("URLLabel"));
    _URLComboBoxView = new TyComboBoxView(this);
    _URLComboBoxView->setObjectName(QStringLiteral("URLComboBoxView"));
    _URLComboBoxView->setModel(_URLHistoryModel);
    KeepWrapperHeight(_URLComboBoxView);
    Label->setBuddy(_URLComboBoxView);
    Layout->addWidget(Label);
    Layout->addWidget(_URLComboBoxView);
    Layout->addStretch(1);

    auto *Buttons = new QHBoxLayout;
    _OpenButton = new TPushButtonW(this);
    _OpenButton->setCaptionW(SOpenURLOpen);
    _OpenButton->setObjectName(QStringLiteral("OpenButton"));
    _OpenButton->setDefault(true);
    auto *Cancel = new TPushButtonW(this);
    Cancel->setCaptionW(SOpenURLCancel);
    Cancel->setCancel(true);
    Cancel->setObjectName(QStringLiteral("CancelButton"));
    Buttons->addStretch(1);
    Buttons->addWidget(_OpenButton);
    Buttons->addWidget(Cancel);
    Layout->addLayout(Buttons);

    _OpenButton->OnClick = [this](TWinControlW *) { OpenActionExecute(); };
    Cancel->OnClick = [this](TWinControlW *) { EndModal(idCancel); };
    TComboBoxW *Box = _URLComboBoxView->getComboBoxW();
    Box->OnChange = [this](TComboBoxW *) { UpdateOpen(); };
    // A folder typed whole is no start of a remembered file's URL: completed
    // into one, Return would open a file nobody typed.
    Box->OnCanComplete = [](const QString &Typed) { return !Typed.endsWith(u'/'); };
    _URLComboBoxView->OnSelect = [this](TComboBoxW *) { UpdateOpen(); };
    resize(631, 88);
    UpdateOpen();
}

bool TOpenURLDialog::TryNormalizeURL(const QString &Text, QString &URL, bool &DroppedPassword) {
    DroppedPassword = false;
    try {
        QString S = Unquoted(Unquoted(Text.trimmed(), u'\''), u'"');
        if (CyPathSyntax::IsValidPath(S))
            S = CyPathSyntax::ToURLSyntax(S);
        S = CyUTFUserURL::__INPUT__(GetURLEncoding(S), S);
        const QString WithoutPassword = CyURLSyntax::StripPassword(S);
        DroppedPassword = WithoutPassword != S;
        URL = CyURLSyntax::StripPassword(CyURLSyntax::GetLongURL(CyURLSyntax::Simplify(WithoutPassword)));
        return !URL.isEmpty();
    } catch (const std::exception &) {
        // Text that makes no URL only keeps Open disabled.
        return false;
    }
}

bool TOpenURLDialog::getOpenEnabled() {
    QString URL;
    bool Dropped = false;
    return TryNormalizeURL(getURL(), URL, Dropped) && CyURLSyntax::IsValidFileURLAndHierarchical(URL);
}

void TOpenURLDialog::UpdateOpen() { _OpenButton->setEnabled(getOpenEnabled()); }

QString TOpenURLDialog::getURL() { return _URLComboBoxView->getCurrentText(); }

void TOpenURLDialog::setURL(const QString &URL) {
    QString Shown = URL;
    try {
        Shown = CyUTFUserURL::__OUTPUT__(URL, GetURLEncoding(URL), cAllURLParts);
    } catch (const std::exception &) {
        // Shown as it is stored.
    }
    _URLComboBoxView->setCurrentText(CyURLSyntax::StripPassword(Shown));
    UpdateOpen();
}

QWidget *TOpenURLDialog::getDefaultFocus() { return _URLComboBoxView; }

void TOpenURLDialog::RememberSettings() {
    const QString Text = getURL();
    if (Text.isEmpty())
        return;
    New<CyStringUsage>(cURLHistoryCount, _URLHistoryModel->GetAsMV()->getAsList(), 0)->Insert({Text});
}

void TOpenURLDialog::OpenActionExecute() {
    QString URL;
    if (!TryNormalizeURL(getURL(), URL, _DroppedPassword))
        return;
    _URLComboBoxView->setCurrentText(URL);
    RememberSettings();
    EndModal(idOK);
}

int TOpenURLDialog::ShowModal() {
    UpdateOpen();
    return TyDialogWindow::ShowModal();
}

void TOpenURLDialog::showEvent(QShowEvent *Event) {
    TyDialogWindow::showEvent(Event);
    KeepWrapperHeight(_URLComboBoxView);
    // Without a window manager nothing else gives the new window the keys.
    activateWindow();
    _URLComboBoxView->getComboBoxW()->SetFocus();
}

#include "Windows/Dialogs/AboutDialog_xT.h"
#include "Windows/Dialogs/DialogMadeOnce_y.h"

#include "Collections/Hooks_y.h"
#include "Collections/Quintle_y_String.h"
#include "Collections/ResourceStrings_y.h"
#include "Controls/ButtonsW_y.h"
#include "System/ApplicationInfo_y.h"
#include "Windows/Dialogs/Dialogs_xT.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QPointer>
#include <QSvgRenderer>
#include <QVBoxLayout>

namespace {
const ResourceString SAboutCaption("AboutDialog_xT", "About Tarnwick");
const ResourceString SAboutOK("AboutDialog_xT", "OK");
const ResourceString SAboutVersion("AboutDialog_xT", "Version %s");

QPointer<TxAboutDialog> AboutDialog;
} // namespace

QByteArray TxAboutDialog::LogoSVG() {
    // Angle brackets around a "T" on a tile, the name below: readable on a
    // light and a dark window alike.
    return QByteArrayLiteral(
        R"(<svg xmlns="http://www.w3.org/2000/svg" width="320" height="200" viewBox="0 0 320 200">)"
        R"(<rect x="100" y="12" width="120" height="120" rx="22" fill="#2f6f9f"/>)"
        R"(<path d="M128 48 L110 72 L128 96" fill="none" stroke="#ffffff" stroke-width="9" )"
        R"(stroke-linecap="round" stroke-linejoin="round"/>)"
        R"(<path d="M192 48 L210 72 L192 96" fill="none" stroke="#ffffff" stroke-width="9" )"
        R"(stroke-linecap="round" stroke-linejoin="round"/>)"
        R"(<path d="M140 44 H180 M160 44 V104" fill="none" stroke="#f2a33a" stroke-width="11" )"
        R"(stroke-linecap="round"/>)"
        R"(<text x="160" y="182" font-family="sans-serif" font-size="40" font-weight="bold" )"
        R"(text-anchor="middle" fill="#2f6f9f" stroke="#ffffff" stroke-width="0.6">Tarnwick</text>)"
        R"(</svg>)");
}

TxAboutDialog::TxAboutDialog(QWidget *Owner) : TyDialogWindow(Owner) {
    setObjectName(QStringLiteral("TxAboutDialog"));
    setWindowTitle(SAboutCaption);
    auto *layout = new QVBoxLayout(this);
    auto *image = new QLabel(this);
    image->setObjectName(QStringLiteral("Image"));
    // Drawn at the screen's pixel ratio, so that it stays sharp.
    const qreal ratio = devicePixelRatioF();
    QPixmap logo(QSize(320, 200) * ratio);
    logo.fill(Qt::transparent);
    {
        QPainter painter(&logo);
        QSvgRenderer(LogoSVG()).render(&painter);
    }
    logo.setDevicePixelRatio(ratio);
    image->setPixmap(logo);
    image->setFixedSize(320, 200);
    layout->addWidget(image, 0, Qt::AlignHCenter);
    // The major version with the build (the day the program was built).
    auto *version = new QLabel(
        yString::Format(
            SAboutVersion.get(),
            {ApplicationInfo()->getVersion({TyVersionInfo::viMajor, TyVersionInfo::viBuild, TyVersionInfo::viWinXX})}),
        this);
    version->setObjectName(QStringLiteral("Version"));
    version->setTextInteractionFlags(Qt::TextSelectableByMouse);
    layout->addWidget(version, 0, Qt::AlignHCenter);
    layout->addStretch(1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    auto *ok = new TPushButtonW(this);
    ok->setObjectName(QStringLiteral("OKButton"));
    ok->setCaptionW(SAboutOK);
    ok->setDefault(true);
    ok->setCancel(true);
    ok->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Fixed);
    ok->OnClick = [this](TWinControlW *) { EndModal(idOK); };
    buttons->addWidget(ok);
    buttons->addStretch(1);
    layout->addLayout(buttons);
    // As small as the logo and the button allow.
    resize(layout->sizeHint());
}

TxAboutDialog *GetAboutDialog() { return FormMadeOnce(AboutDialog, TyDialogKind::dkDialog); }

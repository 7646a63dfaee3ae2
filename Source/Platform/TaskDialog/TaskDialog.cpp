/*
 * Shows a modal message box and hands back the id that closed it, or writes the text to stderr
 * when no box can appear. ShowTaskDialog checks the platform, then runs the box directly on the UI
 * thread or queues it there and blocks the calling thread until the answer arrives. The window
 * builds its widgets in the constructor; clicks, letter keys and cancelling all set _PressedId
 * before the event loop ends, and RunDialog reads it afterwards. Links in the content go through a
 * scheme check to the mail program or to the web hook. Both hooks are process-wide and share one
 * mutex.
 */
#include "Platform/TaskDialog/TaskDialog.h"

#include "Collections/ResourceStrings_y.h"

#include <QApplication>
#include <QDesktopServices>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMetaObject>
#include <QPushButton>
#include <QRegularExpression>
#include <QSemaphore>
#include <QStyle>
#include <QThread>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>

#include <atomic>
#include <cstdio>
#include <memory>
#include <mutex>

namespace {

// Guards both hooks below. Readers copy a hook under the lock and call the copy after releasing
// it, so a hook may itself set or clear hooks without deadlocking on this non-recursive mutex.
std::mutex gHookLock;
TyTaskDialogTestHook gHook;
TyTaskDialogWebLinkHook gWebLinkHook;

TyTaskDialogTestHook CurrentHook() {
    std::lock_guard<std::mutex> lock(gHookLock);
    return gHook;
}

// Null without an application object, and also when the instance is a plain QCoreApplication or
// QGuiApplication, since widgets need a QApplication.
QApplication *WidgetApplication() { return qobject_cast<QApplication *>(QCoreApplication::instance()); }

// A platform that shows nothing would leave a modal box waiting for ever.
bool CanShowDialogs() {
    if (!WidgetApplication())
        return false;
    // Tested before the platform name: a hook answers the box itself, so even "offscreen" may run
    // one.
    if (CurrentHook())
        return true;
    const QString platform = QGuiApplication::platformName();
    return platform != QLatin1String("offscreen") && platform != QLatin1String("minimal");
}

void WriteToStderr(const TyTaskDialogConfig &Config) {
    QString text = Config.WindowTitle.trimmed();
    if (!Config.MainInstruction.isEmpty())
        text += QLatin1Char('\n') + Config.MainInstruction;
    text += QLatin1Char('\n') + Config.Content + QLatin1Char('\n');
    const QByteArray bytes = text.toLocal8Bit();
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stderr);
    std::fflush(stderr);
}

int RunDialog(const TyTaskDialogConfig &Config, QWidget *Owner) {
    TyTaskDialogWindow dialog(Config, Owner);
    if (auto hook = CurrentHook()) {
        TyTaskDialogWindow *shown = &dialog;
        // The zero timer fires only once exec() below runs its event loop, so the hook meets a
        // running dialog and its Press or reject can end that loop.
        QTimer::singleShot(0, &dialog, [shown, hook] { hook(shown); });
    }
    dialog.exec();
    // The result of exec() only tells accepted from rejected; the button's id is kept in the
    // dialog.
    return dialog.getPressedId();
}

} // namespace

// _PressedId starts out as CancelId, so the box has a defined answer before any button is pressed.
TyTaskDialogWindow::TyTaskDialogWindow(const TyTaskDialogConfig &Config, QWidget *Parent)
    : QDialog(Parent), _Icon(Config.Icon), _MainInstruction(Config.MainInstruction), _Content(Config.Content),
      _AllowCancel(Config.AllowCancel), _CancelId(Config.CancelId), _PressedId(Config.CancelId) {
    Qt::WindowFlags flags = Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
    if (_AllowCancel)
        flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    setWindowFlags(flags);
    setWindowTitle(Config.WindowTitle);
    setModal(true);

    auto *top = new QHBoxLayout;
    if (_Icon != TyTaskDialogIcon::None) {
        const QStyle::StandardPixmap which = _Icon == TyTaskDialogIcon::Error ? QStyle::SP_MessageBoxCritical
                                                                              : QStyle::SP_MessageBoxWarning;
        const int size = style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, this);
        auto *icon = new QLabel(this);
        icon->setPixmap(style()->standardIcon(which, nullptr, this).pixmap(size, size));
        icon->setAlignment(Qt::AlignTop | Qt::AlignHCenter);
        top->addWidget(icon, 0, Qt::AlignTop);
    }
    auto *texts = new QVBoxLayout;
    if (!_MainInstruction.isEmpty()) {
        auto *instruction = new QLabel(_MainInstruction, this);
        QFont font = instruction->font();
        font.setBold(true);
        font.setPointSizeF(font.pointSizeF() * 1.2);
        instruction->setFont(font);
        instruction->setWordWrap(true);
        instruction->setTextFormat(Qt::PlainText);
        texts->addWidget(instruction);
    }
    auto *content = new QLabel(this);
    content->setObjectName(QStringLiteral("content"));
    content->setTextFormat(Qt::RichText);
    content->setText(TaskDialogContentToHtml(_Content));
    content->setWordWrap(true);
    content->setTextInteractionFlags(Qt::TextBrowserInteraction);
    // Keeps QLabel from opening links itself, so that each click arrives as linkActivated and
    // passes the checks in OpenTaskDialogLink.
    content->setOpenExternalLinks(false);
    // Wrapped text would otherwise take the narrowest width that fits: give
    // the label the width of its longest line, within bounds.
    const QFontMetrics metrics = content->fontMetrics();
    int longest = 0;
    for (const QString &line :
         QString(_Content).replace(QLatin1String("\r\n"), QLatin1String("\n")).split(QLatin1Char('\n')))
        longest = qMax(longest, metrics.horizontalAdvance(line));
    const int widest = metrics.averageCharWidth() * 110;
    // With an average character width of 7 pixels, a longest line of 200 gives a minimum of 202,
    // one of 2000 is held to 632, and the maximum is 770.
    content->setMinimumWidth(qMin(longest, metrics.averageCharWidth() * 90) + 2);
    content->setMaximumWidth(widest);
    connect(content, &QLabel::linkActivated, this, [](const QString &Link) { OpenTaskDialogLink(Link); });
    texts->addWidget(content);
    texts->addStretch(1);
    top->addLayout(texts, 1);

    auto *bar = new QHBoxLayout;
    bar->addStretch(1);
    std::vector<TyTaskDialogButton> buttons = Config.Buttons;
    // The fallback OK button has id 1. It also guarantees that _Buttons is not empty when front()
    // is used below.
    if (buttons.empty())
        buttons.push_back({1, RESOURCE_STRING("TaskDialog", "OK")});
    for (const TyTaskDialogButton &b : buttons) {
        auto *button = new QPushButton(b.Caption, this);
        button->setAutoDefault(true);
        const int id = b.Id;
        connect(button, &QPushButton::clicked, this, [this, id] { Press(id); });
        bar->addWidget(button);
        _Buttons.emplace_back(id, button);
    }
    _Buttons.front().second->setDefault(true);
    _Buttons.front().second->setFocus();

    auto *main = new QVBoxLayout(this);
    main->addLayout(top, 1);
    main->addSpacing(8);
    main->addLayout(bar);
    // Ties the window to the layout's size hint, so the user cannot resize it.
    main->setSizeConstraint(QLayout::SetFixedSize);
}

QStringList TyTaskDialogWindow::getButtonCaptions() const {
    QStringList captions;
    for (const auto &b : _Buttons)
        captions << b.second->text();
    return captions;
}

QPushButton *TyTaskDialogWindow::findButton(int Id) const {
    for (const auto &b : _Buttons)
        if (b.first == Id)
            return b.second;
    return nullptr;
}

// The id must be stored before done(), which ends the exec() that RunDialog is waiting in. Id is
// taken as given, without a look-up in _Buttons.
void TyTaskDialogWindow::Press(int Id) {
    _PressedId = Id;
    done(QDialog::Accepted);
}

void TyTaskDialogWindow::keyPressEvent(QKeyEvent *Event) {
    // As in the system's message boxes, a button's underlined letter pressed
    // alone presses it: nothing in the box takes typed text.
    if (!(Event->modifiers() & (Qt::AltModifier | Qt::ControlModifier | Qt::MetaModifier)) &&
        Event->text().size() == 1 && Event->text().at(0).isLetterOrNumber()) {
        const QChar typed = Event->text().at(0).toLower();
        for (const auto &b : _Buttons) {
            const QString caption = b.second->text();
            // Stopping one short of the end keeps i + 1 valid. A doubled "&&" is a literal
            // ampersand and is skipped whole; the first single "&" decides for this button. In
            // "Save && E&xit" the pair at 5 and 6 is passed over and the "&" at 9 makes "x" the
            // letter.
            for (qsizetype i = 0; i + 1 < caption.size(); ++i) {
                if (caption.at(i) != u'&')
                    continue;
                if (caption.at(i + 1) == u'&') {
                    ++i;
                    continue;
                }
                if (caption.at(i + 1).toLower() == typed) {
                    b.second->click();
                    return;
                }
                break;
            }
        }
    }
    // Keys that match no caption keep their usual meaning, such as Escape, which QDialog turns
    // into reject().
    QDialog::keyPressEvent(Event);
}

// Returning without calling the base class leaves the box open, which is how Escape has no effect
// when cancelling is not allowed.
void TyTaskDialogWindow::reject() {
    if (!_AllowCancel)
        return;
    _PressedId = _CancelId;
    QDialog::reject();
}

int ShowTaskDialog(const TyTaskDialogConfig &Config) {
    if (!CanShowDialogs()) {
        WriteToStderr(Config);
        return -1;
    }
    QApplication *app = WidgetApplication();
    if (QThread::currentThread() == app->thread())
        return RunDialog(Config, Config.Owner ? Config.Owner : QApplication::activeWindow());

    // Another thread: the UI thread shows the box, without owner, and this
    // thread waits for the answer.
    struct Call {
        // Started is released when the UI thread takes up the call, Done after Result is written;
        // acquiring Done therefore makes Result ready to read.
        QSemaphore Started;
        QSemaphore Done;
        std::atomic<int> Result{-1};
    };
    // Shared with the queued lambda because a caller that times out returns while the call is
    // still in the queue. For the same reason the lambda holds its own copy of the configuration
    // instead of a reference to the caller's.
    auto call = std::make_shared<Call>();
    TyTaskDialogConfig copy = Config;
    copy.Owner = nullptr;
    QMetaObject::invokeMethod(
        app,
        [call, copy] {
            // Released before the box runs, so StartTimeoutMs limits only the wait for the UI
            // thread and not the time the user takes to answer.
            call->Started.release();
            call->Result = RunDialog(copy, nullptr);
            call->Done.release();
        },
        Qt::QueuedConnection);
    if (Config.StartTimeoutMs > 0) {
        if (!call->Started.tryAcquire(1, Config.StartTimeoutMs)) {
            WriteToStderr(Config);
            return -1;
        }
    } else {
        call->Started.acquire();
    }
    call->Done.acquire();
    return call->Result;
}

// Only anchors of the form matched here become markup; all other text is escaped, so "a < b"
// appears as typed. The lazy second group ends at the nearest closing tag, which keeps two links
// on one line apart.
QString TaskDialogContentToHtml(const QString &Content) {
    static const QRegularExpression link(QStringLiteral("<a\\s+href\\s*=\\s*\"([^\"]*)\"\\s*>(.*?)</a\\s*>"),
                                         QRegularExpression::CaseInsensitiveOption |
                                             QRegularExpression::DotMatchesEverythingOption);
    QString text = Content;
    // Pairs go first: replacing single "\r" beforehand would turn each "\r\n" into two line
    // breaks.
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    // Without pre-wrap, rich text would fold line breaks and runs of blanks into single spaces.
    QString html = QStringLiteral("<div style=\"white-space:pre-wrap\">");
    qsizetype at = 0;
    QRegularExpressionMatchIterator it = link.globalMatch(text);
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        // "at" is the end of the previous link, so this adds the plain text between two links; the
        // text after the last one, or all of it when there is no link, is added after the loop.
        html += text.mid(at, m.capturedStart() - at).toHtmlEscaped();
        html += QStringLiteral("<a href=\"") + m.captured(1).toHtmlEscaped() + QStringLiteral("\">") +
                m.captured(2).toHtmlEscaped() + QStringLiteral("</a>");
        at = m.capturedEnd();
    }
    html += text.mid(at).toHtmlEscaped();
    html += QStringLiteral("</div>");
    return html;
}

// Web targets need a host and mail targets something after the colon, so a bare "mailto:" is
// refused, as is any other scheme, such as "file".
bool IsOpenableTaskDialogLink(const QString &Target) {
    const QUrl url(Target, QUrl::StrictMode);
    if (!url.isValid())
        return false;
    const QString scheme = url.scheme().toLower();
    if (scheme == QLatin1String("mailto"))
        return !url.path().isEmpty();
    return (scheme == QLatin1String("http") || scheme == QLatin1String("https")) && !url.host().isEmpty();
}

bool OpenTaskDialogLink(const QString &Target) {
    if (!IsOpenableTaskDialogLink(Target))
        return false;
    const QUrl url(Target, QUrl::StrictMode);
    // A mail address is no page: the desktop hands it to the mail program.
    if (url.scheme().compare(QLatin1String("mailto"), Qt::CaseInsensitive) == 0)
        return QDesktopServices::openUrl(url);
    TyTaskDialogWebLinkHook hook;
    {
        std::lock_guard<std::mutex> lock(gHookLock);
        hook = gWebLinkHook;
    }
    // Without an installed hook the answer is false; otherwise the hook gets the target text as it
    // was written and its answer is passed on.
    return hook && hook(Target);
}

void SetTaskDialogWebLinkHook(TyTaskDialogWebLinkHook Hook) {
    std::lock_guard<std::mutex> lock(gHookLock);
    gWebLinkHook = std::move(Hook);
}

// While set, this also lets boxes run on platforms that show nothing. An empty function restores
// the platform check in CanShowDialogs.
void SetTaskDialogTestHook(TyTaskDialogTestHook Hook) {
    std::lock_guard<std::mutex> lock(gHookLock);
    gHook = std::move(Hook);
}

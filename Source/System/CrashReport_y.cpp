#include "System/CrashReport_y.h"

#include "Collections/Quintle_y.h"
#include "Collections/ResourceStrings_y.h"
#include "IO/RFC2396_y.h"
#include "System/ApplicationInfo_y.h"

#include <QRegularExpression>

#include <atomic>
#include <csetjmp>
#include <csignal>
#include <cstdlib>
#include <cxxabi.h>
#include <unistd.h>

namespace {

constexpr int MAX_STACK_LINES = 20;
// Long enough to write the copies of big documents on a busy machine.
constexpr unsigned cFatalReportWatchdogSeconds = 30;

void OnFatalReportWatchdog(int) { std::_Exit(cFatalStopExitCode); }
const QLatin1String CRLF("\r\n");

// "ns::Class::method" from a demangled name: no parameter list, no blanks.
QString ShortFunctionName(const QString &Demangled) {
    QString name = Demangled;
    name.replace(QLatin1String("(anonymous namespace)"), QLatin1String("{anonymous}"));
    int depth = 0;
    for (qsizetype i = 0; i < name.size(); ++i) {
        const QChar c = name.at(i);
        if (c == QLatin1Char('<') || c == QLatin1Char('{'))
            ++depth;
        else if ((c == QLatin1Char('>') || c == QLatin1Char('}')) && depth > 0)
            --depth;
        else if (c == QLatin1Char('(') && depth == 0 && i > 0) {
            name.truncate(i);
            break;
        }
    }
    name.remove(QLatin1Char(' '));
    return name;
}

QString Demangle(const QString &Symbol) {
    if (Symbol.isEmpty())
        return QString();
    int status = 0;
    const QByteArray mangled = Symbol.toLatin1();
    char *plain = abi::__cxa_demangle(mangled.constData(), nullptr, nullptr, &status);
    QString result = status == 0 && plain ? QString::fromLatin1(plain) : Symbol;
    std::free(plain);
    return ShortFunctionName(result);
}

std::atomic<bool> gReporting{false};
thread_local bool tReporting = false;
std::function<void()> gRecoveryHook;
thread_local sigjmp_buf *tRecoveryJump = nullptr;

} // namespace

QString FormatCallStackText(const QStringList &Lines, int SkipLines) {
    QStringList kept;
    for (qsizetype i = qsizetype(SkipLines) + 1; i < Lines.size() && kept.size() < MAX_STACK_LINES; ++i) {
        const QStringList fields = Lines.at(i).split(QLatin1Char(' '), Qt::SkipEmptyParts);
        if (fields.isEmpty())
            continue;
        kept << (fields.size() < 3 ? fields : fields.mid(2, 3)).join(QLatin1String("  "));
    }
    return kept.join(CRLF);
}

QString CallStackLineFromSymbol(const QString &Symbol, int Index) {
    static const QRegularExpression form(QStringLiteral("^(.*)\\(([^()]*)\\)\\s*\\[(0x[0-9a-fA-F]+)\\]\\s*$"));
    const QRegularExpressionMatch m = form.match(Symbol);
    if (!m.hasMatch())
        return Symbol;
    QString module = m.captured(1);
    module = module.mid(module.lastIndexOf(QLatin1Char('/')) + 1);
    module.remove(QLatin1Char(' '));
    if (module.isEmpty())
        module = QStringLiteral("??");
    const QString inner = m.captured(2);
    const qsizetype plus = inner.lastIndexOf(QLatin1Char('+'));
    const QString symbol = plus < 0 ? inner : inner.left(plus);
    QString offset = plus < 0 ? QStringLiteral("0x0") : inner.mid(plus + 1);
    offset.remove(QLatin1Char(' '));
    QString function = Demangle(symbol);
    if (function.isEmpty())
        function = QStringLiteral("??");
    return QStringLiteral("%1 %2 %3 %4 +%5").arg(Index).arg(m.captured(3), module, function, offset);
}

namespace {

// The heading and one numbered line per frame of a raw stack text.
QStringList CallStackLines(const QString &Raw) {
    QStringList lines{RESOURCE_STRING("CrashReport_y", "Call stack:")};
    int index = 0;
    for (const QString &line : Raw.split(QRegularExpression(QStringLiteral("\r?\n")), Qt::SkipEmptyParts))
        lines << CallStackLineFromSymbol(line, index++);
    return lines;
}

} // namespace

QString CallStackTextFromRaw(const QString &Raw) { return FormatCallStackText(CallStackLines(Raw), 0); }

QString GetCallStackText(int SkipLines) {
    // The raw text starts at the caller of this function.
    return FormatCallStackText(CallStackLines(GetCallStackTextRaw(1)), SkipLines);
}

QString ProductLine() {
    const Ref<IyApplicationInfo> info = ApplicationInfo();
    return info->getName() + QLatin1Char(' ') +
           info->getVersion({TyVersionInfo::viMajor, TyVersionInfo::viBuild, TyVersionInfo::viWinXX});
}

QString SupportAddress() { return QStringLiteral("support@tarnwick.example"); }

QString CrashReportMailURL(const QString &Subject, const QString &Body) {
    return QStringLiteral("mailto:") + SupportAddress() + QStringLiteral("?subject=") +
           QString::fromLatin1(CyRFC2396::Escape(Subject.toUtf8())) + QStringLiteral("&body=") +
           QString::fromLatin1(CyRFC2396::Escape(Body.toUtf8()));
}

void SendCrashReportMail(const QString &Subject, const QString &Body) {
    OpenTaskDialogLink(CrashReportMailURL(Subject, Body));
}

void ShowCrashTaskDialog(const QString &Title, const QString &MainInstruction, const QString &Content,
                         const TyCrashDialogButtons &Buttons, int &PressedId) {
    TyTaskDialogConfig config;
    config.WindowTitle = Title;
    config.MainInstruction = MainInstruction;
    config.Content = Content;
    config.Buttons = Buttons;
    config.AllowCancel = false;
    config.CancelId = -1;
    // The UI thread may be the broken one: a reporting worker does not wait
    // for it for ever.
    config.StartTimeoutMs = 5000;
    PressedId = ShowTaskDialog(config);
}

void ShowCrashReport(const QString &Title, const TyArrayOfString &List1, const TyArrayOfString &List2,
                     const TyCrashDialogButtons &Buttons, int &PressedId) {
    const QStringList first(List1.begin(), List1.end());
    const QStringList second(List2.begin(), List2.end());
    // The report is built, so allocating works: waiting for the button is no hang.
    SetFatalReportWatchdog(0);
    ShowCrashTaskDialog(Title, QString(), first.join(CRLF) + CRLF + CRLF + second.join(CRLF), Buttons, PressedId);
}

namespace {

// Before the report, which waits for a button: the typing is kept even when
// nobody presses one. A fault inside the hook (the crash may have left a
// document half-changed) jumps back here and the report still comes.
void RunRecoveryHook() {
    if (!gRecoveryHook)
        return;
    sigjmp_buf jump;
    if (sigsetjmp(jump, 1) == 0) {
        tRecoveryJump = &jump;
        try {
            gRecoveryHook();
        } catch (...) {
            // The report still comes; what could not be kept is lost either way.
        }
    }
    tRecoveryJump = nullptr;
}

} // namespace

void SetFatalReportWatchdog(unsigned Seconds) {
    if (Seconds) {
        struct sigaction action {};
        action.sa_handler = &OnFatalReportWatchdog;
        sigemptyset(&action.sa_mask);
        ::sigaction(SIGALRM, &action, nullptr);
    }
    ::alarm(Seconds);
}

void EnterFatalReport() {
    if (tRecoveryJump)
        siglongjmp(*tRecoveryJump, 1);
    if (tReporting)
        std::_Exit(cFatalStopExitCode);
    if (gReporting.exchange(true)) {
        for (;;)
            ::pause();
    }
    tReporting = true;
    SetFatalReportWatchdog(cFatalReportWatchdogSeconds);
    RunRecoveryHook();
}

void SetFatalReportRecoveryHook(std::function<void()> Hook) { gRecoveryHook = std::move(Hook); }

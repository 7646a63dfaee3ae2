/*
 * Finds the installed browsers through their desktop entries and starts them with a URL.
 * CyWebBrowsers looks up the known kinds when it is made, but asks the desktop for the default
 * browser at each call. A browser turns its desktop entry, the URL and its own switches into an
 * argument list; Start then finds the program and launches it detached. Failures travel as
 * exceptions up to ShowInDefaultWebBrowser, which shows them as a warning.
 */
#include "System/WebBrowsers_y.h"

#include "Collections/Exception_y.h"
#include "Collections/Hooks_y.h"
#include "Collections/ResourceStrings_y.h"
#include "IO/URL_y.h"
#include "Platform/Processes/ProcessStart.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QUrl>

namespace {

const ResourceString SNoDefaultBrowser("WebBrowsers_y",
                                       "No web browser is set up to open web pages on this computer.\n\n"
                                       "Choose a default web browser in the settings of your desktop, "
                                       "then try again.");
// Start fills in the product name first and the program second.
const ResourceString SBrowserNotInstalled("WebBrowsers_y",
                                          "The web browser \"%s\" cannot be started: its program \"%s\" is not "
                                          "installed.");

// The kinds in the order of CyWebBrowsers::_Browsers, with the desktop IDs
// their packages install (release channels and Flatpak names included).
struct TyBrowserKind {
    const char *ProductName;
    // Tried from the left, so the first installed ID wins, for example the stable Chrome over its
    // beta.
    const char *DesktopIDs[4]; // the unused end is null
    // Lets each row name the class to make, through an instance of MakeBrowser.
    Ref<CyWebBrowser> (*Make)(const TyDesktopEntry &, const QString &);
};

template <class T> Ref<CyWebBrowser> MakeBrowser(const TyDesktopEntry &Entry, const QString &ProductName) {
    return New<T>(Entry, ProductName);
}

// The constructor matches these rows to _Browsers by position, so a new kind has to go into both
// at the same place.
const TyBrowserKind cBrowserKinds[] = {
    {"ArtisBrowser", {"artisbrowser.desktop"}, &MakeBrowser<CyArtisBrowser>},
    {"Brave Browser",
     {"brave-browser.desktop", "brave-browser-beta.desktop", "brave-browser-nightly.desktop",
      "com.brave.Browser.desktop"},
     &MakeBrowser<CyBraveBrowser>},
    {"Firefox",
     {"firefox.desktop", "firefox-esr.desktop", "org.mozilla.firefox.desktop"},
     &MakeBrowser<CyFirefoxBrowser>},
    {"Google Chrome",
     {"google-chrome.desktop", "google-chrome-beta.desktop", "google-chrome-unstable.desktop",
      "com.google.Chrome.desktop"},
     &MakeBrowser<CyGoogleChromeBrowser>},
    {"Microsoft Edge",
     {"microsoft-edge.desktop", "microsoft-edge-beta.desktop", "microsoft-edge-dev.desktop",
      "com.microsoft.Edge.desktop"},
     &MakeBrowser<CyMicrosoftEdgeBrowser>},
    {"Opera Internet Browser",
     {"opera.desktop", "opera-beta.desktop", "opera-developer.desktop", "com.opera.Opera.desktop"},
     &MakeBrowser<CyOperaInternetBrowser>},
    {"Vivaldi",
     {"vivaldi-stable.desktop", "vivaldi-snapshot.desktop", "com.vivaldi.Vivaldi.desktop"},
     &MakeBrowser<CyVivaldiBrowser>},
};

// A program named without a folder is found as a shell would find it, on
// PATH; empty when it is nowhere.
QString ProgramPath(const QString &Program) {
    // An absolute path is taken as it is or refused; PATH is not searched for another program of
    // the same name.
    if (QDir::isAbsolutePath(Program))
        return QFileInfo(Program).isExecutable() ? Program : QString();
    return QStandardPaths::findExecutable(Program);
}

bool IsFileURL(const QString &URL) { return URL.startsWith(QLatin1String("file:"), Qt::CaseInsensitive); }

} // namespace

CyWebBrowser::CyWebBrowser(const TyDesktopEntry &Entry, const QString &ProductName)
    : _Entry(Entry), _ProductName(ProductName) {}

void CyWebBrowser::OpenNewTab(const Ref<IyURL> &URL, bool Focus) { OpenNewTab(URL->getToStr(), Focus); }

// The focus wish is not passed on; the started browser decides.
void CyWebBrowser::OpenNewTab(const QString &URL, bool) { Start(OpenNewTabArguments(URL)); }

void CyWebBrowser::OpenSameTab(const Ref<IyURL> &URL, bool Focus) { OpenSameTab(URL->getToStr(), Focus); }

void CyWebBrowser::OpenSameTab(const QString &URL, bool) { Start(OpenSameTabArguments(URL)); }

QString CyWebBrowser::getExe() {
    // Only the program is wanted, so the entry is expanded with an empty URL. The list must hold
    // at least the program, as first() needs an element.
    QList<QString> arguments = DesktopEntryArguments(_Entry, QString());
    return ProgramPath(arguments.first());
}

QStringList CyWebBrowser::OpenNewTabArguments(const QString &URL) {
    return DesktopEntryArguments(_Entry, URL, NewTabSwitches(URL));
}

QStringList CyWebBrowser::OpenSameTabArguments(const QString &URL) {
    return DesktopEntryArguments(_Entry, URL, SameTabSwitches(URL));
}

void CyWebBrowser::Start(const QStringList &Arguments) {
    // Looked up at every start, so a browser removed since it was found gives the message instead
    // of a failed launch.
    const QString program = ProgramPath(Arguments.first());
    if (program.isEmpty())
        throw QuintleException(SBrowserNotInstalled.get(), {getName(), Arguments.first()});
    // The path found takes the place of the first argument, so only the rest is passed on.
    StartDetachedProcess(program, Arguments.mid(1));
}

// Chrome keeps pages from file: URLs from reading other local files, such as the stylesheet of an
// XML document. The switch lifts this, and it is given for file: URLs only.
QStringList CyGoogleChromeBrowser::NewTabSwitches(const QString &URL) {
    if (IsFileURL(URL))
        return {QStringLiteral("--allow-file-access-from-files")};
    return {};
}

QStringList CyGoogleChromeBrowser::SameTabSwitches(const QString &URL) {
    // A file: URL gets both switches, a web URL only "--same-tab".
    return NewTabSwitches(URL) << QStringLiteral("--same-tab");
}

QString CyXDGOpenBrowser::getExe() { return ProgramPath(QStringLiteral("xdg-open")); }

// The command of the desktop entry is not used here: xdg-open takes just the URL and picks the
// program itself.
QStringList CyXDGOpenBrowser::OpenNewTabArguments(const QString &URL) { return {QStringLiteral("xdg-open"), URL}; }

CyWebBrowsers::CyWebBrowsers() {
    for (size_t i = 0; i < _Browsers.size(); ++i)
        for (const char *id : cBrowserKinds[i].DesktopIDs) {
            TyDesktopEntry entry;
            if (id && FindDesktopEntry(QString::fromLatin1(id), entry)) {
                _Browsers[i] = cBrowserKinds[i].Make(entry, QString::fromLatin1(cBrowserKinds[i].ProductName));
                // The first ID found settles the kind; going on would let a beta entry replace the
                // stable one.
                break;
            }
        }
}

Ref<CyWebBrowser> CyWebBrowsers::BrowserFromDesktopEntry(const TyDesktopEntry &Entry) {
    for (const TyBrowserKind &kind : cBrowserKinds)
        for (const char *id : kind.DesktopIDs)
            if (id && Entry.ID == QLatin1String(id))
                return kind.Make(Entry, QString::fromLatin1(kind.ProductName));
    // A browser outside the table is still usable, under the name its desktop entry gives and
    // without switches of its own.
    return New<CyXDGOpenBrowser>(Entry, Entry.Name);
}

Ref<IyWebBrowser> CyWebBrowsers::getDefaultWebBrowser() {
    // Asked each time: the user may choose another browser while the
    // program runs.
    TyDesktopEntry entry;
    // The handler of https links stands for the default browser, also when the page to show is a
    // local file.
    const QString id = DefaultApplicationID(QStringLiteral("x-scheme-handler/https"));
    if (id.isEmpty() || !FindDesktopEntry(id, entry))
        throw QuintleException(SNoDefaultBrowser.get());
    return BrowserFromDesktopEntry(entry);
}

Ref<IyWebBrowsers> WebBrowsers() {
    static Ref<IyWebBrowsers> browsers = New<CyWebBrowsers>();
    return browsers;
}

bool ShowInDefaultWebBrowser(const QString &URL) {
    try {
        // Reaching the next line means that the program was started, not that the page is on the
        // screen.
        WebBrowsers()->getDefaultWebBrowser()->OpenNewTab(URL, true);
        return true;
    } catch (const std::exception &e) {
        ShowMessageText(GetExceptionMessage(e), TyMessageKind::mkWarning);
        return false;
    }
}

#pragma once
// The web browsers that show help pages, previews and links. The default one
// is the desktop's handler of "https" (its desktop entry); seven kinds are
// known by their desktop IDs and get their own switches, any other default
// is opened through xdg-open. A browser is started with an argument vector:
// the URL is one argument, whatever characters it holds.

#include "Collections/Quintle_y.h"
#include "Platform/Shell/DesktopEntries.h"

#include <array>

class IyURL;

class IyWebBrowser : public virtual IyObject {
public:
    // Focus is the window manager's to grant; the browser asks for it itself.
    virtual void OpenNewTab(const Ref<IyURL> &URL, bool Focus) = 0;
    virtual void OpenNewTab(const QString &URL, bool Focus) = 0;
    virtual void OpenSameTab(const Ref<IyURL> &URL, bool Focus) = 0;
    virtual void OpenSameTab(const QString &URL, bool Focus) = 0;
    // The program its command starts.
    virtual QString getExe() = 0;
    virtual QString getName() = 0;
    virtual QString getProductName() = 0;
    // Empty: programs on Linux carry no version resource.
    virtual QString getProductVersion() = 0;
};

class CyWebBrowser : public CyObject, public virtual IyWebBrowser {
public:
    CyWebBrowser(const TyDesktopEntry &Entry, const QString &ProductName);

    void OpenNewTab(const Ref<IyURL> &URL, bool Focus) override;
    void OpenNewTab(const QString &URL, bool Focus) override;
    void OpenSameTab(const Ref<IyURL> &URL, bool Focus) override;
    void OpenSameTab(const QString &URL, bool Focus) override;
    QString getExe() override;
    QString getName() override = 0;
    QString getProductName() override { return _ProductName; }
    QString getProductVersion() override { return QString(); }
    // The Exec line of its desktop entry.
    QString getOpenNewTabCommand() { return _Entry.Exec; }
    QString getOpenSameTabCommand() { return _Entry.Exec; }
    // The desktop ID.
    QString getProgID() { return _Entry.ID; }
    QString getUserModelID() { return QString(); }

    // The argument vectors that the openings start, the program first.
    virtual QStringList OpenNewTabArguments(const QString &URL);
    virtual QStringList OpenSameTabArguments(const QString &URL);

protected:
    // What a kind adds before the URL.
    virtual QStringList NewTabSwitches(const QString &) { return {}; }
    virtual QStringList SameTabSwitches(const QString &) { return {}; }

    TyDesktopEntry _Entry;
    QString _ProductName;

private:
    void Start(const QStringList &Arguments);
};

class CyArtisBrowser : public CyWebBrowser {
public:
    using CyWebBrowser::CyWebBrowser;
    QString getName() override { return QStringLiteral("Artis Browser"); }
};

class CyBraveBrowser : public CyWebBrowser {
public:
    using CyWebBrowser::CyWebBrowser;
    QString getName() override { return QStringLiteral("Brave Browser"); }

protected:
    QStringList SameTabSwitches(const QString &) override { return {QStringLiteral("--same-tab")}; }
};

class CyFirefoxBrowser : public CyWebBrowser {
public:
    using CyWebBrowser::CyWebBrowser;
    QString getName() override { return QStringLiteral("Firefox"); }
};

// Chrome and the browsers built like it read local pages' neighbours only
// when asked to; they are asked for local pages alone, so a web page never
// runs in a browser started with that door open.
class CyGoogleChromeBrowser : public CyWebBrowser {
public:
    using CyWebBrowser::CyWebBrowser;
    QString getName() override { return QStringLiteral("Chrome"); }

protected:
    QStringList NewTabSwitches(const QString &URL) override;
    QStringList SameTabSwitches(const QString &URL) override;
};

class CyMicrosoftEdgeBrowser : public CyGoogleChromeBrowser {
public:
    using CyGoogleChromeBrowser::CyGoogleChromeBrowser;
    QString getName() override { return QStringLiteral("Microsoft Edge"); }
};

class CyOperaInternetBrowser : public CyGoogleChromeBrowser {
public:
    using CyGoogleChromeBrowser::CyGoogleChromeBrowser;
    QString getName() override { return QStringLiteral("Opera"); }
};

class CyVivaldiBrowser : public CyWebBrowser {
public:
    using CyWebBrowser::CyWebBrowser;
    QString getName() override { return QStringLiteral("Vivaldi"); }

protected:
    QStringList SameTabSwitches(const QString &) override { return {QStringLiteral("--same-tab")}; }
};

// A default browser of no known kind: the desktop's own opener (xdg-open)
// starts it, which knows how that browser wants to be called.
class CyXDGOpenBrowser : public CyWebBrowser {
public:
    using CyWebBrowser::CyWebBrowser;
    QString getName() override { return _Entry.Name; }
    QString getExe() override;
    QStringList OpenNewTabArguments(const QString &URL) override;
    QStringList OpenSameTabArguments(const QString &URL) override { return OpenNewTabArguments(URL); }
};

class IyWebBrowsers : public virtual IyObject {
public:
    // The desktop's handler of "https" as it is set now; raises with a
    // message for the user when none is set or it is not installed.
    virtual Ref<IyWebBrowser> getDefaultWebBrowser() = 0;
    // The installed browser of each kind, or none.
    virtual Ref<IyWebBrowser> getArtisBrowser() = 0;
    virtual Ref<IyWebBrowser> getBraveBrowser() = 0;
    virtual Ref<IyWebBrowser> getFirefox() = 0;
    virtual Ref<IyWebBrowser> getGoogleChrome() = 0;
    virtual Ref<IyWebBrowser> getMicrosoftEdge() = 0;
    virtual Ref<IyWebBrowser> getOperaInternetBrowser() = 0;
    virtual Ref<IyWebBrowser> getVivaldi() = 0;
};

class CyWebBrowsers : public CyObject, public virtual IyWebBrowsers {
public:
    // Looks each kind up among the installed desktop entries.
    CyWebBrowsers();

    Ref<IyWebBrowser> getDefaultWebBrowser() override;
    Ref<IyWebBrowser> getArtisBrowser() override { return _Browsers[0]; }
    Ref<IyWebBrowser> getBraveBrowser() override { return _Browsers[1]; }
    Ref<IyWebBrowser> getFirefox() override { return _Browsers[2]; }
    Ref<IyWebBrowser> getGoogleChrome() override { return _Browsers[3]; }
    Ref<IyWebBrowser> getMicrosoftEdge() override { return _Browsers[4]; }
    Ref<IyWebBrowser> getOperaInternetBrowser() override { return _Browsers[5]; }
    Ref<IyWebBrowser> getVivaldi() override { return _Browsers[6]; }

    // The browser object of an entry: its kind's by the desktop ID, else
    // one that opens through xdg-open.
    static Ref<CyWebBrowser> BrowserFromDesktopEntry(const TyDesktopEntry &Entry);

private:
    std::array<Ref<IyWebBrowser>, 7> _Browsers;
};

// The process-wide registry, made on first use.
Ref<IyWebBrowsers> WebBrowsers();

// Opens URL in a new tab of the default browser for a click that has no
// caller above it to report to: a failure (no browser, one that cannot
// start) is shown to the user here and answers false.
bool ShowInDefaultWebBrowser(const QString &URL);

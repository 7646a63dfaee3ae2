#pragma once
// Remembers, for the life of the process, which user name and password a
// server accepted, and asks the user for new ones when a server refuses a
// log-on. Nothing is written anywhere. A URL value never holds a password,
// so the password travels beside the URL, plain, and is never part of a key.
//
// A connection asks for an item per attempt, logs on with getNewURL and the
// password, calls AskUser after each refusal and Save after success.

#include "IO/URL_y.h"
#include "IO/UTF_y.h"

#include <functional>
#include <map>
#include <memory>
#include <mutex>

class IyLoginManagerItem : public virtual IyObject {
public:
    // Shows the login dialog filled from the item; OK takes its user name
    // and password. False when cancelled, and without a dialog while the
    // message loop does not run or when asked off the UI thread (a
    // background fetch then fails its log-on as if cancelled, and no UI
    // thread that waits for it can be blocked by it).
    virtual bool AskUser() = 0;
    // True once the user answered the dialog with Cancel: the connection
    // then fails with cErrorCancelledByUser, which ends the open.
    virtual bool getRefusedByUser() = 0;
    // After a successful log-on: the domain's credentials for the rest of
    // the run; the given URL's user name without a password forgets them.
    virtual void Save() = 0;
    virtual Ref<IyURL> getNewURL() = 0;
    // Plain text; empty when the user name cannot be unescaped.
    virtual QString getNewUserName_UNESCAPED_() = 0;
    virtual QString getNewPassword_UNESCAPED_() = 0;
};

class IyLoginManager : public virtual IyObject {
public:
    virtual Ref<IyLoginManagerItem> Open(const Ref<IyURL> &URL) = 0;
    // A password the user stored for a server, for its URL's domain: the
    // next log-on there tries it first and asks only when it is refused. An
    // empty one changes nothing.
    virtual void Offer(const Ref<IyURL> &URL, const QString &Password) = 0;
};

// The remembered credentials: protocol to port (the URL's text with the
// user name) and the password. Shared by the manager and its items, which
// may be used on connection threads.
struct TyLoginDomains {
    struct TyCredentials {
        QString Prefix;
        QString Password;
    };
    std::mutex Lock;
    std::map<QString, TyCredentials> Map;
};

class CyLoginManagerItem : public CyObject, public virtual IyLoginManagerItem {
public:
    CyLoginManagerItem(const std::shared_ptr<TyLoginDomains> &Domains, const Ref<IyURL> &URL);

    bool AskUser() override;
    bool getRefusedByUser() override { return _RefusedByUser; }
    void Save() override;
    Ref<IyURL> getNewURL() override { return _NewURL; }
    QString getNewUserName_UNESCAPED_() override;
    QString getNewPassword_UNESCAPED_() override { return _NewPassword; }

private:
    std::shared_ptr<TyLoginDomains> _Domains;
    TyUTFEncoding _Encoding;
    QString _FoldersAndFile;
    Ref<IyURL> _NewURL;
    QString _NewPassword;
    Ref<IyURL> _OldURL;
    bool _RefusedByUser = false;
    bool _Asked = false;
};

class CyLoginManager : public CyObject, public virtual IyLoginManager {
public:
    Ref<IyLoginManagerItem> Open(const Ref<IyURL> &URL) override;
    void Offer(const Ref<IyURL> &URL, const QString &Password) override;

private:
    std::shared_ptr<TyLoginDomains> _Domains = std::make_shared<TyLoginDomains>();
};

// The process-wide manager, made on first use.
Ref<IyLoginManager> LoginManager();

// The domain key of a URL: protocol, user name, host and port as written
// ("ftps://anna@h" and "ftps://anna@h:990" are two domains).
QString LoginDomainKey(const Ref<IyURL> &URL);

// What the login manager needs of the layers above; the application installs
// it. Without it no dialog is ever shown.
struct TyLoginHooks {
    // True while the application's message loop runs.
    std::function<bool()> MessageLoopRunning;
    // Shows the login dialog modally (called on the UI thread only): Domain
    // is shown, UserName and Password are preset and read back as plain
    // text; Refused when the server refused a password it was given (one the
    // user typed or one remembered), which the dialog then says; true on OK.
    std::function<bool(const QString &Domain, QString &UserName, QString &Password, bool Refused)> AskUser;
};
void SetLoginHooks(TyLoginHooks Hooks);

/*
 * Keeps one table of accepted credentials per login domain and hands each connection attempt an
 * item that starts from the matching entry. Opening an item copies the entry, AskUser changes only
 * the item, and Save writes the item's result back under the key of the URL first asked for. The
 * manager and its items share the table through a shared pointer; its lock is taken for each
 * lookup or change and is not held while the dialog is open.
 */
#include "Remote/LoginManager_y.h"

#include "IO/UTFURL_y.h"
#include "IO/UTFUser_y.h"

#include <QCoreApplication>
#include <QThread>

namespace {

using enum TyURLPart;

// No lock guards the hooks: they have to be installed before a connection thread can reach
// AskUser.
TyLoginHooks &LoginHooks() {
    static TyLoginHooks Hooks;
    return Hooks;
}

QString ProtocolToPort(const Ref<IyURL> &URL) {
    return URL->getParts({urlProtocol, urlUserName, urlPassword, urlHostName, urlPortNr});
}

bool OnUIThread() {
    const QCoreApplication *App = QCoreApplication::instance();
    return App && QThread::currentThread() == App->thread();
}

} // namespace

QString LoginDomainKey(const Ref<IyURL> &URL) {
    return URL->getParts({urlProtocol, urlUserName, urlHostName, urlPortNr});
}

void SetLoginHooks(TyLoginHooks Hooks) { LoginHooks() = std::move(Hooks); }

CyLoginManagerItem::CyLoginManagerItem(const std::shared_ptr<TyLoginDomains> &Domains, const Ref<IyURL> &URL)
    : _Domains(Domains), _Encoding(GetURLEncoding(URL->getToStr())),
      _FoldersAndFile(URL->getParts({urlFolders, urlFileName, urlFileExt, urlQuery, urlFragment})), _NewURL(URL),
      _OldURL(URL) {
    std::lock_guard Guard(_Domains->Lock);
    const auto found = _Domains->Map.find(LoginDomainKey(URL));
    if (found != _Domains->Map.end()) {
        _NewURL = New<CyURL>(found->second.Prefix + _FoldersAndFile);
        _NewPassword = found->second.Password;
    }
}

QString CyLoginManagerItem::getNewUserName_UNESCAPED_() { return _NewURL->getUserName(); }

bool CyLoginManagerItem::AskUser() {
    const TyLoginHooks &Hooks = LoginHooks();
    // MessageLoopRunning is called before the thread test, so it can run on a connection thread.
    if (!Hooks.MessageLoopRunning || !Hooks.AskUser || !Hooks.MessageLoopRunning() || !OnUIThread())
        return false;
    const QString Domain = _NewURL->getParts({urlProtocol, urlHostName, urlPortNr});
    QString UserName = getNewUserName_UNESCAPED_();
    QString Password = _NewPassword;
    // A first log-on without a password is no refusal to tell of: the
    // server merely asks for one.
    const bool Refused = _Asked || !Password.isEmpty();
    _Asked = true;
    if (!Hooks.AskUser(Domain, UserName, Password, Refused)) {
        _RefusedByUser = true;
        return false;
    }
    QString Escaped;
    try {
        Escaped = CyUTFUserPart::__INPUT__(_Encoding, UserName);
    } catch (const std::exception &) {
        // A user name the URL cannot carry is left out, as the log-on then
        // fails and asks again.
    }
    const Ref<IyURL> WithUser = _OldURL->Replace(urlUserName, Escaped);
    _NewURL = New<CyURL>(ProtocolToPort(WithUser) + _FoldersAndFile);
    _NewPassword = Password;
    return true;
}

void CyLoginManagerItem::Save() {
    const QString Prefix = ProtocolToPort(_NewURL);
    const QString Key = LoginDomainKey(_OldURL);
    std::lock_guard Guard(_Domains->Lock);
    if (Prefix == ProtocolToPort(_OldURL) && _NewPassword.isEmpty())
        _Domains->Map.erase(Key);
    else
        _Domains->Map[Key] = {Prefix, _NewPassword};
}

Ref<IyLoginManagerItem> CyLoginManager::Open(const Ref<IyURL> &URL) { return New<CyLoginManagerItem>(_Domains, URL); }

void CyLoginManager::Offer(const Ref<IyURL> &URL, const QString &Password) {
    if (!URL || Password.isEmpty())
        return;
    std::lock_guard Guard(_Domains->Lock);
    // Replaces whatever the domain had, including a user name that came from the dialog.
    _Domains->Map[LoginDomainKey(URL)] = {ProtocolToPort(URL), Password};
}

Ref<IyLoginManager> LoginManager() {
    static const Ref<IyLoginManager> Manager = New<CyLoginManager>();
    return Manager;
}

#pragma once
// The web-site addresses of the help commands and the update check. The
// check fetches the "update" address over HTTPS (certificates checked) on a
// short-lived thread and parses the answer on the UI thread, with DTDs,
// entities and the network off; a document with a DOCTYPE is no answer.
//
// The answer: a root element whose children "major", "minor", "show" and
// "body" (paragraphs "p") announce a version.

#include "System/AutoUpdate_xI.h"

#include <QString>

#include <memory>

// The web-site host: the setting "host" of "TN:preferences/TN:general/
// TN:update", "tarnwick.example" when empty; a text that is not a host name
// with an optional port is refused for the default.
QString UpdateHostName();
// "https://<host>/update/application.php?action=<Action>&uilang=…&version=…
// &win=linux64&tnwkid=…"; Action is "feedback", "faq" or "update" (any other
// is an impossible state). Every value is percent-encoded.
QString GetActionURL(const QString &Action);
// The installation ID: the default value of the registry key named by the
// application information, made (a UUID) when missing; empty when the
// registry cannot be used.
QString InstallationID();

// What one request brought: Error empty on success (XML is then the body of
// a 200 answer, or empty for any other status).
struct TyAutoUpdateResponse {
    QString Error;
    QString XML;
};

struct _xmlDoc;
struct TyXMLDocDeleter {
    void operator()(_xmlDoc *Doc) const;
};

class TxAutoUpdate : public TxObject, public virtual IxAutoUpdate {
public:
    TxAutoUpdate();
    ~TxAutoUpdate() override;

    void Check(bool Wait) override;
    // Handles an answer on the UI thread: OnReady when the text parses, else
    // OnError with the reason; each only when assigned.
    void ResponseEvent(const QString &Error, const QString &XML, bool Silent);
    QString getProperties(const QString &Name) override;
    bool getMustShow() override;
    QString getText() override;
    QString getVersion() override;
    QString getUpdateHostName() override;
    QString getUpdatePath() override;
    TxAutoUpdateReadyEvent getOnReady() override { return _OnReady; }
    void setOnReady(const TxAutoUpdateReadyEvent &Value) override { _OnReady = Value; }
    TxAutoUpdateErrorEvent getOnError() override { return _OnError; }
    void setOnError(const TxAutoUpdateErrorEvent &Value) override { _OnError = Value; }

    // The certificate authorities trusted in place of the system's store: a
    // PEM file (tests use a throwaway one); empty for the system's store.
    void setCertificateAuthorityFile(const QString &Path) { _CertificateAuthorityFile = Path; }
    // The request itself, on any thread.
    static TyAutoUpdateResponse Fetch(const QString &URL, const QString &CertificateAuthorityFile);

private:
    std::unique_ptr<_xmlDoc, TyXMLDocDeleter> _XMLDOMDocument;
    TxAutoUpdateErrorEvent _OnError;
    TxAutoUpdateReadyEvent _OnReady;
    QString _CertificateAuthorityFile;
};

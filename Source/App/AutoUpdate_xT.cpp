/*
 * Builds the program's web addresses, runs the update check over libcurl and keeps the parsed
 * answer for the getters. Check makes the address on the calling thread, lets Fetch do the
 * transfer on a thread of its own and hands the outcome to ResponseEvent, which stores the
 * document and raises OnReady, or raises OnError. The answer's getters read the last stored
 * document and give empty texts until one has been stored. Host and installation ID are looked up
 * anew for each address.
 */
#include "App/AutoUpdate_xT.h"

#include "Collections/ResourceStrings_y.h"
#include "Collections/ScopeGuard_y.h"
#include "Remote/Chilkat_y_libcurl.h"
#include "Services/Wait_y.h"
#include "System/ApplicationInfo_y.h"
#include "System/FileInfo_y.h"
#include "System/Registry_y.h"
#include "System/Settings_y.h"

#include <QCoreApplication>
#include <QLocale>
#include <QRegularExpression>
#include <QThread>
#include <QUrl>
#include <QUuid>

#include <libxml/parser.h>
#include <libxml/tree.h>

#include <thread>

namespace {

const ResourceString SCannotConnect("AutoUpdate_xT", "Tarnwick cannot connect to the server to check for updates.");
const ResourceString SNoInformation("AutoUpdate_xT",
                                    "Tarnwick server returns no update information.\r\nPlease try again later.");
const ResourceString STryAgain("AutoUpdate_xT", "Please try again later.");
const ResourceString SFirewall("AutoUpdate_xT", "Maybe your firewall is blocking Tarnwick.\r\nPlease configure your "
                                                "firewall to allow Tarnwick to access the Internet.");

const QString cDefaultHost = QStringLiteral("tarnwick.example");
// An answer is a few hundred bytes; more is no answer.
constexpr size_t cMaxAnswerBytes = 1 << 20;

// A unique_ptr skips its deleter for null, so LibCurl() is not asked for here when Fetch got no
// handle.
struct TyCurlDeleter {
    void operator()(CURL *Curl) const { LibCurl().easy_cleanup(Curl); }
};

// The write callback: libcurl calls it once for each piece of the body, and a return value other
// than Size * Count makes easy_perform fail.
size_t AppendAnswer(char *Data, size_t Size, size_t Count, void *Target) {
    auto *answer = static_cast<QByteArray *>(Target);
    const size_t n = Size * Count;
    // The limit is tested before appending. With 1,048,000 bytes held, a piece of 576 still fits
    // exactly into the 1,048,576, while one of 577 ends the transfer, and Fetch reports that as a
    // failed connection.
    if (size_t(answer->size()) + n > cMaxAnswerBytes)
        return 0; // ends the transfer with a write error
    answer->append(Data, qsizetype(n));
    return n;
}

// The root's child element of that local name.
xmlNode *Child(_xmlDoc *Doc, const QString &Name) {
    xmlNode *root = Doc ? xmlDocGetRootElement(Doc) : nullptr;
    if (!root)
        return nullptr;
    const QByteArray name = Name.toUtf8();
    // Looks at direct children only, ignores prefix and namespace, and takes the first of several
    // elements with the same name; case matters.
    for (xmlNode *n = root->children; n; n = n->next)
        if (n->type == XML_ELEMENT_NODE && xmlStrEqual(n->name, reinterpret_cast<const xmlChar *>(name.constData())))
            return n;
    return nullptr;
}

QString Content(xmlNode *Node) {
    // xmlNodeGetContent joins the text of all descendants into a newly allocated string that the
    // caller has to free.
    xmlChar *text = xmlNodeGetContent(Node);
    const QString result = QString::fromUtf8(reinterpret_cast<const char *>(text));
    xmlFree(text);
    return result;
}

} // namespace

// Defined here because the header only declares _xmlDoc and does not include libxml2.
void TyXMLDocDeleter::operator()(_xmlDoc *Doc) const { xmlFreeDoc(Doc); }

QString UpdateHostName() {
    // A name starts and ends with a letter or digit, and a port has one to five digits. A slash,
    // an @ or a question mark does not match, so the setting cannot add a path, user or query to
    // the address.
    static const QRegularExpression host(QStringLiteral("^[A-Za-z0-9](?:[A-Za-z0-9.-]*[A-Za-z0-9])?(?::[0-9]{1,5})?$"));
    QString setting;
    try {
        const Ref<IyDOMNode> update = Settings()
                                          ->Open(QStringLiteral("Preferences.xml"), false)
                                          ->Open(QStringLiteral("TN:preferences/TN:general/TN:update"));
        if (const Ref<IyDOMNode> node = update->selectSingleNode(QStringLiteral("TN:host")))
            setting = node->getText().trimmed();
    } catch (const std::exception &) {
        // Settings that cannot be read give the default host.
    }
    // The pattern needs at least one character, so a missing or empty setting also ends at the
    // default host.
    return host.match(setting).hasMatch() ? setting : cDefaultHost;
}

QString InstallationID() {
    try {
        const Ref<IyRegistryKey> root = New<CyRegistry>(KEY_ALL_ACCESS)->getCLASSES_ROOT();
        const QString path = ApplicationInfo()->getRegistryPathApplicationID();
        // Created before it is opened, so that a first run finds the key too.
        root->CreateSubKey(path);
        const Ref<IyRegistryKey> key = root->OpenSubKey(path);
        QString id = key->ValueExists(QString()) ? key->getValueAsString(QString()) : QString();
        if (id.isEmpty()) {
            // The new ID is stored at once, so later calls return the same one.
            id = QUuid::createUuid().toString(QUuid::WithBraces).toUpper();
            key->setValueAsString(QString(), id);
        }
        return id;
    } catch (const std::exception &) {
        return QString(); // the address goes without one
    }
}

QString GetActionURL(const QString &Action) {
    if (Action != QLatin1String("feedback") && Action != QLatin1String("faq") && Action != QLatin1String("update"))
        throw CyShouldNeverHappenException();
    // Encoding keeps a value from ending its own parameter: an & inside it becomes %26, and the
    // braces of the installation ID become %7B and %7D. The encoded text is plain ASCII, so
    // Latin-1 loses nothing.
    const auto part = [](const char *Name, const QString &Value) {
        return QLatin1String(Name) + QString::fromLatin1(QUrl::toPercentEncoding(Value));
    };
    const QStringList languages = QLocale::system().uiLanguages();
    const QString language = languages.isEmpty() ? QString() : languages.first();
    const QString version = ApplicationInfo()->getVersion(
        TyVersionInfos{TyVersionInfo::viMajor, TyVersionInfo::viBuild, TyVersionInfo::viWinXX});
    return QStringLiteral("https://") + UpdateHostName() + QStringLiteral("/update/application.php") +
           part("?action=", Action) + part("&uilang=", language) + part("&version=", version) +
           part("&win=", QStringLiteral("linux64")) + part("&tnwkid=", InstallationID());
}

TxAutoUpdate::TxAutoUpdate() = default;

TxAutoUpdate::~TxAutoUpdate() = default;

TyAutoUpdateResponse TxAutoUpdate::Fetch(const QString &URL, const QString &CertificateAuthorityFile) {
    TyAutoUpdateResponse response;
    std::unique_ptr<CURL, TyCurlDeleter> curl(LoadedLibCurl() ? LibCurl().easy_init() : nullptr);
    if (!curl) {
        response.Error = SCannotConnect.get();
        return response;
    }
    QByteArray answer;
    const QByteArray url = URL.toUtf8();
    const QByteArray agent = GetUserAgent().toUtf8();
    const QByteArray ca = CertificateAuthorityFile.toLocal8Bit();
    CURL *c = curl.get();
    LibCurl().easy_setopt(c, CURLOPT_URL, url.constData());
    // Only HTTPS, never a redirect elsewhere, and the peer must prove its name.
    LibCurl().easy_setopt(c, CURLOPT_PROTOCOLS_STR, "https");
    // A redirect is thus an ordinary answer whose status is not 200, and gives an empty XML.
    LibCurl().easy_setopt(c, CURLOPT_FOLLOWLOCATION, 0L);
    LibCurl().easy_setopt(c, CURLOPT_SSL_VERIFYPEER, 1L);
    LibCurl().easy_setopt(c, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!ca.isEmpty())
        LibCurl().easy_setopt(c, CURLOPT_CAINFO, ca.constData());
    LibCurl().easy_setopt(c, CURLOPT_USERAGENT, agent.constData());
    // Without this, libcurl may use process-wide signals for its timeouts, which does not work
    // with several threads.
    LibCurl().easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    // The 20 seconds to connect count towards the 60 for the whole transfer, which bounds how long
    // Check(true) can block.
    LibCurl().easy_setopt(c, CURLOPT_CONNECTTIMEOUT, 20L);
    LibCurl().easy_setopt(c, CURLOPT_TIMEOUT, 60L);
    LibCurl().easy_setopt(c, CURLOPT_WRITEFUNCTION, &AppendAnswer);
    // libcurl keeps only the pointer, so the array must live until easy_perform returns.
    LibCurl().easy_setopt(c, CURLOPT_WRITEDATA, &answer);
    if (LibCurl().easy_perform(c) != CURLE_OK) {
        // A read that breaks off is a failure too: the answer is incomplete.
        response.Error = SCannotConnect.get();
        return response;
    }
    long status = 0;
    LibCurl().easy_getinfo(c, CURLINFO_RESPONSE_CODE, &status);
    // Any other status leaves both fields empty, which ResponseEvent reports as missing
    // information, not as a failed connection.
    if (status == 200)
        response.XML = QString::fromUtf8(answer);
    return response;
}

void TxAutoUpdate::Check(bool Wait) {
    // Address and certificate path are taken before the other thread starts, so that thread
    // touches neither the settings, the registry nor the members.
    const QString url = GetActionURL(QStringLiteral("update"));
    const QString ca = _CertificateAuthorityFile;
    if (Wait) {
        CyWait::BeginWait(false);
        // Ends the wait as well when the thread cannot be started and its constructor throws.
        TyScopeGuard endWait([] { CyWait::EndWait(); });
        TyAutoUpdateResponse response;
        std::thread request([&] { response = Fetch(url, ca); });
        // The lambda works on local variables by reference, which holds because join returns
        // before they go.
        request.join();
        // The wait is over before a handler runs, since the handler may show a message.
        endWait.Done();
        ResponseEvent(response.Error, response.XML, false);
        return;
    }
    // Keeps the object alive until the queued call has run, even if the caller drops its own
    // reference meanwhile.
    const Ref<TxAutoUpdate> self(this);
    QThread *thread = QThread::create([self, url, ca] {
        const TyAutoUpdateResponse response = Fetch(url, ca);
        // Queued to the application object, so ResponseEvent runs in that object's thread and not
        // in the worker.
        QMetaObject::invokeMethod(
            QCoreApplication::instance(), [self, response] { self->ResponseEvent(response.Error, response.XML, true); },
            Qt::QueuedConnection);
    });
    QObject::connect(thread, &QThread::finished, thread, &QObject::deleteLater);
    thread->start();
}

void TxAutoUpdate::ResponseEvent(const QString &Error, const QString &XML, bool Silent) {
    if (!Error.isEmpty()) {
        if (_OnError)
            _OnError(this, Silent,
                     Error + QStringLiteral("\r\n") + STryAgain.get() + QStringLiteral("\r\n\r\n") + SFirewall.get());
        return;
    }
    // The text is UTF-8 again here, and naming that encoding to the parser overrides what the
    // answer itself declares.
    const QByteArray bytes = XML.toUtf8();
    // No DTD is read, no entity is expanded and nothing is fetched; an answer
    // that declares a document type is not one of ours.
    std::unique_ptr<_xmlDoc, TyXMLDocDeleter> doc(
        bytes.isEmpty() ? nullptr
                        : xmlReadMemory(bytes.constData(), int(bytes.size()), "update.xml", "UTF-8",
                                        XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING));
    if (doc && (doc->intSubset || doc->extSubset || !xmlDocGetRootElement(doc.get())))
        doc.reset();
    if (!doc) {
        if (_OnError)
            _OnError(this, Silent, SNoInformation.get());
        return;
    }
    // Stored before OnReady, whose handler reads it through the getters. A failed check does not
    // get here, so an earlier document stays readable.
    _XMLDOMDocument = std::move(doc);
    if (_OnReady)
        _OnReady(this, Silent);
}

QString TxAutoUpdate::getProperties(const QString &Name) {
    // A missing element and an empty one both give an empty text.
    xmlNode *node = Child(_XMLDOMDocument.get(), Name);
    return node ? Content(node) : QString();
}

bool TxAutoUpdate::getMustShow() {
    return getProperties(QStringLiteral("show")).compare(QLatin1String("true"), Qt::CaseInsensitive) == 0;
}

QString TxAutoUpdate::getText() {
    xmlNode *body = Child(_XMLDOMDocument.get(), QStringLiteral("body"));
    if (!body)
        return QString();
    // The text only: markup of the answer never reaches the message.
    QString text = Content(body);
    // Tabs go first, so that an indented empty line at either end becomes a bare line break and is
    // stripped below. Line break, tab, "Hello", line break ends as "Hello"; spaces are kept.
    text.remove(u'\t');
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    while (text.startsWith(u'\n'))
        text.remove(0, 1);
    while (text.endsWith(u'\n'))
        text.chop(1);
    return text.replace(QLatin1String("\n"), QLatin1String("\r\n"));
}

QString TxAutoUpdate::getVersion() {
    return getProperties(QStringLiteral("major")) + u'.' + getProperties(QStringLiteral("minor"));
}

QString TxAutoUpdate::getUpdateHostName() { return QUrl(GetActionURL(QStringLiteral("update"))).authority(); }

QString TxAutoUpdate::getUpdatePath() {
    const QString url = GetActionURL(QStringLiteral("update"));
    // The search starts at index 8, behind the scheme, since the slashes at 6 and 7 would be found
    // first. The result keeps the whole query.
    return url.mid(url.indexOf(u'/', int(QStringLiteral("https://").size())));
}

/*
 * Lets other programs of the same user drive this one over D-Bus. handleMessage receives each call
 * below RootPath, checks the sender, refuses it while another call or a dialog is active, and
 * passes it to HandleRoot or, through Resolve, to HandleObject. Export turns objects in results
 * into object paths and Import turns such paths in arguments back into objects, so a caller can
 * hand on what it was given. A handler reports failure by throwing TyBusError, which handleMessage
 * sends as the error reply. Exported objects stay in _Objects until released or until their owner
 * leaves the bus, and while one is there the idle timer does not end the program.
 */
#include "App/AutomationBus_y.h"

#include "App/Automation_y.h"
#include "Collections/Exception_y.h"
#include "Collections/ResourceStrings_y.h"
#include "Collections/ScopeGuard_y.h"
#include "Controls/PageControl_y.h"
#include "IO/URLGUI_y.h"
#include "IO/URL_y.h"
#include "System/BuildEnvironment_y.h"
#include "System/Command_xI.h"
#include "Windows/Editor/Editor_xT.h"
#include "Workbench/WindowManager_y.h"

#include <QApplication>
#include <QDBusArgument>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDBusServiceWatcher>
#include <QDBusVariant>
#include <QTimer>

#include <unistd.h>

#include <functional>
static const ResourceString SBusOtherUser("AutomationBus_y", "Only the user who runs the program may drive it.");
static const ResourceString SBusBusy("AutomationBus_y",
                                     "The program is busy with a dialog or another call; try again when it is done.");
static const ResourceString SBusUnknownName("AutomationBus_y", "The object has no member \"%1\".");
static const ResourceString SBusNoMember("AutomationBus_y", "The object has no member number %1.");
static const ResourceString SBusNoCollection("AutomationBus_y", "The object is no collection.");
static const ResourceString SBusNotSupported("AutomationBus_y", "The enumerator cannot do that.");
static const ResourceString SBusBadArgument("AutomationBus_y",
                                            "Argument %1 has a type that cannot be passed to the program.");
static const ResourceString SBusBadSignature("AutomationBus_y", "\"%1\" expects the arguments (%2), not (%3).");
static const ResourceString SBusUnknownMethod("AutomationBus_y", "There is no method \"%1\" in \"%2\".");
static const ResourceString SBusUnknownObject("AutomationBus_y",
                                              "There is no object at \"%1\"; it was released or never made.");
static const ResourceString SBusClosed("AutomationBus_y", "The document is no longer open.");
static const ResourceString SBusUnknownClass("AutomationBus_y", "There is no class \"%1\".");
static const ResourceString SBusNotOpened("AutomationBus_y", "\"%1\" could not be opened: %2");
static const ResourceString SBusNoActions("AutomationBus_y", "The program has no action \"%1\".");
static const ResourceString SBusNotReady("AutomationBus_y", "The program is not ready for automation yet.");
static const ResourceString SBusFailed("AutomationBus_y", "The call failed: %1");

namespace {

const QString cBusErrorPrefix = QStringLiteral("org.tarnwick.Tarnwick.Error.");
const QString cBusClasses = QStringLiteral("org.tarnwick.Tarnwick.Classes");
const QString cBusDispatch = QStringLiteral("org.tarnwick.Tarnwick.Dispatch");
const QString cBusEnumerator = QStringLiteral("org.tarnwick.Tarnwick.Enumerator");
const QString cBusApplication = QStringLiteral("org.freedesktop.Application");

// When set, UidOf asks this in place of the bus; it applies to every TyAutomationBus of the
// process.
std::function<uint32_t(const QString &)> gCallerUidHook;
TyAutomationBus *gAutomationBus = nullptr;
// Kept apart from the pointer, because the bus object also serves calls when another process owns
// the name.
bool gAutomationHasName = false;

// BusError("Busy") gives "org.tarnwick.Tarnwick.Error.Busy".
QString BusError(const char *Name) { return cBusErrorPrefix + QString::fromLatin1(Name); }

// The caller's arguments of an "av" as plain values.
bool BusVariantList(const QVariant &Value, QVariantList &List) {
    // Cleared first, so a false return leaves the list empty.
    List.clear();
    // QtDBus may deliver the array already converted or as a QDBusArgument still to be read, so
    // both forms are taken.
    if (Value.metaType() == QMetaType::fromType<QVariantList>()) {
        List = Value.toList();
    } else if (Value.metaType() == QMetaType::fromType<QDBusArgument>()) {
        const QDBusArgument argument = qvariant_cast<QDBusArgument>(Value);
        if (argument.currentType() != QDBusArgument::ArrayType)
            return false;
        argument.beginArray();
        while (!argument.atEnd()) {
            QDBusVariant element;
            argument >> element;
            List << element.variant();
        }
        argument.endArray();
    } else
        return false;
    // Takes off a QDBusVariant wrapper that is still there; Import does not know that type and
    // would refuse the argument.
    for (QVariant &element : List)
        if (element.metaType() == QMetaType::fromType<QDBusVariant>())
            element = qvariant_cast<QDBusVariant>(element).variant();
    return true;
}

QStringList BusStringList(const QVariant &Value) {
    if (Value.metaType() == QMetaType::fromType<QDBusArgument>())
        return qdbus_cast<QStringList>(Value);
    return Value.toStringList();
}

// Descriptive text only: nothing here is checked against the code, so a changed signature must
// also be changed in the RequireSignature calls of HandleRoot. The nodes of the class objects are
// added by introspect.
const char *const cBusIntrospectRoot = R"(  <interface name="org.tarnwick.Tarnwick.Classes">
    <method name="CreateObject">
      <arg name="ProgIDOrClassID" type="s" direction="in"/>
      <arg name="Object" type="o" direction="out"/>
    </method>
  </interface>
  <interface name="org.freedesktop.Application">
    <method name="Activate">
      <arg name="platform_data" type="a{sv}" direction="in"/>
    </method>
    <method name="Open">
      <arg name="uris" type="as" direction="in"/>
      <arg name="platform_data" type="a{sv}" direction="in"/>
    </method>
    <method name="ActivateAction">
      <arg name="action_name" type="s" direction="in"/>
      <arg name="parameter" type="av" direction="in"/>
      <arg name="platform_data" type="a{sv}" direction="in"/>
    </method>
  </interface>
  <node name="Objects"/>
  <node name="Document"/>
)";

// These signatures are repeated in HandleDispatch and must agree with it: "as", "iav" and "sav".
const char *const cBusIntrospectDispatch = R"(  <interface name="org.tarnwick.Tarnwick.Dispatch">
    <method name="GetIDsOfNames">
      <arg name="Names" type="as" direction="in"/>
      <arg name="DispIDs" type="ai" direction="out"/>
    </method>
    <method name="Invoke">
      <arg name="DispID" type="i" direction="in"/>
      <arg name="Arguments" type="av" direction="in"/>
      <arg name="Result" type="v" direction="out"/>
    </method>
    <method name="Call">
      <arg name="Name" type="s" direction="in"/>
      <arg name="Arguments" type="av" direction="in"/>
      <arg name="Result" type="v" direction="out"/>
    </method>
    <method name="Release"/>
  </interface>
)";

const char *const cBusIntrospectEnumerator = R"(  <interface name="org.tarnwick.Tarnwick.Enumerator">
    <method name="Next">
      <arg name="Wanted" type="u" direction="in"/>
      <arg name="Items" type="av" direction="out"/>
    </method>
    <method name="Skip">
      <arg name="Count" type="u" direction="in"/>
    </method>
    <method name="Reset"/>
    <method name="Clone">
      <arg name="Enumerator" type="o" direction="out"/>
    </method>
    <method name="Release"/>
  </interface>
)";

// A call's failure, raised inside the handlers and sent as the error reply.
struct TyBusError {
    // The D-Bus error name, which a script can test; Text is the message for people.
    QString Name;
    QString Text;
};

void RequireSignature(const QDBusMessage &Message, const char *Signature) {
    // An exact comparison, on which the handlers rely when they read args[0] or args[1] without
    // counting: a message of signature "sav" has exactly two arguments. An empty signature demands
    // a call without arguments.
    if (Message.signature() != QLatin1String(Signature))
        throw TyBusError{
            QStringLiteral("org.freedesktop.DBus.Error.InvalidArgs"),
            SBusBadSignature.get().arg(Message.member(), QString::fromLatin1(Signature), Message.signature())};
}

// The main window in front with the keyboard focus; a minimised one is
// shown again first, as raising alone leaves it an entry of the task bar.
void RaiseMainWindow() {
    TyWindow *main = WindowManager() ? WindowManager()->getWindows()->getMainWindow() : nullptr;
    if (!main)
        return;
    // Only the minimised bit is cleared, so a window that was maximised before comes back
    // maximised.
    if (main->windowState() & Qt::WindowMinimized)
        main->setWindowState(main->windowState() & ~Qt::WindowMinimized);
    main->raise();
    main->activateWindow();
}

// A late-bound call's answer as the error the caller gets.
void RequireDispatched(int32_t Answer, const TyExcepInfo &Info, TyDispID DispID) {
    switch (Answer) {
    case DISP_S_OK:
        return;
    case DISP_E_EXCEPTION:
        throw TyBusError{BusError("Exception"), Info.Description};
    case DISP_E_MEMBERNOTFOUND:
        // Asking for the enumerator of an object that has none gets a text of its own, as a bare
        // member number would tell the caller little.
        throw TyBusError{BusError("MemberNotFound"),
                         DispID == DISPID_NEWENUM ? SBusNoCollection.get() : SBusNoMember.get().arg(DispID)};
    default:
        // The cast to unsigned shows the code as plain hexadecimal: -1 reads ffffffff and not -1.
        throw TyBusError{BusError("Failed"), SBusFailed.get().arg(QString::number(uint32_t(Answer), 16))};
    }
}

} // namespace

TyAutomationBus::TyAutomationBus(const QDBusConnection &Connection) : _Connection(Connection) {
    // QtDBus can only send a QList<int> as "ai", the answer of GetIDsOfNames, once the type is
    // registered.
    qDBusRegisterMetaType<QList<int>>();
    _Watcher = new QDBusServiceWatcher(this);
    _Watcher->setConnection(_Connection);
    _Watcher->setWatchMode(QDBusServiceWatcher::WatchForUnregistration);
    // When a caller leaves, its objects go and its cached user ID is forgotten. They may have been
    // the last objects held, so the idle timer is looked at again.
    connect(_Watcher, &QDBusServiceWatcher::serviceUnregistered, this, [this](const QString &Service) {
        Release(Service);
        _CallerUids.erase(Service);
        ArmIdleEnd();
    });
}

// May be called again: the timer is made once, while End and the grace period are replaced. Until
// the first call there is no timer, and ArmIdleEnd does nothing.
void TyAutomationBus::EndWhenIdle(int GraceMs, std::function<void()> End) {
    _End = std::move(End);
    if (!_IdleEnd) {
        _IdleEnd = new QTimer(this);
        _IdleEnd->setSingleShot(true);
        connect(_IdleEnd, &QTimer::timeout, this, [this] {
            // Tested again when the time is up, as the timer must not end the program under a
            // running call or a held object. End may also decline to act; the timer then rests
            // until ArmIdleEnd starts it again.
            if (_End && _Objects.empty() && _Depth == 0)
                _End();
        });
    }
    _IdleEnd->setInterval(GraceMs);
    ArmIdleEnd();
}

void TyAutomationBus::ArmIdleEnd() {
    if (!_IdleEnd)
        return;
    // start() on a running timer begins the full interval again, so the grace period counts from
    // the last call or departure.
    if (_Objects.empty() && _Depth == 0)
        _IdleEnd->start();
    else
        _IdleEnd->stop();
}

TyAutomationBus::~TyAutomationBus() {
    if (_Registered) {
        _Connection.unregisterObject(RootPath(), QDBusConnection::UnregisterTree);
        _Connection.unregisterService(AutomationServiceName());
    }
}

QString TyAutomationBus::RootPath() { return QStringLiteral("/org/tarnwick/Tarnwick"); }

void TyAutomationBus::SetCallerUidHook(std::function<uint32_t(const QString &Sender)> Hook) {
    gCallerUidHook = std::move(Hook);
}

// False has two meanings. Without a connection, or with the path taken, nothing is served; when
// only the name is taken, the objects are served all the same, and Error holds the bus's message.
bool TyAutomationBus::Start(bool TakeName, QString &Error) {
    if (!_Connection.isConnected()) {
        Error = _Connection.lastError().message();
        return false;
    }
    // SubPath makes this one object answer for all paths below the root, so entries of the tables
    // need no registration of their own.
    if (!_Connection.registerVirtualObject(RootPath(), this, QDBusConnection::SubPath)) {
        Error = _Connection.lastError().message();
        return false;
    }
    // Set before the name is tried, so the destructor also takes the tree off the bus when the
    // name was refused.
    _Registered = true;
    // A Document made by its class stands for none: no path of its own.
    for (const TyComClass &C : RegisteredComClasses())
        if (C.ClassName != QLatin1String("Document"))
            _ClassObjects[C.ClassName] = C.Create();
    if (TakeName && !_Connection.registerService(AutomationServiceName())) {
        // Another instance holds the name: this one is reachable by its
        // unique name only.
        Error = _Connection.lastError().message();
        return false;
    }
    return true;
}

// Returns only the inner part for a path; handleMessage puts the node element and the
// Introspectable interface around it. An unknown path gives an empty text and no error.
QString TyAutomationBus::introspect(const QString &Path) const {
    const QString objects = RootPath() + QStringLiteral("/Objects");
    if (Path == RootPath()) {
        QString nodes = QString::fromLatin1(cBusIntrospectRoot);
        for (const auto &[name, object] : _ClassObjects)
            nodes += QStringLiteral("  <node name=\"%1\"/>\n").arg(name);
        return nodes;
    }
    if (Path == RootPath() + QStringLiteral("/Document")) {
        QString nodes;
        for (const auto &[id, page] : _Documents)
            if (page)
                nodes += QStringLiteral("  <node name=\"%1\"/>\n").arg(id);
        return nodes;
    }
    // A number below Document is not looked up here, so a closed document is still described; a
    // call to it fails in Resolve.
    if ((Path.startsWith(RootPath() + u'/') && _ClassObjects.count(Path.mid(RootPath().size() + 1))) ||
        Path.startsWith(RootPath() + QStringLiteral("/Document/")))
        return QString::fromLatin1(cBusIntrospectDispatch);
    if (Path == objects) {
        QString nodes;
        for (const auto &[id, held] : _Objects)
            nodes += QStringLiteral("  <node name=\"%1\"/>\n").arg(id);
        return nodes;
    }
    bool ok = false;
    // The whole rest of the path must be a number: "12" is looked up, "12a" leaves ok false and
    // counts as unknown.
    const quint64 id = Path.startsWith(objects + u'/') ? Path.mid(objects.size() + 1).toULongLong(&ok) : 0;
    const auto found = ok ? _Objects.find(id) : _Objects.end();
    if (found == _Objects.end())
        return QString();
    // An entry holds either a Dispatch or an Enum, so one test tells the two apart.
    return QString::fromLatin1(found->second.Dispatch ? cBusIntrospectDispatch : cBusIntrospectEnumerator);
}

// Asks the hook if there is one, else the bus, and gives uint32_t(-1) when neither can name a
// user. Callers have to treat that value as unknown and not as a user.
uint32_t TyAutomationBus::UidOf(const QString &Name) {
    if (gCallerUidHook)
        return gCallerUidHook(Name);
    if (QDBusConnectionInterface *bus = _Connection.interface()) {
        const QDBusReply<uint> reply = bus->serviceUid(Name);
        if (reply.isValid())
            return reply.value();
    }
    return uint32_t(-1);
}

bool TyAutomationBus::IsSameUser(const QString &Sender) {
    const auto known = _CallerUids.find(Sender);
    // The cached value is the user ID and not the verdict, so it is compared on each call.
    if (known != _CallerUids.end())
        return known->second == uint32_t(::getuid());
    uint32_t uid = UidOf(Sender);
    if (uid == uint32_t(-1)) {
        // The caller has gone before its call came up (a desktop's "Open
        // with" leaves as soon as the bus has the call, while the bus still
        // starts the program). The bus it came through answers for it: a
        // session bus admits the connections of the user it runs as alone,
        // so the bus's own user is the caller's. A bus of another user, or
        // one that cannot say, keeps the call refused.
        if (_BusUid == uint32_t(-1))
            _BusUid = UidOf(QStringLiteral("org.freedesktop.DBus"));
        // If the bus has no answer either, this stays uint32_t(-1), which is cached below and
        // keeps the sender refused.
        uid = _BusUid;
    }
    // Unique names are never reused on a bus, so the answer holds for the
    // sender's whole connection.
    _CallerUids[Sender] = uid;
    // The watcher reports when this sender leaves the bus; the handler set in the constructor then
    // drops the entry made above.
    _Watcher->addWatchedService(Sender);
    return uid == uint32_t(::getuid());
}

// True tells QtDBus that the message has been dealt with, also when the answer was an error.
bool TyAutomationBus::handleMessage(const QDBusMessage &Message, const QDBusConnection &) {
    if (Message.type() != QDBusMessage::MethodCallMessage)
        return false;
    const QString sender = Message.service();
    auto reply = [&](const QDBusMessage &Answer) {
        // A caller that wants no reply gets none on success, but an error is still sent.
        if (!Message.isReplyRequired() && Answer.type() != QDBusMessage::ErrorMessage)
            return;
        _Connection.send(Answer);
    };
    // Comes before everything else, so a call from another user neither reads the interfaces nor
    // prolongs the grace period.
    if (!IsSameUser(sender)) {
        reply(Message.createErrorReply(QStringLiteral("org.freedesktop.DBus.Error.AccessDenied"), SBusOtherUser.get()));
        return true;
    }
    // A caller's call starts the grace period anew.
    if (_IdleEnd)
        _IdleEnd->stop();
    // Covers each return from here on, the introspection and busy answers included; without it a
    // stopped timer would stay stopped.
    TyScopeGuard idle([this] { ArmIdleEnd(); });
    // Reading the interfaces touches nothing of the program: also under a dialog.
    if (Message.interface() == QLatin1String("org.freedesktop.DBus.Introspectable") &&
        Message.member() == QLatin1String("Introspect")) {
        reply(Message.createReply(
            QStringLiteral("<!DOCTYPE node PUBLIC \"-//freedesktop//DTD D-BUS Object Introspection 1.0//EN\"\n"
                           " \"http://www.freedesktop.org/standards/dbus/1.0/introspect.dtd\">\n<node>\n"
                           "  <interface name=\"org.freedesktop.DBus.Introspectable\">\n"
                           "    <method name=\"Introspect\">\n"
                           "      <arg name=\"xml_data\" type=\"s\" direction=\"out\"/>\n"
                           "    </method>\n  </interface>\n") +
            introspect(Message.path()) + QStringLiteral("</node>\n")));
        return true;
    }
    // A dialog's nested loop delivers calls too: none may run inside another
    // call or under a dialog.
    if (_Depth > 0 || QApplication::activeModalWidget() || QApplication::activePopupWidget()) {
        // Nothing is queued: the caller has to repeat a refused call itself.
        reply(Message.createErrorReply(BusError("Busy"), SBusBusy.get()));
        return true;
    }
    // While this is above zero, calls delivered by a nested event loop are refused and the idle
    // timer does not act. The catch clauses below take whatever a handler throws, so the count
    // goes down again on failure too.
    ++_Depth;
    try {
        const QString path = Message.path();
        const QString objects = RootPath() + QStringLiteral("/Objects/");
        if (path == RootPath())
            HandleRoot(Message);
        else {
            // Done before interface and member are looked at, so a path that no longer exists is
            // reported as an unknown object whatever was called on it.
            const TyHeld held = Resolve(path);
            // D-Bus lets a caller leave the interface out; an empty one is accepted and the member
            // name alone decides.
            if (Message.interface().isEmpty() || Message.interface() == cBusDispatch ||
                Message.interface() == cBusEnumerator) {
                if (Message.member() == QLatin1String("Release")) {
                    RequireSignature(Message, "");
                    // Class objects and documents are not the caller's to end.
                    if (path.startsWith(objects))
                        _Objects.erase(path.mid(objects.size()).toULongLong());
                    // Release on a class object or a document is answered as a success and changes
                    // nothing, so a script may release whatever it was given.
                    reply(Message.createReply());
                } else
                    HandleObject(Message, held);
            } else
                throw TyBusError{QStringLiteral("org.freedesktop.DBus.Error.UnknownMethod"),
                                 SBusUnknownMethod.get().arg(Message.member(), Message.interface())};
        }
    } catch (const TyBusError &e) {
        // Errors raised on purpose keep their own name; any other exception of the program goes
        // out as "Exception" with its message.
        reply(Message.createErrorReply(e.Name, e.Text));
    } catch (const std::exception &e) {
        reply(Message.createErrorReply(BusError("Exception"), GetExceptionMessage(e)));
    } catch (...) {
        reply(Message.createErrorReply(BusError("Exception"), SBusFailed.get().arg(QString())));
    }
    // Must precede idle.Done(): with the count still at one, ArmIdleEnd would stop the timer and
    // not start it.
    --_Depth;
    idle.Done();
    return true;
}

void TyAutomationBus::HandleRoot(const QDBusMessage &Message) {
    const QString member = Message.member();
    const QString interface = Message.interface();
    const QVariantList args = Message.arguments();
    if ((interface.isEmpty() || interface == cBusClasses) && member == QLatin1String("CreateObject")) {
        RequireSignature(Message, "s");
        TyComClass found;
        if (!FindComClass(args[0].toString(), found))
            throw TyBusError{BusError("UnknownClass"), SBusUnknownClass.get().arg(args[0].toString())};
        // Each CreateObject makes a new object owned by the sender, unlike the class objects of
        // Start, which are made once and shared by the callers.
        const QVariant path = Export(QVariant::fromValue(found.Create()), Message.service());
        _Connection.send(Message.createReply(path));
        return;
    }
    if (interface == cBusApplication || interface.isEmpty()) {
        // Tested before the member, as the calls below use Files(). Until it is assigned, a member
        // that does not exist is also answered with NotReady when the interface is this one or
        // left out.
        if (!FilesAssigned())
            throw TyBusError{BusError("NotReady"), SBusNotReady.get()};
        if (member == QLatin1String("Activate")) {
            RequireSignature(Message, "a{sv}");
            Files()->setIsVisible(true);
            RaiseMainWindow();
            _Connection.send(Message.createReply());
            return;
        }
        if (member == QLatin1String("Open")) {
            RequireSignature(Message, "asa{sv}");
            Files()->setIsVisible(true);
            QStringList failed;
            for (const QString &uri : BusStringList(args[0])) {
                QString error;
                bool opened = false;
                // A file that fails does not stop the rest. Of three files with a bad second one,
                // the first and third open, and the reply is an error that names only the second.
                try {
                    opened = Files()->OpenURL(New<CyURL>(uri), error, nullptr);
                } catch (const std::exception &e) {
                    error = GetExceptionMessage(e);
                }
                if (!opened)
                    failed << SBusNotOpened.get().arg(CyURLGUI::DisplayAbsoluteURL__NO_INPUT__(uri), error);
            }
            // The files handed over are shown where they opened.
            RaiseMainWindow();
            if (!failed.isEmpty())
                throw TyBusError{BusError("Exception"), failed.join(QStringLiteral("\r\n"))};
            _Connection.send(Message.createReply());
            return;
        }
        if (member == QLatin1String("ActivateAction")) {
            // Checked first, so a malformed call is told about its arguments and not about the
            // action.
            RequireSignature(Message, "sava{sv}");
            throw TyBusError{BusError("UnknownAction"), SBusNoActions.get().arg(args[0].toString())};
        }
    }
    throw TyBusError{QStringLiteral("org.freedesktop.DBus.Error.UnknownMethod"),
                     SBusUnknownMethod.get().arg(member, interface)};
}

// A call without an interface goes by what the object is. One that names an interface must fit:
// Enumerator on a dispatch object, or Dispatch on an enumerator, is an unknown method.
void TyAutomationBus::HandleObject(const QDBusMessage &Message, TyHeld Held) {
    // The copies keep the object alive through a call that releases it.
    if (Held.Dispatch && Message.interface() != cBusEnumerator)
        HandleDispatch(Message, Held.Dispatch);
    else if (Held.Enum && Message.interface() != cBusDispatch)
        HandleEnum(Message, Held.Enum);
    else
        throw TyBusError{QStringLiteral("org.freedesktop.DBus.Error.UnknownMethod"),
                         SBusUnknownMethod.get().arg(Message.member(), Message.interface())};
}

void TyAutomationBus::HandleDispatch(const QDBusMessage &Message, const Ref<IyDispatch> &Dispatch) {
    const QString member = Message.member();
    const QVariantList args = Message.arguments();
    if (member == QLatin1String("GetIDsOfNames")) {
        RequireSignature(Message, "as");
        const QStringList names = BusStringList(args[0]);
        std::vector<TyDispID> ids;
        const int32_t answer = Dispatch->GetIDsOfNames(names, ids);
        if (answer != DISP_S_OK) {
            // The lookup marks names it does not know with DISPID_UNKNOWN. Only the first of them
            // is reported; if none is marked, the text carries an empty name.
            QStringList unknown;
            for (size_t i = 0; i < ids.size(); ++i)
                if (ids[i] == DISPID_UNKNOWN)
                    unknown << names.value(int(i));
            throw TyBusError{BusError("UnknownName"),
                             SBusUnknownName.get().arg(unknown.isEmpty() ? QString() : unknown.first())};
        }
        QList<int> list(ids.begin(), ids.end());
        _Connection.send(Message.createReply(QVariant::fromValue(list)));
        return;
    }
    if (member != QLatin1String("Invoke") && member != QLatin1String("Call"))
        throw TyBusError{QStringLiteral("org.freedesktop.DBus.Error.UnknownMethod"),
                         SBusUnknownMethod.get().arg(member, cBusDispatch)};
    // Both members end in the same Invoke. Invoke brings the number along, while Call looks it up
    // from the name first and so saves the caller a round trip.
    TyDispID id = DISPID_UNKNOWN;
    if (member == QLatin1String("Invoke")) {
        RequireSignature(Message, "iav");
        id = args[0].toInt();
    } else {
        RequireSignature(Message, "sav");
        std::vector<TyDispID> ids;
        if (Dispatch->GetIDsOfNames({args[0].toString()}, ids) != DISP_S_OK)
            throw TyBusError{BusError("UnknownName"), SBusUnknownName.get().arg(args[0].toString())};
        // One name was asked for and the lookup succeeded, so there is exactly one number to take.
        id = ids[0];
    }
    QVariantList raw;
    // The result needs no test, as the signature checked above already makes the second argument
    // an array of variants.
    BusVariantList(args[1], raw);
    QVariantList values;
    for (int i = 0; i < raw.size(); ++i) {
        bool ok = false;
        // Arguments are converted in order, and the first that cannot be passed stops the call
        // before anything is invoked. The message counts from one, so raw[0] is argument 1. A path
        // to a released object throws from within Import.
        values << Import(raw[i], ok);
        if (!ok)
            throw TyBusError{QStringLiteral("org.freedesktop.DBus.Error.InvalidArgs"),
                             SBusBadArgument.get().arg(i + 1)};
    }
    QVariant result;
    TyExcepInfo info;
    // Throws unless the answer is DISP_S_OK, so a result is exported, and an object entered in the
    // table, only after success.
    RequireDispatched(Dispatch->Invoke(id, values, &result, &info), info, id);
    // The QDBusVariant wrapper gives the reply the type "v" for any kind of value, as the
    // introspection text promises.
    _Connection.send(Message.createReply(QVariant::fromValue(QDBusVariant(Export(result, Message.service())))));
}

void TyAutomationBus::HandleEnum(const QDBusMessage &Message, const Ref<IyEnumVariant> &Enum) {
    const QString member = Message.member();
    if (member == QLatin1String("Next")) {
        RequireSignature(Message, "u");
        QVariantList items;
        // The fetched count is not asked for, because the length of the returned list tells the
        // caller how many items came.
        Enum->Next(Message.arguments()[0].toUInt(), items, nullptr);
        QVariantList out;
        // Items that are objects are entered in the table one by one, and the caller has to
        // release each of them.
        for (const QVariant &item : items)
            out << Export(item, Message.service());
        // Wrapped in a QVariant so that the list travels as one argument of type "av"; a bare
        // QVariantList would be taken as the reply's separate arguments.
        _Connection.send(Message.createReply(QVariant::fromValue(out)));
        return;
    }
    // These are part of the described interface, so they get NotSupported and not the answer for
    // an unknown method.
    if (member == QLatin1String("Skip") || member == QLatin1String("Reset") || member == QLatin1String("Clone"))
        throw TyBusError{BusError("NotSupported"), SBusNotSupported.get()};
    throw TyBusError{QStringLiteral("org.freedesktop.DBus.Error.UnknownMethod"),
                     SBusUnknownMethod.get().arg(member, cBusEnumerator)};
}

// Turns a path into the object behind it or throws; a normal return holds an entry that can be
// called. The result is a copy, so a later change of the tables does not touch it.
TyAutomationBus::TyHeld TyAutomationBus::Resolve(const QString &Path) {
    const QString objects = RootPath() + QStringLiteral("/Objects/");
    const QString documents = RootPath() + QStringLiteral("/Document/");
    bool ok = false;
    if (Path.startsWith(objects)) {
        // toULongLong gives 0 for text that is no number, so ok has to be tested along with the
        // lookup.
        const auto found = _Objects.find(Path.mid(objects.size()).toULongLong(&ok));
        if (ok && found != _Objects.end())
            return found->second;
    } else if (Path.startsWith(documents)) {
        const auto found = _Documents.find(Path.mid(documents.size()).toULongLong(&ok));
        if (ok && found != _Documents.end()) {
            // A fresh object over the document while it is still open.
            TPageW *page = qobject_cast<TPageW *>(found->second.data());
            if (const Ref<IxFile> file = FilesAssigned() ? CDocument::FileOnPage(page) : nullptr)
                return TyHeld{New<CDocument>(file), nullptr, QString()};
            // The first call after closing drops the entry and is told that the document is
            // closed. A second call to the same path finds no entry and is told that there is no
            // such object.
            _Documents.erase(found);
            throw TyBusError{QStringLiteral("org.freedesktop.DBus.Error.UnknownObject"), SBusClosed.get()};
        }
    } else if (Path.startsWith(RootPath() + u'/')) {
        // The whole rest of the path is taken as a class name, so a deeper path does not match and
        // falls through to the error.
        const auto found = _ClassObjects.find(Path.mid(RootPath().size() + 1));
        if (found != _ClassObjects.end())
            return TyHeld{found->second, nullptr, QString()};
    }
    throw TyBusError{QStringLiteral("org.freedesktop.DBus.Error.UnknownObject"), SBusUnknownObject.get().arg(Path)};
}

// Plain values pass through unchanged and only objects get a path. Owner is the bus name of the
// caller, by which Release later finds what to drop.
QVariant TyAutomationBus::Export(const QVariant &Value, const QString &Owner) {
    TyHeld held;
    held.Owner = Owner;
    if (Value.metaType() == QMetaType::fromType<Ref<IyDispatch>>())
        held.Dispatch = Value.value<Ref<IyDispatch>>();
    else if (Value.metaType() == QMetaType::fromType<Ref<IyEnumVariant>>())
        held.Enum = Value.value<Ref<IyEnumVariant>>();
    else if (Value.isValid())
        return Value;
    // An empty result (or no object) travels as an empty list.
    if (!held.Dispatch && !held.Enum)
        return QVariant::fromValue(QVariantList());
    // An open document keeps one number while it is open.
    if (const Ref<CDocument> document = held.Dispatch.as<CDocument>(); document && document->getPage()) {
        // Zero stands for not found yet.
        quint64 number = 0;
        // The walk also drops entries whose page is gone. erase returns the next position, so the
        // iterator is advanced only in the other branch.
        for (auto it = _Documents.begin(); it != _Documents.end();)
            if (!it->second)
                it = _Documents.erase(it);
            else {
                if (it->second.data() == document->getPage())
                    number = it->first;
                ++it;
            }
        if (number == 0) {
            // Numbers count up and are not given out again. With documents 1 and 2 known, closing
            // 1 and exporting another gives 3, so an old path cannot reach a different document.
            number = _NextDocument++;
            _Documents[number] = document->getPage();
        }
        return QVariant::fromValue(
            QDBusObjectPath(RootPath() + QStringLiteral("/Document/") + QString::number(number)));
    }
    // Each export makes a new entry, even for an object exported before. An object returned twice
    // has two paths, and releasing one leaves the other usable.
    const quint64 id = _NextID++;
    _Objects[id] = held;
    return QVariant::fromValue(QDBusObjectPath(RootPath() + QStringLiteral("/Objects/") + QString::number(id)));
}

QVariant TyAutomationBus::Import(const QVariant &Value, bool &Ok) {
    Ok = true;
    if (Value.metaType() == QMetaType::fromType<QDBusObjectPath>()) {
        const TyHeld held = Resolve(qvariant_cast<QDBusObjectPath>(Value).path());
        // An enumerator's path resolves but holds no Dispatch, so it is refused as an argument.
        Ok = bool(held.Dispatch);
        return QVariant::fromValue(held.Dispatch);
    }
    // Only simple values pass. Lists, maps and byte arrays end in the default branch, and
    // HandleDispatch names the argument in its error.
    switch (Value.metaType().id()) {
    case QMetaType::Bool:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::UChar:
    case QMetaType::Double:
    case QMetaType::QString:
        return Value;
    default:
        Ok = false;
        return QVariant();
    }
}

// Drops the objects exported to this bus name; class objects and documents have no owner and stay.
void TyAutomationBus::Release(const QString &Owner) {
    for (auto it = _Objects.begin(); it != _Objects.end();)
        it = it->second.Owner == Owner ? _Objects.erase(it) : std::next(it);
}

void InitializeAutomation() {
    // Has to come first, as Start makes its class objects from the classes registered by then.
    RegisterAutomationClasses();
    StartAutomationBus();
}

void StartAutomationBus() {
    // A second call changes nothing while the bus object exists.
    if (BuildEnvironment()->IsDesignTime() || gAutomationBus)
        return;
    const QDBusConnection bus = QDBusConnection::sessionBus();
    // Without a session bus the program simply runs without automation.
    if (!bus.isConnected())
        return;
    gAutomationBus = new TyAutomationBus(bus);
    QString error;
    // Without the name (another instance has it) the objects stay reachable
    // by this process's unique name.
    gAutomationHasName = gAutomationBus->Start(true, error);
}

// True only when this process also owns the well-known name; being reachable by the unique name
// alone is not enough.
bool AutomationBusRunning() { return gAutomationBus && gAutomationHasName; }

void EndAutomationProcessWhenIdle() {
    if (!gAutomationBus)
        return;
    // Long enough for a script's next one-call client to come.
    constexpr int grace = 30000;
    // The conditions are examined when the time is up and not now. A visible program stays, as
    // does one with unsaved changes; a later call over the bus starts the wait again.
    gAutomationBus->EndWhenIdle(grace, [] {
        if (!FilesAssigned() || Files()->getIsVisible())
            return;
        const Ref<IxFiles> files = Files();
        // Files are counted from 1, so the last index is the count itself. A file without an
        // editor is passed over.
        for (int32_t i = 1; i <= files->getCount(); ++i)
            if (TxEditor *editor = files->getFiles(i)->getEditor(); editor && editor->getIsDirty())
                return;
        // Ends by closing the main window, so the window's own close handling still takes place.
        if (TyWindow *main = WindowManager() ? WindowManager()->getWindows()->getMainWindow() : nullptr)
            main->close();
    });
}

void FinalizeAutomation() {
    // The destructor takes the tree off the bus and the held objects go with the tables, all
    // before the classes are unregistered.
    delete gAutomationBus;
    // Cleared so that AutomationBusRunning answers false and StartAutomationBus could set up a new
    // bus.
    gAutomationBus = nullptr;
    gAutomationHasName = false;
    UnregisterComClasses();
}

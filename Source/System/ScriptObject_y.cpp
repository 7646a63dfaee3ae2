/*
 * Resolves members of automation objects by name through Qt's meta-object system and keeps the
 * list of classes that outside callers can create. A caller first turns a name into a position in
 * the object's member table with GetIDsOfNames, then passes that position to Invoke. Invoke runs
 * the table's item, which hands the stored name to InvokeScriptMethod or AccessScriptProperty;
 * these check and convert the arguments and enter the object's meta-call. Errors travel as
 * exceptions up to Invoke, which turns them into a result code and a description. Separately, a
 * mutex-guarded list of class records backs registration, look-up and removal.
 */
#include "System/ScriptObject_y.h"

#include "Collections/Exception_y.h"
#include "Collections/ResourceStrings_y.h"
#include "System/ComRedirector_y.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QMetaMethod>
#include <QMetaProperty>
#include <QSaveFile>
#include <QStandardPaths>

#include <algorithm>
#include <limits>
#include <mutex>

static const ResourceString SScriptUnknownMember("ScriptObject_y", "The object has no member \"%1\".");
static const ResourceString SScriptArgumentCount("ScriptObject_y", "\"%1\" takes %2 argument(s), but %3 were passed.");
static const ResourceString SScriptArgumentType("ScriptObject_y", "Argument %1 of \"%2\" must be of type %3, not %4.");
static const ResourceString SScriptReadOnly("ScriptObject_y", "The property \"%1\" is read-only.");

static const char *const cScriptExceptionSource = "Tarnwick XML Editor";

// The names a script's author knows the types by.
static QString ScriptTypeNameOf(QMetaType Type) {
    switch (Type.id()) {
    case QMetaType::UnknownType:
        return QStringLiteral("empty");
    case QMetaType::QString:
        return QStringLiteral("string");
    case QMetaType::Bool:
        return QStringLiteral("Boolean");
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar:
    case QMetaType::Long:
    case QMetaType::ULong:
        return QStringLiteral("integer");
    case QMetaType::Double:
    case QMetaType::Float:
        return QStringLiteral("number");
    default:
        // The Ref types are registered at run time and have no constant to switch on, so they are
        // compared as meta-types. Any other type shows its C++ name, for example QStringList.
        if (Type == QMetaType::fromType<Ref<IyDispatch>>() || Type == QMetaType::fromType<Ref<IyEnumVariant>>())
            return QStringLiteral("object");
        return QString::fromLatin1(Type.name());
    }
}

QString ScriptTypeName(const QVariant &Value) { return ScriptTypeNameOf(Value.metaType()); }

// Bool is left out on purpose: ConvertScriptValue relies on this test to keep true from passing as
// 1 for an integer parameter.
static bool IsScriptInteger(const QVariant &V) {
    switch (V.metaType().id()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar:
    case QMetaType::Long:
    case QMetaType::ULong:
        return true;
    default:
        return false;
    }
}

// The typed values convert only where no information is lost and no text is
// read as a number or truth value: an integer of any width fits an integer
// parameter when its value does, any number fits a floating-point parameter,
// a variant parameter takes anything.
static bool ConvertScriptValue(const QVariant &Value, QMetaType To, QVariant &Out) {
    if (To == QMetaType::fromType<QVariant>()) {
        Out = Value;
        return true;
    }
    if (Value.metaType() == To) {
        Out = Value;
        return true;
    }
    const int to = To.id();
    // Integer targets other than these four, such as Short, are not converted to: they accept just
    // a value that already has exactly that type. A floating-point value is refused here even when
    // it is whole, so 3.0 does not fit an Int.
    if (to == QMetaType::Int || to == QMetaType::LongLong || to == QMetaType::UInt || to == QMetaType::ULongLong) {
        if (!IsScriptInteger(Value))
            return false;
        bool ok = false;
        if (to == QMetaType::UInt || to == QMetaType::ULongLong) {
            const qulonglong u = Value.toULongLong(&ok);
            // toULongLong reports success for a negative source and wraps it, -1 becoming
            // 18446744073709551615, so the sign has to be read separately. UInt and ULongLong
            // sources skip that reading, since a ULongLong above the signed maximum would look
            // negative. For a UInt target, 4294967295 passes and 4294967296 is refused.
            const bool negative = Value.metaType().id() != QMetaType::ULongLong &&
                                  Value.metaType().id() != QMetaType::UInt && Value.toLongLong() < 0;
            if (!ok || negative || (to == QMetaType::UInt && u > std::numeric_limits<uint32_t>::max()))
                return false;
            Out = to == QMetaType::UInt ? QVariant(uint32_t(u)) : QVariant(qulonglong(u));
            return true;
        }
        // Above 9223372036854775807 the signed reading below would wrap to a negative number and
        // then pass as a valid one.
        if (Value.metaType().id() == QMetaType::ULongLong &&
            Value.toULongLong() > qulonglong(std::numeric_limits<qint64>::max()))
            return false;
        const qlonglong v = Value.toLongLong(&ok);
        if (!ok)
            return false;
        // The value is range-checked at 64 bits before it is narrowed: 2147483647 fits an Int,
        // 2147483648 is refused instead of wrapping.
        if (to == QMetaType::Int) {
            if (v < std::numeric_limits<int32_t>::min() || v > std::numeric_limits<int32_t>::max())
                return false;
            Out = QVariant(int32_t(v));
        } else
            Out = QVariant(qlonglong(v));
        return true;
    }
    if (to == QMetaType::Double || to == QMetaType::Float) {
        if (!IsScriptInteger(Value) && Value.metaType().id() != QMetaType::Double &&
            Value.metaType().id() != QMetaType::Float)
            return false;
        Out = Value;
        return Out.convert(To);
    }
    return false;
}

// The meta-object's members from Floor's own on: Floor is the automation base,
// below which lie QObject's members.
static bool IsScriptPublished(const QMetaObject &Floor, int Index, bool Property) {
    return Index >= (Property ? Floor.propertyOffset() : Floor.methodOffset());
}

QVariant InvokeScriptMethod(QObject *Instance, const QMetaObject &Floor, const QString &Name,
                            const QVariantList &Args) {
    const QMetaObject *meta = Instance->metaObject();
    const QByteArray name = Name.toUtf8();
    int expected = -1;
    int index = -1;
    // The walk goes from the most derived class towards Floor, so a redeclared method wins over
    // the base's one with the same argument count. Signals are passed over. Methods with default
    // arguments have one entry per accepted count, which is why a name match alone does not end
    // the search.
    for (int i = meta->methodCount() - 1; i >= Floor.methodOffset(); --i) {
        const QMetaMethod m = meta->method(i);
        if (m.methodType() != QMetaMethod::Method && m.methodType() != QMetaMethod::Slot)
            continue;
        if (m.name() != name)
            continue;
        // Remembers that the name exists, which separates a wrong count from an unknown member. If
        // no overload fits, the message gives the count of the last one visited, the one with the
        // lowest index.
        expected = m.parameterCount();
        if (m.parameterCount() == Args.size()) {
            index = i;
            break;
        }
    }
    if (expected < 0)
        throw QuintleException(SScriptUnknownMember.get().arg(Name));
    if (index < 0)
        throw QuintleException(SScriptArgumentCount.get().arg(Name).arg(expected).arg(Args.size()));
    const QMetaMethod method = meta->method(index);
    // Sized in full before the loop because argv keeps pointers into these variants; growing the
    // vector would move them and leave the pointers dangling. Both vectors must live until the
    // meta-call returns.
    std::vector<QVariant> converted(Args.size());
    std::vector<void *> argv(Args.size() + 1, nullptr);
    for (int i = 0; i < Args.size(); ++i) {
        // Conversion finishes for every argument before the method is entered, so a bad argument
        // leaves the object untouched. The message counts arguments from 1.
        if (!ConvertScriptValue(Args[i], method.parameterMetaType(i), converted[i]))
            throw QuintleException(SScriptArgumentType.get().arg(i + 1).arg(
                Name, ScriptTypeNameOf(method.parameterMetaType(i)), ScriptTypeName(Args[i])));
        argv[i + 1] = converted[i].data();
    }
    QVariant result;
    // Slot 0 is where the meta-call stores the return value, so it needs a constructed value of
    // the return type. For a void method it stays null and the invalid variant is returned, which
    // callers read as an empty result.
    if (method.returnMetaType().id() != QMetaType::Void) {
        result = QVariant(method.returnMetaType());
        argv[0] = result.data();
    }
    // Straight into the class's own meta-call, so that a member's exception
    // never crosses Qt's frames.
    Instance->qt_metacall(QMetaObject::InvokeMetaMethod, index, argv.data());
    return result;
}

QVariant AccessScriptProperty(QObject *Instance, const QMetaObject &Floor, const QString &Name,
                              const QVariantList &Args) {
    const QMetaObject *meta = Instance->metaObject();
    // The search starts at the most derived class, so a redeclared property hides the base's. It
    // also finds QObject's own properties, hence the floor test that follows.
    const int index = meta->indexOfProperty(Name.toUtf8().constData());
    if (index < 0 || !IsScriptPublished(Floor, index, true))
        throw QuintleException(SScriptUnknownMember.get().arg(Name));
    const QMetaProperty property = meta->property(index);
    // The argument count alone decides between reading and writing: none reads, one or more writes
    // the first, and further arguments are ignored.
    if (Args.isEmpty()) {
        QVariant value(property.metaType());
        void *argv[] = {value.data(), nullptr};
        Instance->qt_metacall(QMetaObject::ReadProperty, index, argv);
        return value;
    }
    // Tested before the conversion, so a read-only property is reported as such even when the
    // value's type is wrong too.
    if (!property.isWritable())
        throw QuintleException(SScriptReadOnly.get().arg(Name));
    QVariant value;
    if (!ConvertScriptValue(Args[0], property.metaType(), value))
        throw QuintleException(
            SScriptArgumentType.get().arg(1).arg(Name, ScriptTypeNameOf(property.metaType()), ScriptTypeName(Args[0])));
    int status = -1;
    int flags = 0;
    // The new value goes in slot 0. The status and flags fill the further slots of a property
    // write, and neither is looked at afterwards.
    void *argv[] = {value.data(), nullptr, &status, &flags};
    Instance->qt_metacall(QMetaObject::WriteProperty, index, argv);
    return QVariant();
}

// The item holds just a name, not a method index, so one table entry serves all overloads: the
// argument count picks among them at each call.
QVariant CyScriptObjectItemMethod::Invoke(QObject *Instance, const QVariantList &Args) {
    return InvokeScriptMethod(Instance, TyScriptObject::staticMetaObject, _Name, Args);
}

QVariant CyScriptObjectItemProperty::Invoke(QObject *Instance, const QVariantList &Args) {
    return AccessScriptProperty(Instance, TyScriptObject::staticMetaObject, _Name, Args);
}

// Runs on first use, when metaObject() already answers for the object's real class. Methods go in
// before properties because a later entry replaces an earlier one of the same name; the reverse
// order would let the method win.
void TyScriptObject::FillTable(IyFastObjectMap<IyScriptObjectItem> &Table) {
    const QMetaObject *meta = metaObject();
    for (int i = staticMetaObject.methodOffset(); i < meta->methodCount(); ++i) {
        const QMetaMethod m = meta->method(i);
        // The meta-object also lists protected and private slots, which must not become callable
        // by name.
        if (m.access() != QMetaMethod::Public ||
            (m.methodType() != QMetaMethod::Method && m.methodType() != QMetaMethod::Slot))
            continue;
        const QString name = QString::fromLatin1(m.name());
        Table.setValuesByID(name, CyScriptObjectItemMethod::Create(name));
    }
    for (int i = staticMetaObject.propertyOffset(); i < meta->propertyCount(); ++i) {
        const QString name = QString::fromLatin1(meta->property(i).name());
        Table.setValuesByID(name, CyScriptObjectItemProperty::Create(name));
    }
}

int32_t TyScriptObject::GetIDsOfNames(const QStringList &Names, std::vector<TyDispID> &DispIDs) {
    // Only the first name is looked up: named arguments are not supported.
    DispIDs.assign(Names.size(), DISPID_UNKNOWN);
    if (Names.isEmpty())
        return DISP_E_UNKNOWNNAME;
    int32_t where = -1;
    if (!Table()->Find(Names[0], where))
        return DISP_E_UNKNOWNNAME;
    // The position is the member number, valid as long as no key is added to the table, since a
    // new key could shift the others. For two names the answer is the first one's position and -1,
    // still with DISP_S_OK.
    DispIDs[0] = where;
    return DISP_S_OK;
}

int32_t TyScriptObject::Invoke(TyDispID DispID, const QVariantList &Args, QVariant *Result, TyExcepInfo *ExcepInfo) {
    if (Result)
        *Result = QVariant();
    // Has to come before the member test, which refuses negative numbers and so would refuse this
    // one.
    if (DispID == DISPID_NEWENUM)
        return InvokeEnumeration(Result);
    if (!IsMember(DispID))
        return DISP_E_MEMBERNOTFOUND;
    try {
        const QVariant value = Table()->getValuesByIndex(DispID)->Invoke(this, Args);
        if (Result)
            *Result = value;
        return DISP_S_OK;
    } catch (const std::exception &e) {
        // Filled in for a raised exception alone; the other failure codes leave the caller's
        // structure as it was.
        if (ExcepInfo) {
            ExcepInfo->Source = QString::fromLatin1(cScriptExceptionSource);
            ExcepInfo->Description = GetExceptionMessage(e);
            ExcepInfo->SCode = DISP_E_FAIL;
        }
        return DISP_E_EXCEPTION;
    }
}

// --- Class registration ------------------------------------------------------

namespace {
// Held just while the list is read or changed. Calls to ComRedirector and the file write happen
// after it is released, because the mutex is not recursive and code reached from there may come
// back to this list.
std::mutex gComClassesMutex;
std::vector<TyComClass> gComClasses;
} // namespace

QString AutomationServiceName() { return QStringLiteral("org.tarnwick.Tarnwick"); }

QString AutomationActivationFile() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QStringLiteral("/dbus-1/services/") +
           AutomationServiceName() + QStringLiteral(".service");
}

// The bus starts the program that ran last, as the user's own entry; a
// failure to write it only means the bus cannot start the program.
static void WriteAutomationActivationFile() {
    const QString program = QCoreApplication::applicationFilePath();
    // A line break would end the entry's line early.
    if (program.isEmpty() || program.contains(QLatin1Char('\n')) || program.contains(QLatin1Char('\r')))
        return;
    const QString path = AutomationActivationFile();
    // QSaveFile does not create missing folders, and a fresh user account may lack this one.
    QDir().mkpath(QFileInfo(path).absolutePath());
    // The program path is quoted for the bus's Exec parsing.
    QString quoted = program;
    // Backslashes are doubled first. In the other order, the backslash added before a quote would
    // itself be doubled and the quote would end the string.
    quoted.replace(QLatin1Char('\\'), QLatin1String("\\\\")).replace(QLatin1Char('"'), QLatin1String("\\\""));
    const QByteArray text = QStringLiteral("[D-BUS Service]\nName=%1\nExec=\"%2\" -Embedding\n")
                                .arg(AutomationServiceName(), quoted)
                                .toUtf8();
    // An entry that already has the same bytes is left alone, so an ordinary start does not
    // rewrite it.
    QFile existing(path);
    if (existing.open(QIODevice::ReadOnly) && existing.readAll() == text)
        return;
    existing.close();
    // The text goes to a temporary file that replaces the entry on commit, so the bus does not see
    // a half-written one.
    QSaveFile file(path);
    if (file.open(QIODevice::WriteOnly)) {
        file.write(text);
        file.commit();
    }
}

void RegisterComClass(const std::function<Ref<IyDispatch>()> &Create, const QUuid &ClassID, const QString &ClassName) {
    TyComClass record;
    record.ClassID = ClassID;
    record.ClassName = ClassName;
    // Only the last extension is dropped: a program file "editor.bin" and the class "Document"
    // give "editor.Document".
    record.ProgID = QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName() + QLatin1Char('.') +
                    ClassName;
    record.Create = Create;
    bool first = false;
    {
        std::lock_guard lock(gComClassesMutex);
        // Read before the insertion, so it is true for a registration into an empty list,
        // including the first one after UnregisterComClasses.
        first = gComClasses.empty();
        auto same = std::find_if(gComClasses.begin(), gComClasses.end(),
                                 [&](const TyComClass &C) { return C.ClassID == ClassID; });
        // Registering a class ID again replaces its record in place, keeping its position and
        // leaving one record per ID.
        if (same != gComClasses.end())
            *same = record;
        else
            gComClasses.push_back(record);
    }
    // The factory's function holds its own copy of Create, since it is called after this function
    // has returned.
    ComRedirector()->RegisterClassObject(
        ClassID, New<CyClassFactory>(ClassName, [Create]() -> Ref<IyObject> { return Ref<IyObject>(Create()); }));
    if (first)
        WriteAutomationActivationFile();
}

// Returns a copy, so the caller can walk it without the lock while other threads register classes.
std::vector<TyComClass> RegisteredComClasses() {
    std::lock_guard lock(gComClassesMutex);
    return gComClasses;
}

// The first match in registration order wins. Class is written only on success.
bool FindComClass(const QString &Name, TyComClass &Class) {
    std::lock_guard lock(gComClassesMutex);
    for (const TyComClass &C : gComClasses)
        if (C.ProgID.compare(Name, Qt::CaseInsensitive) == 0 ||
            C.ClassID.toString(QUuid::WithBraces).compare(Name, Qt::CaseInsensitive) == 0) {
            Class = C;
            return true;
        }
    return false;
}

void UnregisterComClasses() {
    std::vector<TyComClass> gone;
    {
        std::lock_guard lock(gComClassesMutex);
        // Emptying the list in one step means look-ups stop finding the classes before their
        // factories are revoked. The activation file stays on disk, so the bus can still start the
        // program.
        gone.swap(gComClasses);
    }
    for (const TyComClass &C : gone)
        ComRedirector()->RevokeClassObject(C.ClassID);
}

/*
 * Gives access to an object's properties by name through Qt's meta-object system, with text as the
 * common form of values. Helpers look up the property and convert in each direction; they signal
 * failure with TyWrapperFault, which the public methods catch and replace by a message naming
 * class and property. Dotted names are resolved one step at a time, each through a new wrapper
 * from getObject_. The wrapped object is held by a QPointer, so its destruction turns later
 * accesses into the same raised messages.
 */
#include "Windows/Dialogs/ObjectWrapper_y.h"

#include "Collections/Exception_y.h"
#include "Collections/ResourceStrings_y.h"
#include "Drawing/Colors_y.h"

#include <QMetaEnum>
#include <QMetaProperty>
#include <QObject>
#include <QVariant>

#include <exception>
#include <optional>

static const ResourceString SCannotGetObjectProperty("ObjectWrapper_y", "Cannot get object property: \"%s.%s\".");
static const ResourceString SCannotGetValueOfProperty("ObjectWrapper_y", "Cannot get value of property: \"%s.%s\".");
static const ResourceString SCannotSetValueOfProperty("ObjectWrapper_y", "Cannot set value of property: \"%s.%s\".");
static const ResourceString SNoEventProperty("ObjectWrapper_y", "Event property does not exist: \"%s.%s\".");

namespace {

// A failed step inside the wrapper; turned into the operation's message.
struct TyWrapperFault {};

// The declared type of a property where the meta type has lost it (TColor is
// an unsigned integer to Qt): the class info under the property's name.
QString DeclaredTypeOf(const QMetaObject *Class, const char *Property) {
    // The class info is searched under the property's own name; an empty result means that no type
    // was declared there.
    const int Index = Class->indexOfClassInfo(Property);
    return Index < 0 ? QString() : QString::fromLatin1(Class->classInfo(Index).value());
}

QMetaProperty PropertyOf(const QObject *Object, const QString &Name) {
    if (!Object)
        throw TyWrapperFault();
    const QMetaObject *Class = Object->metaObject();
    // Property names, unlike enumeration keys and Booleans, must match in case.
    const int Index = Class->indexOfProperty(Name.toUtf8().constData());
    if (Index < 0)
        throw TyWrapperFault();
    return Class->property(Index);
}

// Identifiers compare without regard to case, as the class library's
// enumeration lookup does.
std::optional<int> EnumValueOf(const QMetaEnum &Enum, const QString &Text) {
    for (int i = 0; i < Enum.keyCount(); ++i)
        if (Text.compare(QLatin1String(Enum.key(i)), Qt::CaseInsensitive) == 0)
            return Enum.value(i);
    // An empty optional keeps "no such key" apart from a key whose value is 0.
    return std::nullopt;
}

QVariant ValueFromText(const QObject *Object, const QMetaProperty &Property, const QString &Text) {
    const int Type = Property.metaType().id();
    // Has to come before the tests on the meta type: to Qt such a property is a plain unsigned
    // integer, and a colour text would fail in the UInt case below.
    if (DeclaredTypeOf(Object->metaObject(), Property.name()) == QLatin1String("TColor")) {
        try {
            return QVariant::fromValue(TextToColor(Text));
        } catch (const std::exception &) {
            throw TyWrapperFault();
        }
    }
    if (Property.isEnumType()) {
        const std::optional<int> Value = EnumValueOf(Property.enumerator(), Text);
        if (!Value)
            throw TyWrapperFault();
        // The number is converted to the property's own enumeration type. Text is matched against
        // single keys, so a combination such as "A|B" is refused.
        QVariant Result(*Value);
        if (!Result.convert(Property.metaType()))
            throw TyWrapperFault();
        return Result;
    }
    // Handled apart from the generic conversion, which takes nearly any text for true. Here "TRUE"
    // and "false" pass, while "yes", "1" and an empty text are faults.
    if (Type == QMetaType::Bool) {
        if (Text.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0)
            return QVariant(true);
        if (Text.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0)
            return QVariant(false);
        throw TyWrapperFault();
    }
    bool Ok = false;
    switch (Type) {
    case QMetaType::Int: {
        // The whole text must be a number in range: "12" gives 12, while "12px" and an empty text
        // clear Ok.
        const int Value = Text.toInt(&Ok);
        if (!Ok)
            throw TyWrapperFault();
        return QVariant(Value);
    }
    case QMetaType::UInt: {
        // A negative number such as "-1" is refused here and does not wrap round to a large value.
        const uint Value = Text.toUInt(&Ok);
        if (!Ok)
            throw TyWrapperFault();
        return QVariant(Value);
    }
    case QMetaType::QString:
        return QVariant(Text);
    default:
        break;
    }
    // Everything else the generic conversion from text decides.
    if (Property.metaType().flags().testFlag(QMetaType::PointerToQObject))
        throw TyWrapperFault();
    // A property of type double, for example, takes "1.5" this way.
    QVariant Result(Text);
    if (!Result.convert(Property.metaType()))
        throw TyWrapperFault();
    return Result;
}

QString TextFromValue(const QMetaProperty &Property, const QVariant &Value) {
    if (Property.isEnumType()) {
        // valueToKey returns null for a number without a key of its own, which is a fault rather
        // than an empty text.
        const char *Key = Property.enumerator().valueToKey(Value.toInt());
        if (!Key)
            throw TyWrapperFault();
        return QString::fromLatin1(Key);
    }
    if (Property.metaType().id() == QMetaType::Bool)
        return Value.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    if (Property.metaType().flags().testFlag(QMetaType::PointerToQObject) || !Value.canConvert<QString>())
        throw TyWrapperFault();
    return Value.toString();
}

QMetaProperty EventPropertyOf(const QObject *Object, const QString &ClassName, const QString &Name) {
    try {
        const QMetaProperty Property = PropertyOf(Object, Name);
        // The type must be exactly the notify event. Another type falls through to the same
        // message as a missing property or a null object.
        if (Property.metaType() == QMetaType::fromType<TWinControlWNotifyEvent>())
            return Property;
    } catch (const TyWrapperFault &) {
    }
    throw QuintleException(SNoEventProperty, {ClassName, Name});
}

} // namespace

CyObjectWrapper::CyObjectWrapper(QObject *Object_, const QMetaObject *Class) : _Object(Object_), _Class(Class) {}

QString CyObjectWrapper::ClassName() const {
    // The live object names its actual class, which may be derived from the declared one. Without
    // an object the declared class stands in, and without either the name is empty.
    if (_Object)
        return QString::fromLatin1(_Object->metaObject()->className());
    return _Class ? QString::fromLatin1(_Class->className()) : QString();
}

TWinControlWNotifyEvent CyObjectWrapper::getMethod(const QString &Name) {
    // EventPropertyOf raises when the object is null, so read is not reached without one.
    return EventPropertyOf(_Object, ClassName(), Name).read(_Object).value<TWinControlWNotifyEvent>();
}

void CyObjectWrapper::setMethod(const QString &Name, const TWinControlWNotifyEvent &Method) {
    EventPropertyOf(_Object, ClassName(), Name).write(_Object, QVariant::fromValue(Method));
}

Ref<IyObjectWrapper> CyObjectWrapper::getObject_(const QString &Name) {
    try {
        const QMetaProperty Property = PropertyOf(_Object, Name);
        const QMetaType Type = Property.metaType();
        if (!Type.flags().testFlag(QMetaType::PointerToQObject))
            throw TyWrapperFault();
        // A property that holds null still gives a wrapper. Its declared class goes along, so that
        // a later failed access can name the class in its message.
        return New<CyObjectWrapper>(Property.read(_Object).value<QObject *>(), Type.metaObject());
    } catch (const TyWrapperFault &) {
    } catch (const std::exception &) {
    }
    throw QuintleException(SCannotGetObjectProperty, {ClassName(), Name});
}

QString CyObjectWrapper::getValue(const QString &Name) {
    // Splits at the first dot and leaves the rest to the next wrapper: "Font.Name" reads Name from
    // the object in Font, and "A.B.C" passes "B.C" on. This stands outside the try block, so a
    // message raised further in arrives unchanged and names the inner class.
    if (const qsizetype Dot = Name.indexOf(QLatin1Char('.')); Dot >= 0)
        return getObject_(Name.left(Dot))->getValue(Name.mid(Dot + 1));
    try {
        const QMetaProperty Property = PropertyOf(_Object, Name);
        if (!Property.isReadable())
            throw TyWrapperFault();
        return TextFromValue(Property, Property.read(_Object));
    } catch (const TyWrapperFault &) {
    } catch (const std::exception &) {
    }
    throw QuintleException(SCannotGetValueOfProperty, {ClassName(), Name});
}

void CyObjectWrapper::setValue(const QString &Name, const QString &Value) {
    if (const qsizetype Dot = Name.indexOf(QLatin1Char('.')); Dot >= 0) {
        getObject_(Name.left(Dot))->setValue(Name.mid(Dot + 1), Value);
        return;
    }
    try {
        const QMetaProperty Property = PropertyOf(_Object, Name);
        if (!Property.isWritable())
            throw TyWrapperFault();
        // The conversion is complete before write is called, so a text that does not convert never
        // reaches the object.
        const QVariant Converted = ValueFromText(_Object, Property, Value);
        // A write that Qt reports as failed does not return here and ends in the message below,
        // just like a fault.
        if (Property.write(_Object, Converted))
            return;
    } catch (const TyWrapperFault &) {
    } catch (const std::exception &) {
    }
    throw QuintleException(SCannotSetValueOfProperty, {ClassName(), Name});
}

#pragma once
// What a class registration must hold to: the object made under a name is of
// the class of that name (a widget class may carry a "W" the form's name
// lacks), and it is owned by the owner it was made for.

#include "Controls/ClassRegistry_y.h"

#include <QPointer>
#include <QString>
#include <QWidget>

#include <cstdlib>
#include <cxxabi.h>
#include <memory>
#include <string>
#include <typeinfo>

namespace testsupport {

inline QString DemangledName(const char *Mangled) {
    int status = 0;
    const std::unique_ptr<char, decltype(&std::free)> name(abi::__cxa_demangle(Mangled, nullptr, nullptr, &status),
                                                           &std::free);
    const QString full = QString::fromLatin1(status == 0 ? name.get() : Mangled);
    // Without its namespace: a test's classes live in one.
    return full.mid(full.lastIndexOf(QLatin1String("::")) + 1).remove(QLatin1Char(':'));
}

// Empty when the class registered under Name is made as it should be, else
// what is wrong.
inline std::string CheckRegisteredClass(const QString &Name) {
    auto owner = std::make_unique<QWidget>();
    QObject *made = CreateRegisteredClass(Name, owner.get());
    const QString type = DemangledName(typeid(*made).name());
    if (type != Name && type != Name + QLatin1Char('W'))
        return (Name + QStringLiteral(" makes a ") + type).toStdString();
    if (DemangledName(RegisteredClassType(Name).name()) != type)
        return (Name + QStringLiteral(" is registered as ") + DemangledName(RegisteredClassType(Name).name()))
            .toStdString();
    const QPointer<QObject> watch(made);
    owner.reset();
    return watch ? (Name + QStringLiteral(" outlives its owner")).toStdString() : std::string();
}

} // namespace testsupport

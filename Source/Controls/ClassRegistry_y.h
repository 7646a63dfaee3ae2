#pragma once
// Classes found by their names: a form described as text names the class of
// each control, view and model it holds, and the registry makes one. Each
// library registers its own classes once, from the module list; a class of
// the widget library stands for itself only.

#include <QObject>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <type_traits>
#include <typeindex>
#include <typeinfo>

// Makes an object owned by Owner (a widget's parent must be a widget).
using TyClassFactory = std::function<QObject *(QObject *Owner)>;

// Registers Factory, which makes objects of Type, under Name. The same type
// under the same name again changes nothing; another type under a name
// already taken raises.
void RegisterClass(const QString &Name, std::type_index Type, TyClassFactory Factory);

// The usual factory: T's constructor with its owner (a widget's parent).
template <class T> void RegisterClass(const QString &Name);

bool IsClassRegistered(const QString &Name);
// A new object of the class registered under Name, owned by Owner. Raises
// when no class has that name, or when a widget would get an owner that is
// no widget.
QObject *CreateRegisteredClass(const QString &Name, QObject *Owner);
// The type registered under Name; raises when none is.
std::type_index RegisteredClassType(const QString &Name);
// Every registered name, sorted.
QStringList RegisteredClassNames();

// The registrations of this library's own controls.
void RegisterControlClasses();

[[noreturn]] void RaiseClassNeedsWidgetOwner(const QString &Name);

template <class T> void RegisterClass(const QString &Name) {
    RegisterClass(Name, typeid(T), [Name](QObject *Owner) -> QObject * {
        if constexpr (std::is_base_of_v<QWidget, T>) {
            auto *parent = qobject_cast<QWidget *>(Owner);
            // A widget without a parent would outlive the owner it was meant for.
            if (Owner && !parent)
                RaiseClassNeedsWidgetOwner(Name);
            return new T(parent);
        } else {
            return new T(Owner);
        }
    });
}

#pragma once
// Reads and writes the published properties (Q_PROPERTY) and event
// properties of any object by name, with values as text. A dotted name
// ("Font.Name") goes through properties that hold objects. The run-time
// dialogs set every attribute of their description through it.

#include "Collections/Quintle_y.h"
#include "Controls/WinControlW_y.h"

#include <QPointer>

class QObject;
struct QMetaObject;

class IyObjectWrapper : public virtual IyObject {
public:
    // The handler of the event property Name; a missing or non-event
    // property raises.
    virtual TWinControlWNotifyEvent getMethod(const QString &Name) = 0;
    virtual void setMethod(const QString &Name, const TWinControlWNotifyEvent &Method) = 0;
    // A new wrapper over the object the property Name holds.
    virtual Ref<IyObjectWrapper> getObject_(const QString &Name) = 0;
    virtual QString getValue(const QString &Name) = 0;
    // Colours (declared TColor) as colour texts, enumerations and Booleans by
    // their identifiers, integers in decimal, everything else as text. A
    // value that does not convert leaves the object unchanged and raises.
    virtual void setValue(const QString &Name, const QString &Value) = 0;
};

class CyObjectWrapper : public CyObject, public virtual IyObjectWrapper {
public:
    // Object_ is not owned and may be null (a property that holds nothing);
    // Class then names it in messages.
    explicit CyObjectWrapper(QObject *Object_, const QMetaObject *Class = nullptr);

    TWinControlWNotifyEvent getMethod(const QString &Name) override;
    void setMethod(const QString &Name, const TWinControlWNotifyEvent &Method) override;
    Ref<IyObjectWrapper> getObject_(const QString &Name) override;
    QString getValue(const QString &Name) override;
    void setValue(const QString &Name, const QString &Value) override;

private:
    QString ClassName() const;

    QPointer<QObject> _Object;
    const QMetaObject *_Class;
};

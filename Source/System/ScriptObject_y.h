#pragma once
// Late binding for the program's automation classes: a class whose members
// are invokable methods and properties of its meta-object is callable by name,
// through a name table built from that meta-object (no hand-written dispatch
// code). Member numbers are positions in the sorted table. The classes are
// published in the program's class registry, and outside callers reach them
// over the session bus.

#include "Collections/Fast/FastMap_y.h"

#include <QObject>
#include <QStringList>
#include <QUuid>
#include <QVariant>

#include <functional>
#include <vector>

// Result codes of late-bound calls, as callers of the original expect them.
constexpr int32_t DISP_S_OK = 0;
constexpr int32_t DISP_S_FALSE = 1;
constexpr int32_t DISP_E_NOTIMPL = int32_t(0x80004001);
constexpr int32_t DISP_E_FAIL = int32_t(0x80004005);
constexpr int32_t DISP_E_MEMBERNOTFOUND = int32_t(0x80020003);
constexpr int32_t DISP_E_UNKNOWNNAME = int32_t(0x80020006);
constexpr int32_t DISP_E_EXCEPTION = int32_t(0x80020009);

using TyDispID = int32_t;
constexpr TyDispID DISPID_UNKNOWN = -1;
// The member that gives a collection's enumerator.
constexpr TyDispID DISPID_NEWENUM = -4;

// What a failed call reports beside DISP_E_EXCEPTION.
struct TyExcepInfo {
    QString Source;
    QString Description;
    int32_t SCode = 0;
};

// A late-bound object. Arguments come in source order (the first argument
// first); an object result is a Ref<IyDispatch> or Ref<IyEnumVariant> in the
// variant, an empty result an invalid variant.
class IyDispatch : public virtual IyObject {
public:
    // Both answer DISP_E_NOTIMPL: there is no type information.
    virtual int32_t GetTypeInfoCount(uint32_t &Count) = 0;
    virtual int32_t GetTypeInfo(uint32_t Index, Ref<IyObject> &TypeInfo) = 0;
    // DispIDs receives one number per looked-up name (-1 for an unknown one).
    virtual int32_t GetIDsOfNames(const QStringList &Names, std::vector<TyDispID> &DispIDs) = 0;
    // Result and ExcepInfo may be null when the caller wants neither.
    virtual int32_t Invoke(TyDispID DispID, const QVariantList &Args, QVariant *Result, TyExcepInfo *ExcepInfo) = 0;
};

// The standard enumeration of a collection's elements.
class IyEnumVariant : public virtual IyObject {
public:
    // Delivers at most one element whatever Wanted asks; DISP_S_FALSE with
    // nothing at the end. Fetched may be null.
    virtual int32_t Next(uint32_t Wanted, QVariantList &Items, uint32_t *Fetched) = 0;
    virtual int32_t Skip(uint32_t Count) = 0;
    virtual int32_t Reset() = 0;
    virtual int32_t Clone(Ref<IyEnumVariant> &Enum) = 0;
};

Q_DECLARE_METATYPE(Ref<IyDispatch>)
Q_DECLARE_METATYPE(Ref<IyEnumVariant>)

// Calls the invokable method Name of Instance (among those declared from
// Floor on) with arguments converted strictly to the parameters' types;
// raises with a message on an unknown name, a wrong count or type, and lets
// the method's own exception through.
QVariant InvokeScriptMethod(QObject *Instance, const QMetaObject &Floor, const QString &Name, const QVariantList &Args);
// Reads the property Name (no argument) or writes the first argument to it.
QVariant AccessScriptProperty(QObject *Instance, const QMetaObject &Floor, const QString &Name,
                              const QVariantList &Args);
// The text of a value's type in messages.
QString ScriptTypeName(const QVariant &Value);

class IyScriptObjectItem : public virtual IyObject {
public:
    virtual QVariant Invoke(QObject *Instance, const QVariantList &Args) = 0;
};

class CyScriptObjectItemMethod : public CyObject, public virtual IyScriptObjectItem {
public:
    explicit CyScriptObjectItemMethod(const QString &Name) : _Name(Name) {}
    static Ref<IyScriptObjectItem> Create(const QString &Name) { return New<CyScriptObjectItemMethod>(Name); }
    QVariant Invoke(QObject *Instance, const QVariantList &Args) override;

private:
    QString _Name;
};

class CyScriptObjectItemProperty : public CyObject, public virtual IyScriptObjectItem {
public:
    explicit CyScriptObjectItemProperty(const QString &Name) : _Name(Name) {}
    static Ref<IyScriptObjectItem> Create(const QString &Name) { return New<CyScriptObjectItemProperty>(Name); }
    QVariant Invoke(QObject *Instance, const QVariantList &Args) override;

private:
    QString _Name;
};

// A collection's walk, as its enumerator drives it.
class IyScriptObjectIterator : public virtual IyObject {
public:
    virtual void Next() = 0;
    virtual Ref<IyDispatch> getCurrent() = 0;
    virtual bool getIsDone() = 0;
};

class CyScriptObjectEnumerator : public CyObject, public virtual IyEnumVariant {
public:
    explicit CyScriptObjectEnumerator(const Ref<IyScriptObjectIterator> &Iterator) : _Iterator(Iterator) {}
    static Ref<IyEnumVariant> Create(const Ref<IyScriptObjectIterator> &Iterator) {
        return New<CyScriptObjectEnumerator>(Iterator);
    }
    int32_t Next(uint32_t Wanted, QVariantList &Items, uint32_t *Fetched) override;
    int32_t Skip(uint32_t) override { return DISP_E_NOTIMPL; }
    int32_t Reset() override { return DISP_E_NOTIMPL; }
    int32_t Clone(Ref<IyEnumVariant> &Enum) override {
        Enum = nullptr;
        return DISP_E_NOTIMPL;
    }

private:
    Ref<IyScriptObjectIterator> _Iterator;
};

// The base of the automation classes. Published: every Q_INVOKABLE method
// and Q_PROPERTY declared by the class and its bases down to this class (not
// QObject's own members, which would let a caller delete the object), under
// their names exactly as declared; a property replaces a method of the same
// name. Names are case-sensitive and only the first name of a look-up counts.
class TyScriptObject : public QObject, public CyObject, public virtual IyDispatch {
    Q_OBJECT
public:
    int32_t GetTypeInfoCount(uint32_t &Count) override;
    int32_t GetTypeInfo(uint32_t Index, Ref<IyObject> &TypeInfo) override;
    int32_t GetIDsOfNames(const QStringList &Names, std::vector<TyDispID> &DispIDs) override;
    int32_t Invoke(TyDispID DispID, const QVariantList &Args, QVariant *Result, TyExcepInfo *ExcepInfo) override;

    // The walk of a collection class; none here.
    virtual Ref<IyScriptObjectIterator> CreateIterator() { return nullptr; }

    // The table's names in position order.
    QStringList getMemberNames();

private:
    // Built on first use: the constructor of this base would see only its
    // own meta-object, not the class the object really is.
    const Ref<IyFastObjectMap<IyScriptObjectItem>> &Table();
    Ref<IyFastObjectMap<IyScriptObjectItem>> _MethodsAndProperties;
};

// The class registry's record of an automation class.
struct TyComClass {
    QUuid ClassID;
    QString ClassName;
    // "<program>.<class name>", the program file's name without extension.
    QString ProgID;
    std::function<Ref<IyDispatch>()> Create;
};

// Makes the class creatable by class ID (the program's class registry) and
// by ProgID, a new object per request, and refreshes the per-user activation
// entry that lets the session bus start the program for an outside caller.
void RegisterComClass(const std::function<Ref<IyDispatch>()> &Create, const QUuid &ClassID, const QString &ClassName);
// The registered classes in registration order.
std::vector<TyComClass> RegisteredComClasses();
// The class whose ProgID (without regard to case) or class ID in braces is
// Name; false when none is.
bool FindComClass(const QString &Name, TyComClass &Class);
void UnregisterComClasses();

// The session-bus name of the program's service and the per-user file that
// lets the bus start it ("-Embedding": windows hidden until a caller shows
// them); written when the first class is registered.
QString AutomationServiceName();
QString AutomationActivationFile();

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

// An enumerator over a collection's walk, for either kind of walk: how a
// walk says it is done and takes a step is WalkIsDone and WalkStep, found for
// the walk's own type.
template <class TIterator> class TyWalkEnumerator : public CyObject, public virtual IyEnumVariant {
public:
    explicit TyWalkEnumerator(const Ref<TIterator> &Iterator) : _Iterator(Iterator) {}
    static Ref<IyEnumVariant> Create(const Ref<TIterator> &Iterator) { return New<TyWalkEnumerator>(Iterator); }
    int32_t Next(uint32_t Wanted, QVariantList &Items, uint32_t *Fetched) override {
        Items.clear();
        if (Fetched)
            *Fetched = 0;
        if (WalkIsDone(*_Iterator) || Wanted == 0)
            return DISP_S_FALSE;
        Items.append(QVariant::fromValue(WalkStep(*_Iterator)));
        if (Fetched)
            *Fetched = 1;
        return DISP_S_OK;
    }
    int32_t Skip(uint32_t) override { return DISP_E_NOTIMPL; }
    int32_t Reset() override { return DISP_E_NOTIMPL; }
    int32_t Clone(Ref<IyEnumVariant> &Enum) override {
        Enum = nullptr;
        return DISP_E_NOTIMPL;
    }

private:
    Ref<TIterator> _Iterator;
};

inline bool WalkIsDone(IyScriptObjectIterator &Walk) { return Walk.getIsDone(); }
// The current element, then on to the next.
inline Ref<IyDispatch> WalkStep(IyScriptObjectIterator &Walk) {
    Ref<IyDispatch> current = Walk.getCurrent();
    Walk.Next();
    return current;
}

using CyScriptObjectEnumerator = TyWalkEnumerator<IyScriptObjectIterator>;

// What both kinds of published object share: a member table built on first
// use (a constructor of this base would see only its own meta-object, not the
// class the object really is), member numbers that are positions in it, the
// collection's enumeration member, and no type information.
template <class TItem, class TIterator>
class TyLateBoundObject : public QObject, public CyObject, public virtual IyDispatch {
public:
    int32_t GetTypeInfoCount(uint32_t &Count) override {
        Count = 0;
        return DISP_E_NOTIMPL;
    }
    int32_t GetTypeInfo(uint32_t, Ref<IyObject> &TypeInfo) override {
        TypeInfo = nullptr;
        return DISP_E_NOTIMPL;
    }

    // The walk of a collection class; none here.
    virtual Ref<TIterator> CreateIterator() { return nullptr; }

    // The table's keys in position order.
    QStringList getMemberNames() {
        QStringList names;
        for (int32_t i = 0; i < Table()->getCount(); ++i)
            names.append(Table()->getIDs(i));
        return names;
    }

protected:
    // Puts the members of the object's class into the empty table.
    virtual void FillTable(IyFastObjectMap<TItem> &Table) = 0;

    const Ref<IyFastObjectMap<TItem>> &Table() {
        if (!_MethodsAndProperties) {
            _MethodsAndProperties = New<CyFastObjectMap<TItem>>();
            FillTable(*_MethodsAndProperties);
        }
        return _MethodsAndProperties;
    }
    // A number the table never gave is refused without reading outside it.
    bool IsMember(TyDispID DispID) { return DispID >= 0 && DispID < Table()->getCount(); }
    // The enumeration member: the collection's walk as an enumerator.
    int32_t InvokeEnumeration(QVariant *Result) {
        const Ref<TIterator> iterator = CreateIterator();
        if (!iterator)
            return DISP_E_MEMBERNOTFOUND;
        if (Result)
            *Result = QVariant::fromValue(TyWalkEnumerator<TIterator>::Create(iterator));
        return DISP_S_OK;
    }

private:
    Ref<IyFastObjectMap<TItem>> _MethodsAndProperties;
};

// The base of the automation classes. Published: every Q_INVOKABLE method
// and Q_PROPERTY declared by the class and its bases down to this class (not
// QObject's own members, which would let a caller delete the object), under
// their names exactly as declared; a property replaces a method of the same
// name. Names are case-sensitive and only the first name of a look-up counts.
class TyScriptObject : public TyLateBoundObject<IyScriptObjectItem, IyScriptObjectIterator> {
    Q_OBJECT
public:
    int32_t GetIDsOfNames(const QStringList &Names, std::vector<TyDispID> &DispIDs) override;
    int32_t Invoke(TyDispID DispID, const QVariantList &Args, QVariant *Result, TyExcepInfo *ExcepInfo) override;

protected:
    void FillTable(IyFastObjectMap<IyScriptObjectItem> &Table) override;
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
